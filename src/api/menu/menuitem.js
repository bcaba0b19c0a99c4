// menuitem.js: the qv.gui MenuItem class, one entry of a Menu. Run as
// function(qv, exports, window, inherits) in the renderer's Node context. The
// item's options live in its hidden value "option"; setters update them at once
// and tell the browser-side item.

var EventEmitter = require('events').EventEmitter;
var v8Util = process.binding('v8_util');

function isA(value, constructorName) {
  return value !== null && value !== undefined &&
      v8Util.getConstructorName(value) === constructorName;
}

function has(object, name) {
  return Object.prototype.hasOwnProperty.call(object, name);
}

function MenuItem(option) {
  if (typeof option !== 'object' || option === null)
    throw new TypeError('Invalid option.');
  EventEmitter.call(this);
  // A copy, so that the caller's object can make a second item.
  option = Object.assign({}, option);

  if (!has(option, 'type'))
    option.type = 'normal';
  if (option.type !== 'normal' && option.type !== 'checkbox' &&
      option.type !== 'separator')
    throw new TypeError('Invalid MenuItem type: ' + option.type);

  if (option.type === 'separator') {
    option = { type: 'separator' };
  } else {
    if (option.type === 'checkbox')
      option.checked = Boolean(option.checked);

    if (!has(option, 'label'))
      throw new TypeError('A normal MenuItem must have a label');
    option.label = String(option.label);

    if (has(option, 'icon')) {
      option.shadowIcon = String(option.icon);
      option.icon = qv.getAbsolutePath(option.shadowIcon);
    }

    if (has(option, 'iconIsTemplate'))
      option.iconIsTemplate = Boolean(option.iconIsTemplate);
    else
      option.iconIsTemplate = true;

    if (has(option, 'tooltip'))
      option.tooltip = String(option.tooltip);

    if (has(option, 'enabled'))
      option.enabled = Boolean(option.enabled);

    if (has(option, 'submenu')) {
      if (!isA(option.submenu, 'Menu'))
        throw new TypeError("'submenu' must be a valid Menu");
      // The item keeps its submenu alive; the browser gets only the id.
      v8Util.setHiddenValue(this, 'submenu', option.submenu);
      option.submenu = option.submenu.id;
    }

    if (has(option, 'click')) {
      if (typeof option.click !== 'function')
        throw new TypeError("'click' must be a valid Function");
      this.click = option.click;
    }
  }

  v8Util.setHiddenValue(this, 'option', option);
  qv.allocateObject(this, option);

  // Defaults that the browser does not need at creation.
  if (!has(option, 'shadowIcon'))
    option.shadowIcon = '';
  if (!has(option, 'tooltip'))
    option.tooltip = '';
  if (!has(option, 'enabled'))
    option.enabled = true;
  if (!has(option, 'key'))
    option.key = '';
  if (!has(option, 'modifiers'))
    option.modifiers = '';
}
inherits(MenuItem, exports.Base);

function defineProperty(name, get, set) {
  exports.Base.defineAccessor(MenuItem, name, get, set);
}

function defineOption(name, setter, type) {
  exports.Base.defineOption(MenuItem, name, setter, type);
}

defineProperty('type', function() {
  return this.handleGetter('type');
}, function() {
  throw new Error("'type' is immutable at runtime");
});

defineOption('label', 'SetLabel', String);
defineOption('iconIsTemplate', 'SetIconIsTemplate', Boolean);
defineOption('tooltip', 'SetTooltip', String);
defineOption('key', 'SetKey', String);
defineOption('modifiers', 'SetModifiers', String);
defineOption('enabled', 'SetEnabled', Boolean);

// The page sees the path it gave; the browser gets it made absolute.
defineProperty('icon', function() {
  return this.handleGetter('shadowIcon');
}, function(value) {
  var icon = String(value);
  v8Util.getHiddenValue(this, 'option').shadowIcon = icon;
  qv.callObjectMethod(this, 'SetIcon',
                      [ icon === '' ? '' : qv.getAbsolutePath(icon) ]);
});

defineProperty('checked', function() {
  if (this.type !== 'checkbox')
    return undefined;
  return this.handleGetter('checked');
}, function(value) {
  if (this.type !== 'checkbox')
    throw new TypeError("'checked' property is only available for checkbox");
  this.handleSetter('checked', 'SetChecked', Boolean, value);
});

defineProperty('submenu', function() {
  return v8Util.getHiddenValue(this, 'submenu');
}, function(value) {
  if (!isA(value, 'Menu'))
    throw new TypeError("'submenu' property requries a valid Menu");
  v8Util.setHiddenValue(this, 'submenu', value);
  qv.callObjectMethod(this, 'SetSubmenu', [ value.id ]);
});

MenuItem.prototype.handleEvent = function(ev) {
  if (ev === 'click') {
    // The browser has flipped its own state already: follow it quietly.
    if (this.type === 'checkbox') {
      var option = v8Util.getHiddenValue(this, 'option');
      option.checked = !option.checked;
    }
    if (typeof this.click === 'function')
      this.click();
  }
  exports.Base.prototype.handleEvent.apply(this, arguments);
};

exports.MenuItem = MenuItem;
