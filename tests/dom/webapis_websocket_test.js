// WebSocket's interface: URLs, protocols, states, argument checks and a
// failed connection (talking to servers: tests/e2e/test_web_apis.py).

test('WebSocket URLs and protocols', () => {
  const cases = [
    // [url, protocols, url attribute]
    ['ws://127.0.0.1:1/a?b', undefined, 'ws://127.0.0.1:1/a?b'],
    ['http://127.0.0.1:1/x', 'chat', 'ws://127.0.0.1:1/x'],
    ['https://127.0.0.1:1/', ['a', 'b'], 'wss://127.0.0.1:1/'],
  ];
  for (const [url, protocols, href] of cases) {
    const ws = new WebSocket(url, protocols);
    assertEqual(ws.url, href, url);
    assertEqual(ws.readyState, WebSocket.CONNECTING);
    assertDeepEqual([ws.protocol, ws.extensions, ws.bufferedAmount,
                     ws.binaryType], ['', '', 0, 'blob']);
    ws.close();
    assertEqual(ws.readyState, WebSocket.CLOSING);
  }
  const bad = [
    ['no URL', []],
    ['invalid URL', ['ws://[']],
    ['other scheme', ['ftp://127.0.0.1/']],
    ['fragment', ['ws://127.0.0.1:1/#f']],
    ['duplicate protocol', ['ws://127.0.0.1:1/', ['a', 'a']]],
    ['protocol not a token', ['ws://127.0.0.1:1/', 'a b']],
    ['empty protocol', ['ws://127.0.0.1:1/', ['']]],
  ];
  for (const [what, args] of bad)
    assertThrows(() => new WebSocket(...args),
                 what === 'no URL' ? 'TypeError' : 'SyntaxError', what);
  assertDeepEqual([WebSocket.CONNECTING, WebSocket.OPEN, WebSocket.CLOSING,
                   WebSocket.CLOSED], [0, 1, 2, 3]);
  assert(new WebSocket('ws://127.0.0.1:1/') instanceof EventTarget);
});

test('WebSocket argument and state checks', () => {
  const ws = new WebSocket('ws://127.0.0.1:1/');
  assertThrows(() => ws.send('x'), 'InvalidStateError', 'still connecting');
  for (const code of [999, 1001, 2999, 5000])
    assertThrows(() => ws.close(code), 'InvalidAccessError', String(code));
  assertThrows(() => ws.close(1000, 'x'.repeat(124)), 'SyntaxError');
  ws.binaryType = 'arraybuffer';
  ws.binaryType = 'nonsense';
  assertEqual(ws.binaryType, 'arraybuffer');
  ws.close(3000, 'é'.repeat(61));
  ws.close();
  assertEqual(ws.readyState, WebSocket.CLOSING);
  const event = new CloseEvent('close', {code: 4000, reason: 'r', wasClean: true});
  assertDeepEqual([event.type, event.code, event.reason, event.wasClean],
                  ['close', 4000, 'r', true]);
  assert(event instanceof Event);
  assertDeepEqual([new CloseEvent('x').code, new CloseEvent('x').reason], [0, '']);
});

test('a connection that fails gives error, then close 1006', async () => {
  const ws = new WebSocket('ws://127.0.0.1:1/');
  const log = [];
  ws.onopen = () => log.push('open');
  ws.onerror = (e) => log.push(`error:${e.isTrusted}`);
  const closed = new Promise((resolve) => {
    ws.onclose = (e) => {
      log.push(`close:${e.code}:${e.wasClean}:${ws.readyState}`);
      resolve();
    };
  });
  await closed;
  assertDeepEqual(log, ['error:true', 'close:1006:false:3']);
  ws.send('after close');
  assertEqual(ws.bufferedAmount, 11, 'sends after close only count');
  const early = new WebSocket('ws://127.0.0.1:1/');
  const earlyLog = [];
  early.onerror = () => earlyLog.push('error');
  early.onclose = (e) => earlyLog.push(`close:${e.code}`);
  early.close();
  await new Promise((resolve) => { early.addEventListener('close', resolve); });
  assertDeepEqual(earlyLog, ['error', 'close:1006']);
});
