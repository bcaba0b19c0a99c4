// window.js: Window.get and Window.open of qv.gui. Run as function(qv, exports,
// window, inherits) in the renderer's Node context; |qv| is the page's
// qvDispatcher and |window| the page's global. The Window objects themselves
// come from the window bindings (global.Window).

var kSchemePrefix = /^[a-z]+:\/\//i;

// |url| against the page's location without its query and fragment, up to
// and including the last "/".
function resolveUrl(url) {
  if (kSchemePrefix.test(url))
    return url;
  var base = String(window.location.href).split('#')[0].split('?')[0];
  return base.substring(0, base.lastIndexOf('/') + 1) + url;
}

exports.Window = {
  get: function(other) {
    if (other && other.qvDispatcher)
      return other.qvDispatcher.requireQvGui().Window.get();

    var id = typeof window.__qvWindowId === 'number' ?
        window.__qvWindowId : qv.getShellIdForCurrentContext();
    if (id > 0) {
      window.__qvWindowId = id;
      return __qvWindowsStore[id] ||
          new global.Window(qv.getRoutingIDForCurrentContext(), true, id);
    }
    // No shell window (the page of an extension): a Window of its own.
    return new global.Window(qv.getRoutingIDForCurrentContext());
  },

  open: function(url, options) {
    url = resolveUrl(url);
    if (options === null || typeof options !== 'object')
      options = {};
    if (options.focus === undefined)
      options.focus = false;
    var id = qv.allocateId();
    options.object_id = options.qv_win_id = id;
    var routing_id = qv.createShell(url, options);
    return new global.Window(routing_id, true, id);
  },

  canSetVisibleOnAllWorkspaces: function() {
    return /darwin|linux/.test(require('os').platform());
  }
};
