// Module scripts and import(): order, the module map, import.meta, top-level
// await, cycles, import maps, errors, and what bare specifiers do with and
// without Node. Each fixture page runs in a frame of its own (its own
// module map).
'use strict';

const hasNode = typeof require === 'function';

async function loadFrame(src) {
  const iframe = document.createElement('iframe');
  const loaded = new Promise((resolve) => iframe.addEventListener('load', resolve, {once: true}));
  iframe.src = src;
  document.body.appendChild(iframe);
  await loaded;
  return iframe;
}

async function inFrame(src, fn) {
  const iframe = await loadFrame(src);
  try {
    return await fn(iframe.contentWindow);
  } finally {
    iframe.remove();
  }
}

const fixture = (name) => new URL(`fixtures/${name}`, location.href).href;

test('module scripts are deferred and in order; async ones before load; nomodule is skipped', async () => {
  await inFrame('fixtures/modules_order.html', (win) => {
    const log = Array.from(win.log);
    assertDeepEqual(log.filter((e) => e !== 'module-async'), [
      'classic',
      'module-inline:interactive',
      'module-src:interactive:true',
      'classic-defer',
      'DCL',
      'load',
    ]);
    const async = log.indexOf('module-async');
    assert(async >= 0 && async < log.indexOf('load'), `async module before load: ${log}`);
  });
});

test('a module is fetched and evaluated once per document; import.meta.url', async () => {
  const first = await import('./fixtures/modules_counter.js');
  const again = await import(fixture('modules_counter.js'));
  assertEqual(first, again);
  assertEqual(first.count, 1);
  assertEqual(window.moduleEvaluations, 1);
  assertEqual(first.url, fixture('modules_counter.js'));
  assertEqual(Object.prototype.toString.call(first), '[object Module]');
  // A classic script's import() resolves against the script's URL.
  const script = document.createElement('script');
  script.src = 'fixtures/modules_dynamic_classic.js';
  const ran = new Promise((resolve) => script.addEventListener('load', resolve));
  document.head.appendChild(script);
  await ran;
  assertEqual(await window.importedFromClassic, first);
  script.remove();
});

test('import() waits for top-level await; cycles link as the standard says', async () => {
  const tla = await import('./fixtures/modules_tla.js');
  assertEqual(tla.value, 'after');
  const cycle = await import('./fixtures/modules_cycle_b.js');
  assertEqual(cycle.getA(), 'a');
  const a = await import('./fixtures/modules_cycle_a.js');
  assertEqual(a.both(), 'ab');
});

test('JSON modules with the type assertion; other types are refused', async () => {
  const data = await import('./fixtures/modules_data.json', {assert: {type: 'json'}});
  assertDeepEqual(data.default, {answer: 42});
  // Without the assertion it is a JavaScript module: over HTTP its MIME type
  // refuses it; a local file is compiled as JavaScript.
  let error = null;
  await import('./fixtures/modules_data.json').catch((e) => { error = e; });
  assertEqual(error?.name, location.protocol === 'http:' ? 'TypeError' : 'SyntaxError');
  error = null;
  await import('./fixtures/modules_data.json', {assert: {type: 'css'}}).catch((e) => { error = e; });
  assertEqual(error?.name, 'TypeError');
});

test('data: and blob: modules, with their MIME types checked', async () => {
  const data = await import('data:text/javascript,export default 6 * 7;');
  assertEqual(data.default, 42);
  const source = "export {name} from '" + fixture('modules_lib_x.js') + "';";
  const url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
  assertEqual((await import(url)).name, 'lib-x');
  const names = [];
  for (const specifier of ['data:text/plain,export default 1',
                           URL.createObjectURL(new Blob(['export default 1'])),
                           'blob:' + location.origin + '/no-such-blob']) {
    await import(specifier).then(() => names.push('loaded'), (e) => names.push(e.name));
  }
  assertDeepEqual(names, ['TypeError', 'TypeError', 'TypeError']);
});

test('import() failures reject: missing module, syntax error, bad export, bad URL', async () => {
  const cases = [
    ['./fixtures/modules_nonexistent.js', 'TypeError', /modules_nonexistent\.js/],
    ['./fixtures/modules_missing_dep.js', 'TypeError', /modules_missing_dep\.js/],
    ['./fixtures/modules_syntax_error.js', 'SyntaxError', /./],
    ['./fixtures/modules_bad_export.js', 'SyntaxError', /nope/],
  ];
  for (const [specifier, name, message] of cases) {
    let error = null;
    await import(specifier).catch((e) => { error = e; });
    assertEqual(error?.name, name, specifier);
    assert(message.test(error.message), `${specifier}: ${error.message}`);
  }
  assertEqual(window.missingDepRan, undefined);
});

test('bare and node: specifiers: Node built-ins in Node pages, TypeError elsewhere', async () => {
  for (const specifier of ['fs', 'node:fs', 'node:path']) {
    let result;
    try {
      const ns = await import(specifier);
      result = typeof ns.default;
    } catch (e) {
      result = e.name;
    }
    assertEqual(result, hasNode ? 'object' : 'TypeError', specifier);
  }
  if (hasNode) {
    const path = await import('node:path');
    assertEqual(path.join('a', 'b'), require('path').join('a', 'b'));
    assertEqual(path.default, require('path'));
    assertEqual(await import('path'), path);
  }
});

test('import maps: exact and prefix entries, scopes, blocked entries, first definition wins', async () => {
  assertDeepEqual(['classic', 'module', 'importmap', 'speculationrules'].map(
      (type) => HTMLScriptElement.supports(type)), [true, true, true, false]);
  await inFrame('fixtures/modules_importmap.html', async (win) => {
    assertDeepEqual(JSON.parse(JSON.stringify(win.result)), {
      count: 1, file: 'modules_counter.js', name: 'lib-x', scoped: 'lib-x', second: 'lib-x'});
    assertEqual(await win.blocked, 'TypeError');
  });
});

test('module errors: reported with URL and line, error events for fetch failures, the page goes on', async () => {
  await inFrame('fixtures/modules_errors.html', (win) => {
    const byFile = {};
    for (const [message, file, line, name] of win.errors) byFile[`${file}:${name}`] = [message, line];
    const syntax = byFile['modules_syntax_error.js:SyntaxError'];
    assert(syntax, `syntax error reported: ${JSON.stringify(win.errors)}`);
    assertEqual(syntax[1], 3);
    assert(/^Uncaught SyntaxError/.test(syntax[0]), syntax[0]);
    const badExport = byFile['modules_bad_export.js:SyntaxError'];
    assert(badExport && /nope/.test(badExport[0]), JSON.stringify(win.errors));
    assertEqual(badExport[1], 1);
    const thrown = byFile['modules_errors.html:RangeError'];
    assert(thrown, JSON.stringify(win.errors));
    assertEqual(thrown[0], 'Uncaught RangeError: thrown by a module');
    assertEqual(thrown[1], 18);
    const primitive = win.errors.find((e) => e[0] === 'Uncaught 42');
    assertDeepEqual(primitive && Array.from(primitive.slice(1, 3)), ['modules_errors.html', 0]);
    const elementErrors = Array.from(win.elementErrors).sort();
    if (hasNode) {
      // Node's loader finds no such package: the graph fails to fetch.
      assertDeepEqual(elementErrors, ['bare', 'missing', 'missing-dep']);
    } else {
      assertDeepEqual(elementErrors, ['missing', 'missing-dep']);
      const bare = byFile['modules_errors.html:TypeError'];
      assert(bare && /no-such-package-anywhere/.test(bare[0]), JSON.stringify(win.errors));
      assertEqual(bare[1], 21);
    }
    assertEqual(win.bareRan, undefined);
    assertEqual(win.badExportRan, undefined);
    assertEqual(win.after, 'still running');
  });
});

test('module scripts inserted by script run once; load events; import.meta.resolve', async () => {
  const ran = [];
  window.__moduleRan = (...values) => ran.push(values);
  const script = document.createElement('script');
  script.type = 'module';
  script.textContent = "window.__moduleRan(import.meta.url, import.meta.resolve('./fixtures/x.js'));";
  document.body.appendChild(script);
  await new Promise((resolve) => setTimeout(resolve, 50));
  script.textContent += '\n// changed';
  const external = document.createElement('script');
  external.type = 'module';
  external.src = 'fixtures/modules_lib_x.js';
  const loaded = new Promise((resolve) => external.addEventListener('load', () => resolve('load')));
  document.body.appendChild(external);
  assertEqual(await loaded, 'load');
  assertDeepEqual(ran, [[location.href, fixture('x.js')]]);
  script.remove();
  external.remove();
});

test("a page's Object.prototype.then and a replaced Promise do not hold module loading", async () => {
  const SavedPromise = window.Promise;
  let pending;
  // Every plain object would be a thenable that never settles.
  Object.prototype.then = function() {};
  window.Promise = function() { throw new Error('replaced'); };
  try {
    pending = import('./fixtures/modules_plain.js');
  } finally {
    window.Promise = SavedPromise;
  }
  try {
    const ns = await Promise.race([pending, new Promise((r) => setTimeout(r, 2000, null))]);
    assertEqual(ns?.plain, 'plain');
  } finally {
    delete Object.prototype.then;
  }
});

test('inserted module scripts with async = false run in insertion order', async () => {
  const order = [];
  window.__order = (name) => order.push(name);
  const make = (fill, async) => {
    const script = document.createElement('script');
    script.type = 'module';
    fill(script);
    if (!async) script.async = false;
    return script;
  };
  // The chain needs four fetches; the inline one none.
  const scripts = [
    make((s) => { s.src = 'fixtures/modules_chain_1.js'; }, false),
    make((s) => { s.textContent = "window.__order('inline');"; }, false),
  ];
  const ran = new Promise((resolve) => scripts[0].addEventListener('load', resolve));
  for (const script of scripts) document.body.appendChild(script);
  await ran;
  await new Promise((resolve) => setTimeout(resolve, 20));
  assertDeepEqual(order, ['chain', 'inline']);
  for (const script of scripts) script.remove();
});
