'use strict';

const assert = require('assert');
const { newProcess, v8Util } = require('./harness');

function typeError(message) {
  return (e) => e instanceof TypeError && e.message === message;
}

module.exports = {
  'MenuItem refuses bad options'() {
    const { browser, gui } = newProcess();
    const menu = new gui.Menu();
    const cases = [
      [undefined, 'Invalid option.'],
      [null, 'Invalid option.'],
      ['label', 'Invalid option.'],
      [{ type: 'radio', label: 'x' }, 'Invalid MenuItem type: radio'],
      [{ type: undefined, label: 'x' }, 'Invalid MenuItem type: undefined'],
      [{}, 'A normal MenuItem must have a label'],
      [{ type: 'checkbox' }, 'A normal MenuItem must have a label'],
      [{ label: 'x', submenu: {} }, "'submenu' must be a valid Menu"],
      [{ label: 'x', submenu: null }, "'submenu' must be a valid Menu"],
      [{ label: 'x', submenu: new gui.MenuItem({ label: 'y' }) },
       "'submenu' must be a valid Menu"],
      [{ label: 'x', click: 'f' }, "'click' must be a valid Function"],
    ];
    browser.take();
    for (const [option, message] of cases)
      assert.throws(() => new gui.MenuItem(option), typeError(message),
                    JSON.stringify(option));
    // Nothing reached the browser.
    assert.deepStrictEqual(browser.take(), []);
    assert.ok(menu);
  },

  'MenuItem converts its options, sends them and adds defaults'() {
    const { browser, gui } = newProcess();
    const sub = new gui.Menu();
    const click = () => {};
    const option = { label: 5, icon: 'i.png', tooltip: 7, enabled: 0,
                     submenu: sub, click: click, key: 's',
                     modifiers: 'ctrl-shift', iconIsTemplate: '' };
    const item = new gui.MenuItem(option);
    assert.deepStrictEqual(browser.take().slice(1), [
      ['getAbsolutePath', 'i.png'],
      ['allocateObject', 'MenuItem#2', {
        label: '5', icon: '/app/i.png', tooltip: '7', enabled: false,
        submenu: 1, key: 's', modifiers: 'ctrl-shift', type: 'normal',
        shadowIcon: 'i.png', iconIsTemplate: false }],
    ]);
    assert.strictEqual(item.type, 'normal');
    assert.strictEqual(item.label, '5');
    assert.strictEqual(item.icon, 'i.png');
    assert.strictEqual(item.tooltip, '7');
    assert.strictEqual(item.enabled, false);
    assert.strictEqual(item.submenu, sub);
    assert.strictEqual(item.click, click);
    assert.strictEqual(item.checked, undefined);
    // The caller's object is left as it was.
    assert.strictEqual(option.submenu, sub);
    assert.strictEqual(option.label, 5);

    const plain = new gui.MenuItem({ label: 'p' });
    assert.deepStrictEqual(browser.take(), [
      ['allocateObject', 'MenuItem#3',
       { label: 'p', type: 'normal', iconIsTemplate: true }],
    ]);
    assert.deepStrictEqual(
        ['icon', 'tooltip', 'enabled', 'key', 'modifiers', 'iconIsTemplate']
            .map((name) => plain[name]),
        ['', '', true, '', '', true]);
    assert.strictEqual(Object.getOwnPropertyDescriptor(plain, 'id').writable,
                       false);
  },

  'a separator keeps nothing but its type'() {
    const { browser, gui } = newProcess();
    const item = new gui.MenuItem({ type: 'separator', label: 'x',
                                    click: 'not checked', icon: 'i.png' });
    assert.deepStrictEqual(browser.take(),
                           [['allocateObject', 'MenuItem#1',
                             { type: 'separator' }]]);
    assert.strictEqual(item.label, undefined);
    assert.strictEqual(item.click, undefined);
    assert.strictEqual(item.enabled, true);
  },

  'MenuItem setters store the converted value and tell the browser'() {
    const { browser, gui } = newProcess();
    const item = new gui.MenuItem({ type: 'checkbox', label: 'x' });
    const menu = new gui.Menu();
    browser.take();
    const cases = [
      ['label', 5, '5', 'SetLabel', '5'],
      ['tooltip', null, 'null', 'SetTooltip', 'null'],
      ['key', 65, '65', 'SetKey', '65'],
      ['modifiers', 'alt', 'alt', 'SetModifiers', 'alt'],
      ['enabled', '', false, 'SetEnabled', false],
      ['iconIsTemplate', 1, true, 'SetIconIsTemplate', true],
      ['checked', 'yes', true, 'SetChecked', true],
      ['icon', 'a/b.png', 'a/b.png', 'SetIcon', '/app/a/b.png'],
      ['icon', '', '', 'SetIcon', ''],
      ['submenu', menu, menu, 'SetSubmenu', 2],
    ];
    for (const [name, value, stored, method, sent] of cases) {
      item[name] = value;
      // The getter answers the new value before any browser reply.
      assert.strictEqual(item[name], stored, name);
      const calls = browser.take().filter((c) => c[0] !== 'getAbsolutePath');
      assert.deepStrictEqual(calls, [['callObjectMethod', 'MenuItem#1',
                                      method, [sent]]], name);
    }
  },

  'MenuItem properties that cannot be set'() {
    const { browser, gui } = newProcess();
    const item = new gui.MenuItem({ label: 'x' });
    browser.take();
    assert.throws(() => { item.type = 'checkbox'; }, (e) =>
        e instanceof Error && e.message === "'type' is immutable at runtime");
    assert.throws(() => { item.checked = true; }, typeError(
        "'checked' property is only available for checkbox"));
    for (const bad of [{}, undefined, item])
      assert.throws(() => { item.submenu = bad; }, typeError(
          "'submenu' property requries a valid Menu"));
    assert.strictEqual(item.type, 'normal');
    assert.strictEqual(item.submenu, undefined);
    assert.deepStrictEqual(browser.take(), []);
  },

  'a click flips a checkbox quietly, calls click, then the listeners'() {
    const { browser, gui } = newProcess();
    const order = [];
    const box = new gui.MenuItem({ type: 'checkbox', label: 'x',
                                   click: () => order.push(['click',
                                                            box.checked]) });
    assert.strictEqual(box.checked, false);
    box.on('click', () => order.push(['event', box.checked]));
    browser.take();
    browser.fire(box, 'click');
    browser.fire(box, 'click');
    assert.deepStrictEqual(order, [['click', true], ['event', true],
                                   ['click', false], ['event', false]]);
    // The browser flipped its own state: nothing is sent back.
    assert.deepStrictEqual(browser.take(), []);

    const plain = new gui.MenuItem({ label: 'p' });
    let clicks = 0;
    plain.click = () => clicks++;
    browser.fire(plain, 'click');
    browser.fire(plain, 'other');
    assert.strictEqual(clicks, 1);
    assert.strictEqual(plain.checked, undefined);
  },

  'Menu types and the immutable item list'() {
    const { browser, gui } = newProcess();
    const cases = [
      [undefined, 'contextmenu'], [null, 'contextmenu'], ['menubar',
      'contextmenu'], [{ type: 'menubar' }, 'menubar'],
      [{ type: 'contextmenu' }, 'contextmenu'],
    ];
    for (const [option, type] of cases)
      assert.strictEqual(new gui.Menu(option).type, type, String(option));
    assert.deepStrictEqual(browser.take().map((c) => c[2].type),
                           cases.map((c) => c[1]));
    for (const [option, message] of [[{}, 'Invalid menu type: undefined'],
                                     [{ type: 'bar' }, 'Invalid menu type: bar']])
      assert.throws(() => new gui.Menu(option), typeError(message));
    assert.deepStrictEqual(browser.take(), []);

    const menu = new gui.Menu({ type: 'menubar' });
    assert.deepStrictEqual(menu.items, []);
    assert.throws(() => { menu.items = []; }, (e) =>
        e instanceof Error && e.message === 'Menu.items is immutable');
    assert.strictEqual(v8Util.getHiddenValue(menu, 'items'), menu.items);
  },

  'Menu edits keep the page list and the browser in step'() {
    const { browser, gui } = newProcess();
    const menu = new gui.Menu();
    const [a, b, c, d] = ['a', 'b', 'c', 'd'].map(
        (l) => new gui.MenuItem({ label: l }));
    browser.take();
    const labels = () => menu.items.map((i) => i.label).join('');
    const steps = [
      [() => menu.append(a), 'a', [['Append', [a.id]]]],
      [() => menu.append(b), 'ab', [['Append', [b.id]]]],
      [() => menu.insert(c, 1), 'acb', [['Insert', [c.id, 1]]]],
      [() => menu.remove(a), 'cb', [['Remove', [a.id, 0]]]],
      // Not in the menu: nothing changes, nothing is sent.
      [() => menu.remove(d), 'cb', []],
      [() => menu.remove(a), 'cb', []],
      [() => menu.removeAt(1), 'c', [['Remove', [b.id, 1]]]],
      [() => menu.popup(10, 20), 'c', [['Popup', [10, 20]]]],
    ];
    for (const [step, after, sent] of steps) {
      step();
      assert.strictEqual(labels(), after, String(step));
      assert.deepStrictEqual(browser.take(),
                             sent.map((s) => ['callObjectMethod', 'Menu#1']
                                                 .concat(s)), String(step));
    }
    for (const bad of [{}, undefined, null, new gui.Menu()])
      assert.throws(() => menu.append(bad), typeError(
          'Menu.append() requires a valid MenuItem'));
    assert.throws(() => menu.removeAt(5), TypeError);
    assert.strictEqual(labels(), 'c');
    assert.deepStrictEqual(browser.take().filter((c) => c[0] !==
                                                 'allocateObject'), []);
  },
};
