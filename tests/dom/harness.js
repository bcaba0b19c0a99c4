// The in-page test harness: tests/dom/<area>_test.js files call test(name,
// fn) with cases; tests/e2e/test_dom.py loads this file, then one test
// file, in a page, and reads the outcome from the page's title.
//
//   test(name, fn)               fn may be async (the case waits for it)
//   assert(cond, message)
//   assertEqual(actual, expected, message)        Object.is, or ===
//   assertDeepEqual(actual, expected, message)    arrays and plain objects
//   assertThrows(fn, errorName, message)          e.name === errorName
//
// A case fails when it throws or its promise rejects (5 s at most); an
// uncaught error or rejection while the cases run fails the case running.
'use strict';

(() => {
  const cases = [];
  const failures = [];
  let current = null;
  const CASE_TIMEOUT_MS = 5000;

  class AssertionError extends Error {
    get name() { return 'AssertionError'; }
  }

  const show = (value) => {
    if (typeof value === 'string') return JSON.stringify(value);
    if (typeof value === 'function') return `function ${value.name}`;
    try {
      const json = JSON.stringify(value);
      if (json !== undefined && typeof value === 'object') return json;
    } catch (e) { /* cycles: fall back to String() */ }
    try { return String(value); } catch (e) { return '<unprintable>'; }
  };
  const fail = (message, detail) => {
    throw new AssertionError(message ? `${message}: ${detail}` : detail);
  };

  function test(name, fn) {
    if (typeof name !== 'string' || typeof fn !== 'function')
      throw new TypeError('test(name, fn) needs a name and a function');
    cases.push({ name, fn });
  }

  function assert(condition, message) {
    if (!condition) fail(message, `expected a true value, got ${show(condition)}`);
  }

  function assertEqual(actual, expected, message) {
    if (!Object.is(actual, expected) && actual !== expected)
      fail(message, `expected ${show(expected)}, got ${show(actual)}`);
  }

  const deepEqual = (a, b, seen) => {
    if (Object.is(a, b)) return true;
    if (typeof a !== 'object' || typeof b !== 'object' || !a || !b)
      return false;
    if (Object.getPrototypeOf(a) !== Object.getPrototypeOf(b)) return false;
    if (seen.has(a)) return seen.get(a) === b;
    seen.set(a, b);
    const keysA = Object.keys(a);
    const keysB = Object.keys(b);
    if (keysA.length !== keysB.length) return false;
    return keysA.every((key) =>
        Object.prototype.hasOwnProperty.call(b, key) &&
        deepEqual(a[key], b[key], seen));
  };

  function assertDeepEqual(actual, expected, message) {
    if (!deepEqual(actual, expected, new Map()))
      fail(message, `expected ${show(expected)}, got ${show(actual)}`);
  }

  function assertThrows(fn, errorName, message) {
    try {
      fn();
    } catch (e) {
      if (errorName !== undefined && (!e || e.name !== errorName)) {
        fail(message, `expected ${errorName} to be thrown, got ` +
            `${e && e.name}: ${e && e.message}`);
      }
      return e;
    }
    fail(message, `expected ${errorName ?? 'an error'} to be thrown, ` +
        'nothing was');
  }

  const describe = (error) => {
    if (error instanceof AssertionError) return error.message;
    if (error && typeof error === 'object' && 'message' in error) {
      const where = typeof error.stack === 'string' ?
          error.stack.split('\n').slice(1, 3).join(' ').trim() : '';
      return `${error.name}: ${error.message}${where ? ` (${where})` : ''}`;
    }
    return `threw ${show(error)}`;
  };

  const record = (name, error) => {
    failures.push({ name, message: describe(error) });
  };

  const onUncaught = (error) => {
    record(current ? current.name : '(outside any case)', error);
  };
  addEventListener('error', (event) => onUncaught(event.error ?? event.message));
  addEventListener('unhandledrejection', (event) => onUncaught(event.reason));

  const withTimeout = (promise) => new Promise((resolve, reject) => {
    const timer = setTimeout(
        () => reject(new AssertionError(
            `did not finish within ${CASE_TIMEOUT_MS} ms`)),
        CASE_TIMEOUT_MS);
    promise.then((value) => { clearTimeout(timer); resolve(value); },
                 (error) => { clearTimeout(timer); reject(error); });
  });

  async function run() {
    for (const testCase of cases) {
      current = testCase;
      try {
        const result = testCase.fn();
        if (result && typeof result.then === 'function')
          await withTimeout(Promise.resolve(result));
      } catch (error) {
        record(testCase.name, error);
      }
    }
    current = null;
    const outcome = { total: cases.length, failures };
    document.title = `dom-results:${JSON.stringify(outcome)}`;
    // A task later, so the results title is its own journal event.
    setTimeout(() => { document.title = 'dom-done'; }, 0);
  }

  Object.assign(globalThis, {
    test, assert, assertEqual, assertDeepEqual, assertThrows,
    // The page's last script starts the run once every file is in.
    runDomTests: () => { setTimeout(run, 0); },
  });
})();
