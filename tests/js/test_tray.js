'use strict';

const assert = require('assert');
const { newProcess } = require('./harness');

function typeError(message) {
  return (e) => e instanceof TypeError && e.message === message;
}

module.exports = {
  'Tray refuses bad options'() {
    const { browser, gui } = newProcess();
    const cases = [
      [undefined, 'Invalid option'],
      [null, 'Invalid option'],
      [5, 'Invalid option'],
      [{ tooltip: 't' }, "Must set 'title' or 'icon' field in option"],
      [{ title: 't', click: {} }, "'click' must be a valid Function"],
      [{ title: 't', menu: {} }, "'menu' must be a valid Menu"],
      [{ icon: 'i', menu: undefined }, "'menu' must be a valid Menu"],
    ];
    for (const [option, message] of cases)
      assert.throws(() => new gui.Tray(option), typeError(message),
                    JSON.stringify(option));
    // Nothing reached the browser (making a path absolute is local).
    assert.deepStrictEqual(
        browser.take().filter((c) => c[0] !== 'getAbsolutePath'), []);
  },

  'Tray converts its options and adds defaults'() {
    const { browser, gui } = newProcess();
    const menu = new gui.Menu();
    const click = () => {};
    const option = { icon: 'a.png', alticon: 'b.png', tooltip: 3,
                     iconsAreTemplates: 0, click: click, menu: menu };
    const tray = new gui.Tray(option);
    assert.deepStrictEqual(browser.take().slice(1), [
      ['getAbsolutePath', 'a.png'],
      ['getAbsolutePath', 'b.png'],
      ['allocateObject', 'Tray#2', {
        title: '', icon: '/app/a.png', shadowIcon: 'a.png',
        alticon: '/app/b.png', shadowAlticon: 'b.png', tooltip: '3',
        iconsAreTemplates: false, menu: 1 }],
    ]);
    assert.deepStrictEqual(
        [tray.title, tray.icon, tray.alticon, tray.tooltip,
         tray.iconsAreTemplates, tray.menu, tray.click],
        ['', 'a.png', 'b.png', '3', false, menu, click]);
    assert.strictEqual(option.menu, menu);

    const titled = new gui.Tray({ title: 7 });
    assert.deepStrictEqual(browser.take(), [
      ['allocateObject', 'Tray#3', { title: '7', iconsAreTemplates: true }],
    ]);
    assert.deepStrictEqual(
        [titled.icon, titled.alticon, titled.tooltip, titled.menu],
        ['', '', '', undefined]);
  },

  'Tray setters store the converted value and tell the browser'() {
    const { browser, gui } = newProcess();
    const tray = new gui.Tray({ title: 'x' });
    const menu = new gui.Menu();
    browser.take();
    const cases = [
      ['title', 1, '1', 'SetTitle', '1'],
      ['tooltip', false, 'false', 'SetTooltip', 'false'],
      ['iconsAreTemplates', 'x', true, 'SetIconsAreTemplates', true],
      ['icon', 'i.png', 'i.png', 'SetIcon', '/app/i.png'],
      ['icon', '', '', 'SetIcon', ''],
      ['alticon', '/abs/j.png', '/abs/j.png', 'SetAltIcon', '/abs/j.png'],
      ['alticon', '', '', 'SetAltIcon', ''],
      ['menu', menu, menu, 'SetMenu', 2],
    ];
    for (const [name, value, stored, method, sent] of cases) {
      tray[name] = value;
      assert.strictEqual(tray[name], stored, name);
      const calls = browser.take().filter((c) => c[0] !== 'getAbsolutePath');
      assert.deepStrictEqual(calls, [['callObjectMethod', 'Tray#1', method,
                                      [sent]]], name);
    }
    for (const bad of [{}, null, new gui.MenuItem({ label: 'x' })])
      assert.throws(() => { tray.menu = bad; }, typeError(
          "'menu' property requries a valid Menu"));
    assert.strictEqual(tray.menu, menu);
    tray.remove();
    tray.remove();
    assert.deepStrictEqual(browser.take().slice(1), [
      ['callObjectMethod', 'Tray#1', 'Remove', []],
      ['callObjectMethod', 'Tray#1', 'Remove', []],
    ]);
  },

  'a click calls click, then the listeners with the position'() {
    const { browser, gui } = newProcess();
    const seen = [];
    const tray = new gui.Tray({ title: 'x',
                                click: (...args) => seen.push(['click',
                                                               args.length]) });
    tray.on('click', (where) => seen.push(['event', where]));
    browser.fire(tray, 'click', [{ x: 10, y: 20 }]);
    browser.fire(tray, 'other');
    assert.deepStrictEqual(seen, [['click', 0],
                                  ['event', { x: 10, y: 20 }]]);
  },
};
