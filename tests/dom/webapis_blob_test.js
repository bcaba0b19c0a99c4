// Blob, File, FileReader and ReadableStream.

test('Blob parts, type and size', async () => {
  const cases = [
    // [parts, options, text, type]
    [[], undefined, '', ''],
    [['a', 'b'], {type: 'Text/HTML'}, 'ab', 'text/html'],
    [[new Uint8Array([104, 105])], {type: 'x\u0100'}, 'hi', ''],
    [[new Uint16Array([0x6968]).buffer], undefined, 'hi', ''],
    [[new Blob(['in']), 'side'], undefined, 'inside', ''],
    [['é'], undefined, 'é', ''],
    [['a\r\nb\rc'], {endings: 'native'}, 'a\nb\nc', ''],
    [['a\r\nb'], {endings: 'transparent'}, 'a\r\nb', ''],
    [[123, null], undefined, '123null', ''],
  ];
  for (const [parts, options, text, type] of cases) {
    const blob = new Blob(parts, options);
    assertEqual(await blob.text(), text, JSON.stringify(parts));
    assertEqual(blob.type, type);
  }
  assertEqual(new Blob(['é']).size, 2);
  assertThrows(() => new Blob('abc'), 'TypeError');
  assertThrows(() => new Blob([], {endings: 'odd'}), 'TypeError');
  const bytes = new Uint8Array([1, 2]);
  const blob = new Blob([bytes]);
  bytes[0] = 9;
  assertDeepEqual(Array.from(new Uint8Array(await blob.arrayBuffer())), [1, 2],
                  'parts are copied');
});

test('Blob.slice', async () => {
  const blob = new Blob(['0123456789'], {type: 'text/plain'});
  const cases = [
    [[], '0123456789'],
    [[2], '23456789'],
    [[2, 5], '234'],
    [[-3], '789'],
    [[-3, -1], '78'],
    [[5, 2], ''],
    [[0, 100], '0123456789'],
  ];
  for (const [args, text] of cases)
    assertEqual(await blob.slice(...args).text(), text, String(args));
  assertEqual(blob.slice(0, 1).type, '');
  assertEqual(blob.slice(0, 1, 'A/B').type, 'a/b');
  assertEqual(blob.slice(1, 3).size, 2);
});

test('File', () => {
  const before = Date.now();
  const file = new File(['x'], 'name.txt', {type: 'text/plain'});
  assert(file instanceof Blob);
  assertEqual(file.name, 'name.txt');
  assert(file.lastModified >= before && file.lastModified <= Date.now());
  assertEqual(new File([], 'n', {lastModified: 42}).lastModified, 42);
  assertEqual(String(file), '[object File]');
  assertThrows(() => new File(['x']), 'TypeError');
});

test('FileReader reads each way, events in order', async () => {
  const blob = new Blob(['héllo'], {type: 'text/plain'});
  const cases = [
    ['readAsText', (r) => r === 'héllo'],
    ['readAsDataURL', (r) => r === 'data:text/plain;base64,aMOpbGxv'],
    ['readAsBinaryString', (r) => r === 'h\xc3\xa9llo'],
    ['readAsArrayBuffer', (r) => r instanceof ArrayBuffer && r.byteLength === 6],
  ];
  for (const [method, check] of cases) {
    const reader = new FileReader();
    const log = [];
    for (const type of ['loadstart', 'progress', 'load', 'loadend']) {
      reader.addEventListener(type, (e) =>
        log.push(`${type}:${reader.readyState}:${e.loaded}/${e.total}`));
    }
    reader[method](blob);
    assertEqual(reader.readyState, FileReader.LOADING);
    assertEqual(log.length, 0, 'events come from tasks');
    assertThrows(() => reader.readAsText(blob), 'InvalidStateError');
    await new Promise((resolve) => { reader.onloadend = resolve; });
    assertDeepEqual(log, ['loadstart:1:0/6', 'progress:1:6/6', 'load:2:6/6',
                          'loadend:2:6/6'], method);
    assert(check(reader.result), `${method}: ${reader.result}`);
  }
  const latin = new FileReader();
  latin.readAsText(new Blob([new Uint8Array([0xe9])]), 'latin1');
  await new Promise((resolve) => { latin.onload = resolve; });
  assertEqual(latin.result, 'é');
});

test('FileReader.abort', async () => {
  const reader = new FileReader();
  const log = [];
  for (const type of ['loadstart', 'load', 'abort', 'loadend'])
    reader.addEventListener(type, () => log.push(type));
  reader.readAsText(new Blob(['x']));
  reader.abort();
  assertDeepEqual(log, ['abort', 'loadend']);
  assertEqual(reader.readyState, FileReader.DONE);
  assertEqual(reader.result, null);
  await new Promise((resolve) => setTimeout(resolve, 20));
  assertDeepEqual(log, ['abort', 'loadend'], 'nothing comes later');
  assertThrows(() => reader.readAsText('x'), 'TypeError');
});

test('ReadableStream', async () => {
  let pulls = 0;
  const stream = new ReadableStream({
    start(controller) { controller.enqueue('a'); },
    pull(controller) {
      pulls++;
      if (pulls === 2) controller.close();
      else controller.enqueue('b');
    },
  });
  const reader = stream.getReader();
  assert(stream.locked);
  assertThrows(() => stream.getReader(), 'TypeError');
  const read = [];
  for (;;) {
    const {value, done} = await reader.read();
    if (done) break;
    read.push(value);
  }
  assertDeepEqual(read, ['a', 'b']);
  await reader.closed;
  reader.releaseLock();
  assert(!stream.locked);
  // Blob bodies as streams, async iteration and tee.
  const [one, two] = new Blob(['xyz']).stream().tee();
  const chunks = [];
  for await (const chunk of one)
    chunks.push(new TextDecoder().decode(chunk));
  assertDeepEqual(chunks, ['xyz']);
  assertEqual(await new Response(two).text(), 'xyz');
  const failing = new ReadableStream({start(c) { c.error(new RangeError('r')); }});
  let caught = null;
  await failing.getReader().read().catch((e) => { caught = e; });
  assertEqual(caught && caught.name, 'RangeError');
  let cancelled = null;
  await new ReadableStream({cancel(reason) { cancelled = reason; }}).cancel('why');
  assertEqual(cancelled, 'why');
});
