// base.js: the base class of the qv.gui API objects (except Window). Run as
// function(qv, exports, window) in the renderer's Node context; |qv| is the
// page's qvDispatcher. Subclasses keep their creation options in the hidden
// value "option" and get a read-only |id| from qv.allocateObject.

var util = require('util');
var EventEmitter = require('events').EventEmitter;

// The native helper module, looked up when first needed: a linked binding
// where the embedder links it, else a built-in one.
var v8Util = null;
function getV8Util() {
  if (v8Util === null) {
    try {
      v8Util = process._linkedBinding('v8_util');
    } catch (e) {
      v8Util = process.binding('v8_util');
    }
  }
  return v8Util;
}

function Base() {
  throw String("It's forbidden to instantialize a Base class.");
}
util.inherits(Base, EventEmitter);

// Events from the browser; an event nobody listens to is dropped (even
// "error", which an emitter would otherwise throw).
Base.prototype.handleEvent = function(ev) {
  if (this.listenerCount(ev) === 0)
    return;
  this.emit.apply(this, arguments);
};

Base.prototype.handleGetter = function(name) {
  return getV8Util().getHiddenValue(this, 'option')[name];
};

// Stores the converted value at once, so the getter answers it before the
// browser has applied it, then tells the browser.
Base.prototype.handleSetter = function(name, setter, type, value) {
  value = type(value);
  getV8Util().getHiddenValue(this, 'option')[name] = value;
  qv.callObjectMethod(this, setter, [ value ]);
};

exports.Base = Base;
