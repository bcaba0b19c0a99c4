// The web APIs belong to the page: made in its own context, installed as
// WebIDL installs interfaces. crypto, performance, navigator and
// devicePixelRatio.

const kInterfaces = [
  'URL', 'URLSearchParams', 'TextEncoder', 'TextDecoder', 'AbortController',
  'AbortSignal', 'Blob', 'File', 'FileReader', 'FormData', 'Headers',
  'Request', 'Response', 'XMLHttpRequest', 'XMLHttpRequestUpload',
  'ReadableStream', 'Crypto', 'Performance', 'PerformanceMark',
];
const kFunctions = ['fetch', 'atob', 'btoa', 'structuredClone'];

test('every API is made in the page own context', () => {
  for (const name of [...kInterfaces, ...kFunctions]) {
    const desc = Object.getOwnPropertyDescriptor(window, name);
    assert(desc, `${name} is on the window`);
    assert(!desc.enumerable && desc.writable && desc.configurable,
           `${name} is installed as WebIDL says`);
    assertEqual(typeof window[name], 'function', name);
    assertEqual(window[name].constructor, Function, `${name} is this page's`);
  }
  for (const value of [new URL('http://h.test/'), new Headers(), new Blob(),
                       new AbortController().signal, crypto, performance,
                       new TextEncoder().encode('x'), new XMLHttpRequest()]) {
    let p = value;
    while (Object.getPrototypeOf(p))
      p = Object.getPrototypeOf(p);
    assertEqual(p, Object.prototype, `${value} inherits from this page`);
  }
  if (typeof process === 'undefined') {
    assertEqual(URL.constructor('return typeof process')(), 'undefined');
    assertEqual(fetch.constructor('return typeof require')(), 'undefined');
  }
});

test('interfaces keep their brand', () => {
  const cases = [
    ['URL', () => Object.getOwnPropertyDescriptor(URL.prototype, 'href').get.call({})],
    ['Headers', () => Headers.prototype.get.call({}, 'a')],
    ['Blob size', () => Object.getOwnPropertyDescriptor(Blob.prototype, 'size').get.call({})],
    ['AbortSignal', () => new AbortSignal()],
    ['Crypto', () => new Crypto()],
    ['crypto method', () => crypto.getRandomValues.call({}, new Uint8Array(1))],
  ];
  for (const [what, fn] of cases)
    assertThrows(fn, 'TypeError', what);
  assertEqual(String(new Headers()), '[object Headers]');
  assertEqual(String(new AbortController()), '[object AbortController]');
});

test('crypto', () => {
  const seen = new Set();
  for (const Type of [Int8Array, Uint8Array, Uint8ClampedArray, Int16Array,
                      Uint16Array, Int32Array, Uint32Array, BigInt64Array,
                      BigUint64Array]) {
    const array = new Type(32);
    assertEqual(crypto.getRandomValues(array), array, Type.name);
    seen.add(String(array));
  }
  assertEqual(seen.size, 9, 'random contents');
  for (const Type of [Float32Array, Float64Array])
    assertThrows(() => crypto.getRandomValues(new Type(1)), 'TypeMismatchError');
  assertThrows(() => crypto.getRandomValues(new DataView(new ArrayBuffer(4))),
               'TypeMismatchError');
  assertThrows(() => crypto.getRandomValues([1]), 'TypeError');
  crypto.getRandomValues(new Uint8Array(65536));
  assertThrows(() => crypto.getRandomValues(new Uint8Array(65537)),
               'QuotaExceededError');
  assertThrows(() => crypto.getRandomValues(new Uint32Array(16385)),
               'QuotaExceededError');
  const uuid = crypto.randomUUID();
  assert(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/
             .test(uuid), uuid);
  assert(uuid !== crypto.randomUUID());
  assertEqual(crypto.subtle, undefined);
});

test('performance', async () => {
  const t0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, 20));
  const t1 = performance.now();
  assert(t1 - t0 >= 15, `the clock moves: ${t1 - t0}`);
  assert(Math.abs(performance.timeOrigin + t1 - Date.now()) < 100,
         'timeOrigin + now() is the wall clock');
  assertDeepEqual(Object.keys(performance.toJSON()), ['timeOrigin']);
  performance.clearMarks();
  performance.clearMeasures();
  const a = performance.mark('a', {detail: {x: 1}});
  assertEqual(a.entryType, 'mark');
  assertDeepEqual(a.detail, {x: 1});
  performance.mark('b');
  const m = performance.measure('a-b', 'a', 'b');
  assertEqual(m.entryType, 'measure');
  assertEqual(m.startTime, a.startTime);
  assert(m.duration >= 0);
  const fixed = performance.measure('fixed', {start: 10, duration: 5});
  assertDeepEqual([fixed.startTime, fixed.duration], [10, 5]);
  assertDeepEqual(performance.getEntries().map((e) => e.name), ['fixed', 'a', 'a-b', 'b']);
  assertEqual(performance.getEntriesByType('mark').length, 2);
  assertEqual(performance.getEntriesByName('a-b', 'measure').length, 1);
  performance.clearMarks('a');
  assertDeepEqual(performance.getEntriesByType('mark').map((e) => e.name), ['b']);
  assertThrows(() => performance.measure('x', 'no-such-mark'), 'SyntaxError');
  assertDeepEqual(Object.keys(JSON.parse(JSON.stringify(m))).sort(),
                  ['detail', 'duration', 'entryType', 'name', 'startTime']);
  assert(performance instanceof EventTarget);
});

test('navigator and devicePixelRatio', () => {
  assertEqual(typeof navigator.userAgent, 'string');
  assertEqual(navigator.languages[0], navigator.language);
  assert(Object.isFrozen(navigator.languages));
  assertEqual(navigator.onLine, true);
  assert(Number.isInteger(navigator.hardwareConcurrency) &&
         navigator.hardwareConcurrency >= 1);
  assertEqual(devicePixelRatio, 1);
  window.devicePixelRatio = 2;
  assertEqual(devicePixelRatio, 2, 'a page may replace it');
});
