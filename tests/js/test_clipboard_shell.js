'use strict';

const assert = require('assert');
const { loadPage, newProcess } = require('./harness');

module.exports = {
  'one Clipboard per page, made on first use'() {
    const { browser, gui } = newProcess();
    assert.deepStrictEqual(browser.take(), []);
    const clipboard = gui.Clipboard.get();
    assert.strictEqual(gui.Clipboard.get(), clipboard);
    assert.deepStrictEqual(browser.take(),
                           [['allocateObject', 'Clipboard#1', {}]]);
    // Another page's module instance has its own.
    assert.notStrictEqual(loadPage(browser).gui.Clipboard.get(), clipboard);
  },

  'Clipboard text only'() {
    const { browser, gui } = newProcess();
    const clipboard = gui.Clipboard.get();
    browser.take();
    browser.answers['Clipboard.Get'] = ['hello'];
    assert.strictEqual(clipboard.get(), 'hello');
    assert.strictEqual(clipboard.get('text'), 'hello');
    clipboard.set('x');
    clipboard.set('y', 'text');
    clipboard.clear();
    assert.deepStrictEqual(browser.take(), [
      ['callObjectMethodSync', 'Clipboard#1', 'Get', ['text']],
      ['callObjectMethodSync', 'Clipboard#1', 'Get', ['text']],
      ['callObjectMethod', 'Clipboard#1', 'Set', ['x', 'text']],
      ['callObjectMethod', 'Clipboard#1', 'Set', ['y', 'text']],
      ['callObjectMethod', 'Clipboard#1', 'Clear', []],
    ]);
    for (const type of ['html', 'png', null, ''])
      assert.throws(() => clipboard.set('x', type), (e) =>
          e instanceof TypeError &&
          e.message === "Type of '" + type + "' is not supported");
    for (const type of ['html', null])
      assert.throws(() => clipboard.get(type), (e) =>
          e instanceof TypeError &&
          e.message === 'Only support getting plain text from Clipboard');
    assert.deepStrictEqual(browser.take(), []);
    // An empty clipboard, or a failed request, reads as "".
    browser.answers['Clipboard.Get'] = [''];
    assert.strictEqual(clipboard.get(), '');
    delete browser.answers['Clipboard.Get'];
    assert.strictEqual(clipboard.get(), '');
  },

  'Shell sends its static calls with text arguments'() {
    const { browser, gui } = newProcess();
    gui.Shell.openExternal('mailto:a@b');
    gui.Shell.openItem(5);
    gui.Shell.showItemInFolder({ toString: () => '/x/y' });
    assert.deepStrictEqual(browser.take(), [
      ['callStaticMethod', 'Shell', 'OpenExternal', ['mailto:a@b']],
      ['callStaticMethod', 'Shell', 'OpenItem', ['5']],
      ['callStaticMethod', 'Shell', 'ShowItemInFolder', ['/x/y']],
    ]);
  },
};
