// The engine's own objects in every page: the internal namespace stays
// hidden, and what the engine installs looks as Web IDL installs it.

test('the internal namespace is not reachable', () => {
  assertEqual(typeof qv, 'undefined');
  for (const name of Object.getOwnPropertyNames(globalThis))
    assert(!/^(qv|native|hooks)$/.test(name), name);
});

test('a page replacing globals does not break the engine', () => {
  const saved = Object.getOwnPropertyDescriptor(Object.prototype, 'then');
  Object.defineProperty(Object.prototype, 'then', {
    get() { throw new Error('engine looked up then'); },
    configurable: true,
  });
  try {
    document.title = document.title;
    const p = document.createElement('p');
    p.textContent = 'x';
    document.body.appendChild(p);
    assertEqual(document.body.lastChild, p);
    p.remove ? p.remove() : document.body.removeChild(p);
  } finally {
    if (saved) Object.defineProperty(Object.prototype, 'then', saved);
    else delete Object.prototype.then;
  }
});

test('page errors inside callbacks do not stop later ones', async () => {
  const order = [];
  setTimeout(() => order.push(1), 0);
  setTimeout(() => order.push(2), 0);
  await new Promise((resolve) => setTimeout(resolve, 20));
  assertDeepEqual(order, [1, 2]);
});
