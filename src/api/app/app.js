// app.js: the qv.gui App object, one per renderer process. Run as
// function(qv, exports, window) in the renderer's Node context; |qv| is the
// page's qvDispatcher. Every page of the process gets the object that the
// first page made (kept in process._qv_app), and with it that first module
// instance's caches of argv, fullArgv, dataPath and manifest.

var util = require('util');
var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

// Filled on first read and kept for the life of the process.
var cachedArgv;
var cachedFullArgv;
var cachedDataPath;
var cachedManifest;

function App() {
  EventEmitter.call(this);
}
util.inherits(App, exports.Base);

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
  qv.callStaticMethod('App', 'Quit', []);
};

App.prototype.closeAllWindows = function() {
  qv.callStaticMethod('App', 'CloseAllWindows', []);
};

App.prototype.crashBrowser = function() {
  qv.callStaticMethod('App', 'CrashBrowser', []);
};

App.prototype.crashRenderer = function() {
  qv.crashRenderer();
};

App.prototype.setCrashDumpDir = function(dir) {
  qv.setCrashDumpDir(dir);
  return qv.callStaticMethodSync('App', 'SetCrashDumpDir', [ dir ]);
};

App.prototype.createShortcut = function(dir) {
  return qv.callStaticMethodSync('App', 'CreateShortcut', [ dir ]);
};

App.prototype.clearCache = function() {
  qv.callStaticMethodSync('App', 'ClearCache', []);
};

App.prototype.doneMenuShow = function() {
  qv.callStaticMethodSync('App', 'DoneMenuShow', []);
};

// Answered inside the renderer by the dispatcher bindings.
App.prototype.getProxyForURL = function(url) {
  return qv.callStaticMethodSync('App', 'getProxyForURL', [ url ]);
};

App.prototype.setProxyConfig = function(config) {
  return qv.callStaticMethodSync('App', 'SetProxyConfig', [ config ]);
};

// The four values go as separate arguments; the renderer answers these too.
App.prototype.addOriginAccessWhitelistEntry = function(
    sourceOrigin, destinationProtocol, destinationHost,
    allowDestinationSubdomains) {
  return qv.callStaticMethodSync('App', 'AddOriginAccessWhitelistEntry',
                                 sourceOrigin, destinationProtocol,
                                 destinationHost, allowDestinationSubdomains);
};

App.prototype.removeOriginAccessWhitelistEntry = function(
    sourceOrigin, destinationProtocol, destinationHost,
    allowDestinationSubdomains) {
  return qv.callStaticMethodSync('App', 'RemoveOriginAccessWhitelistEntry',
                                 sourceOrigin, destinationProtocol,
                                 destinationHost, allowDestinationSubdomains);
};

App.prototype.registerGlobalHotKey = function(shortcut) {
  checkShortcut(shortcut);
  return qv.callStaticMethodSync('App', 'RegisterGlobalHotKey',
                                 [ shortcut.id ])[0];
};

App.prototype.unregisterGlobalHotKey = function(shortcut) {
  checkShortcut(shortcut);
  qv.callStaticMethodSync('App', 'UnregisterGlobalHotKey', [ shortcut.id ]);
};

Object.defineProperty(App.prototype, 'fullArgv', {
  get: function() {
    if (cachedFullArgv === undefined)
      cachedFullArgv = qv.callStaticMethodSync('App', 'GetArgv', []);
    return cachedFullArgv;
  },
});

Object.defineProperty(App.prototype, 'argv', {
  get: function() {
    if (cachedArgv === undefined) {
      cachedArgv = this.fullArgv.filter(function(arg) {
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
      cachedDataPath = qv.callStaticMethodSync('App', 'GetDataPath', [])[0];
    return cachedDataPath;
  },
});

Object.defineProperty(App.prototype, 'manifest', {
  get: function() {
    if (cachedManifest === undefined) {
      cachedManifest =
          JSON.parse(qv.callStaticMethodSync('App', 'GetPackage', [])[0]);
    }
    return cachedManifest;
  },
});

if (!process._qv_app)
  process._qv_app = new App();
exports.App = process._qv_app;
