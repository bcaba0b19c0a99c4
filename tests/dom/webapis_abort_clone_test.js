// AbortController/AbortSignal and structuredClone.

test('AbortController and its signal', () => {
  const controller = new AbortController();
  const signal = controller.signal;
  assert(signal instanceof EventTarget);
  assertEqual(signal.aborted, false);
  signal.throwIfAborted();
  const log = [];
  signal.onabort = (e) => log.push(`handler:${e.type}:${e.isTrusted}`);
  signal.addEventListener('abort', () => log.push(`listener:${signal.aborted}`));
  controller.abort();
  controller.abort('again');
  assertDeepEqual(log, ['handler:abort:true', 'listener:true'], 'once');
  assertEqual(signal.reason.name, 'AbortError');
  assert(signal.reason instanceof DOMException);
  assertThrows(() => signal.throwIfAborted(), 'AbortError');
  const withReason = new AbortController();
  withReason.abort(42);
  assertEqual(withReason.signal.reason, 42);
  assertEqual(AbortSignal.abort().reason.name, 'AbortError');
  assertEqual(AbortSignal.abort('r').reason, 'r');
  assertThrows(() => new AbortSignal(), 'TypeError');
});

test('AbortSignal.timeout and any', async () => {
  const timed = AbortSignal.timeout(10);
  assertEqual(timed.aborted, false);
  await new Promise((resolve) => timed.addEventListener('abort', resolve));
  assertEqual(timed.reason.name, 'TimeoutError');
  assertThrows(() => AbortSignal.timeout(-1), 'TypeError');
  const a = new AbortController();
  const b = new AbortController();
  const any = AbortSignal.any([a.signal, b.signal]);
  let fired = 0;
  any.onabort = () => fired++;
  b.abort('from b');
  a.abort('from a');
  assertEqual(any.reason, 'from b');
  assertEqual(fired, 1);
  assertEqual(AbortSignal.any([AbortSignal.abort('done')]).reason, 'done');
  assertThrows(() => AbortSignal.any([{}]), 'TypeError');
});

test('structuredClone copies what the standard copies', () => {
  const date = new Date(1234);
  const source = {
    n: -0, s: 'text', b: true, big: 10n, u: undefined, nil: null,
    array: [1, , 3], date, regexp: /a+/gi, map: new Map([[{k: 1}, 'v']]),
    set: new Set(['x']), boxed: [Object(5), Object('s'), Object(false)],
    error: new TypeError('bad'),
    buffer: new Uint8Array([1, 2, 3]).buffer,
  };
  source.array.extra = 'kept';
  source.self = source;
  const copy = structuredClone(source);
  assert(copy !== source && copy.self === copy, 'cycles are kept');
  assert(Object.is(copy.n, -0));
  assertDeepEqual([copy.s, copy.b, copy.big, copy.u, copy.nil],
                  ['text', true, 10n, undefined, null]);
  assertEqual(copy.array.length, 3);
  assert(!(1 in copy.array), 'holes stay holes');
  assertEqual(copy.array.extra, 'kept');
  assert(copy.date instanceof Date && copy.date !== date);
  assertEqual(copy.date.getTime(), 1234);
  assertEqual(String(copy.regexp), '/a+/gi');
  assertEqual([...copy.map.keys()][0].k, 1);
  assert(copy.set.has('x'));
  assertEqual(typeof copy.boxed[0], 'object');
  assertEqual(copy.boxed[1].valueOf(), 's');
  assert(copy.error instanceof TypeError);
  assertEqual(copy.error.message, 'bad');
  assertDeepEqual(Array.from(new Uint8Array(copy.buffer)), [1, 2, 3]);
  // Views over one buffer still share one (copied) buffer.
  const bytes = new Uint8Array([1, 2, 3, 4]);
  const [whole, part] = structuredClone([bytes, new DataView(bytes.buffer, 2)]);
  assert(whole.buffer === part.buffer && whole.buffer !== bytes.buffer);
  assertEqual(part.getUint8(0), 3);
  // Class instances lose their class.
  class Point { constructor() { this.x = 1; } get y() { return 2; } }
  const point = structuredClone(new Point());
  assertEqual(Object.getPrototypeOf(point), Object.prototype);
  assertDeepEqual(point, {x: 1});
});

test('structuredClone refuses functions, symbols and platform objects', () => {
  const refused = [
    ['function', () => {}],
    ['symbol', Symbol('s')],
    ['nested function', {a: [{f() {}}]}],
    ['promise', Promise.resolve()],
    ['weak map', new WeakMap()],
    ['element', document.createElement('div')],
    ['document', document],
    ['window', window],
    ['event', new Event('x')],
    ['signal', new AbortController().signal],
    ['headers', new Headers()],
    ['url', new URL('http://h.test/')],
  ];
  for (const [what, value] of refused)
    assertThrows(() => structuredClone(value), 'DataCloneError', what);
  assertThrows(() => structuredClone(), 'TypeError');
  assertThrows(() => structuredClone(1, {transfer: [{}]}), 'DataCloneError');
});

test('structuredClone copies Blob, File and DOMException', async () => {
  const file = new File(['abc'], 'a.txt', {type: 'text/plain', lastModified: 7});
  const [blob, copy, error] = structuredClone(
      [new Blob(['x'], {type: 'a/b'}), file, new DOMException('m', 'NotFoundError')]);
  assert(blob instanceof Blob);
  assertEqual(blob.type, 'a/b');
  assertEqual(await blob.text(), 'x');
  assert(copy instanceof File && copy !== file);
  assertDeepEqual([copy.name, copy.type, copy.lastModified, copy.size],
                  ['a.txt', 'text/plain', 7, 3]);
  assert(error instanceof DOMException);
  assertDeepEqual([error.name, error.message, error.code], ['NotFoundError', 'm', 8]);
});
