'use strict';
// Module scripts and import(): the document's module map (one per
// context, so one per document: a module is fetched and evaluated once),
// module graphs fetched through native.load, linked and run by the natives
// of bindings/modulator.cc. The load sequence (core/html/document_loader.js)
// calls qv.modules.prepareModuleScript when a module script is prepared and
// runModuleScript when it is due.
//
// Node pages: specifiers that are bare after the import map, and `node:`
// ones, go to Node's own loader (native.importNode, as a CommonJS module in
// the page's folder would import them); the namespace it answers becomes a
// synthetic module of the page's graph. Other pages never reach it.
const s = qv.s;
const native = qv.native;
const {ImportMap, parseImportMap} = qv.importMaps;
const kSourceLine = Symbol.for('qv-internal:sourceLine');

// What promises carry here has no prototype (a page's Object.prototype.then
// never makes it a thenable), and the engine's own Promise is kept: a page
// replacing the global changes nothing.
const NativePromise = Promise;
const promiseThen = Promise.prototype.then;
const {apply} = Reflect;
const resolved = (value) => new NativePromise((resolve) => resolve(value));
const then = (promise, onFulfilled, onRejected) =>
  apply(promiseThen, promise, [onFulfilled, onRejected]);
// Awaits each promise (all were started already): {list} of the answers
// in order (an array itself would inherit a page's `then`).
async function allOf(promises) {
  const list = [];
  for (let i = 0; i < promises.length; i++) list.push(await promises[i]);
  return {__proto__: null, list};
}

const moduleMap = new Map();      // url (+ ' json') -> Promise<record | failure>
const nodeModules = new Map();    // Node's namespace -> record
const nodeImports = new Map();    // specifier + referrer -> Promise<record | failure>
const importMap = new ImportMap();
const graphs = new WeakMap();     // script element -> Promise<graph>

const jsMimeTypes = new Set(['application/ecmascript', 'application/javascript',
  'application/x-ecmascript', 'application/x-javascript', 'text/ecmascript', 'text/javascript',
  'text/javascript1.0', 'text/javascript1.1', 'text/javascript1.2', 'text/javascript1.3',
  'text/javascript1.4', 'text/javascript1.5', 'text/jscript', 'text/livescript',
  'text/x-ecmascript', 'text/x-javascript']);
const isJSONMime = (m) => m === 'application/json' || m === 'text/json' || m.endsWith('+json');

const doc = () => qv.document;
const hasNode = () => native.nodeModulesAvailable() === true;

// A module record: {id, url, base, error, targets, children, linked}.
// `error` is the parse or resolution error to rethrow; `targets` what each
// request resolved to ({url, type} or {node}); `children` the records.
function newRecord(id, url, base) {
  return {__proto__: null, id, url, base, error: null, errorAt: undefined, requests: [],
          targets: [], children: null, linked: false};
}

// A fetch that failed: the graph fails (error event, or import() rejects).
const failure = (error) => ({__proto__: null, failed: true, error});

// --- Resolution.

// {url} or {node: specifier}; throws a TypeError for what cannot resolve.
function resolveSpecifier(specifier, base) {
  const url = importMap.resolve(specifier, base);
  if (url !== null) {
    if (url.startsWith('node:') && hasNode()) return {node: url};
    return {url};
  }
  if (hasNode()) return {node: specifier};
  throw new TypeError(`Failed to resolve module specifier "${specifier}". Relative references ` +
      'must start with either "/", "./", or "../".');
}

function resolveRequests(record) {
  for (const [specifier, type, line] of record.requests) {
    try {
      record.targets.push({...resolveSpecifier(specifier, record.base), type});
    } catch (error) {
      record.error = error;
      record.errorAt = {url: record.url, line};
      record.targets = [];
      return;
    }
  }
}

// --- Fetching one module.

function load(url, type) {
  return new NativePromise((resolve) => {
    const fail = (why) => resolve(failure(new TypeError(`Failed to fetch module ${url}${why}`)));
    if (!/^(https?|file|app|data|blob):/i.test(url)) {
      fail(': its scheme cannot be fetched.');
      return;
    }
    const local = localAnswer(url);
    if (local !== undefined) {
      if (local === null) fail(': nothing is there.');
      else resolve(checked(local.mimeType, url, type, [local.bytes]));
      return;
    }
    const chunks = [];
    let head = null;
    let settled = false;
    const finish = (result) => {
      if (!settled) {
        settled = true;
        resolve(result);
      }
    };
    try {
      native.load({method: 'GET', url, headers: [], body: null, purpose: 'module',
                   withCredentials: true}, (kind, a, b) => {
        if (kind === 'response') head = a;
        else if (kind === 'data') chunks.push(a);
        else if (kind === 'done') {
          if (a !== 0 || head === null) {
            finish(failure(new TypeError(`Failed to fetch module ${url}${b ? `: ${b}` : ''}`)));
            return;
          }
          const http = /^https?:/i.test(head.url || url);
          if (head.status >= 400 || (http && (head.status < 200 || head.status > 299))) {
            finish(failure(new TypeError(`Failed to fetch module ${url}: status ${head.status}`)));
            return;
          }
          // Local files (file:, app:) are typed by the request's
          // assertion; what the web serves must carry the right type.
          const file = /^(file|app):/i.test(head.url || url);
          finish(checked(file ? null : head.mimeType, head.url || url, type, chunks));
        }
      });
    } catch (error) {
      finish(failure(error instanceof TypeError ? error : new TypeError(String(error?.message ?? error))));
    }
  });
}

// The answer for a body of MIME type `mimeType` (null: not checked).
function checked(mimeType, url, type, chunks) {
  if (mimeType !== null) {
    const mime = String(mimeType ?? '').split(';')[0].trim().toLowerCase();
    const fits = type === 'json' ? isJSONMime(mime) : jsMimeTypes.has(mime);
    if (!fits) {
      return failure(new TypeError(`Failed to load module script ${url}: expected a ` +
          `${type === 'json' ? 'JSON' : 'JavaScript'} module but the server answered ` +
          `with the MIME type "${mime}".`));
    }
  }
  return {__proto__: null, source: qv.decodeUTF8(chunks), url};
}

// blob: URLs of this context's store and data: URLs are read here:
// {bytes, mimeType}, null when there is nothing, undefined for others.
function localAnswer(url) {
  const webapis = qv.webapis;
  if (/^blob:/i.test(url)) {
    const blob = webapis?.resolveBlobURL?.(url) ?? null;
    return blob === null ? null : {bytes: webapis.blobBytes(blob), mimeType: blob.type};
  }
  if (/^data:/i.test(url) && typeof webapis?.readDataURL === 'function') {
    const data = webapis.readDataURL(url);
    return data ? {bytes: data.bytes, mimeType: data.mimeType} : null;
  }
  return undefined;
}

function makeRecord(source, url, base, line, type) {
  if (type === 'json') {
    let value;
    try {
      value = JSON.parse(source);
    } catch (error) {
      const record = newRecord(0, url, base);
      record.error = error;
      return record;
    }
    const record = newRecord(native.createSyntheticModule(url, {default: value}), url, base);
    record.children = [];
    return record;
  }
  let compiled;
  try {
    compiled = native.compileModule(source, url, line);
  } catch (error) {
    const record = newRecord(0, url, base);
    record.error = error;
    return record;
  }
  const record = newRecord(compiled.id, url, base);
  record.requests = compiled.requests;
  resolveRequests(record);
  return record;
}

function fetchSingle(url, type) {
  const key = type === 'json' ? `${url} json` : url;
  let pending = moduleMap.get(key);
  if (pending === undefined) {
    pending = load(url, type).then((answer) => {
      if (answer.failed) return answer;
      return makeRecord(answer.source, answer.url, answer.url, 1, type);
    });
    moduleMap.set(key, pending);
  }
  return pending;
}

function importFromNode(specifier, referrer) {
  const key = `${specifier}\u0000${referrer}`;
  let pending = nodeImports.get(key);
  if (pending === undefined) {
    pending = (async () => {
      let namespace;
      try {
        namespace = await native.importNode(specifier, referrer);
      } catch (error) {
        return failure(error);
      }
      let record = nodeModules.get(namespace);
      if (record === undefined) {
        try {
          const name = specifier.startsWith('node:') ? specifier : `node:${specifier}`;
          record = newRecord(native.createSyntheticModule(name, namespace), specifier, '');
        } catch (error) {
          return failure(error);
        }
        record.children = [];
        nodeModules.set(namespace, record);
      }
      return record;
    })();
    nodeImports.set(key, pending);
  }
  return pending;
}

function fetchTarget(target, referrer) {
  if (target.node !== undefined) return importFromNode(target.node, referrer);
  if (target.type !== '' && target.type !== 'json') {
    return resolved(failure(new TypeError(
        `"${target.type}" is not a valid module type (importing ${target.url}).`)));
  }
  return fetchSingle(target.url, target.type);
}

// --- Graphs.

// Fetches what `record` imports, and what they import, once each (cycles
// are fine); answers the first failure, or null.
async function fetchDescendants(record, visited) {
  if (record.error !== null || record.children !== null) {
    if (record.children === null) return null;
    const next = [];
    for (const child of record.children) {
      if (!visited.has(child)) {
        visited.add(child);
        next.push(fetchDescendants(child, visited));
      }
    }
    return (await allOf(next)).list.find((f) => f !== null) ?? null;
  }
  const children = (await allOf(record.targets.map((t) => fetchTarget(t, record.url)))).list;
  const failed = children.find((c) => c.failed);
  if (failed !== undefined) return failed;
  record.children = children;
  return fetchDescendants(record, visited);
}

// The first parse or resolution error of the graph, in request order, as
// {error, at}.
function findError(root) {
  const seen = new Set();
  const stack = [root];
  while (stack.length !== 0) {
    const record = stack.pop();
    if (seen.has(record)) continue;
    seen.add(record);
    if (record.error !== null) return {__proto__: null, error: record.error, at: record.errorAt};
    for (let i = (record.children ?? []).length - 1; i >= 0; i--) stack.push(record.children[i]);
  }
  return null;
}

function link(root) {
  const seen = new Set([root]);
  const stack = [root];
  while (stack.length !== 0) {
    const record = stack.pop();
    if (!record.linked && record.children !== null) {
      record.linked = true;
      native.linkModule(record.id, record.requests.map((r) => r[0]),
                        record.children.map((c) => c.id));
    }
    for (const child of record.children ?? []) {
      if (!seen.has(child)) {
        seen.add(child);
        stack.push(child);
      }
    }
  }
}

// {record} ready to evaluate, {failed, error} for a fetch that failed, or
// {record, error} for an error to rethrow.
async function fetchGraph(rootPending) {
  const root = await rootPending;
  if (root.failed) return root;
  const failed = await fetchDescendants(root, new Set([root]));
  if (failed !== null) return failed;
  const found = findError(root);
  if (found !== null) return {__proto__: null, record: root, error: found.error, at: found.at};
  try {
    link(root);
    native.instantiateModule(root.id);
  } catch (error) {
    return {__proto__: null, record: root, error};
  }
  return {__proto__: null, record: root, error: null};
}

// --- Module scripts.

// Reports an error as uncaught: where V8 says it happened, or at `at`
// ({url, line}) for errors the loader made (resolution, import maps).
function report(error, at) {
  if (at === undefined) {
    native.reportModuleError(error);
    return;
  }
  let message = 'Uncaught ';
  try {
    message += error !== null && typeof error === 'object' ? `${error.name}: ${error.message}`
        : String(error);
  } catch (e) {
    message += 'exception';
  }
  if (qv.hooks.reportError?.(error, message, at.url, at.line, 0) === true) return;
  native.console?.(3, message, at.url, at.line);
}

function graphOf(el) {
  let pending = graphs.get(el);
  if (pending === undefined) {
    const document = el[s.ownerDocument];
    const src = qv.getAttr(el, 'src');
    if (src !== null) {
      const url = src === '' ? null : qv.resolveURL(el, src);
      pending = url === null
        ? resolved(failure(new TypeError(`The module script's src "${src}" is not a URL.`)))
        : fetchGraph(fetchSingle(url, ''));
    } else {
      const url = document[s.url];
      const base = qv.documentBaseURL(document);
      pending = fetchGraph(resolved(
          makeRecord(qv.childText(el), url, base, el[kSourceLine] ?? 1, '')));
    }
    graphs.set(el, pending);
  }
  return pending;
}

// Runs a module script when its graph is there: the promise settles once
// the module's evaluation started (top-level await does not hold the
// scripts after it).
async function runModuleScript(el) {
  const graph = await graphOf(el);
  graphs.delete(el);
  if (graph.failed) {
    native.console?.(3, `Failed to load module script: ${graph.error?.message ?? ''}`,
                     el[s.ownerDocument][s.url], el[kSourceLine] ?? 0);
    qv.fireEvent(el, 'error');
    return;
  }
  if (graph.error !== null) {
    report(graph.error, graph.at);
    return;
  }
  let evaluation;
  try {
    evaluation = native.evaluateModule(graph.record.id);
  } catch (error) {
    native.reportModuleError(error);
    return;
  }
  // A thrown primitive has no place of its own: it is the module's.
  const where = {url: graph.record.url, line: 0};
  then(resolved(evaluation), undefined, (error) => report(error,
      error !== null && (typeof error === 'object' || typeof error === 'function')
        ? undefined : where));
  if (qv.getAttr(el, 'src') !== null) qv.fireEvent(el, 'load');
}

function registerImportMap(el) {
  if (qv.getAttr(el, 'src') !== null) {
    native.console?.(3, 'External import maps are not supported.', el[s.ownerDocument][s.url], 0);
    then(resolved(undefined), () => qv.fireEvent(el, 'error'));
    return;
  }
  const document = el[s.ownerDocument];
  try {
    importMap.merge(parseImportMap(qv.childText(el), qv.documentBaseURL(document)));
  } catch (error) {
    report(error, {url: document[s.url], line: el[kSourceLine] ?? 0});
  }
}

qv.modules = {
  // A promise settled (never rejected) once the graph is there.
  prepareModuleScript: (el) => then(graphOf(el), () => undefined, () => undefined),
  runModuleScript,
  registerImportMap,
};

// --- import() and import.meta.

// The base URL a script's import() resolves against: the script's URL, or
// the document's base URL for inline scripts (named after the document).
function baseOf(referrer) {
  const document = doc();
  if (typeof referrer !== 'string' || referrer === '' || referrer === document?.[s.url]) {
    return document ? qv.documentBaseURL(document) : '';
  }
  return referrer;
}

qv.hooks.importModule = async (specifier, referrer, type) => {
  const base = baseOf(referrer);
  const target = {...resolveSpecifier(String(specifier), base), type: type ?? ''};
  const referrerURL = typeof referrer === 'string' && referrer !== '' ? referrer : base;
  const graph = await fetchGraph(fetchTarget(target, referrerURL));
  if (graph.failed) {
    if (target.node !== undefined) throw graph.error;
    throw new TypeError(`Failed to fetch dynamically imported module: ${target.url}`,
                        {cause: graph.error});
  }
  if (graph.error !== null) throw graph.error;
  await native.evaluateModule(graph.record.id);
  return native.moduleNamespace(graph.record.id);
};

qv.hooks.initializeImportMeta = (meta, url) => {
  meta.url = url;
  meta.resolve = function resolve(specifier) {
    const target = resolveSpecifier(String(specifier), baseOf(url));
    return target.url ?? target.node;
  };
};
