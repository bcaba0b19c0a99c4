'use strict';
// The load sequence of the window's document: building, classic scripts
// (parser-blocking, async, defer, and scripts inserted later), child frames,
// readyState, DOMContentLoaded and load; plus the hooks C++ calls and the
// snapshot layout and painting read.
const s = qv.s;
const native = qv.native;
const HTML_NS = qv.HTML_NS;
const kSourceLine = Symbol.for('qv-internal:sourceLine');

// --- Tasks. Engine callbacks run from tasks already; work the page must
// see later goes through the context's own timer, captured now.
const setTimeoutNative = typeof qv.global.setTimeout === 'function'
    ? qv.global.setTimeout.bind(qv.global) : null;
function queueTask(fn) {
  if (setTimeoutNative !== null) setTimeoutNative(fn, 0);
  else Promise.resolve().then(fn);
}

// --- UTF-8.
function decodeUTF8(chunks) {
  let total = 0;
  for (const c of chunks) total += c.byteLength;
  const bytes = new Uint8Array(total);
  let offset = 0;
  for (const c of chunks) {
    bytes.set(new Uint8Array(c), offset);
    offset += c.byteLength;
  }
  let start = 0;
  if (bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) start = 3;
  const out = [];
  let codes = [];
  for (let i = start; i < bytes.length;) {
    const b = bytes[i];
    let cp = 0xFFFD, need = 0;
    if (b < 0x80) { cp = b; need = 0; }
    else if (b >= 0xC2 && b < 0xE0) { cp = b & 0x1F; need = 1; }
    else if (b >= 0xE0 && b < 0xF0) { cp = b & 0x0F; need = 2; }
    else if (b >= 0xF0 && b < 0xF5) { cp = b & 0x07; need = 3; }
    else { i++; codes.push(0xFFFD); continue; }
    let j = 1;
    for (; j <= need; j++) {
      const c = bytes[i + j];
      if (c === undefined || (c & 0xC0) !== 0x80) break;
      if (j === 1 && ((b === 0xE0 && c < 0xA0) || (b === 0xED && c > 0x9F) ||
                      (b === 0xF0 && c < 0x90) || (b === 0xF4 && c > 0x8F))) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (j <= need) {
      codes.push(0xFFFD);
      i += j;
      continue;
    }
    i += need + 1;
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      codes.push(0xD800 + (cp >> 10), 0xDC00 + (cp & 0x3FF));
    } else {
      codes.push(cp);
    }
    if (codes.length > 8000) {
      out.push(String.fromCharCode.apply(null, codes));
      codes = [];
    }
  }
  out.push(String.fromCharCode.apply(null, codes));
  return out.join('');
}
qv.decodeUTF8 = decodeUTF8;

// --- Load state of the window's document.
function newLoadState(doc) {
  return {
    doc,
    builder: null,
    parsing: true,
    blocking: null,      // the parser-blocking script entry
    defer: [],           // scripts run after parsing, in order
    inOrder: [],         // inserted scripts that run in order as soon as possible
    loadDelay: 0,        // pending scripts and child frames
    dclFired: false,
    complete: false,
    deferBusy: false,
  };
}

function stateOf(doc) {
  return doc[s.loader];
}

const jsTypes = new Set(['', 'text/javascript', 'application/javascript', 'application/ecmascript',
  'application/x-ecmascript', 'application/x-javascript', 'text/ecmascript', 'text/javascript1.0',
  'text/javascript1.1', 'text/javascript1.2', 'text/javascript1.3', 'text/javascript1.4',
  'text/javascript1.5', 'text/jscript', 'text/livescript', 'text/x-ecmascript',
  'text/x-javascript']);

// 'classic', 'module' or null (not a script to run).
function scriptType(el) {
  const type = qv.getAttr(el, 'type');
  if (type === null || type === '') {
    const language = qv.getAttr(el, 'language');
    if (type === null && language !== null && language !== '') {
      return jsTypes.has('text/' + qv.asciiLower(language)) ? 'classic' : null;
    }
    return 'classic';
  }
  const essence = qv.asciiLower(type.trim());
  if (jsTypes.has(essence.split(';')[0].trim())) return 'classic';
  if (essence === 'module') return 'module';
  if (essence === 'importmap') return 'importmap';
  return null;
}

function reportLoadFailure(entry) {
  native.console?.(3, `Failed to load script: ${entry.url}`, entry.el[s.ownerDocument][s.url], 0);
}

// Runs a classic script's source with document.currentScript set. From an
// engine task (`fromTask`) the microtasks it queued run right after it.
function runClassic(el, source, url, fromTask) {
  const doc = el[s.ownerDocument];
  const saved = doc[s.currentScript];
  doc[s.currentScript] = el;
  try {
    // Inline scripts count lines from their start tag's line.
    const line = url === doc[s.url] ? el[kSourceLine] ?? 1 : 1;
    native.runScript(source, url, line);
  } finally {
    doc[s.currentScript] = saved;
  }
  if (fromTask) native.runMicrotasks?.();
}

// Executes a fetched (or failed) external script entry.
function executeEntry(entry, fromTask) {
  const el = entry.el;
  if (entry.source === null) {
    reportLoadFailure(entry);
    qv.fireEvent(el, 'error');
    return;
  }
  runClassic(el, entry.source, entry.url, fromTask);
  qv.fireEvent(el, 'load');
}

function fetchScript(entry, onReady) {
  const chunks = [];
  let ok = true;
  let settled = false;
  const finish = (success) => {
    if (settled) return;
    settled = true;
    entry.source = success ? decodeUTF8(chunks) : null;
    entry.ready = true;
    onReady(entry);
  };
  try {
    native.load({method: 'GET', url: entry.url, headers: [], body: null, purpose: 'script',
                 withCredentials: true}, (kind, a, b) => {
      if (kind === 'response') {
        if (a && a.status >= 400) ok = false;
      } else if (kind === 'data') {
        chunks.push(a);
      } else if (kind === 'done') {
        finish(ok && a === 0);
      }
    });
  } catch (error) {
    queueTask(() => finish(false));
  }
}

// Prepares a script element (the HTML "prepare the script element"):
// answers true when the parser must wait for it.
qv.prepareScript = function(el, parserInserted) {
  if (el[s.alreadyStarted]) return false;
  const src = qv.getAttr(el, 'src');
  const source = qv.childText(el);
  if (src === null && source === '') return false;
  if (!el[s.connected]) return false;
  const type = scriptType(el);
  if (type === null) return false;
  el[s.alreadyStarted] = true;
  const doc = el[s.ownerDocument];
  if (doc[s.defaultView] === null || doc !== qv.document) return false;
  const state = stateOf(doc);
  const modules = qv.modules;
  if (type === 'classic' && qv.getAttr(el, 'nomodule') !== null && modules !== undefined) return false;
  const hasAsync = qv.getAttr(el, 'async') !== null;

  if (type === 'importmap') {
    modules?.registerImportMap?.(el);
    return false;
  }
  if (type === 'module') {
    if (modules === undefined || typeof modules.runModuleScript !== 'function') return false;
    // The graph starts loading now; it runs when due.
    const fetched = modules.prepareModuleScript?.(el);
    if (parserInserted && !hasAsync && state !== null && !state.dclFired) {
      state.defer.push({el, module: true, ready: true, source: null, url: ''});
      return false;
    }
    if (!parserInserted && !hasAsync && !el[s.forceAsync] && state !== null && fetched) {
      // Inserted with async = false: in order with the other such scripts.
      const entry = {el, module: true, ready: false, source: null, url: '', done: () => {}};
      if (!state.complete) {
        state.loadDelay++;
        entry.done = () => {
          state.loadDelay--;
          checkLoadComplete(state);
        };
      }
      state.inOrder.push(entry);
      fetched.then(() => {
        entry.ready = true;
        runInOrder(state);
      });
      return false;
    }
    runModule(el, state);
    return false;
  }

  if (src === null) {
    runClassic(el, source, doc[s.url], parserInserted);
    return false;
  }
  const url = src === '' ? null : qv.resolveURL(el, src);
  if (url === null) {
    queueTask(() => qv.fireEvent(el, 'error'));
    return false;
  }
  const entry = {el, module: false, ready: false, source: null, url};
  if (state !== null && !state.complete) state.loadDelay++;
  const delaying = state !== null && !state.complete;
  const done = () => {
    if (delaying) {
      state.loadDelay--;
      checkLoadComplete(state);
    }
  };
  if (parserInserted && !hasAsync && state !== null) {
    if (qv.getAttr(el, 'defer') !== null) {
      entry.done = done;
      state.defer.push(entry);
      fetchScript(entry, () => { if (!state.parsing) runDeferred(state); });
      return false;
    }
    entry.done = done;
    state.blocking = entry;
    fetchScript(entry, () => {
      if (state.builder !== null && state.builder.paused) resumeParser(state);
    });
    return !entry.ready || state.blocking === entry;
  }
  if (!hasAsync && !el[s.forceAsync] && state !== null) {
    entry.done = done;
    state.inOrder.push(entry);
    fetchScript(entry, () => runInOrder(state));
    return false;
  }
  fetchScript(entry, () => {
    executeEntry(entry, true);
    done();
  });
  return false;
};

// Runs the in-order scripts that are ready, up to the first that is not.
function runInOrder(state) {
  while (state.inOrder.length !== 0 && state.inOrder[0].ready) {
    const e = state.inOrder.shift();
    if (e.module) runModule(e.el, state);
    else executeEntry(e, true);
    e.done();
  }
}

function runModule(el, state) {
  let result;
  try {
    result = qv.modules.runModuleScript(el);
  } catch (error) {
    qv.reportException(error);
  }
  if (result && typeof result.then === 'function' && state !== null && !state.complete) {
    state.loadDelay++;
    const settle = () => {
      state.loadDelay--;
      checkLoadComplete(state);
    };
    result.then(settle, settle);
  }
  return result;
}

// Runs the blocking script (when it arrived) and continues the build.
function resumeParser(state) {
  for (;;) {
    const entry = state.blocking;
    if (entry !== null) {
      if (!entry.ready) return;
      state.blocking = null;
      executeEntry(entry, true);
      entry.done();
    }
    let done;
    try {
      done = state.builder.run();
    } catch (error) {
      // Bad ops end the building where they are; the load still finishes.
      qv.reportException(error);
      done = true;
    }
    if (done) {
      state.builder = null;
      finishParsing(state);
      return;
    }
    if (state.blocking !== null && !state.blocking.ready) return;
  }
}

function setReadyState(doc, value) {
  doc[s.readyState] = value;
  qv.fireEvent(doc, 'readystatechange');
}

function finishParsing(state) {
  state.parsing = false;
  setReadyState(state.doc, 'interactive');
  runDeferred(state);
}

function runDeferred(state) {
  if (state.deferBusy || state.dclFired) return;
  while (state.defer.length !== 0) {
    const entry = state.defer[0];
    if (!entry.ready) return;
    state.defer.shift();
    if (entry.module) {
      const result = runModule(entry.el, null);
      if (result && typeof result.then === 'function') {
        state.deferBusy = true;
        const next = () => {
          state.deferBusy = false;
          runDeferred(state);
        };
        result.then(next, next);
        return;
      }
    } else {
      executeEntry(entry, true);
      entry.done();
    }
  }
  state.dclFired = true;
  qv.fireEvent(state.doc, 'DOMContentLoaded', {bubbles: true});
  native.didFinishParsing?.();
  checkLoadComplete(state);
}

function checkLoadComplete(state) {
  if (!state.dclFired || state.loadDelay > 0 || state.complete) return;
  state.complete = true;
  setReadyState(state.doc, 'complete');
  const win = state.doc[s.defaultView];
  if (win !== null) {
    qv.fireEvent(win, 'load', undefined, qv.Event, state.doc);
    const PageTransitionEvent = qv.PageTransitionEvent ?? qv.Event;
    qv.fireEvent(win, 'pageshow', {persisted: false}, PageTransitionEvent, state.doc);
  }
  native.didFinishLoad?.();
}

// --- Child frames. The frame id the natives get comes from this private
// map, never from the element's (page-writable) slot.
const frames = new Map();    // frame id -> connected iframe element
const frameIds = new WeakMap();  // iframe element -> frame id
qv.frameIdOf = (iframe) => frameIds.get(iframe) ?? 0;
const earlyLoads = new Set();
let attaching = 0;

qv.attachFrame = function(iframe) {
  const doc = iframe[s.ownerDocument];
  if (doc[s.defaultView] === null || doc !== qv.document || frameIds.has(iframe)) return;
  const src = qv.getAttr(iframe, 'src');
  const url = src === null || src === '' ? '' : (qv.resolveURL(iframe, src) ?? 'about:blank');
  const state = stateOf(doc);
  const delaying = state !== null && !state.complete;
  if (delaying) state.loadDelay++;
  iframe[s.delaying] = delaying;
  let id = 0;
  attaching++;
  try {
    id = native.attachFrame(iframe, qv.getAttr(iframe, 'name') ?? '', url) || 0;
  } finally {
    attaching--;
  }
  if (id === 0) {
    stopDelaying(iframe);
    return;
  }
  iframe[s.frameId] = id;
  frameIds.set(iframe, id);
  frames.set(id, iframe);
  if (earlyLoads.delete(id)) frameLoaded(id);
};

function stopDelaying(iframe) {
  if (!iframe[s.delaying]) return;
  iframe[s.delaying] = false;
  const state = stateOf(iframe[s.ownerDocument]);
  if (state !== null) {
    state.loadDelay--;
    checkLoadComplete(state);
  }
}

qv.detachFrame = function(iframe) {
  const id = frameIds.get(iframe);
  if (id === undefined) return;
  frameIds.delete(iframe);
  iframe[s.frameId] = 0;
  frames.delete(id);
  native.detachFrame(id);
  stopDelaying(iframe);
};

function frameLoaded(frameId) {
  const iframe = frames.get(frameId);
  if (iframe === undefined) {
    if (attaching > 0) earlyLoads.add(frameId);
    return;
  }
  qv.fireEvent(iframe, 'load');
  stopDelaying(iframe);
}

// --- Hooks.
qv.hooks.newDocument = function(url, contentType) {
  contentType = String(contentType || 'text/html');
  const essence = contentType.split(';')[0].trim().toLowerCase();
  const html = !(essence.endsWith('/xml') || essence.endsWith('+xml'));
  const doc = qv.newDocumentObject(html, essence, String(url));
  doc[s.readyState] = 'loading';
  doc[s.defaultView] = qv.global;
  doc[s.loader] = newLoadState(doc);
  qv.document = doc;
  return doc;
};

qv.hooks.loadDocument = function(doc, ops) {
  const state = stateOf(doc) ?? newLoadState(doc);
  doc[s.loader] = state;
  state.builder = new qv.Builder(doc, doc, ops, (el) => qv.prepareScript(el, true));
  resumeParser(state);
};

qv.hooks.frameLoaded = frameLoaded;

// The tree layout and painting read: an element is [localName,
// {attributes}, frameId (or minus a canvas's surface id), ...children],
// text a string; comments, doctypes
// and template contents are left out.
qv.hooks.snapshot = function(doc) {
  const root = doc.documentElement;
  if (root === null) return null;
  const make = (el) => {
    const attrs = {};
    for (const a of el[s.attrs]) attrs[a[s.qualifiedName]] = a[s.value];
    // A canvas gives its bitmap (minus its surface id) in the frame's place.
    const frame = el[s.localName] === 'canvas' ? -(qv.canvasSurfaceId?.(el) ?? 0)
      : frameIds.get(el) ?? 0;
    return [el[s.localName], attrs, frame];
  };
  const top = make(root);
  const arrays = [top];
  let n = root[s.firstChild];
  while (n !== null) {
    const out = arrays[arrays.length - 1];
    const t = n[s.nodeType];
    if (t === 1) {
      const item = make(n);
      out.push(item);
      if (n[s.firstChild] !== null) {
        arrays.push(item);
        n = n[s.firstChild];
        continue;
      }
    } else if (t === 3 || t === 4) {
      out.push(n[s.data]);
    }
    while (n[s.next] === null) {
      n = n[s.parent];
      if (n === root) return top;
      arrays.pop();
    }
    n = n[s.next];
  }
  return top;
};
