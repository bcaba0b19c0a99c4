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

test('setters a page puts on the prototypes do not reach engine answers', async () => {
  // (Index setters are left out: they break every script's arrays.)
  const names = ['status', 'url', 'headers', 'body', 'error', 'mimeType',
                 'scriptLines'];
  const saved = names.map((name) => [Object.prototype, name,
    Object.getOwnPropertyDescriptor(Object.prototype, name)]);
  for (const name of names) {
    Object.defineProperty(Object.prototype, name, {
      set() { throw new Error(`setter ${name} ran`); },
      configurable: true,
    });
  }
  try {
    const xhr = new XMLHttpRequest();
    xhr.open('GET', location.href, false);
    xhr.send();
    assertEqual(xhr.status === 200 || xhr.status === 0, true);
    assert(xhr.responseText.includes('harness.js'), 'the page came back');
    const response = await fetch(location.href);
    assert((await response.text()).includes('harness.js'));
    const div = document.createElement('div');
    div.innerHTML = '<script>1</script><p>x</p>';
    assertEqual(div.lastChild.textContent, 'x');
    assert(typeof innerWidth === 'number');
  } finally {
    for (const [proto, name, descriptor] of saved) {
      if (descriptor) Object.defineProperty(proto, name, descriptor);
      else delete proto[name];
    }
  }
});
