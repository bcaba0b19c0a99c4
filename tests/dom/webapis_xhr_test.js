// XMLHttpRequest over data: and blob: URLs: states, events and response
// types (network requests: tests/e2e/test_web_apis.py).

function record(xhr) {
  const log = [];
  for (const type of ['readystatechange', 'loadstart', 'progress', 'load',
                      'error', 'abort', 'timeout', 'loadend']) {
    xhr.addEventListener(type, (e) => log.push(type === 'readystatechange' ?
        `rs${xhr.readyState}` : `${type}:${e.loaded}/${e.total}`));
  }
  return log;
}

test('XMLHttpRequest asynchronous: states and events in order', async () => {
  const xhr = new XMLHttpRequest();
  assertEqual(xhr.readyState, XMLHttpRequest.UNSENT);
  const log = record(xhr);
  xhr.open('GET', 'data:text/plain,abcdef');
  assertEqual(xhr.readyState, xhr.OPENED);
  xhr.send();
  log.push('sent');
  await new Promise((resolve) => { xhr.onloadend = resolve; });
  assertDeepEqual(log, ['rs1', 'loadstart:0/0', 'sent', 'rs2', 'rs3',
                        'progress:6/6', 'progress:6/6', 'rs4', 'load:6/6',
                        'loadend:6/6']);
  assertDeepEqual([xhr.status, xhr.statusText, xhr.responseText, xhr.response],
                  [200, 'OK', 'abcdef', 'abcdef']);
  assertEqual(xhr.responseURL, 'data:text/plain,abcdef');
  assertEqual(xhr.getResponseHeader('Content-Type'), 'text/plain');
  assertEqual(xhr.getAllResponseHeaders(),
              'content-length: 6\r\ncontent-type: text/plain\r\n');
  assert(xhr instanceof XMLHttpRequestEventTarget && xhr instanceof EventTarget);
  assert(xhr.upload instanceof XMLHttpRequestUpload);
});

test('XMLHttpRequest response types', async () => {
  const url = URL.createObjectURL(new Blob(['{"a":[1,"é"]}'],
                                           {type: 'application/json'}));
  const cases = [
    ['', (r) => r === '{"a":[1,"é"]}'],
    ['text', (r) => r === '{"a":[1,"é"]}'],
    ['json', (r) => r.a[1] === 'é'],
    ['arraybuffer', (r) => r instanceof ArrayBuffer && r.byteLength === 14],
    ['blob', (r) => r instanceof Blob && r.size === 14 && r.type === 'application/json'],
  ];
  for (const [type, check] of cases) {
    const xhr = new XMLHttpRequest();
    xhr.open('GET', url);
    xhr.responseType = type;
    xhr.send();
    assertEqual(xhr.response, type === '' || type === 'text' ? '' : null);
    await new Promise((resolve) => { xhr.onload = resolve; });
    assert(check(xhr.response), `${type}: ${xhr.response}`);
    assertEqual(xhr.response, xhr.response, 'the same object each time');
    if (type !== '' && type !== 'text')
      assertThrows(() => xhr.responseText, 'InvalidStateError', type);
    assertThrows(() => { xhr.responseType = 'text'; }, 'InvalidStateError');
  }
  const broken = new XMLHttpRequest();
  broken.open('GET', 'data:,{');
  broken.responseType = 'json';
  broken.send();
  await new Promise((resolve) => { broken.onload = resolve; });
  assertEqual(broken.response, null);
  const page = new XMLHttpRequest();
  page.open('GET', 'data:text/html,<title>T</title><p id=x>hi</p>');
  page.responseType = 'document';
  page.send();
  await new Promise((resolve) => { page.onload = resolve; });
  assert(page.response instanceof Document, 'an HTML document');
  assertEqual(page.response, page.responseXML);
  assertEqual(page.response.getElementById('x').textContent, 'hi');
  assertEqual(page.response.title, 'T');
  const plain = new XMLHttpRequest();
  plain.open('GET', 'data:text/html,<p>x</p>', false);
  plain.send();
  assertEqual(plain.responseXML, null, 'HTML needs responseType document');
  const latin = new XMLHttpRequest();
  latin.open('GET', 'data:,%E9');
  latin.overrideMimeType('text/plain; charset=latin1');
  latin.send();
  await new Promise((resolve) => { latin.onload = resolve; });
  assertEqual(latin.responseText, 'é');
  URL.revokeObjectURL(url);
});

test('XMLHttpRequest synchronous', () => {
  const xhr = new XMLHttpRequest();
  const log = record(xhr);
  xhr.open('GET', 'data:,sync', false);
  xhr.send();
  assertDeepEqual(log, ['rs1', 'rs4', 'load:4/4', 'loadend:4/4']);
  assertEqual(xhr.responseText, 'sync');
  const failing = new XMLHttpRequest();
  failing.open('GET', 'blob:null/none', false);
  assertThrows(() => failing.send(), 'NetworkError');
  assertEqual(failing.readyState, 4);
  const strict = new XMLHttpRequest();
  strict.open('GET', 'data:,x', false);
  assertThrows(() => { strict.timeout = 10; }, 'InvalidAccessError');
  assertThrows(() => { strict.responseType = 'json'; }, 'InvalidAccessError');
});

test('XMLHttpRequest errors and abort', async () => {
  const xhr = new XMLHttpRequest();
  const log = record(xhr);
  xhr.open('GET', 'blob:null/missing');
  xhr.send();
  await new Promise((resolve) => { xhr.onloadend = resolve; });
  assertDeepEqual(log, ['rs1', 'loadstart:0/0', 'rs4', 'error:0/0', 'loadend:0/0']);
  assertEqual(xhr.status, 0);
  assertEqual(xhr.getAllResponseHeaders(), '');
  const aborted = new XMLHttpRequest();
  const abortLog = record(aborted);
  aborted.open('GET', 'data:,x');
  aborted.send();
  aborted.abort();
  assertDeepEqual(abortLog, ['rs1', 'loadstart:0/0', 'rs4', 'abort:0/0', 'loadend:0/0']);
  assertEqual(aborted.readyState, XMLHttpRequest.UNSENT);
  await new Promise((resolve) => setTimeout(resolve, 30));
  assertEqual(abortLog.length, 5, 'nothing after abort');
  // The same object can be opened again.
  aborted.open('GET', 'data:,again');
  aborted.send();
  await new Promise((resolve) => { aborted.onload = resolve; });
  assertEqual(aborted.responseText, 'again');
});

test('XMLHttpRequest argument and state checks', () => {
  const xhr = new XMLHttpRequest();
  const cases = [
    ['send before open', () => xhr.send(), 'InvalidStateError'],
    ['header before open', () => xhr.setRequestHeader('a', 'b'), 'InvalidStateError'],
    ['open without URL', () => xhr.open('GET'), 'TypeError'],
    ['bad method', () => xhr.open('G T', '/'), 'SyntaxError'],
    ['forbidden method', () => xhr.open('TRACK', '/'), 'SecurityError'],
    ['bad URL', () => xhr.open('GET', 'http://['), 'SyntaxError'],
  ];
  for (const [what, fn, name] of cases)
    assertThrows(fn, name, what);
  xhr.open('post', 'data:,x');
  assertThrows(() => xhr.setRequestHeader('a b', 'v'), 'SyntaxError');
  assertThrows(() => xhr.setRequestHeader('a', 'v\nw'), 'SyntaxError');
  xhr.setRequestHeader('Cookie', 'ignored');
  xhr.withCredentials = true;
  assert(xhr.withCredentials);
  xhr.send('body');
  assertThrows(() => xhr.send(), 'InvalidStateError');
  assertThrows(() => { xhr.withCredentials = false; }, 'InvalidStateError');
  assertThrows(() => xhr.setRequestHeader('a', 'b'), 'InvalidStateError');
  xhr.abort();
});
