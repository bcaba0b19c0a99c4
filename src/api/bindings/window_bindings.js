// window_bindings.js: the Window class of the renderer's Node context. One
// object per shell window, shared by every page of the process through
// __qvWindowsStore and __qvObjectsRegistry. Node's start-up makes Window an
// event emitter and then calls Window.init(), which adds the members.

var Window = (function() {
  native function AllocateId();
  native function BindToShell();
  native function CallObjectMethod();
  native function CallObjectMethodSync();
  native function GetWindowObject();

  var kImageTypes = { 'jpeg': 'image/jpeg', 'png': 'image/png' };

  var v8Util = null;
  function getV8Util() {
    if (v8Util === null)
      v8Util = process.binding('v8_util');
    return v8Util;
  }

  function Cookies(win) {
    var self = this;
    this.req_id = 0;

    function request(method, details, callback, answer) {
      var id = ++self.req_id;
      if (typeof callback === 'function') {
        win.once('__qv_gotcookie' + id, function(result) {
          callback(answer(result));
        });
      }
      CallObjectMethod(win, method, [ id, details ]);
    }
    function list(result) { return result; }

    this.get = function(details, callback) {
      request('CookieGet', details, callback, function(result) {
        return result && result.length > 0 ? result[0] : null;
      });
    };
    this.getAll = function(details, callback) {
      request('CookieGetAll', details, callback, list);
    };
    this.remove = function(details, callback) {
      request('CookieRemove', details, callback, list);
    };
    this.set = function(details, callback) {
      request('CookieSet', details, callback, list);
    };
    this.onChanged = {
      addListener: function(callback) {
        win.on('__qv_cookie_changed', callback);
      },
      removeListener: function(callback) {
        win.removeListener('__qv_cookie_changed', callback);
      }
    };
  }

  function Window(routing_id, nobind, predefined_id) {
    if (typeof Window.super_ === 'function')
      Window.super_.call(this);
    var id = predefined_id ? predefined_id : AllocateId();
    Object.defineProperty(this, 'id', {
      value: id, writable: false, enumerable: true
    });
    this.routing_id = routing_id;
    this._pending_devtools_jail = null;
    __qvWindowsStore[id] = this;
    // A window that sent "closed" may be looked up again by a page of the
    // same shell (the store no longer has it): this object takes over.
    if (__qvObjectsRegistry.has(id))
      __qvObjectsRegistry.delete(id);
    __qvObjectsRegistry.set(id, this);
    if (!nobind)
      BindToShell(routing_id, id);
    this.cookies = new Cookies(this);
  }

  function sync(win, method, args) {
    return CallObjectMethodSync(win, method, args);
  }

  function call(win, method, args) {
    return CallObjectMethod(win, method, args);
  }

  function define(name, descriptor) {
    descriptor.configurable = true;
    Object.defineProperty(Window.prototype, name, descriptor);
  }

  // Methods that take no arguments and only tell the browser.
  var kPlainMethods = {
    hide: 'Hide', maximize: 'Maximize', unmaximize: 'Unmaximize',
    minimize: 'Minimize', restore: 'Restore',
    enterFullscreen: 'EnterFullscreen', leaveFullscreen: 'LeaveFullscreen',
    toggleFullscreen: 'ToggleFullscreen', enterKioskMode: 'EnterKioskMode',
    leaveKioskMode: 'LeaveKioskMode', toggleKioskMode: 'ToggleKioskMode',
    closeDevTools: 'CloseDevTools'
  };

  // Setters that send their argument as a boolean.
  var kFlagMethods = {
    setResizable: 'SetResizable', setAlwaysOnTop: 'SetAlwaysOnTop',
    setShowInTaskbar: 'SetShowInTaskbar',
    setVisibleOnAllWorkspaces: 'SetVisibleOnAllWorkspaces'
  };

  Window.init = function() {
    var EventEmitter = Window.super_;
    var proto = Window.prototype;

    define('window', {
      get: function() { return GetWindowObject(this.routing_id); }
    });
    define('x', {
      get: function() { return sync(this, 'GetPosition', [])[0]; },
      set: function(x) { this.moveTo(x, this.y); }
    });
    define('y', {
      get: function() { return sync(this, 'GetPosition', [])[1]; },
      set: function(y) { this.moveTo(this.x, y); }
    });
    define('width', {
      get: function() { return sync(this, 'GetSize', [])[0]; },
      set: function(width) { this.resizeTo(width, this.height); }
    });
    define('height', {
      get: function() { return sync(this, 'GetSize', [])[1]; },
      set: function(height) { this.resizeTo(this.width, height); }
    });
    define('title', {
      get: function() { return this.window.document.title; },
      set: function(title) { this.window.document.title = title; }
    });
    define('zoomLevel', {
      get: function() { return sync(this, 'GetZoomLevel', [])[0]; },
      set: function(level) { sync(this, 'SetZoomLevel', level); }
    });
    define('menu', {
      get: function() { return getV8Util().getHiddenValue(this, 'menu'); },
      set: function(menu) {
        if (!menu) {
          getV8Util().setHiddenValue(this, 'menu', undefined);
          call(this, 'ClearMenu', []);
          return;
        }
        if (typeof menu !== 'object' ||
            getV8Util().getConstructorName(menu) !== 'Menu')
          throw new TypeError("'menu' property requries a valid Menu");
        if (menu.type !== 'menubar')
          throw new TypeError(
              'Only menu of type "menubar" can be used as this.window menu');
        getV8Util().setHiddenValue(this, 'menu', menu);
        call(this, 'SetMenu', [ menu.id ]);
      }
    });
    define('isFullscreen', {
      get: function() { return Boolean(sync(this, 'IsFullscreen', [])[0]); },
      set: function(flag) {
        if (flag)
          this.enterFullscreen();
        else
          this.leaveFullscreen();
      }
    });
    define('isKioskMode', {
      get: function() { return Boolean(sync(this, 'IsKioskMode', [])[0]); },
      set: function(flag) {
        if (flag)
          this.enterKioskMode();
        else
          this.leaveKioskMode();
      }
    });
    define('isTransparent', {
      get: function() { return Boolean(sync(this, 'IsTransparent', [])[0]); }
    });

    Object.keys(kPlainMethods).forEach(function(name) {
      var method = kPlainMethods[name];
      proto[name] = function() { call(this, method, []); };
    });
    Object.keys(kFlagMethods).forEach(function(name) {
      var method = kFlagMethods[name];
      proto[name] = function(flag) { call(this, method, [ Boolean(flag) ]); };
    });

    proto.isDevToolsOpen = function() {
      return Boolean(sync(this, 'IsDevToolsOpen', [])[0]);
    };
    proto.moveTo = function(x, y) {
      call(this, 'MoveTo', [ Number(x), Number(y) ]);
    };
    proto.moveBy = function(dx, dy) {
      var position = sync(this, 'GetPosition', []);
      this.moveTo(position[0] + Number(dx), position[1] + Number(dy));
    };
    proto.resizeTo = function(width, height) {
      call(this, 'ResizeTo', [ Number(width), Number(height) ]);
    };
    proto.resizeBy = function(dw, dh) {
      var size = sync(this, 'GetSize', []);
      this.resizeTo(size[0] + Number(dw), size[1] + Number(dh));
    };
    proto.focus = function(flag) {
      if (flag === undefined || flag) {
        if (this.__qv_is_devtools)
          call(this, 'Focus', []);
        else
          this.window.focus();
      } else {
        this.blur();
      }
    };
    proto.blur = function() {
      if (this.__qv_is_devtools)
        call(this, 'Blur', []);
      else
        this.window.blur();
    };
    proto.show = function(flag) {
      if (flag === undefined || flag)
        call(this, 'Show', []);
      else
        this.hide();
    };
    proto.close = function(force) {
      call(this, 'Close', [ Boolean(force) ]);
    };
    proto.showDevTools = function(frm, headless) {
      var jailId = '';
      if (typeof frm === 'string') {
        jailId = frm;
        this._pending_devtools_jail = null;
      } else {
        this._pending_devtools_jail = frm === undefined ? null : frm;
      }
      var result = sync(this, 'ShowDevTools', [ jailId, Boolean(headless) ]);
      var id = result && result[0];
      if (typeof id !== 'number' || !(id > 0))
        return undefined;
      var devtools = __qvWindowsStore[id];
      if (!devtools) {
        // Calls on it travel through this window's view.
        devtools = new Window(this.routing_id, true, id);
        devtools.__qv_is_devtools = true;
      }
      return devtools;
    };
    proto.__setDevToolsJail = function(id) {
      var element = id ? this.window.document.getElementById(id)
                       : this._pending_devtools_jail;
      call(this, 'setDevToolsJail', element || null);
    };
    proto.setMinimumSize = function(width, height) {
      call(this, 'SetMinimumSize', [ width, height ]);
    };
    proto.setMaximumSize = function(width, height) {
      call(this, 'SetMaximumSize', [ width, height ]);
    };
    proto.requestAttention = function(flash) {
      if (typeof flash === 'boolean')
        flash = flash ? -1 : 0;
      call(this, 'RequestAttention', [ flash ]);
    };
    proto.setBadgeLabel = function(label) {
      call(this, 'SetBadgeLabel', [ '' + label ]);
    };
    proto.setProgressBar = function(progress) {
      if (typeof progress !== 'number')
        throw new TypeError('progress must be a number');
      call(this, 'SetProgressBar', [ progress ]);
    };
    proto.setTransparent = function(transparent) {
      call(this, 'SetTransparent', [ transparent ]);
    };
    proto.setPosition = function(position) {
      if (position !== 'center' && position !== 'mouse')
        throw new TypeError('Invalid postion');
      call(this, 'SetPosition', [ position ]);
    };
    proto.reload = function(type) {
      if (typeof type !== 'number' || !(type >= 0 && type <= 3))
        type = 0;
      call(this, 'Reload', [ type ]);
    };
    proto.reloadIgnoringCache = function() { this.reload(1); };
    proto.reloadOriginalRequestURL = function() { this.reload(2); };
    proto.reloadDev = function() { this.reload(3); };

    proto.capturePage = function(callback, image_format_options) {
      var options;
      // A String object may come from a page's realm.
      if (typeof image_format_options === 'string' ||
          Object.prototype.toString.call(image_format_options) ===
              '[object String]') {
        options = { format: String(image_format_options) };
      } else {
        options = image_format_options || {};
      }
      var format = options.format;
      if (format !== 'jpeg' && format !== 'png')
        format = 'jpeg';
      // The browser answers every capture once, in order, with an empty
      // text for one that failed; each answer goes to its own request.
      if (!this._pending_captures) {
        Object.defineProperty(this, '_pending_captures', { value: [] });
        this.on('__qv_capturepagedone', function(imgdata) {
          var request = this._pending_captures.shift();
          if (request && imgdata)
            deliverCapture(request, imgdata);
        });
      }
      this._pending_captures.push({
        callback: typeof callback === 'function' ? callback : null,
        format: format,
        datatype: options.datatype
      });
      call(this, 'CapturePage', [ format ]);
    };

    proto.eval = function(frame, script) {
      return CallObjectMethod(this, 'EvaluateScript', frame, script);
    };
    proto.evalQVBin = function(frame, path) {
      return CallObjectMethod(this, 'EvaluateQVBin', frame, path);
    };
    proto.disableCache = function(flag) {
      CallObjectMethod(this, 'setCacheDisabled', flag);
    };

    // A listener made in a page remembers that page's window, so that it
    // can be told apart once the page navigated away.
    proto.on = proto.addListener = function(ev, callback) {
      if (typeof callback === 'function') {
        var util = getV8Util();
        var context = util.getCreationContext(callback);
        if (context !== global && context &&
            util.getConstructorName(context) === 'Window' &&
            context.qvDispatcher) {
          var id;
          try {
            id = context.qvDispatcher.requireQvGui().Window.get().id;
          } catch (e) {
            // A page without Node has no window of its own to remember.
          }
          if (id !== undefined)
            util.setHiddenValue(callback, '__qvWindowId', id);
        }
      }
      return EventEmitter.prototype.addListener.apply(this, arguments);
    };

    proto.handleEvent = function(ev) {
      var util = getV8Util();
      var listeners = this.rawListeners(ev);
      for (var i = 0; i < listeners.length; ++i) {
        var listener = listeners[i];
        var context = util.getCreationContext(listener);
        if (context === global)
          continue;
        var windowId = util.getHiddenValue(listener, '__qvWindowId');
        if (!isLive(util, context, windowId)) {
          console.warn('Remove zombie callback for window id ' + windowId +
                       ' ev: ' + ev);
          this.removeListener(ev, listener);
        }
      }

      if (ev === 'new-win-policy' && arguments.length > 3)
        decoratePolicy(arguments[3]);

      // Counted before the listeners run: one that removes itself still
      // decided how to close.
      var listened = this.listenerCount(ev) > 0;
      this.emit.apply(this, arguments);

      if (ev === 'close' && !listened)
        this.close(true);
      else if (ev === 'closed')
        delete __qvWindowsStore[this.id];
    };
  };

  function deliverCapture(request, imgdata) {
    var callback = request.callback;
    if (!callback)
      return;
    if (request.datatype === 'buffer')
      callback(Buffer.from(imgdata, 'base64'));
    else if (request.datatype === 'raw')
      callback(imgdata);
    else
      callback('data:' + kImageTypes[request.format] + ';base64,' + imgdata);
  }

  // A page listener stays while its page (or an iframe of it) is still the
  // document of the window it was added for.
  function isLive(util, context, windowId) {
    var win = __qvWindowsStore[windowId];
    if (!win)
      return false;
    var current;
    try {
      current = win.window;
    } catch (e) {
      return false;
    }
    if (!current)
      return false;
    if (util.getObjectHash(context) === util.getObjectHash(current))
      return true;
    try {
      return context.top === current;
    } catch (e) {
      return false;
    }
  }

  function decoratePolicy(policy) {
    if (policy === null || typeof policy !== 'object')
      return;
    policy.ignore = function() { policy.val = 'ignore'; };
    policy.forceCurrent = function() { policy.val = 'current'; };
    policy.forceDownload = function() { policy.val = 'download'; };
    policy.forceNewWindow = function() { policy.val = 'new-window'; };
    policy.forceNewPopup = function() { policy.val = 'new-popup'; };
    policy.setNewWindowManifest = function(manifest) {
      policy.manifest = JSON.stringify(manifest);
    };
  }

  return Window;
})();
