'use strict';
// Attr, NamedNodeMap and the attribute algorithms elements use: every
// change goes through changed() (mutation version, observers, id map and
// the element's own attribute steps).
const s = qv.s;
const cons = qv.construction;
const mutation = qv.mutation;

class Attr extends qv.Node {
  constructor() {
    super();
    this[s.namespace] = null;
    this[s.prefix] = null;
    this[s.localName] = '';
    this[s.qualifiedName] = '';
    this[s.value] = '';
    this[s.ownerElement] = null;
  }
  get namespaceURI() { return this[s.namespace]; }
  get prefix() { return this[s.prefix]; }
  get localName() { return this[s.localName]; }
  get name() { return this[s.qualifiedName]; }
  get value() { return this[s.value]; }
  set value(v) { setAttrNodeValue(this, String(v)); }
  get ownerElement() { return this[s.ownerElement]; }
  get specified() { return true; }
}
Attr.prototype[s.nodeType] = 2;

function createAttr(doc, localName, namespace, prefix, value, ownerElement) {
  cons.document = doc;
  const attr = new Attr();
  attr[s.namespace] = namespace;
  attr[s.prefix] = prefix;
  attr[s.localName] = localName;
  attr[s.qualifiedName] = prefix === null ? localName : prefix + ':' + localName;
  attr[s.value] = value;
  attr[s.ownerElement] = ownerElement;
  return attr;
}

// The value of the attribute `localName` in no namespace, or null.
function getAttr(el, localName) {
  const attrs = el[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    const a = attrs[i];
    if (a[s.localName] === localName && a[s.namespace] === null) return a[s.value];
  }
  return null;
}

function findNS(el, namespace, localName) {
  const attrs = el[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    const a = attrs[i];
    if (a[s.localName] === localName && a[s.namespace] === namespace) return a;
  }
  return null;
}

function lowerIfHTML(el, name) {
  return el[s.namespace] === qv.HTML_NS && el[s.ownerDocument][s.isHTML] ? qv.asciiLower(name) : name;
}

function findQualified(el, name) {
  name = lowerIfHTML(el, name);
  const attrs = el[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    if (attrs[i][s.qualifiedName] === name) return attrs[i];
  }
  return null;
}

function changed(el, localName, namespace, oldValue, newValue) {
  el[s.ownerDocument][s.version]++;
  if (mutation.active) mutation.attributes(el, localName, namespace, oldValue);
  if (namespace === null && localName === 'id' && el[s.connected]) {
    const doc = el[s.ownerDocument];
    if (oldValue) qv.idMapRemove(doc, oldValue, el);
    if (newValue) qv.idMapAdd(doc, newValue, el);
  }
  if (el[s.attributeChanged] !== undefined) el[s.attributeChanged](localName, oldValue, newValue, namespace);
}

function changeAttr(attr, value) {
  const old = attr[s.value];
  attr[s.value] = value;
  const el = attr[s.ownerElement];
  if (el !== null) changed(el, attr[s.localName], attr[s.namespace], old, value);
}

function appendAttr(el, attr) {
  attr[s.ownerElement] = el;
  el[s.attrs].push(attr);
  changed(el, attr[s.localName], attr[s.namespace], null, attr[s.value]);
}

function removeAttrNode(el, attr) {
  const attrs = el[s.attrs];
  const i = attrs.indexOf(attr);
  if (i < 0) return;
  attrs.splice(i, 1);
  attr[s.ownerElement] = null;
  changed(el, attr[s.localName], attr[s.namespace], attr[s.value], null);
}

function setAttrNodeValue(attr, value) {
  if (attr[s.ownerElement] === null) attr[s.value] = value;
  else changeAttr(attr, value);
}

// Sets the attribute (namespace, localName) to `value`, adding it when
// missing (the reflection helpers and the builder use this).
function setAttr(el, localName, value, namespace = null, prefix = null) {
  const attr = findNS(el, namespace, localName);
  if (attr === null) {
    appendAttr(el, createAttr(el[s.ownerDocument], localName, namespace, prefix, value, el));
  } else if (attr[s.value] !== value || mutation.active) {
    changeAttr(attr, value);
  }
}

function removeAttr(el, localName, namespace = null) {
  const attr = findNS(el, namespace, localName);
  if (attr !== null) removeAttrNode(el, attr);
  return attr;
}

function setAttributeNode(el, attr) {
  if (attr === null || typeof attr !== 'object' || attr[s.nodeType] !== 2) {
    throw new TypeError("parameter 1 is not of type 'Attr'.");
  }
  const owner = attr[s.ownerElement];
  if (owner !== null && owner !== el) {
    throw new qv.DOMException('The attribute is in use by another element.', 'InUseAttributeError');
  }
  const old = findNS(el, attr[s.namespace], attr[s.localName]);
  if (old === attr) return attr;
  qv.tree.adopt(attr, el[s.ownerDocument]);
  if (old !== null) {
    const attrs = el[s.attrs];
    attrs[attrs.indexOf(old)] = attr;
    old[s.ownerElement] = null;
    attr[s.ownerElement] = el;
    changed(el, attr[s.localName], attr[s.namespace], old[s.value], attr[s.value]);
  } else {
    appendAttr(el, attr);
  }
  return old;
}

class NamedNodeMap {
  constructor() { throw new TypeError('Illegal constructor'); }
  get length() { return this[s.element][s.attrs].length; }
  item(index) { return this[s.element][s.attrs][index >>> 0] ?? null; }
  getNamedItem(name) { return findQualified(this[s.element], String(name)); }
  getNamedItemNS(namespace, localName) {
    return findNS(this[s.element], namespace === '' || namespace === undefined ? null : namespace,
                  String(localName));
  }
  setNamedItem(attr) { return setAttributeNode(this[s.element], attr); }
  setNamedItemNS(attr) { return setAttributeNode(this[s.element], attr); }
  removeNamedItem(name) {
    const el = this[s.element];
    const attr = findQualified(el, String(name));
    if (attr === null) {
      throw new qv.DOMException(`No item with name '${name}' was found.`, 'NotFoundError');
    }
    removeAttrNode(el, attr);
    return attr;
  }
  removeNamedItemNS(namespace, localName) {
    const el = this[s.element];
    const attr = findNS(el, namespace === '' || namespace === undefined ? null : namespace, String(localName));
    if (attr === null) {
      throw new qv.DOMException(`No item with name '${localName}' was found.`, 'NotFoundError');
    }
    removeAttrNode(el, attr);
    return attr;
  }
  * [Symbol.iterator]() {
    const attrs = this[s.element][s.attrs].slice();
    for (const a of attrs) yield a;
  }
}

function attrIndex(key) {
  const c = key.charCodeAt(0);
  if (c < 48 || c > 57) return -1;
  const n = +key;
  return String(n >>> 0) === key && n < 4294967295 ? n : -1;
}

function namedAttr(t, key) {
  if (key in t) return null;
  const el = t[s.element];
  if (el[s.namespace] === qv.HTML_NS && el[s.ownerDocument][s.isHTML] && key !== qv.asciiLower(key)) return null;
  return findQualified(el, key);
}

const attributesHandler = {
  get(t, key) {
    if (typeof key === 'string') {
      const i = attrIndex(key);
      if (i >= 0) return t[s.element][s.attrs][i];
      const a = namedAttr(t, key);
      if (a !== null) return a;
    }
    return t[key];
  },
  has(t, key) {
    if (typeof key === 'string') {
      const i = attrIndex(key);
      if (i >= 0) return i < t[s.element][s.attrs].length;
      if (namedAttr(t, key) !== null) return true;
    }
    return key in t;
  },
  set(t, key, value) {
    if (typeof key === 'string' && (attrIndex(key) >= 0 || namedAttr(t, key) !== null)) return true;
    t[key] = value;
    return true;
  },
  getOwnPropertyDescriptor(t, key) {
    if (typeof key === 'string') {
      const i = attrIndex(key);
      const a = i >= 0 ? t[s.element][s.attrs][i] ?? null : namedAttr(t, key);
      if (a !== null) return {value: a, writable: false, enumerable: i >= 0, configurable: true};
    }
    return Reflect.getOwnPropertyDescriptor(t, key);
  },
  defineProperty(t, key, desc) {
    if (typeof key === 'string' && attrIndex(key) >= 0) return false;
    return Reflect.defineProperty(t, key, desc);
  },
  ownKeys(t) {
    const attrs = t[s.element][s.attrs];
    const keys = attrs.map((_, i) => String(i));
    for (const a of attrs) {
      const name = a[s.qualifiedName];
      if (!keys.includes(name) && namedAttr(t, name) === a) keys.push(name);
    }
    return keys.concat(Reflect.ownKeys(t));
  },
};

function attributesOf(el) {
  let map = el[s.attributesMap];
  if (map === null) {
    const target = Object.create(NamedNodeMap.prototype);
    target[s.element] = el;
    map = new Proxy(target, attributesHandler);
    el[s.attributesMap] = map;
  }
  return map;
}

qv.Attr = Attr;
qv.NamedNodeMap = NamedNodeMap;
qv.createAttr = createAttr;
qv.getAttr = getAttr;
qv.setAttr = setAttr;
qv.removeAttr = removeAttr;
qv.removeAttrNode = removeAttrNode;
qv.setAttrNodeValue = setAttrNodeValue;
qv.setAttributeNode = setAttributeNode;
qv.attrs = {findNS, findQualified, lowerIfHTML, changeAttr, appendAttr, changed, attributesOf};
qv.webidl(Attr);
qv.webidl(NamedNodeMap);
qv.expose('Attr', Attr);
qv.expose('NamedNodeMap', NamedNodeMap);
