// TextEncoder, TextDecoder (UTF-8 with fatal, BOM and streaming; UTF-16;
// windows-1252) and atob/btoa.

test('TextEncoder', () => {
  const encoder = new TextEncoder();
  assertEqual(encoder.encoding, 'utf-8');
  const cases = [
    ['', []],
    ['A', [0x41]],
    ['é€', [0xc3, 0xa9, 0xe2, 0x82, 0xac]],
    ['😀', [0xf0, 0x9f, 0x98, 0x80]],
    ['\uD800x', [0xef, 0xbf, 0xbd, 0x78]],
  ];
  for (const [text, bytes] of cases) {
    const out = encoder.encode(text);
    assert(out instanceof Uint8Array, 'a Uint8Array of this page');
    assertDeepEqual(Array.from(out), bytes, JSON.stringify(text));
  }
  assertDeepEqual(Array.from(encoder.encode()), []);
  const into = [
    // [text, destination size, read, written]
    ['abc', 8, 3, 3],
    ['a😀b', 4, 1, 1],
    ['a😀b', 5, 3, 5],
    ['éé', 3, 1, 2],
  ];
  for (const [text, size, read, written] of into) {
    const result = encoder.encodeInto(text, new Uint8Array(size));
    assertDeepEqual([result.read, result.written], [read, written], text);
  }
  assertThrows(() => encoder.encodeInto('a', new Uint16Array(2)), 'TypeError');
  assertThrows(() => TextEncoder.prototype.encode.call({}, 'x'), 'TypeError');
});

test('TextDecoder labels and encodings', () => {
  const cases = [
    // [label, bytes, text]
    ['utf-8', [0xef, 0xbb, 0xbf, 0x68, 0xc3, 0xa9], 'hé'],
    [' UTF8 ', [0x61], 'a'],
    ['utf-16le', [0xff, 0xfe, 0x41, 0x00, 0x3d, 0xd8, 0x00, 0xde], 'A😀'],
    ['utf-16be', [0x00, 0x41, 0x00, 0x42], 'AB'],
    ['latin1', [0x80, 0xe9, 0x41], '€éA'],
    ['ascii', [0x93, 0x94], '“”'],
    ['windows-1252', [0x81], '\x81'],
  ];
  for (const [label, bytes, text] of cases)
    assertEqual(new TextDecoder(label).decode(new Uint8Array(bytes)), text, label);
  assertEqual(new TextDecoder('latin1').encoding, 'windows-1252');
  assertEqual(new TextDecoder('unicode').encoding, 'utf-16le');
  assertThrows(() => new TextDecoder('no-such-encoding'), 'RangeError');
  assertEqual(new TextDecoder().decode(), '');
  const buffer = new Uint8Array([0x20, 0x41, 0x42, 0x20]).buffer;
  assertEqual(new TextDecoder().decode(new DataView(buffer, 1, 2)), 'AB');
  assertThrows(() => new TextDecoder().decode('text'), 'TypeError');
});

test('TextDecoder errors, BOM and streaming', () => {
  const invalid = [[0xff], [0xc3], [0xed, 0xa0, 0x80], [0xf0, 0x9f, 0x98]];
  for (const bytes of invalid) {
    assert(new TextDecoder().decode(new Uint8Array(bytes)).includes('\uFFFD'));
    assertThrows(() => new TextDecoder('utf-8', {fatal: true})
        .decode(new Uint8Array(bytes)), 'TypeError', String(bytes));
  }
  assertEqual(new TextDecoder().decode(new Uint8Array([0xe2, 0x28, 0xa1])),
              '\uFFFD(\uFFFD');
  const keep = new TextDecoder('utf-8', {ignoreBOM: true});
  assert(keep.ignoreBOM);
  assertEqual(keep.decode(new Uint8Array([0xef, 0xbb, 0xbf, 0x41])), '\uFEFFA');
  // A character split across chunks, and the BOM only at the start.
  const decoder = new TextDecoder();
  const bytes = [0xef, 0xbb, 0xbf, 0xf0, 0x9f, 0x98, 0x80, 0xef, 0xbb, 0xbf];
  let out = '';
  for (const b of bytes)
    out += decoder.decode(new Uint8Array([b]), {stream: true});
  out += decoder.decode();
  assertEqual(out, '😀\uFEFF');
  // An unfinished sequence at the end is an error when not streaming.
  const partial = new TextDecoder();
  assertEqual(partial.decode(new Uint8Array([0xc3]), {stream: true}), '');
  assertEqual(partial.decode(), '\uFFFD');
  const utf16 = new TextDecoder('utf-16le');
  assertEqual(utf16.decode(new Uint8Array([0x41]), {stream: true}) +
                  utf16.decode(new Uint8Array([0x00])), 'A');
  assertThrows(() => new TextDecoder('utf-16le', {fatal: true})
      .decode(new Uint8Array([0x00, 0xdc])), 'TypeError');
});

test('atob and btoa', () => {
  const cases = [
    ['', ''],
    ['f', 'Zg=='],
    ['fo', 'Zm8='],
    ['foo', 'Zm9v'],
    ['\xff\xfe\x00', '//4A'],
  ];
  for (const [text, base64] of cases) {
    assertEqual(btoa(text), base64);
    assertEqual(atob(base64), text);
  }
  assertEqual(atob(' Zm 9v\n'), 'foo', 'white space is skipped');
  assertEqual(atob('Zg'), 'f', 'padding is optional');
  assertEqual(btoa(null), 'bnVsbA==');
  for (const bad of ['Z', 'Zm9v=', 'Z===', 'Zm9$', 'Zg=a'])
    assertThrows(() => atob(bad), 'InvalidCharacterError', bad);
  assertThrows(() => btoa('€'), 'InvalidCharacterError');
  assertThrows(() => atob(), 'TypeError');
});

test('Whole texts decode ill-formed UTF-8 as TextDecoder does', async () => {
  // Blob.text() and responses decode whole bodies natively; each ill-formed
  // sequence must become U+FFFD exactly as the streaming decoder says.
  const cases = [
    [0x41, 0xff, 0x42], [0xc3], [0xe2, 0x28, 0xa1], [0xed, 0xa0, 0x80],
    [0xf0, 0x9f, 0x98], [0xf0, 0x9f, 0x98, 0x80, 0x41], [0xc0, 0xaf],
    [0xf4, 0x90, 0x80, 0x80], [0xe0, 0x80, 0x80], [0xef, 0xbb, 0xbf, 0x41],
    [0xfe, 0xff, 0x00, 0x41], [],
  ];
  for (const bytes of cases) {
    const array = new Uint8Array(bytes);
    assertEqual(await new Blob([array]).text(),
                new TextDecoder('utf-8', {ignoreBOM: true}).decode(array),
                JSON.stringify(bytes));
  }
  const big = 'é'.repeat(300000) + '\u{1F600}';
  assertEqual(await new Blob([big]).text(), big);
});
