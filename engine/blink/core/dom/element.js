'use strict';
// Element: names, attributes (with the NS variants), classList, dataset,
// collections by tag and class, innerHTML/outerHTML and the
// insertAdjacent* methods, the geometry seam.
const s = qv.s;
const cons = qv.construction;
const {findNS, findQualified, lowerIfHTML, changeAttr, appendAttr, attributesOf} = qv.attrs;
const tree = qv.tree;

function asciiLower(str) {
  for (let i = 0; i < str.length; i++) {
    const c = str.charCodeAt(i);
    if (c >= 65 && c <= 90) return str.replace(/[A-Z]+/g, (m) => m.toLowerCase());
  }
  return str;
}
function asciiUpper(str) {
  for (let i = 0; i < str.length; i++) {
    const c = str.charCodeAt(i);
    if (c >= 97 && c <= 122) return str.replace(/[a-z]+/g, (m) => m.toUpperCase());
  }
  return str;
}
qv.asciiLower = asciiLower;
qv.asciiUpper = asciiUpper;

const upperNames = new Map();
function uppercaseName(el, doc) {
  const q = el[s.qualifiedName];
  if (el[s.namespace] !== qv.HTML_NS || !doc[s.isHTML]) return q;
  let u = upperNames.get(q);
  if (u === undefined) {
    u = asciiUpper(q);
    if (upperNames.size < 2000) upperNames.set(q, u);
  }
  return u;
}
qv.uppercaseName = uppercaseName;

// The interface of an element by namespace and local name; core/html
// installs the tag registries with qv.setElementInterfaces(lookup).
let elementInterface = (namespace, localName) => Element;
qv.elementInterface = (namespace, localName) => elementInterface(namespace, localName);
qv.setElementInterfaces = (lookup) => { elementInterface = lookup; };

function createElementInternal(doc, localName, namespace, prefix) {
  const Class = elementInterface(namespace, localName);
  cons.document = doc;
  cons.namespace = namespace;
  cons.prefix = prefix;
  cons.localName = localName;
  return new Class();
}
qv.createElementInternal = createElementInternal;

// Class names split on ASCII white space, cached by attribute text.
const classCache = new Map();
const whitespace = /[\t\n\f\r ]+/;
function splitTokens(text) {
  let tokens = classCache.get(text);
  if (tokens === undefined) {
    tokens = [];
    for (const t of text.split(whitespace)) if (t !== '' && !tokens.includes(t)) tokens.push(t);
    if (classCache.size > 4000) classCache.clear();
    classCache.set(text, tokens);
  }
  return tokens;
}
qv.splitTokens = splitTokens;

function hasClass(el, name) {
  const value = qv.getAttr(el, 'class');
  if (value === null) return false;
  if (value === name) return true;
  return splitTokens(value).includes(name);
}
qv.hasClass = hasClass;

function tagNameFilter(root, qualifiedName) {
  if (qualifiedName === '*') return () => true;
  if (root[s.ownerDocument][s.isHTML]) {
    const lower = asciiLower(qualifiedName);
    return (el) => el[s.namespace] === qv.HTML_NS ? el[s.qualifiedName] === lower
                                                   : el[s.qualifiedName] === qualifiedName;
  }
  return (el) => el[s.qualifiedName] === qualifiedName;
}

// The same query on the same node answers the same live collection (so
// repeated lookups reuse its cached members).
function cachedCollection(root, key, make) {
  let map = root[s.collections];
  if (map === null || map === undefined) {
    map = new Map();
    root[s.collections] = map;
  }
  let coll = map.get(key);
  if (coll === undefined) {
    coll = make();
    if (map.size > 64) map.clear();
    map.set(key, coll);
  }
  return coll;
}
qv.cachedCollection = cachedCollection;

function byTagName(root, qualifiedName) {
  qualifiedName = String(qualifiedName);
  return cachedCollection(root, 'tag:' + qualifiedName,
                          () => qv.liveCollection(root, tagNameFilter(root, qualifiedName)));
}
function byTagNameNS(root, namespace, localName) {
  namespace = namespace === '' || namespace === undefined ? null : namespace;
  localName = String(localName);
  return cachedCollection(root, 'ns:' + namespace + ' ' + localName, () => qv.liveCollection(root, (el) =>
      (namespace === '*' || el[s.namespace] === namespace) &&
      (localName === '*' || el[s.localName] === localName)));
}
function byClassName(root, classNames) {
  classNames = String(classNames);
  return cachedCollection(root, 'class:' + classNames, () => {
    const names = splitTokens(classNames);
    if (names.length === 0) return qv.liveCollection(root, () => false);
    if (names.length === 1) {
      const name = names[0];
      return qv.liveCollection(root, (el) => hasClass(el, name));
    }
    return qv.liveCollection(root, (el) => names.every((n) => hasClass(el, n)));
  });
}
qv.collectionsByName = {byTagName, byTagNameNS, byClassName};

// The layout seam: core/layout fills qv.layout.box(element) with the
// element's box ({x, y, width, height, offsetLeft, offsetTop, offsetWidth,
// offsetHeight, offsetParent, clientLeft, clientTop, clientWidth,
// clientHeight, scrollWidth, scrollHeight, scrollLeft, scrollTop, rects});
// until then geometry answers zeros.
qv.layout = {box(element) { return null; }};
function box(el) { return qv.layout.box(el); }

function adjacentContext(el, where) {
  switch (asciiLower(String(where))) {
    case 'beforebegin': case 'afterend': {
      const p = el[s.parent];
      if (p === null || p[s.nodeType] === 9) {
        throw new qv.DOMException('The element has no parent.', 'NoModificationAllowedError');
      }
      return p;
    }
    case 'afterbegin': case 'beforeend': return el;
  }
  throw new qv.DOMException(`The value provided ('${where}') is not one of 'beforeBegin', 'afterBegin', 'beforeEnd', or 'afterEnd'.`, 'SyntaxError');
}

function insertAdjacent(el, where, node) {
  switch (asciiLower(String(where))) {
    case 'beforebegin': {
      const p = el[s.parent];
      if (p === null) return null;
      return tree.preInsert(node, p, el);
    }
    case 'afterbegin': return tree.preInsert(node, el, el[s.firstChild]);
    case 'beforeend': return tree.preInsert(node, el, null);
    case 'afterend': {
      const p = el[s.parent];
      if (p === null) return null;
      return tree.preInsert(node, p, el[s.next]);
    }
  }
  throw new qv.DOMException(`The value provided ('${where}') is not one of 'beforeBegin', 'afterBegin', 'beforeEnd', or 'afterEnd'.`, 'SyntaxError');
}

function nullableNS(namespace) {
  return namespace === '' || namespace === undefined || namespace === null ? null : String(namespace);
}

class Element extends qv.Node {
  constructor() {
    const namespace = cons.namespace, prefix = cons.prefix, localName = cons.localName;
    super();
    this[s.namespace] = namespace;
    this[s.prefix] = prefix;
    this[s.localName] = localName;
    this[s.qualifiedName] = prefix === null ? localName : prefix + ':' + localName;
    this[s.htmlUppercaseName] = uppercaseName(this, this[s.ownerDocument]);
    this[s.attrs] = [];
    this[s.classList] = null;
    this[s.dataset] = null;
    this[s.attributesMap] = null;
  }

  get namespaceURI() { return this[s.namespace]; }
  get prefix() { return this[s.prefix]; }
  get localName() { return this[s.localName]; }
  get tagName() { return this[s.htmlUppercaseName]; }

  get id() { return qv.getAttr(this, 'id') ?? ''; }
  set id(value) { qv.setAttr(this, 'id', String(value)); }
  get className() { return qv.getAttr(this, 'class') ?? ''; }
  set className(value) { qv.setAttr(this, 'class', String(value)); }
  get slot() { return qv.getAttr(this, 'slot') ?? ''; }
  set slot(value) { qv.setAttr(this, 'slot', String(value)); }
  get classList() {
    let list = this[s.classList];
    if (list === null) {
      list = qv.newTokenList(this, 'class', null);
      this[s.classList] = list;
    }
    return list;
  }
  set classList(value) { this.classList.value = value; }
  get attributes() { return attributesOf(this); }

  hasAttributes() { return this[s.attrs].length !== 0; }
  getAttributeNames() { return this[s.attrs].map((a) => a[s.qualifiedName]); }
  getAttribute(qualifiedName) {
    const attr = findQualified(this, String(qualifiedName));
    return attr === null ? null : attr[s.value];
  }
  getAttributeNS(namespace, localName) {
    const attr = findNS(this, nullableNS(namespace), String(localName));
    return attr === null ? null : attr[s.value];
  }
  setAttribute(qualifiedName, value) {
    if (arguments.length < 2) {
      throw new TypeError(`Failed to execute 'setAttribute' on 'Element': 2 arguments required, but only ${arguments.length} present.`);
    }
    qualifiedName = String(qualifiedName);
    qv.checkName(qualifiedName, 'attribute name');
    qualifiedName = lowerIfHTML(this, qualifiedName);
    value = String(value);
    const attr = findQualified(this, qualifiedName);
    if (attr === null) {
      appendAttr(this, qv.createAttr(this[s.ownerDocument], qualifiedName, null, null, value, this));
    } else {
      changeAttr(attr, value);
    }
  }
  setAttributeNS(namespace, qualifiedName, value) {
    const [ns, prefix, localName] = qv.validateAndExtract(namespace, qualifiedName);
    const attr = findNS(this, ns, localName);
    if (attr === null) {
      appendAttr(this, qv.createAttr(this[s.ownerDocument], localName, ns, prefix, String(value), this));
    } else {
      changeAttr(attr, String(value));
    }
  }
  removeAttribute(qualifiedName) {
    const attr = findQualified(this, String(qualifiedName));
    if (attr !== null) qv.removeAttrNode(this, attr);
  }
  removeAttributeNS(namespace, localName) {
    qv.removeAttr(this, String(localName), nullableNS(namespace));
  }
  toggleAttribute(qualifiedName, force = undefined) {
    qualifiedName = String(qualifiedName);
    qv.checkName(qualifiedName, 'attribute name');
    qualifiedName = lowerIfHTML(this, qualifiedName);
    const attr = findQualified(this, qualifiedName);
    if (attr === null) {
      if (force === undefined || force) {
        appendAttr(this, qv.createAttr(this[s.ownerDocument], qualifiedName, null, null, '', this));
        return true;
      }
      return false;
    }
    if (force === undefined || !force) {
      qv.removeAttrNode(this, attr);
      return false;
    }
    return true;
  }
  hasAttribute(qualifiedName) { return findQualified(this, String(qualifiedName)) !== null; }
  hasAttributeNS(namespace, localName) {
    return findNS(this, nullableNS(namespace), String(localName)) !== null;
  }
  getAttributeNode(qualifiedName) { return findQualified(this, String(qualifiedName)); }
  getAttributeNodeNS(namespace, localName) { return findNS(this, nullableNS(namespace), String(localName)); }
  setAttributeNode(attr) { return qv.setAttributeNode(this, attr); }
  setAttributeNodeNS(attr) { return qv.setAttributeNode(this, attr); }
  removeAttributeNode(attr) {
    if (attr === null || typeof attr !== 'object' || attr[s.nodeType] !== 2) {
      throw new TypeError("Failed to execute 'removeAttributeNode' on 'Element': parameter 1 is not of type 'Attr'.");
    }
    if (attr[s.ownerElement] !== this) {
      throw new qv.DOMException("Failed to execute 'removeAttributeNode' on 'Element': The node provided is owned by another element.", 'NotFoundError');
    }
    qv.removeAttrNode(this, attr);
    return attr;
  }

  getElementsByTagName(qualifiedName) { return byTagName(this, qualifiedName); }
  getElementsByTagNameNS(namespace, localName) { return byTagNameNS(this, namespace, localName); }
  getElementsByClassName(classNames) { return byClassName(this, classNames); }

  matches(selectors) { return qv.selectorsApi('matches').matches(this, String(selectors)); }
  webkitMatchesSelector(selectors) { return this.matches(selectors); }
  closest(selectors) { return qv.selectorsApi('closest').closest(this, String(selectors)); }

  get innerHTML() { return qv.serializeChildren(this); }
  set innerHTML(value) {
    const html = value === null ? '' : String(value);
    const target = this[s.templateContent] !== undefined && this[s.localName] === 'template' &&
        this[s.namespace] === qv.HTML_NS ? this.content : this;
    tree.replaceAll(qv.parseFragment(this, html), target);
  }
  get outerHTML() { return qv.serializeNode(this); }
  set outerHTML(value) {
    const parent = this[s.parent];
    if (parent === null) return;
    if (parent[s.nodeType] === 9) {
      throw new qv.DOMException("Failed to set the 'outerHTML' property on 'Element': This element's parent is of type '#document', which is not an element node.", 'NoModificationAllowedError');
    }
    let context = parent;
    if (parent[s.nodeType] === 11) context = createElementInternal(this[s.ownerDocument], 'body', qv.HTML_NS, null);
    const fragment = qv.parseFragment(context, value === null ? '' : String(value));
    tree.replace(this, fragment, parent);
  }
  insertAdjacentHTML(position, text) {
    let context = adjacentContext(this, position);
    if (context[s.nodeType] !== 1 ||
        (context[s.localName] === 'html' && context[s.namespace] === qv.HTML_NS &&
         context[s.ownerDocument][s.isHTML])) {
      context = createElementInternal(this[s.ownerDocument], 'body', qv.HTML_NS, null);
    }
    insertAdjacent(this, position, qv.parseFragment(context, String(text)));
  }
  insertAdjacentElement(where, element) {
    if (element === null || typeof element !== 'object' || element[s.nodeType] !== 1) {
      throw new TypeError("Failed to execute 'insertAdjacentElement' on 'Element': parameter 2 is not of type 'Element'.");
    }
    return insertAdjacent(this, where, element);
  }
  insertAdjacentText(where, data) {
    insertAdjacent(this, where, qv.createText(this[s.ownerDocument], String(data)));
  }

  get shadowRoot() { return null; }
  attachShadow(init) {
    throw new qv.DOMException("Failed to execute 'attachShadow' on 'Element': Shadow roots are not supported.", 'NotSupportedError');
  }
  get assignedSlot() { return null; }

  getBoundingClientRect() {
    const b = box(this);
    return new qv.DOMRect(b?.x ?? 0, b?.y ?? 0, b?.width ?? 0, b?.height ?? 0);
  }
  getClientRects() {
    const b = box(this);
    const rects = b?.rects ?? (b ? [b] : []);
    return qv.newRectList(rects.map((r) => new qv.DOMRect(r.x ?? 0, r.y ?? 0, r.width ?? 0, r.height ?? 0)));
  }
  get clientTop() { return box(this)?.clientTop ?? 0; }
  get clientLeft() { return box(this)?.clientLeft ?? 0; }
  get clientWidth() { return box(this)?.clientWidth ?? 0; }
  get clientHeight() { return box(this)?.clientHeight ?? 0; }
  get scrollWidth() { return box(this)?.scrollWidth ?? 0; }
  get scrollHeight() { return box(this)?.scrollHeight ?? 0; }
  get scrollTop() { return box(this)?.scrollTop ?? 0; }
  set scrollTop(value) {}
  get scrollLeft() { return box(this)?.scrollLeft ?? 0; }
  set scrollLeft(value) {}
  scrollIntoView(arg = undefined) {}
  scroll(x = undefined, y = undefined) {}
  scrollTo(x = undefined, y = undefined) {}
  scrollBy(x = undefined, y = undefined) {}
}
Element.prototype[s.nodeType] = 1;
qv.mixins.apply(Element, qv.mixins.ParentNode);
qv.mixins.apply(Element, qv.mixins.ChildNode);
qv.mixins.apply(Element, qv.mixins.NonDocumentTypeChildNode);

// dataset belongs to HTML, SVG and MathML elements (core/html adds it).
qv.datasetDescriptor = Object.getOwnPropertyDescriptor(class {
  get dataset() {
    let map = this[s.dataset];
    if (map === null) {
      map = qv.newStringMap(this);
      this[s.dataset] = map;
    }
    return map;
  }
}.prototype, 'dataset');

qv.Element = Element;
qv.webidl(Element);
qv.expose('Element', Element);
