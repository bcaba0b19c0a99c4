// clipboard.js: the qv.gui Clipboard, plain text only. Run as function(qv,
// exports, window, inherits) in the renderer's Node context. The page reaches
// the one Clipboard object of this module through Clipboard.get().

var EventEmitter = require('events').EventEmitter;

function Clipboard() {
  EventEmitter.call(this);
  qv.allocateObject(this, {});
}
inherits(Clipboard, exports.Base);

Clipboard.prototype.set = function(data, type) {
  if (type === undefined)
    type = 'text';
  if (type !== 'text')
    throw new TypeError("Type of '" + type + "' is not supported");
  qv.callObjectMethod(this, 'Set', [ data, type ]);
};

Clipboard.prototype.get = function(type) {
  if (type === undefined)
    type = 'text';
  if (type !== 'text')
    throw new TypeError('Only support getting plain text from Clipboard');
  return String(qv.callObjectMethodSync(this, 'Get', [ type ]));
};

Clipboard.prototype.clear = function() {
  qv.callObjectMethod(this, 'Clear', []);
};

var instance = null;

exports.Clipboard = {
  get: function() {
    if (instance === null)
      instance = new Clipboard();
    return instance;
  },
};
