'use strict';

const assert = require('assert');
const { FakeBrowser, loadPage, newProcess } = require('./harness');

module.exports = {
  'methods send their calls and return their answers'() {
    const { browser, gui } = newProcess();
    const App = gui.App;
    browser.answers['App.CreateShortcut'] = [true];
    browser.answers['App.SetCrashDumpDir'] = [];
    browser.answers['App.SetProxyConfig'] = ['x'];
    browser.answers['App.getProxyForURL'] = 'PROXY a:1';
    browser.answers['App.ClearCache'] = ['ignored'];
    const cases = [
      [() => App.quit(), undefined, [['callStaticMethod', 'App', 'Quit', []]]],
      [() => App.closeAllWindows(), undefined,
       [['callStaticMethod', 'App', 'CloseAllWindows', []]]],
      [() => App.crashBrowser(), undefined,
       [['callStaticMethod', 'App', 'CrashBrowser', []]]],
      [() => App.crashRenderer(), undefined, [['crashRenderer']]],
      [() => App.setCrashDumpDir('/d'), [],
       [['setCrashDumpDir', '/d'],
        ['callStaticMethodSync', 'App', 'SetCrashDumpDir', ['/d']]]],
      // The whole answer, not its first element.
      [() => App.createShortcut('/x.lnk'), [true],
       [['callStaticMethodSync', 'App', 'CreateShortcut', ['/x.lnk']]]],
      [() => App.clearCache(), undefined,
       [['callStaticMethodSync', 'App', 'ClearCache', []]]],
      [() => App.doneMenuShow(), undefined,
       [['callStaticMethodSync', 'App', 'DoneMenuShow', []]]],
      [() => App.getProxyForURL('http://a/'), 'PROXY a:1',
       [['callStaticMethodSync', 'App', 'getProxyForURL', ['http://a/']]]],
      [() => App.setProxyConfig('a:1'), ['x'],
       [['callStaticMethodSync', 'App', 'SetProxyConfig', ['a:1']]]],
      // Four separate arguments, not a list.
      [() => App.addOriginAccessWhitelistEntry('app://x', 'http', 'h', true),
       [], [['callStaticMethodSync', 'App', 'AddOriginAccessWhitelistEntry',
             'app://x', 'http', 'h', true]]],
      [() => App.removeOriginAccessWhitelistEntry('app://x', 'https', 'g', 0),
       [], [['callStaticMethodSync', 'App',
             'RemoveOriginAccessWhitelistEntry', 'app://x', 'https', 'g', 0]]],
    ];
    for (const [call, result, sent] of cases) {
      assert.deepStrictEqual(call(), result, String(call));
      assert.deepStrictEqual(browser.take(), sent, String(call));
    }
  },

  'argv leaves out the runtime switches'() {
    const cases = [
      [['--url=x', 'a'], ['a']],
      [['--no-toolbar', '--no-toolbar=1', '--toolbar'],
       ['--no-toolbar=1', '--toolbar']],
      [['--renderer-cmd-prefix', '--renderer-cmd-prefix=gdb', 'x--url=y'],
       ['x--url=y']],
      [['--remote-debugging-port=9222', '--remote-debugging-port'],
       ['--remote-debugging-port']],
      [['-url=x', '--URL=x', 'mydir'], ['-url=x', '--URL=x', 'mydir']],
      [[], []],
    ];
    for (const [full, expected] of cases) {
      const { browser, gui } = newProcess();
      browser.answers['App.GetArgv'] = full;
      assert.deepStrictEqual(gui.App.argv, expected, JSON.stringify(full));
      assert.deepStrictEqual(gui.App.fullArgv, full);
    }
  },

  'argv leaves out the switches the runtime appended itself'() {
    const cases = [
      // full, appended by the runtime, expected
      [['--foo', '--no-sandbox', '--process-per-tab', 'bar'],
       ['--no-sandbox', '--process-per-tab'], ['--foo', 'bar']],
      // The user's own --no-sandbox stays; the runtime's second goes.
      [['--no-sandbox', '--no-sandbox', 'x'], ['--no-sandbox'],
       ['--no-sandbox', 'x']],
      [['--a', '--url=u'], [], ['--a']],
    ];
    for (const [full, appended, expected] of cases) {
      const { browser, gui } = newProcess();
      browser.answers['App.GetArgv'] = full;
      browser.answers['App.GetSelfAppendedArgv'] = appended;
      assert.deepStrictEqual(gui.App.argv, expected, JSON.stringify(full));
      assert.deepStrictEqual(gui.App.fullArgv, full);
    }
  },

  'filteredArgv holds the four patterns'() {
    const { gui } = newProcess();
    assert.deepStrictEqual(
        gui.App.constructor.filteredArgv.map(String),
        ['/^--no-toolbar$/', '/^--url=/', '/^--remote-debugging-port=/',
         '/^--renderer-cmd-prefix/']);
  },

  'getters ask once and keep their answers'() {
    const { browser, gui } = newProcess();
    browser.answers['App.GetArgv'] = ['--foo', '--url=u'];
    browser.answers['App.GetDataPath'] = ['/home/u/.config/app'];
    browser.answers['App.GetPackage'] = ['{"name":"n","main":"i.html"}'];
    for (let i = 0; i < 2; i++) {
      assert.deepStrictEqual(gui.App.argv, ['--foo']);
      assert.deepStrictEqual(gui.App.fullArgv, ['--foo', '--url=u']);
      assert.strictEqual(gui.App.dataPath, '/home/u/.config/app');
      assert.deepStrictEqual(gui.App.manifest, { name: 'n', main: 'i.html' });
    }
    assert.strictEqual(gui.App.manifest, gui.App.manifest);
    assert.deepStrictEqual(
        browser.take().map((c) => c[2]),
        ['GetSelfAppendedArgv', 'GetArgv', 'GetDataPath', 'GetPackage']);
  },

  'a second page of the process shares the App object and its caches'() {
    const { browser, gui } = newProcess();
    browser.answers['App.GetArgv'] = ['a'];
    const first = gui.App.argv;
    const second = loadPage(browser);
    assert.strictEqual(second.gui.App, gui.App);
    assert.strictEqual(second.gui.App.argv, first);
    assert.deepStrictEqual(browser.take().filter((c) => c[2] === 'GetArgv'),
                           [['callStaticMethodSync', 'App', 'GetArgv', []]]);
    // Each page still has its own classes.
    assert.notStrictEqual(second.gui.Menu, gui.Menu);
    // A new renderer process makes a new App object.
    assert.notStrictEqual(newProcess().gui.App, gui.App);
  },

  'the App object is an event emitter for open and reopen'() {
    const { gui } = newProcess();
    const seen = [];
    gui.App.on('open', (cmd) => seen.push(['open', cmd]));
    gui.App.on('reopen', (...args) => seen.push(['reopen'].concat(args)));
    gui.App.emit('open', 'qv --foo');
    gui.App.emit('reopen');
    assert.deepStrictEqual(seen, [['open', 'qv --foo'], ['reopen']]);
  },

  'hot keys need a Shortcut object'() {
    const { browser, gui } = newProcess();
    class Shortcut { constructor() { this.id = 3; } }
    for (const bad of [{}, undefined, null, 5, 'Shortcut', new gui.Menu(),
                       { constructor: { name: 'Shortcut' } }]) {
      for (const method of ['registerGlobalHotKey',
                            'unregisterGlobalHotKey']) {
        assert.throws(() => gui.App[method](bad), (e) =>
            e instanceof TypeError &&
            e.message === 'Invaild parameter, need Shortcut object.',
            method + ' ' + String(bad));
      }
    }
    assert.deepStrictEqual(
        browser.take().filter((c) => c[0] !== 'allocateObject'), []);

    // Any object whose constructor is named Shortcut passes.
    browser.answers['App.RegisterGlobalHotKey'] = [false];
    assert.strictEqual(gui.App.registerGlobalHotKey(new Shortcut()), false);
    const shortcut = new gui.Shortcut({ key: 'ctrl+a' });
    browser.answers['App.RegisterGlobalHotKey'] = [true];
    assert.strictEqual(gui.App.registerGlobalHotKey(shortcut), true);
    assert.strictEqual(gui.App.unregisterGlobalHotKey(shortcut), undefined);
    assert.deepStrictEqual(browser.take().slice(-3), [
      ['allocateObject', 'Shortcut#' + shortcut.id, { key: 'ctrl+a' }],
      ['callStaticMethodSync', 'App', 'RegisterGlobalHotKey', [shortcut.id]],
      ['callStaticMethodSync', 'App', 'UnregisterGlobalHotKey',
       [shortcut.id]],
    ]);
  },

  'App calls go through a later page once the first page has gone'() {
    const first = newProcess();
    const { browser } = first;
    const second = loadPage(browser);
    const third = loadPage(browser);
    browser.take();
    first.qv.detach();
    second.gui.App.quit();
    second.gui.App.crashRenderer();
    assert.deepStrictEqual(browser.take(), [
      ['callStaticMethod', 'App', 'Quit', []], ['crashRenderer']]);
    // While the first page lives, its dispatcher serves, as before.
    const other = newProcess();
    const stock = other.qv.callStaticMethod;
    let servedByFirst = 0;
    other.qv.callStaticMethod = function() {
      servedByFirst++;
      return stock.apply(this, arguments);
    };
    loadPage(other.browser).gui.App.closeAllWindows();
    assert.strictEqual(servedByFirst, 1);
    assert.deepStrictEqual(other.browser.take().slice(-1),
                           [['callStaticMethod', 'App', 'CloseAllWindows',
                             []]]);
    // With every page gone the last error stands; nothing is sent.
    second.qv.detach();
    third.qv.detach();
    assert.throws(() => third.gui.App.quit(), (e) =>
        e.message === 'Unable to get render view in CallStaticMethod');
    assert.deepStrictEqual(browser.take(), []);
    // Any other error is the page's to see, at once.
    const fresh = newProcess();
    const later = loadPage(fresh.browser);
    fresh.qv.callStaticMethod = () => { throw new Error('refused'); };
    assert.throws(() => later.gui.App.quit(), /^Error: refused$/);
    assert.deepStrictEqual(fresh.browser.take(), []);
  },
};
