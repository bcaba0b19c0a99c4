// URL and URLSearchParams: parsing, every attribute and setter, the live
// link between a URL and its searchParams, and the urlencoded form.

test('URL parses and resolves against a base', () => {
  const cases = [
    // [input, base, href]
    ['https://example.com/a/b?c#d', undefined, 'https://example.com/a/b?c#d'],
    ['../x?y', 'http://h.test/a/b/c', 'http://h.test/a/x?y'],
    ['//other.test/p', 'https://h.test/', 'https://other.test/p'],
    ['?q=1', 'http://h.test/path', 'http://h.test/path?q=1'],
    ['HTTP://H.TEST:80/x', undefined, 'http://h.test/x'],
    ['http://h.test/a b', undefined, 'http://h.test/a%20b'],
  ];
  for (const [input, base, href] of cases)
    assertEqual(new URL(input, base).href, href, input);
  for (const bad of ['', 'no scheme', 'http://[::1']) {
    assertThrows(() => new URL(bad), 'TypeError', bad);
    assertEqual(URL.canParse(bad), false, bad);
  }
  assertThrows(() => new URL('/x', 'not a base'), 'TypeError');
  assertEqual(URL.canParse('/x', 'http://h.test/'), true);
  assertThrows(() => new URL(), 'TypeError');
});

test('URL attributes', () => {
  const u = new URL('https://user:pw@example.com:8443/a/b?x=1&y=2#frag');
  assertDeepEqual(
      [u.protocol, u.username, u.password, u.host, u.hostname, u.port,
       u.pathname, u.search, u.hash, u.origin],
      ['https:', 'user', 'pw', 'example.com:8443', 'example.com', '8443',
       '/a/b', '?x=1&y=2', '#frag', 'https://example.com:8443']);
  assertEqual(String(u), u.href);
  assertEqual(JSON.stringify({u}), `{"u":"${u.href}"}`);
  assertEqual(new URL('http://h.test').pathname, '/');
  assertEqual(new URL('data:text/plain,x').origin, 'null');
  assertEqual(Object.prototype.toString.call(u), '[object URL]');
});

test('URL setters', () => {
  const cases = [
    // [start, attribute, value, href after]
    ['http://h.test/p', 'protocol', 'https', 'https://h.test/p'],
    ['http://h.test/p', 'protocol', 'mailto', 'http://h.test/p'],
    ['http://h.test/p', 'protocol', '1x', 'http://h.test/p'],
    ['http://h.test/p', 'username', 'a@b', 'http://a%40b@h.test/p'],
    ['http://u@h.test/p', 'password', 'p w', 'http://u:p%20w@h.test/p'],
    ['http://h.test:81/p', 'host', 'o.test:82', 'http://o.test:82/p'],
    ['http://h.test:81/p', 'host', 'o.test', 'http://o.test:81/p'],
    ['http://h.test:81/p', 'hostname', 'o.test', 'http://o.test:81/p'],
    ['http://h.test/p', 'port', '8080', 'http://h.test:8080/p'],
    ['http://h.test:8080/p', 'port', '80', 'http://h.test/p'],
    ['http://h.test:8080/p', 'port', '', 'http://h.test/p'],
    ['http://h.test/p', 'port', '99999', 'http://h.test/p'],
    ['http://h.test/p', 'port', 'x', 'http://h.test/p'],
    ['http://h.test/p?q#f', 'pathname', 'a b/c?', 'http://h.test/a%20b/c%3F?q#f'],
    ['http://h.test/p#f', 'search', '?a=1', 'http://h.test/p?a=1#f'],
    ['http://h.test/p?a#f', 'search', '', 'http://h.test/p#f'],
    ['http://h.test/p?a', 'hash', '#top', 'http://h.test/p?a#top'],
    ['http://h.test/p#x', 'hash', '', 'http://h.test/p'],
    ['http://h.test/p?#', 'search', 'z', 'http://h.test/p?z#'],
  ];
  for (const [start, attribute, value, after] of cases) {
    const u = new URL(start);
    u[attribute] = value;
    assertEqual(u.href, after, `${start} ${attribute}=${value}`);
  }
  const u = new URL('http://h.test/');
  assertThrows(() => { u.href = 'not a url'; }, 'TypeError');
  u.href = 'https://n.test/z?k=v';
  assertEqual(u.host, 'n.test');
});

test('searchParams is live both ways', () => {
  const u = new URL('http://h.test/p?a=1&b=2#f');
  const params = u.searchParams;
  assertEqual(u.searchParams, params, 'the same object each time');
  assertEqual(params.get('b'), '2');
  params.append('c', 'x y&z');
  assertEqual(u.href, 'http://h.test/p?a=1&b=2&c=x+y%26z#f');
  params.delete('a');
  params.delete('b');
  params.delete('c');
  assertEqual(u.href, 'http://h.test/p#f', 'an empty list drops the query');
  u.search = '?k=%C3%A9';
  assertEqual(params.get('k'), 'é');
  u.href = 'http://h.test/?n=1&n=2';
  assertDeepEqual(params.getAll('n'), ['1', '2']);
  u.hash = 'h';
  assertEqual(params.size, 2);
});

test('URLSearchParams constructors', () => {
  const cases = [
    // [init, serialization]
    ['?a=1&b=2', 'a=1&b=2'],
    ['a=1&&b', 'a=1&b='],
    ['a+b=c%20d', 'a+b=c+d'],
    ['%zz=%', '%25zz=%25'],
    [[['x', '1'], ['x', '2']], 'x=1&x=2'],
    [{k: 'v', 'é': '&'}, 'k=v&%C3%A9=%26'],
    [new URLSearchParams('q=1'), 'q=1'],
    [new Map([['m', 'n']]), 'm=n'],
    ['', ''],
  ];
  for (const [init, text] of cases)
    assertEqual(new URLSearchParams(init).toString(), text, String(init));
  assertThrows(() => new URLSearchParams([['a']]), 'TypeError');
  assertThrows(() => new URLSearchParams([1]), 'TypeError');
  assertEqual(new URLSearchParams('a=%ED%A0%80').get('a'), '\uFFFD\uFFFD\uFFFD',
              'bytes that are not UTF-8 decode to U+FFFD');
  assertEqual(new URLSearchParams({a: '\uD800'}).get('a'), '\uFFFD',
              'lone surrogates become U+FFFD');
});

test('URLSearchParams methods and iteration', () => {
  const p = new URLSearchParams('b=2&a=1&b=3&c=4');
  assertEqual(p.size, 4);
  assert(p.has('b') && !p.has('z'));
  assert(p.has('b', '3') && !p.has('b', '9'));
  p.set('b', 'x');
  assertEqual(p.toString(), 'b=x&a=1&c=4');
  p.append('c', '5');
  p.delete('c', '4');
  assertDeepEqual(p.getAll('c'), ['5']);
  p.sort();
  assertDeepEqual([...p.keys()], ['a', 'b', 'c']);
  assertDeepEqual([...p.values()], ['1', 'x', '5']);
  assertDeepEqual([...p], [['a', '1'], ['b', 'x'], ['c', '5']]);
  const seen = [];
  p.forEach((value, name, self) => seen.push(`${name}=${value}`, self === p));
  assertDeepEqual(seen, ['a=1', true, 'b=x', true, 'c=5', true]);
  // Iterators walk the live list.
  const it = p.keys();
  it.next();
  p.delete('a');
  assertEqual(it.next().value, 'c');
  assertEqual(Object.prototype.toString.call(it),
              '[object URLSearchParams Iterator]');
  const s = new URLSearchParams('z=1&a=2&z=0');
  s.sort();
  assertEqual(s.toString(), 'a=2&z=1&z=0', 'sort is stable');
  assertThrows(() => p.append('only'), 'TypeError');
});

test('blob: URLs', async () => {
  const url = URL.createObjectURL(new Blob(['hi'], {type: 'text/plain'}));
  assert(/^blob:.+\/[0-9a-f-]{36}$/.test(url), url);
  assertEqual(await (await fetch(url)).text(), 'hi');
  URL.revokeObjectURL(url);
  let error = null;
  await fetch(url).catch((e) => { error = e; });
  assertEqual(error && error.name, 'TypeError');
  assertThrows(() => URL.createObjectURL('text'), 'TypeError');
});
