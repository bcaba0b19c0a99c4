'use strict';
// window.history: the session history of the frame's view, kept by the
// browser. pushState / replaceState change the document's URL and state
// and tell the browser (an entry of the same document); back / forward /
// go ask the browser to move, which comes back as a traversal
// (qv.hooks.historyChanged: popstate, then hashchange from a task) or a
// new document.
const s = qv.s;
const native = qv.native;
const global = qv.global;

const stateCache = Symbol.for('qv-internal:history:state');
const restoration = Symbol.for('qv-internal:history:scrollRestoration');
// A serialized state is kept by the browser with the entry: bounded.
const kMaxStateBytes = 16 * 1024 * 1024;

const fail = (message, name) => new qv.DOMException(message, name);

function activeDocument(history) {
  const doc = qv.document;
  if (history !== historyObject || doc === undefined || doc === null) {
    throw new TypeError('Illegal invocation');
  }
  return doc;
}

// Whether a document at `current` may change its URL to `target` (both
// parsed with native.parseURL) without loading: same scheme, user, host
// and port; http, https and app URLs may change everything else, file
// URLs all but the path, others only their query and fragment.
function canRewrite(current, target) {
  // [href, protocol, username, password, host, hostname, port, pathname, search, hash, origin]
  for (const i of [1, 2, 3, 4]) if (current[i] !== target[i]) return false;
  const scheme = target[1];
  if (scheme === 'http:' || scheme === 'https:' || scheme === 'app:') return true;
  if (current[7] !== target[7]) return false;
  if (scheme === 'file:') return true;
  const strip = (p) => p[0].replace(/[?#].*$/, '');
  return strip(current) === strip(target);
}

function changeState(history, data, url, replace, what) {
  const doc = activeDocument(history);
  if (!native.historyPush) {
    throw fail(`Failed to execute '${what}' on 'History': history is not available.`, 'SecurityError');
  }
  // The page's copy follows the structured clone rules (nodes throw); the
  // browser's is V8's serialization of that copy.
  const clone = qv.webapis?.structuredClone ? qv.webapis.structuredClone(data) : data;
  const buffer = native.serialize(clone === undefined ? null : clone);
  if (buffer.byteLength > kMaxStateBytes) {
    throw fail(`Failed to execute '${what}' on 'History': The state object is larger than 16 MiB.`, 'DataCloneError');
  }
  const current = doc[s.url] ?? '';
  let target = current;
  if (url !== undefined && url !== null) {
    const base = qv.documentBaseURL(doc);
    const parsed = qv.parseURL(String(url), base);
    const currentParsed = qv.parseURL(current, undefined);
    if (parsed === null || currentParsed === null || !canRewrite(currentParsed, parsed)) {
      throw fail(`Failed to execute '${what}' on 'History': A history state object with URL '${parsed ? parsed[0] : String(url)}' cannot be created in a document with origin '${currentParsed ? currentParsed[10] : 'null'}' and URL '${current}'.`, 'SecurityError');
    }
    target = parsed[0];
  }
  native.historyPush({url: target, state: buffer, replace});
  doc[stateCache] = {value: clone === undefined ? null : clone};
}

class History {
  constructor() { throw new TypeError('Illegal constructor'); }
  get length() {
    activeDocument(this);
    return native.historyLength ? native.historyLength() : 1;
  }
  get state() {
    const doc = activeDocument(this);
    let cached = doc[stateCache];
    if (cached === undefined) {
      const buffer = native.historyState ? native.historyState() : null;
      let value = null;
      if (buffer !== null && buffer !== undefined) {
        try {
          value = native.deserialize(buffer);
        } catch (e) {
          value = null;
        }
      }
      cached = {value: value === undefined ? null : value};
      doc[stateCache] = cached;
    }
    return cached.value;
  }
  get scrollRestoration() {
    return activeDocument(this)[restoration] ?? 'auto';
  }
  set scrollRestoration(v) {
    const doc = activeDocument(this);
    v = String(v);
    // An enumeration: other values are ignored.
    if (v === 'auto' || v === 'manual') doc[restoration] = v;
  }
  go(delta = 0) {
    activeDocument(this);
    const n = Number(delta);
    const offset = Number.isFinite(n) ? Math.trunc(n) | 0 : 0;
    if (offset === 0) {
      global.location.reload();
      return;
    }
    native.historyGo?.(offset);
  }
  back() { this.go(-1); }
  forward() { this.go(1); }
  pushState(data, unused, url = undefined) {
    if (arguments.length < 2) {
      throw new TypeError(`Failed to execute 'pushState' on 'History': 2 arguments required, but only ${arguments.length} present.`);
    }
    changeState(this, data, url, false, 'pushState');
  }
  replaceState(data, unused, url = undefined) {
    if (arguments.length < 2) {
      throw new TypeError(`Failed to execute 'replaceState' on 'History': 2 arguments required, but only ${arguments.length} present.`);
    }
    changeState(this, data, url, true, 'replaceState');
  }
}
qv.webidl(History);
qv.expose('History', History);
const historyObject = Object.create(History.prototype);
qv.exposeAccessor('history', () => historyObject, undefined);

// The frame moved to another entry of this document (a traversal, a
// fragment navigation): the state changed; popstate when asked.
qv.hooks.historyChanged = (doc, firePopState) => {
  doc[stateCache] = undefined;
  if (!firePopState || doc !== qv.document) return;
  const PopStateEvent = qv.PopStateEvent ?? global.PopStateEvent;
  qv.fireEvent(global, 'popstate', {state: historyObject.state}, PopStateEvent);
};
