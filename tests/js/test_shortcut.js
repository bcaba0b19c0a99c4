'use strict';

const assert = require('assert');
const { newProcess } = require('./harness');

module.exports = {
  'Shortcut refuses bad options'() {
    const { browser, gui } = newProcess();
    const cases = [
      [undefined, 'Invalid option.'],
      [null, 'Invalid option.'],
      ['ctrl+a', 'Invalid option.'],
      [{}, "Shortcut requires 'key' to specify key combinations."],
      [{ key: 'a', active: 1 }, "'active' must be a valid function."],
      [{ key: 'a', failed: 'f' }, "'failed' must be a valid function."],
    ];
    for (const [option, message] of cases)
      assert.throws(() => new gui.Shortcut(option), (e) =>
          e instanceof TypeError && e.message === message,
          JSON.stringify(option));
    assert.deepStrictEqual(browser.take(), []);
  },

  'Shortcut sends its key as text'() {
    const { browser, gui } = newProcess();
    const active = () => {};
    const shortcut = new gui.Shortcut({ key: 5, active: active });
    assert.strictEqual(shortcut.key, '5');
    assert.strictEqual(shortcut.active, active);
    assert.strictEqual(shortcut.failed, undefined);
    assert.deepStrictEqual(browser.take(),
                           [['allocateObject', 'Shortcut#1', { key: '5' }]]);
  },

  'active and failed call their handlers, then the listeners'() {
    const { browser, gui } = newProcess();
    const seen = [];
    const shortcut = new gui.Shortcut({
      key: 'ctrl+a+b',
      active: (...args) => seen.push(['active'].concat(args)),
      failed: (...args) => seen.push(['failed'].concat(args)),
    });
    shortcut.on('active', () => seen.push(['on active']));
    shortcut.on('failed', (m) => seen.push(['on failed', m]));
    browser.fire(shortcut, 'failed', ['Can not parse shortcut: ctrl+a+b.']);
    browser.fire(shortcut, 'active');
    assert.deepStrictEqual(seen, [
      ['failed', 'Can not parse shortcut: ctrl+a+b.'],
      ['on failed', 'Can not parse shortcut: ctrl+a+b.'],
      ['active'], ['on active'],
    ]);
    // Without handlers or listeners the events are dropped.
    const bare = new gui.Shortcut({ key: 'x' });
    browser.fire(bare, 'failed', ['m']);
    browser.fire(bare, 'active');
  },
};
