// shortcut.js: the qv.gui Shortcut class, a system-wide key combination that
// App.registerGlobalHotKey makes live. Run as function(qv, exports, window,
// inherits) in the renderer's Node context. The browser parses the key and
// sends "active" when it is pressed, "failed" [message] when it cannot be used.

var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

function has(object, name) {
  return Object.prototype.hasOwnProperty.call(object, name);
}

function Shortcut(option) {
  if (typeof option !== 'object' || option === null)
    throw new TypeError('Invalid option.');
  if (!has(option, 'key'))
    throw new TypeError("Shortcut requires 'key' to specify key combinations.");
  EventEmitter.call(this);
  option = Object.assign({}, option);
  this.key = option.key = String(option.key);

  if (has(option, 'active')) {
    if (typeof option.active !== 'function')
      throw new TypeError("'active' must be a valid function.");
    this.active = option.active;
  }

  if (has(option, 'failed')) {
    if (typeof option.failed !== 'function')
      throw new TypeError("'failed' must be a valid function.");
    this.failed = option.failed;
  }

  v8Util.setHiddenValue(this, 'option', option);
  qv.allocateObject(this, option);
}
inherits(Shortcut, exports.Base);

Shortcut.prototype.handleEvent = function(ev, message) {
  if (ev === 'active' && typeof this.active === 'function')
    this.active();
  else if (ev === 'failed' && typeof this.failed === 'function')
    this.failed(message);
  exports.Base.prototype.handleEvent.apply(this, arguments);
};

exports.Shortcut = Shortcut;
