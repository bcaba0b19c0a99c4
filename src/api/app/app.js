// app.js: the qv.gui App object, one per renderer process. Run as function(qv,
// exports, window, inherits) in the renderer's Node context; |qv| is the page's
// qvDispatcher. Every page of the process gets the object that the first page
// made (kept in process._qv_app), and with it that first module instance's
// caches of argv, fullArgv, dataPath and manifest.

var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

// Filled on first read and kept for the life of the process.
var cachedArgv;
var cachedFullArgv;
var cachedDataPath;
var cachedManifest;

// The dispatchers of the pages that loaded the API, the first page's first.
// Once a page has gone, the natives of its dispatcher that look for the
// render view of their own context throw and send nothing; the App's calls
// are process-wide, so the next page's dispatcher serves instead. Later
// pages are held weakly, so that a page that has gone can be collected.
var dispatchers = [ { deref: function() { return qv; } } ];

// The error comes from the page's context, so it is no instance of this
// context's Error.
function isViewGone(error) {
  return error !== null && typeof error === 'object' &&
      /^Unable to get render view in /.test(String(error.message));
}

function dispatch(name, args) {
  var error;
  for (var i = 0; i < dispatchers.length;) {
    var dispatcher = dispatchers[i].deref();
    if (dispatcher === undefined) {
      dispatchers.splice(i, 1);
      continue;
    }
    try {
      return dispatcher[name].apply(dispatcher, args);
    } catch (e) {
      if (!isViewGone(e))
        throw e;
      error = e;
      i++;
    }
  }
  throw error;
}

function callStaticMethod(method) {
  dispatch('callStaticMethod', [ 'App', method, [] ]);
}

function callStaticMethodSync(method) {
  return dispatch('callStaticMethodSync',
                  [ 'App' ].concat(Array.prototype.slice.call(arguments)));
}

function App() {
  EventEmitter.call(this);
}
inherits(App, exports.Base);

// Launch arguments that belong to the runtime, not to the app.
App.filteredArgv = [
  /^--no-toolbar$/,
  /^--url=/,
  /^--remote-debugging-port=/,
  /^--renderer-cmd-prefix/,
];

function isShortcut(value) {
  return value !== null && value !== undefined &&
      v8Util.getConstructorName(value) === 'Shortcut';
}

function checkShortcut(shortcut) {
  if (!isShortcut(shortcut))
    throw new TypeError('Invaild parameter, need Shortcut object.');
}

App.prototype.quit = function() {
  callStaticMethod('Quit');
};

App.prototype.closeAllWindows = function() {
  callStaticMethod('CloseAllWindows');
};

App.prototype.crashBrowser = function() {
  callStaticMethod('CrashBrowser');
};

App.prototype.crashRenderer = function() {
  dispatch('crashRenderer', []);
};

App.prototype.setCrashDumpDir = function(dir) {
  dispatch('setCrashDumpDir', [ dir ]);
  return callStaticMethodSync('SetCrashDumpDir', [ dir ]);
};

App.prototype.createShortcut = function(dir) {
  return callStaticMethodSync('CreateShortcut', [ dir ]);
};

App.prototype.clearCache = function() {
  callStaticMethodSync('ClearCache', []);
};

App.prototype.doneMenuShow = function() {
  callStaticMethodSync('DoneMenuShow', []);
};

// Answered inside the renderer by the dispatcher bindings.
App.prototype.getProxyForURL = function(url) {
  return callStaticMethodSync('getProxyForURL', [ url ]);
};

App.prototype.setProxyConfig = function(config) {
  return callStaticMethodSync('SetProxyConfig', [ config ]);
};

// The four values go as separate arguments; the renderer answers these too.
App.prototype.addOriginAccessWhitelistEntry = function(
    sourceOrigin, destinationProtocol, destinationHost,
    allowDestinationSubdomains) {
  return callStaticMethodSync('AddOriginAccessWhitelistEntry',
                                 sourceOrigin, destinationProtocol,
                                 destinationHost, allowDestinationSubdomains);
};

App.prototype.removeOriginAccessWhitelistEntry = function(
    sourceOrigin, destinationProtocol, destinationHost,
    allowDestinationSubdomains) {
  return callStaticMethodSync('RemoveOriginAccessWhitelistEntry',
                                 sourceOrigin, destinationProtocol,
                                 destinationHost, allowDestinationSubdomains);
};

App.prototype.registerGlobalHotKey = function(shortcut) {
  checkShortcut(shortcut);
  return callStaticMethodSync('RegisterGlobalHotKey',
                                 [ shortcut.id ])[0];
};

App.prototype.unregisterGlobalHotKey = function(shortcut) {
  checkShortcut(shortcut);
  callStaticMethodSync('UnregisterGlobalHotKey', [ shortcut.id ]);
};

Object.defineProperty(App.prototype, 'fullArgv', {
  get: function() {
    if (cachedFullArgv === undefined)
      cachedFullArgv = callStaticMethodSync('GetArgv', []);
    return cachedFullArgv;
  },
});

Object.defineProperty(App.prototype, 'argv', {
  get: function() {
    if (cachedArgv === undefined) {
      // The switches the runtime appended to its own command line are not
      // the user's: each is left out at its last occurrences.
      const appended = callStaticMethodSync('GetSelfAppendedArgv', []);
      const kept = this.fullArgv.slice();
      for (const arg of appended) {
        const at = kept.lastIndexOf(arg);
        if (at !== -1)
          kept.splice(at, 1);
      }
      cachedArgv = kept.filter(function(arg) {
        return !App.filteredArgv.some(function(pattern) {
          return pattern.test(arg);
        });
      });
    }
    return cachedArgv;
  },
});

Object.defineProperty(App.prototype, 'dataPath', {
  get: function() {
    if (cachedDataPath === undefined)
      cachedDataPath = callStaticMethodSync('GetDataPath', [])[0];
    return cachedDataPath;
  },
});

Object.defineProperty(App.prototype, 'manifest', {
  get: function() {
    if (cachedManifest === undefined) {
      cachedManifest =
          JSON.parse(callStaticMethodSync('GetPackage', [])[0]);
    }
    return cachedManifest;
  },
});

if (!process._qv_app) {
  process._qv_app = new App();
  v8Util.setHiddenValue(process._qv_app, 'dispatchers', dispatchers);
} else {
  var shared = v8Util.getHiddenValue(process._qv_app, 'dispatchers');
  if (shared)
    shared.push(new WeakRef(qv));
}
exports.App = process._qv_app;
