// tray.js: the qv.gui Tray class, an icon in the notification area. Run as
// function(qv, exports, window, inherits) in the renderer's Node context. The
// tray's options live in its hidden value "option"; its context menu in "menu".

var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

function isMenu(value) {
  return value !== null && value !== undefined &&
      v8Util.getConstructorName(value) === 'Menu';
}

function has(object, name) {
  return Object.prototype.hasOwnProperty.call(object, name);
}

function Tray(option) {
  if (typeof option !== 'object' || option === null)
    throw new TypeError('Invalid option');
  if (!has(option, 'title') && !has(option, 'icon'))
    throw new TypeError("Must set 'title' or 'icon' field in option");
  EventEmitter.call(this);
  // A copy, so that the caller's object can make a second tray.
  option = Object.assign({}, option);

  option.title = has(option, 'title') ? String(option.title) : '';

  if (has(option, 'icon')) {
    option.shadowIcon = String(option.icon);
    option.icon = qv.getAbsolutePath(option.shadowIcon);
  }

  if (has(option, 'alticon')) {
    option.shadowAlticon = String(option.alticon);
    option.alticon = qv.getAbsolutePath(option.shadowAlticon);
  }

  if (has(option, 'iconsAreTemplates'))
    option.iconsAreTemplates = Boolean(option.iconsAreTemplates);
  else
    option.iconsAreTemplates = true;

  if (has(option, 'tooltip'))
    option.tooltip = String(option.tooltip);

  if (has(option, 'click')) {
    if (typeof option.click !== 'function')
      throw new TypeError("'click' must be a valid Function");
    this.click = option.click;
  }

  if (has(option, 'menu')) {
    if (!isMenu(option.menu))
      throw new TypeError("'menu' must be a valid Menu");
    // The tray keeps its menu alive; the browser gets only the id.
    v8Util.setHiddenValue(this, 'menu', option.menu);
    option.menu = option.menu.id;
  }

  v8Util.setHiddenValue(this, 'option', option);
  qv.allocateObject(this, option);

  // Defaults that the browser does not need at creation.
  if (!has(option, 'shadowIcon'))
    option.shadowIcon = '';
  if (!has(option, 'shadowAlticon'))
    option.shadowAlticon = '';
  if (!has(option, 'tooltip'))
    option.tooltip = '';
}
inherits(Tray, exports.Base);

function defineProperty(name, get, set) {
  exports.Base.defineAccessor(Tray, name, get, set);
}

function defineOption(name, setter, type) {
  exports.Base.defineOption(Tray, name, setter, type);
}

// An icon property: the page sees the path it gave (kept in |shadow|), the
// browser gets it made absolute.
function defineIcon(name, shadow, setter) {
  defineProperty(name, function() {
    return this.handleGetter(shadow);
  }, function(value) {
    var icon = String(value);
    v8Util.getHiddenValue(this, 'option')[shadow] = icon;
    qv.callObjectMethod(this, setter,
                        [ icon === '' ? '' : qv.getAbsolutePath(icon) ]);
  });
}

defineOption('title', 'SetTitle', String);
defineIcon('icon', 'shadowIcon', 'SetIcon');
defineIcon('alticon', 'shadowAlticon', 'SetAltIcon');
defineOption('iconsAreTemplates', 'SetIconsAreTemplates', Boolean);
defineOption('tooltip', 'SetTooltip', String);

defineProperty('menu', function() {
  return v8Util.getHiddenValue(this, 'menu');
}, function(value) {
  if (!isMenu(value))
    throw new TypeError("'menu' property requries a valid Menu");
  v8Util.setHiddenValue(this, 'menu', value);
  qv.callObjectMethod(this, 'SetMenu', [ value.id ]);
});

Tray.prototype.remove = function() {
  qv.callObjectMethod(this, 'Remove', []);
};

Tray.prototype.handleEvent = function(ev) {
  if (ev === 'click' && typeof this.click === 'function')
    this.click();
  exports.Base.prototype.handleEvent.apply(this, arguments);
};

exports.Tray = Tray;
