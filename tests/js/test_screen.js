'use strict';

const assert = require('assert');
const { newProcess } = require('./harness');

const DISPLAY = '{"id":1,"bounds":{"x":0, "y":0, "width":1920, ' +
    '"height":1080},"work_area":{"x":0, "y":0, "width":1920, ' +
    '"height":1040},"scaleFactor":1,"isBuiltIn":false,"rotation":0,' +
    '"touchSupport":0}';

// A process whose page has called Screen.Init(); the browser accepts the
// display watching.
function initScreen() {
  const env = newProcess();
  env.browser.answers['Screen.AddScreenChangeCallback'] = [true];
  env.browser.answers['Screen.RemoveScreenChangeCallback'] = [true];
  env.screen = env.gui.Screen.Init();
  return env;
}

function methods(calls) {
  return calls.map((c) => c[2]);
}

module.exports = {
  'Init makes the one Screen object and puts it in place'() {
    const { browser, gui } = newProcess();
    const Screen = gui.Screen;
    assert.deepStrictEqual(browser.take(), []);
    const screen = Screen.Init();
    assert.strictEqual(gui.Screen, screen);
    assert.strictEqual(Screen.Init(), screen);
    assert.strictEqual(gui.Screen.Init(), screen);
    assert.strictEqual(screen._numListener, 0);
    assert.deepStrictEqual(browser.take(), [['allocateObject', 'Screen#1', {}]]);
  },

  'screens parses the displays'() {
    const { browser, screen } = initScreen();
    browser.answers['Screen.GetScreens'] = ['[' + DISPLAY + ',' + DISPLAY + ']'];
    const screens = screen.screens;
    assert.strictEqual(screens.length, 2);
    assert.deepStrictEqual(screens[0].bounds,
                           { x: 0, y: 0, width: 1920, height: 1080 });
    assert.strictEqual(screens[1].work_area.height, 1040);
    browser.answers['Screen.GetScreens'] = ['{}'];
    assert.deepStrictEqual(screen.screens, {});
    assert.deepStrictEqual(browser.take().slice(-1),
                           [['callStaticMethodSync', 'Screen', 'GetScreens',
                             []]]);
  },

  'only the screen events can be listened to'() {
    const { browser, screen } = initScreen();
    browser.take();
    for (const ev of ['x', 'removeListener', 'newListener', 'error'])
      assert.throws(() => screen.on(ev, () => {}), (e) =>
          e instanceof TypeError && e.message ===
          'only following event can be listened: displayBoundsChanged, ' +
          'displayAdded, displayRemoved', ev);
    // A bad listener starts nothing.
    assert.throws(() => screen.on('displayAdded', 'no function'));
    assert.strictEqual(screen._numListener, 0);
    assert.deepStrictEqual(browser.take(), []);
  },

  'the browser watches displays while any listener is there'() {
    const { browser, screen } = initScreen();
    browser.take();
    const a = () => {};
    const b = () => {};
    const c = () => {};
    assert.strictEqual(screen.on('displayAdded', a), screen);
    screen.addListener('displayAdded', b);
    screen.on('displayBoundsChanged', c);
    assert.strictEqual(screen._numListener, 3);
    assert.deepStrictEqual(browser.take(), [
      ['callStaticMethodSync', 'Screen', 'AddScreenChangeCallback', [1]]]);
    screen.removeListener('displayAdded', a);
    screen.removeListener('displayAdded', b);
    assert.deepStrictEqual(browser.take(), []);
    screen.removeListener('displayBoundsChanged', c);
    assert.strictEqual(screen._numListener, 0);
    assert.deepStrictEqual(browser.take(), [
      ['callStaticMethodSync', 'Screen', 'RemoveScreenChangeCallback', [1]]]);
    assert.strictEqual(screen.listenerCount('removeListener'), 0);
    // And again from the start; removeAllListeners counts too.
    screen.on('displayRemoved', a);
    screen.once('displayRemoved', b);
    screen.removeAllListeners();
    assert.deepStrictEqual(methods(browser.take()),
                           ['AddScreenChangeCallback',
                            'RemoveScreenChangeCallback']);
  },

  'a refused watch throws and adds nothing'() {
    const { browser, screen } = initScreen();
    for (const answer of [[false], []]) {
      browser.answers['Screen.AddScreenChangeCallback'] = answer;
      assert.throws(() => screen.on('displayAdded', () => {}), (e) =>
          e instanceof Error && e.message ===
          'qv.callStaticMethodSync(Screen, AddScreenChangeCallback) fails');
      assert.strictEqual(screen._numListener, 0);
      assert.strictEqual(screen.listenerCount('displayAdded'), 0);
      assert.strictEqual(screen.listenerCount('removeListener'), 0);
    }
  },

  'display events arrive parsed'() {
    const { browser, screen } = initScreen();
    const seen = [];
    screen.on('displayAdded', (d) => seen.push(['added', d.id]));
    screen.on('displayBoundsChanged', (d, mask) => seen.push(['bounds',
                                                              d.id, mask]));
    screen.on('chooseDesktopMedia', (id) => seen.push(['media', id]));
    browser.fire(screen, 'displayAdded', [DISPLAY]);
    browser.fire(screen, 'displayBoundsChanged', [DISPLAY, 3]);
    browser.fire(screen, 'chooseDesktopMedia', ['{"not":"parsed"}']);
    assert.deepStrictEqual(seen, [['added', 1], ['bounds', 1, 3],
                                  ['media', '{"not":"parsed"}']]);
  },

  'chooseDesktopMedia calls back once with the choice'() {
    const { browser, screen } = initScreen();
    browser.take();
    browser.answers['Screen.ChooseDesktopMedia'] = [false];
    assert.strictEqual(screen.chooseDesktopMedia(['tab'], () => {}), false);
    browser.answers['Screen.ChooseDesktopMedia'] = [];
    assert.strictEqual(screen.chooseDesktopMedia(['tab'], () => {}), false);
    assert.strictEqual(screen._numListener, 0);
    browser.answers['Screen.CancelChooseDesktopMedia'] = [true];
    assert.strictEqual(screen.cancelChooseDesktopMedia(), true);
    assert.deepStrictEqual(browser.take(), [
      ['callStaticMethodSync', 'Screen', 'ChooseDesktopMedia', [1, ['tab']]],
      ['callStaticMethodSync', 'Screen', 'ChooseDesktopMedia', [1, ['tab']]],
      ['callStaticMethodSync', 'Screen', 'CancelChooseDesktopMedia', [1]],
    ]);

    browser.answers['Screen.ChooseDesktopMedia'] = [true];
    const got = [];
    assert.strictEqual(
        screen.chooseDesktopMedia(['screen', 'window'], (id) => got.push(id)),
        true);
    browser.fire(screen, 'chooseDesktopMedia', ['screen:0']);
    browser.fire(screen, 'chooseDesktopMedia', ['screen:1']);
    assert.deepStrictEqual(got, ['screen:0']);
    // The one-time listener was counted and its end stops the watching.
    assert.deepStrictEqual(methods(browser.take()),
                           ['ChooseDesktopMedia', 'AddScreenChangeCallback',
                            'RemoveScreenChangeCallback']);
  },
};
