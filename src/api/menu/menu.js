// menu.js: the qv.gui Menu class, a context menu or a window's menu bar. Run as
// function(qv, exports, window, inherits) in the renderer's Node context. The
// menu keeps its items alive through its hidden list "items".

var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

function Menu(option) {
  if (typeof option !== 'object' || option === null)
    option = { type: 'contextmenu' };
  if (option.type !== 'contextmenu' && option.type !== 'menubar')
    throw new TypeError('Invalid menu type: ' + option.type);
  EventEmitter.call(this);

  this.type = option.type;
  v8Util.setHiddenValue(this, 'items', []);
  qv.allocateObject(this, option);
}
inherits(Menu, exports.Base);

Object.defineProperty(Menu.prototype, 'items', {
  get: function() {
    return v8Util.getHiddenValue(this, 'items');
  },
  set: function() {
    throw new Error('Menu.items is immutable');
  },
});

Menu.prototype.append = function(item) {
  if (item === null || item === undefined ||
      v8Util.getConstructorName(item) !== 'MenuItem')
    throw new TypeError('Menu.append() requires a valid MenuItem');
  this.items.push(item);
  qv.callObjectMethod(this, 'Append', [ item.id ]);
};

Menu.prototype.insert = function(item, i) {
  this.items.splice(i, 0, item);
  qv.callObjectMethod(this, 'Insert', [ item.id, i ]);
};

// An item that is not in this menu is left alone: its position would read
// -1, which would take the last entry out instead.
Menu.prototype.remove = function(item) {
  var pos = this.items.indexOf(item);
  if (pos < 0)
    return;
  qv.callObjectMethod(this, 'Remove', [ item.id, pos ]);
  this.items.splice(pos, 1);
};

Menu.prototype.removeAt = function(i) {
  qv.callObjectMethod(this, 'Remove', [ this.items[i].id, i ]);
  this.items.splice(i, 1);
};

Menu.prototype.popup = function(x, y) {
  qv.callObjectMethod(this, 'Popup', [ x, y ]);
};

exports.Menu = Menu;
