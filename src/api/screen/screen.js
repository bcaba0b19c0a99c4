// screen.js: the qv.gui Screen object: the displays, their changes and the
// desktop media chooser. Run as function(qv, exports, window, inherits) in the
// renderer's Node context. The page calls Screen.Init() once, which makes the
// one Screen object of this module and puts it in place of exports.Screen.

var EventEmitter = require('events').EventEmitter;

var kEvents = [ 'displayBoundsChanged', 'displayAdded', 'displayRemoved',
                'chooseDesktopMedia' ];

function Screen() {
  EventEmitter.call(this);
  this._numListener = 0;
  qv.allocateObject(this, {});
}
inherits(Screen, exports.Base);

var instance = null;

Screen.Init = function() {
  if (instance === null) {
    instance = new Screen();
    exports.Screen = instance;
  }
  return instance;
};

// exports.Screen is the object once made; a second Init() finds it there.
Screen.prototype.Init = Screen.Init;

Object.defineProperty(Screen.prototype, 'screens', {
  get: function() {
    return JSON.parse(qv.callStaticMethodSync('Screen', 'GetScreens', [])[0]);
  },
});

// Called by the emitter after any listener went away: the last listener of
// a screen event stops the browser's display watching.
function onRemoveListener(ev) {
  if (kEvents.indexOf(ev) < 0)
    return;
  this._numListener--;
  if (this._numListener > 0)
    return;
  EventEmitter.prototype.removeListener.call(this, 'removeListener',
                                             onRemoveListener);
  qv.callStaticMethodSync('Screen', 'RemoveScreenChangeCallback', [ this.id ]);
}

// once() comes through here as well, so every listener is counted. The
// listener goes in first, so that a bad one throws before the browser starts
// watching.
Screen.prototype.on = Screen.prototype.addListener = function(ev, callback) {
  if (kEvents.indexOf(ev) < 0) {
    throw new TypeError('only following event can be listened: ' +
                        'displayBoundsChanged, displayAdded, displayRemoved');
  }
  EventEmitter.prototype.on.call(this, ev, callback);
  if (this._numListener === 0) {
    var answer = qv.callStaticMethodSync('Screen', 'AddScreenChangeCallback',
                                         [ this.id ]);
    if (!answer[0]) {
      EventEmitter.prototype.removeListener.call(this, ev, callback);
      throw new Error(
          'qv.callStaticMethodSync(Screen, AddScreenChangeCallback) fails');
    }
    EventEmitter.prototype.on.call(this, 'removeListener', onRemoveListener);
  }
  this._numListener++;
  return this;
};

// Display events carry their display as JSON text.
Screen.prototype.handleEvent = function(ev, display) {
  var args = Array.prototype.slice.call(arguments);
  if (ev !== 'chooseDesktopMedia')
    args[1] = JSON.parse(display);
  exports.Base.prototype.handleEvent.apply(this, args);
};

Screen.prototype.chooseDesktopMedia = function(sources, callback) {
  var answer = qv.callStaticMethodSync('Screen', 'ChooseDesktopMedia',
                                       [ this.id, sources ]);
  if (answer[0] !== true)
    return false;
  this.once('chooseDesktopMedia', callback);
  return true;
};

Screen.prototype.cancelChooseDesktopMedia = function() {
  return qv.callStaticMethodSync('Screen', 'CancelChooseDesktopMedia',
                                 [ this.id ])[0];
};

exports.Screen = Screen;
