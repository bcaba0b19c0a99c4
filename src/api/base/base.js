// base.js: the base class of the qv.gui API objects (except Window). Run as
// function(qv, exports, window, inherits) in the renderer's Node context; |qv|
// is the page's qvDispatcher. Subclasses keep their creation options in the
// hidden value "option" and get a read-only |id| from qv.allocateObject.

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
inherits(Base, EventEmitter);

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

// Accessors on a subclass's prototype, for the modules that define API
// classes; not enumerable, so pages do not see them as API.
function defineAccessor(ctor, name, get, set) {
  Object.defineProperty(ctor.prototype, name,
                        { get: get, set: set, configurable: true });
}
// A property kept in the hidden options; its setter converts with |type|
// and sends |setter| to the browser.
function defineOption(ctor, name, setter, type) {
  defineAccessor(ctor, name, function() {
    return this.handleGetter(name);
  }, function(value) {
    this.handleSetter(name, setter, type, value);
  });
}
Object.defineProperty(Base, 'defineAccessor', { value: defineAccessor });
Object.defineProperty(Base, 'defineOption', { value: defineOption });

exports.Base = Base;
