// Headers, Request, Response, FormData and fetch of data: and blob: URLs
// (network fetches: tests/e2e/test_web_apis.py).

test('Headers: names, values, combining and iteration', () => {
  const h = new Headers([['X-B', '1'], ['x-a', ' 2\t']]);
  h.append('x-b', '3');
  h.append('Set-Cookie', 'a=1');
  h.append('set-cookie', 'b=2');
  assertEqual(h.get('X-B'), '1, 3');
  assertEqual(h.get('x-a'), '2', 'values are trimmed');
  assertEqual(h.get('missing'), null);
  assertDeepEqual([...h], [['set-cookie', 'a=1'], ['set-cookie', 'b=2'],
                           ['x-a', '2'], ['x-b', '1, 3']]);
  assertDeepEqual(h.getSetCookie(), ['a=1', 'b=2']);
  h.set('X-B', '4');
  h.delete('x-a');
  assertDeepEqual([...h.keys()], ['set-cookie', 'set-cookie', 'x-b']);
  assert(h.has('x-B'));
  const seen = [];
  h.forEach((value, name) => seen.push(name));
  assertEqual(seen.length, 3);
  assertDeepEqual([...new Headers({a: '1', b: '2'}).values()], ['1', '2']);
  assertDeepEqual([...new Headers(h)].length, 3);
  for (const [name, value] of [['bad name', 'v'], ['', 'v'], ['é', 'v'],
                               ['x', 'a\nb'], ['x', 'a\0'], ['x', '€']])
    assertThrows(() => new Headers().append(name, value), 'TypeError', name);
  assertThrows(() => new Headers([['a', 'b', 'c']]), 'TypeError');
  assertThrows(() => new Headers('a: b'), 'TypeError');
});

test('Headers guards', () => {
  const request = new Request('http://h.test/', {headers: {
    'Cookie': 'c', 'Host': 'x', 'Sec-Foo': '1', 'Proxy-A': '1', 'x-ok': 'y',
    'Content-Length': '3', 'X-HTTP-Method-Override': 'TRACE',
  }});
  assertDeepEqual([...request.headers], [['x-ok', 'y']]);
  const noCors = new Request('http://h.test/', {mode: 'no-cors',
                                                headers: {'x-custom': '1', accept: 'a'}});
  assertDeepEqual([...noCors.headers], [['accept', 'a']]);
  const response = new Response('', {headers: {'set-cookie': 'a', 'x': '1'}});
  assertDeepEqual([...response.headers].map((p) => p[0]),
                  ['content-type', 'x']);
  assertThrows(() => Response.error().headers.append('a', 'b'), 'TypeError');
  assertThrows(() => Response.redirect('http://h.test/').headers.delete('location'),
               'TypeError');
});

test('Request', async () => {
  const base = new Request('/path?q#frag', {method: 'post', body: 'text'});
  assertEqual(base.method, 'POST');
  assertEqual(base.url, new URL('/path?q#frag', document.URL).href);
  assertEqual(base.headers.get('content-type'), 'text/plain;charset=UTF-8');
  assertDeepEqual(
      [base.mode, base.credentials, base.cache, base.redirect, base.referrer,
       base.destination, base.duplex],
      ['cors', 'same-origin', 'default', 'follow', 'about:client', '', 'half']);
  const copy = new Request(base, {headers: {'x-a': '1'}});
  assertEqual(copy.method, 'POST');
  assertEqual(copy.headers.get('x-a'), '1');
  assertEqual(await copy.text(), 'text', 'the body moves to the new request');
  assert(base.bodyUsed);
  assertThrows(() => new Request(base), 'TypeError');
  assertEqual(new Request('http://h.test/', {method: 'patch'}).method, 'patch',
              'only the standard methods are upper-cased');
  const bad = [
    ['GET with body', ['http://h.test/', {body: 'x'}]],
    ['HEAD with body', ['http://h.test/', {method: 'HEAD', body: 'x'}]],
    ['credentials in URL', ['http://u:p@h.test/']],
    ['bad URL', ['http://[']],
    ['forbidden method', ['http://h.test/', {method: 'CONNECT'}]],
    ['bad method', ['http://h.test/', {method: 'a b'}]],
    ['navigate mode', ['http://h.test/', {mode: 'navigate'}]],
    ['bad enum', ['http://h.test/', {redirect: 'sometimes'}]],
    ['bad signal', ['http://h.test/', {signal: {}}]],
    ['no-cors PUT', ['http://h.test/', {mode: 'no-cors', method: 'PUT'}]],
  ];
  for (const [what, args] of bad)
    assertThrows(() => new Request(...args), 'TypeError', what);
  const controller = new AbortController();
  const follower = new Request('http://h.test/', {signal: controller.signal});
  assert(follower.signal !== controller.signal);
  controller.abort('why');
  assertEqual(follower.signal.reason, 'why');
  const twin = new Request('http://h.test/', {method: 'PUT', body: 'b'}).clone();
  assertEqual(await twin.text(), 'b');
});

test('Response', async () => {
  const r = new Response('body', {status: 201, statusText: 'Made',
                                  headers: {'x-a': '1'}});
  assertDeepEqual([r.status, r.statusText, r.ok, r.type, r.url, r.redirected],
                  [201, 'Made', true, 'default', '', false]);
  const clone = r.clone();
  assertEqual(await r.text(), 'body');
  assert(r.bodyUsed);
  let error = null;
  await r.text().catch((e) => { error = e; });
  assertEqual(error && error.name, 'TypeError');
  assertThrows(() => r.clone(), 'TypeError');
  assertEqual(await clone.text(), 'body');
  assertEqual(new Response(null, {status: 404}).ok, false);
  assertEqual(new Response().body, null);
  assertEqual(await new Response().text(), '');
  const json = Response.json({a: [1]}, {status: 202});
  assertEqual(json.headers.get('content-type'), 'application/json');
  assertDeepEqual(await json.json(), {a: [1]});
  const e = Response.error();
  assertDeepEqual([e.type, e.status, e.ok], ['error', 0, false]);
  const redirect = Response.redirect('http://h.test/x', 307);
  assertDeepEqual([redirect.status, redirect.headers.get('location')],
                  [307, 'http://h.test/x']);
  assertThrows(() => Response.redirect('http://h.test/', 200), 'RangeError');
  assertThrows(() => new Response('', {status: 100}), 'RangeError');
  assertThrows(() => new Response('x', {status: 204}), 'TypeError');
  assertThrows(() => new Response('', {statusText: 'a\nb'}), 'TypeError');
  assertThrows(() => Response.json(undefined), 'TypeError');
  // Body readers.
  const bytes = new Uint8Array([0xe2, 0x82, 0xac]);
  const kinds = [
    ['text', (v) => v === '€'],
    ['arrayBuffer', (v) => v instanceof ArrayBuffer && v.byteLength === 3],
    ['blob', (v) => v instanceof Blob && v.size === 3 && v.type === 'a/b'],
  ];
  for (const [kind, check] of kinds) {
    const value = await new Response(bytes, {headers: {'content-type': 'a/b'}})[kind]();
    assert(check(value), kind);
  }
  let parseError = null;
  await new Response('{').json().catch((e) => { parseError = e; });
  assertEqual(parseError && parseError.name, 'SyntaxError');
  const stream = new Response('streamed').body;
  assert(stream instanceof ReadableStream);
  const reader = stream.getReader();
  const {value} = await reader.read();
  assertEqual(new TextDecoder().decode(value), 'streamed');
  assert((await reader.read()).done);
});

test('FormData', async () => {
  const form = new FormData();
  form.append('a', '1');
  form.append('a', '2');
  form.append('file', new Blob(['data'], {type: 'text/x'}));
  form.append('named', new Blob(['n']), 'n.bin');
  form.set('s', 'v');
  assertEqual(form.get('a'), '1');
  assertDeepEqual(form.getAll('a'), ['1', '2']);
  assert(form.get('file') instanceof File);
  assertEqual(form.get('file').name, 'blob');
  assertEqual(form.get('named').name, 'n.bin');
  form.set('a', '3');
  assertDeepEqual([...form.keys()], ['a', 'file', 'named', 's']);
  form.delete('s');
  assert(!form.has('s'));
  assertEqual(form.get('nothing'), null);
  assertThrows(() => form.append('x', 'y', 'name'), 'TypeError');
  assertThrows(() => new FormData({}), 'TypeError');
  // Multipart out, and back.
  const body = new Response(form);
  const type = body.headers.get('content-type');
  assert(/^multipart\/form-data; boundary=\S+$/.test(type), type);
  const back = await body.formData();
  assertDeepEqual(back.getAll('a'), ['3']);
  assertEqual(back.get('file').type, 'text/x');
  assertEqual(await back.get('file').text(), 'data');
  assertEqual(back.get('named').name, 'n.bin');
  const text = await new Response(form, {headers: {}}).text();
  assert(text.includes('Content-Disposition: form-data; name="file"; filename="blob"'));
  const urlencoded = await new Response(new URLSearchParams('x=1&y=%20')).formData();
  assertDeepEqual([...urlencoded], [['x', '1'], ['y', ' ']]);
});

test('fetch of data: and blob: URLs, and failures', async () => {
  const cases = [
    ['data:,hello%20world', 'hello world', 'text/plain;charset=US-ASCII'],
    ['data:text/html;base64,PGI+', '<b>', 'text/html'],
    ['data:;charset=utf-8,%C3%A9', 'é', 'text/plain;charset=utf-8'],
  ];
  for (const [url, text, type] of cases) {
    const response = await fetch(url);
    assertEqual(response.status, 200, url);
    assertEqual(response.headers.get('content-type'), type, url);
    assertEqual(await response.text(), text, url);
  }
  const blobURL = URL.createObjectURL(new Blob(['{"k":1}'], {type: 'application/json'}));
  assertDeepEqual(await (await fetch(new Request(blobURL))).json(), {k: 1});
  URL.revokeObjectURL(blobURL);
  const failures = [
    ['revoked blob', [blobURL], 'TypeError'],
    ['bad data URL', ['data:no-comma'], 'TypeError'],
    ['bad request', ['http://h.test/', {method: 'GET', body: 'x'}], 'TypeError'],
    ['aborted', ['data:,x', {signal: AbortSignal.abort()}], 'AbortError'],
    ['about:', ['about:blank'], 'TypeError'],
  ];
  for (const [what, args, name] of failures) {
    let error = null;
    await fetch(...args).then(() => {}, (e) => { error = e; });
    assertEqual(error && error.name, name, what);
  }
  assertEqual(Object.prototype.toString.call(fetch('data:,')), '[object Promise]');
});
