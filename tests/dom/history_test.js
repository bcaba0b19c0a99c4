// window.history in one page: pushState / replaceState (URL checks, state
// cloning, length), and traversals through the browser's session history
// (back, forward, go) with popstate and hashchange in order.

const nextEvent = (type, ms = 3000) => new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error(`no ${type} within ${ms} ms`)), ms);
  window.addEventListener(type, (e) => { clearTimeout(timer); resolve(e); }, {once: true});
});

test('interface, scrollRestoration, argument checks', () => {
  assert(history instanceof History, 'History');
  assertThrows(() => new History(), 'TypeError');
  assertEqual(history.scrollRestoration, 'auto', 'default');
  history.scrollRestoration = 'manual';
  history.scrollRestoration = 'bogus';
  assertEqual(history.scrollRestoration, 'manual', 'invalid values are ignored');
  history.scrollRestoration = 'auto';
  assertThrows(() => history.pushState({}), 'TypeError');
});

// [url, allowed]
const urlCases = [
  ['?q=1', true],
  ['#frag', true],
  ['sub/page.html', location.protocol !== 'file:'],
  ['http://other.invalid/', false],
  ['https://' + (location.host || 'x') + '/', false],
];
test('pushState and replaceState: URLs, state and length', () => {
  const start = location.href;
  const length = history.length;
  for (const [url, allowed] of urlCases) {
    if (allowed) {
      history.replaceState(null, '', url);
      assertEqual(location.href, new URL(url, start).href, `replaceState ${url}`);
      history.replaceState(null, '', start);
    } else {
      assertThrows(() => history.replaceState(null, '', url), 'SecurityError');
    }
  }
  assertEqual(location.href, start, 'back at the start');
  assertThrows(() => history.pushState({node: document.body}, ''), 'DataCloneError');
  assertThrows(() => history.pushState(() => 1, ''), 'DataCloneError');
  const before = history.length;
  assertThrows(() => history.pushState('x'.repeat(17 * 1024 * 1024), ''), 'DataCloneError');
  assertEqual(history.length, before, 'an oversized state adds no entry');
  const data = {n: 1, list: [1, 2], when: new Date(5), map: new Map([[1, 'a']])};
  history.pushState(data, '', '?pushed');
  assertEqual(history.length, length + 1, 'pushState adds an entry');
  assertEqual(location.search, '?pushed', 'location follows');
  assertEqual(document.URL, location.href, 'document.URL follows');
  const state = history.state;
  assert(state !== data, 'the state is a copy');
  assertDeepEqual(state.list, [1, 2], 'copied contents');
  assert(state.when instanceof Date && state.map.get(1) === 'a', 'dates and maps');
  assert(history.state === state, 'the same object on each read');
  history.replaceState('replaced', '');
  assertEqual(history.length, length + 1, 'replaceState adds none');
  assertEqual(history.state, 'replaced', 'replaced state');
  assertEqual(location.search, '?pushed', 'replaceState without URL keeps it');
  history.pushState(undefined, '');
  assertEqual(history.state, null, 'undefined state reads as null');
});

test('back and forward fire popstate with the entry state', async () => {
  history.pushState({step: 'a'}, '', '?a');
  history.pushState({step: 'b'}, '', '?b');
  const events = [];
  const record = (e) => events.push(`${e.type}:${JSON.stringify(e.state ?? null)}:${location.search}`);
  window.addEventListener('popstate', record);
  window.addEventListener('hashchange', (e) => events.push('hashchange'));
  let popped = nextEvent('popstate');
  history.back();
  const e = await popped;
  assert(e instanceof PopStateEvent && e.isTrusted, 'a trusted PopStateEvent');
  assertDeepEqual(history.state, {step: 'a'}, 'state of the entry');
  assertEqual(location.search, '?a', 'URL of the entry');
  popped = nextEvent('popstate');
  history.forward();
  await popped;
  assertEqual(location.search, '?b', 'forward');
  popped = nextEvent('popstate');
  history.go(-2);
  await popped;
  window.removeEventListener('popstate', record);
  assertDeepEqual(events, ['popstate:{"step":"a"}:?a', 'popstate:{"step":"b"}:?b',
                           'popstate:null:?pushed'], 'popstate only, in order');
  history.go(100);  // nothing there: nothing happens
});

test('fragment navigations make entries; back fires popstate then hashchange', async () => {
  // A new entry drops those ahead: the length is known from here.
  history.pushState(null, '', '?fragments');
  const length = history.length;
  const order = [];
  const log = (e) => order.push(e.type + (e.type === 'hashchange' ? ':' + new URL(e.newURL).hash : ''));
  window.addEventListener('popstate', log);
  window.addEventListener('hashchange', log);
  let changed = nextEvent('hashchange');
  location.hash = 'one';
  await changed;
  assertEqual(history.length, length + 1, 'a fragment navigation adds an entry');
  assertEqual(history.state, null, 'with no state');
  changed = nextEvent('hashchange');
  history.back();
  await changed;
  assertEqual(location.hash, '', 'back to no fragment');
  window.removeEventListener('popstate', log);
  window.removeEventListener('hashchange', log);
  assertDeepEqual(order, ['popstate', 'hashchange:#one', 'popstate', 'hashchange:'], 'order');
});
