// The console namespace as pages see it; what the messages say is checked
// from the log by tests/e2e/test_console.py.

const methods = ['log', 'info', 'warn', 'error', 'debug', 'trace', 'assert',
                 'table', 'dir', 'dirxml', 'time', 'timeLog', 'timeEnd',
                 'count', 'countReset', 'group', 'groupCollapsed', 'groupEnd',
                 'clear'];

test('console is a namespace object with the standard methods', () => {
  assertEqual(typeof console, 'object');
  assertEqual(Object.prototype.toString.call(console), '[object console]');
  const descriptor = Object.getOwnPropertyDescriptor(window, 'console');
  assertDeepEqual([descriptor.enumerable, descriptor.writable,
                   descriptor.configurable], [false, true, true]);
  for (const name of methods) {
    const method = Object.getOwnPropertyDescriptor(console, name);
    assert(method && typeof method.value === 'function', name);
    assert(method.enumerable && method.writable, `${name} is a plain member`);
    assertEqual(method.value.name, name);
  }
});

test('every method answers undefined, whatever it is given', () => {
  const cyclic = {list: []};
  cyclic.list.push(cyclic);
  const hostile = {
    get boom() { throw new Error('getter ran'); },
    toString() { throw new Error('toString ran'); },
  };
  const proxy = new Proxy({}, {
    ownKeys() { throw new Error('trap'); },
    get() { throw new Error('trap'); },
  });
  let deep = {};
  for (let i = 0; i < 10000; i++) deep = {deep};
  const values = [cyclic, hostile, proxy, deep, new Array(1e6),
                  document, document.body, document.createTextNode('t'),
                  Symbol('s'), 10n, Object.create(null), window,
                  new Map([[cyclic, cyclic]]), function named() {},
                  '%s %d %o %O %c %', undefined, null, NaN, -0];
  // Labels are strings (Web IDL converts them, and may throw as it does).
  const labelled = ['time', 'timeLog', 'timeEnd', 'count', 'countReset'];
  for (const name of methods.filter((m) => !labelled.includes(m))) {
    for (const value of values)
      assertEqual(console[name](value, value), undefined, name);
  }
  for (let i = 0; i < values.length; i++) console.groupEnd();
  console.groupEnd();  // more ends than groups: nothing
  for (const label of ['qv-label', 5, undefined]) {
    for (const name of labelled)
      assertEqual(console[name](label, cyclic), undefined, `${name}(${label})`);
  }
});

test('a page replacing console methods does not break the engine\'s reports', () => {
  const saved = console.error;
  let called = false;
  console.error = () => { called = true; };
  try {
    // Reported errors go to the log natively, not through console.error.
    const errors = [];
    const listener = (e) => { errors.push(e); e.stopImmediatePropagation(); };
    window.addEventListener('error', listener, true);
    reportError(new Error('reported'));
    window.removeEventListener('error', listener, true);
    assertEqual(errors.length, 1);
    assertEqual(called, false);
  } finally {
    console.error = saved;
  }
});
