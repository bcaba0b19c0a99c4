'use strict';
// NodeList (static, and live for childNodes) and the live HTMLCollection.
// Live lists cache their members on the document's mutation version, so a
// loop over an unchanged tree walks it once.
const s = qv.s;

function toIndex(key) {
  // Answers the array index `key` names, or -1.
  const c = key.charCodeAt(0);
  if (c < 48 || c > 57) return -1;
  const n = +key;
  if (n >= 4294967295 || String(n >>> 0) !== key) return -1;
  return n;
}

// Live lists are proxies over their object: indexed (and for collections
// named) properties come from the tree; everything else is the object's.
function makeLiveHandler(named) {
  return {
    get(t, key) {
      if (typeof key === 'string') {
        const i = toIndex(key);
        if (i >= 0) return t.item(i) ?? undefined;
        if (named && !(key in t)) return t.namedItem(key) ?? undefined;
      }
      return t[key];
    },
    set(t, key, value) {
      if (typeof key === 'string' && (toIndex(key) >= 0 ||
          (named && !(key in t) && t.namedItem(key) !== null))) {
        return true;  // read-only, silently ignored as in sloppy mode
      }
      t[key] = value;
      return true;
    },
    has(t, key) {
      if (typeof key === 'string') {
        const i = toIndex(key);
        if (i >= 0) return i < t.length;
        if (named && t.namedItem(key) !== null) return true;
      }
      return key in t;
    },
    getOwnPropertyDescriptor(t, key) {
      if (typeof key === 'string') {
        const i = toIndex(key);
        if (i >= 0) {
          const v = t.item(i);
          return v === null ? undefined
              : {value: v, writable: false, enumerable: true, configurable: true};
        }
        if (named && !Object.prototype.hasOwnProperty.call(t, key) && !(key in t)) {
          const v = t.namedItem(key);
          if (v !== null) return {value: v, writable: false, enumerable: false, configurable: true};
        }
      }
      return Reflect.getOwnPropertyDescriptor(t, key);
    },
    defineProperty(t, key, desc) {
      if (typeof key === 'string' && toIndex(key) >= 0) return false;
      return Reflect.defineProperty(t, key, desc);
    },
    deleteProperty(t, key) {
      if (typeof key === 'string' && toIndex(key) >= 0) return !(toIndex(key) < t.length);
      return Reflect.deleteProperty(t, key);
    },
    ownKeys(t) {
      const keys = [];
      const n = t.length;
      for (let i = 0; i < n; i++) keys.push(String(i));
      if (named) {
        for (const name of namedKeys(t)) if (!keys.includes(name)) keys.push(name);
      }
      for (const k of Reflect.ownKeys(t)) keys.push(k);
      return keys;
    },
  };
}
const liveListHandler = makeLiveHandler(false);
const collectionHandler = makeLiveHandler(true);

class NodeList {
  constructor() { throw new TypeError('Illegal constructor'); }

  item(index) {
    index = index >>> 0;
    const root = this[s.root];
    if (root === null) return this[s.list][index] ?? null;
    if (this[s.filter] !== null) return members(this)[index] ?? null;
    return childAt(this, root, index);
  }
  get length() {
    const root = this[s.root];
    if (root === null) return this[s.list].length;
    if (this[s.filter] !== null) return members(this).length;
    return root[s.childCount];
  }
  forEach(callback, thisArg = undefined) {
    if (typeof callback !== 'function') {
      throw new TypeError("Failed to execute 'forEach' on 'NodeList': The callback provided as parameter 1 is not a function.");
    }
    for (let i = 0; i < this.length; i++) callback.call(thisArg, this.item(i), i, this);
  }
  * keys() { for (let i = 0; i < this.length; i++) yield i; }
  * values() { for (let i = 0; i < this.length; i++) yield this.item(i); }
  * entries() { for (let i = 0; i < this.length; i++) yield [i, this.item(i)]; }
}
NodeList.prototype[Symbol.iterator] = NodeList.prototype.values;
Object.defineProperty(NodeList.prototype, Symbol.toStringTag, {value: 'NodeList', configurable: true});

function childAt(list, root, index) {
  if (index >= root[s.childCount]) return null;
  if (index === 0) return root[s.firstChild];
  if (index === root[s.childCount] - 1) return root[s.lastChild];
  // The tree code drops (or extends) this cache whenever root's children
  // change (core/dom/node.js link and remove).
  let cache = list[s.cache];
  if (cache === null) {
    cache = [];
    for (let c = root[s.firstChild]; c !== null; c = c[s.next]) cache.push(c);
    list[s.cache] = cache;
  }
  return cache[index] ?? null;
}

function newNodeList(root, array) {
  const list = Object.create(NodeList.prototype);
  list[s.root] = root;
  list[s.list] = array;
  list[s.filter] = null;
  list[s.cache] = null;
  list[s.cacheVersion] = -1;
  list[s.cacheDocument] = null;
  return list;
}

// A static NodeList of `array` (querySelectorAll, getElementsByName's
// snapshot users): the members are own indexed properties.
function staticNodeList(array) {
  const list = newNodeList(null, array);
  for (let i = 0; i < array.length; i++) list[i] = array[i];
  return list;
}

// A live NodeList of root's descendants that `filter` accepts
// (getElementsByName).
function liveNodeList(root, filter) {
  const list = newNodeList(root, null);
  list[s.filter] = filter;
  return new Proxy(list, liveListHandler);
}

function childNodesOf(node) {
  let list = node[s.childNodesList];
  if (list === null) {
    list = new Proxy(newNodeList(node, null), liveListHandler);
    node[s.childNodesList] = list;
  }
  return list;
}

class HTMLCollection {
  constructor() { throw new TypeError('Illegal constructor'); }
  item(index) {
    return members(this)[index >>> 0] ?? null;
  }
  get length() { return members(this).length; }
  namedItem(name) {
    name = String(name);
    if (name === '') return null;
    const list = members(this);
    for (let i = 0; i < list.length; i++) {
      const el = list[i];
      if (qv.getAttr(el, 'id') === name) return el;
      if (namedByName(el) && qv.getAttr(el, 'name') === name) return el;
    }
    return null;
  }
  * [Symbol.iterator]() {
    const list = members(this).slice();
    for (let i = 0; i < list.length; i++) yield list[i];
  }
}
Object.defineProperty(HTMLCollection.prototype, Symbol.toStringTag,
                      {value: 'HTMLCollection', configurable: true});

// The HTML elements a collection also names by their name attribute.
const nameElements = new Set(['a', 'button', 'embed', 'form', 'frame', 'frameset', 'iframe',
  'img', 'input', 'map', 'meta', 'object', 'select', 'textarea']);
function namedByName(el) {
  return el[s.namespace] === qv.HTML_NS && nameElements.has(el[s.localName]);
}

function namedKeys(coll) {
  const names = [];
  for (const el of members(coll)) {
    const id = qv.getAttr(el, 'id');
    if (id && !names.includes(id)) names.push(id);
    const name = namedByName(el) ? qv.getAttr(el, 'name') : null;
    if (name && !names.includes(name)) names.push(name);
  }
  return names;
}

// The elements of a collection: the element children of its root when the
// filter is null, else the descendants the filter accepts, in tree order.
function members(coll) {
  const root = coll[s.root];
  const doc = root[s.ownerDocument];
  let cache = coll[s.cache];
  if (cache !== null && coll[s.cacheVersion] === doc[s.version] && coll[s.cacheDocument] === doc) {
    return cache;
  }
  const compute = coll[s.list];
  const filter = coll[s.filter];
  if (compute !== null) {
    cache = compute(root);
  } else if (filter === null) {
    cache = [];
    for (let c = root[s.firstChild]; c !== null; c = c[s.next]) {
      if (c[s.nodeType] === 1) cache.push(c);
    }
  } else {
    cache = [];
    let n = root[s.firstChild];
    while (n !== null) {
      if (n[s.nodeType] === 1 && filter(n)) cache.push(n);
      if (n[s.firstChild] !== null) {
        n = n[s.firstChild];
        continue;
      }
      while (n !== root && n[s.next] === null) n = n[s.parent];
      if (n === root) break;
      n = n[s.next];
    }
  }
  coll[s.cache] = cache;
  coll[s.cacheVersion] = doc[s.version];
  coll[s.cacheDocument] = doc;
  return cache;
}

// A live collection of `root`'s descendant elements that `filter` accepts
// (null filter: root's element children), or of what compute(root)
// answers.
function liveCollection(root, filter, compute = null) {
  const coll = Object.create(HTMLCollection.prototype);
  coll[s.root] = root;
  coll[s.filter] = filter;
  coll[s.list] = compute;
  coll[s.cache] = null;
  coll[s.cacheVersion] = -1;
  coll[s.cacheDocument] = null;
  return new Proxy(coll, collectionHandler);
}

function childrenOf(node) {
  let coll = node[s.childrenList];
  if (coll === null) {
    coll = liveCollection(node, null);
    node[s.childrenList] = coll;
  }
  return coll;
}

qv.NodeList = NodeList;
qv.HTMLCollection = HTMLCollection;
qv.staticNodeList = staticNodeList;
qv.childNodesOf = childNodesOf;
qv.liveNodeList = liveNodeList;
qv.childrenOf = childrenOf;
qv.liveCollection = liveCollection;
qv.collectionMembers = members;
qv.expose('NodeList', NodeList);
qv.expose('HTMLCollection', HTMLCollection);
