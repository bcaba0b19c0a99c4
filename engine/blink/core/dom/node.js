'use strict';
// Node and the tree: insertion with the pre-insertion checks, removal,
// replacement, adoption, cloning, tree order, and the connected steps that
// the id map, scripts and iframes hang off. Everything that walks a subtree
// is iterative: trees may be deeper than the stack.
const s = qv.s;
const EventTarget = qv.EventTarget;

// What the next internally made node gets (its node document, and for
// elements its name); constructors read and clear it.
const cons = {document: null, namespace: null, prefix: null, localName: null};
qv.construction = cons;

// Notification points for MutationObserver, live ranges and node
// iterators (core/dom/mutation_observer.js and range.js set the functions
// and `active`; nothing is called while `active` is false).
const mutation = {
  active: false,
  childList(target, addedNodes, removedNodes, previousSibling, nextSibling) {},
  attributes(target, localName, namespace, oldValue) {},
  characterData(target, oldValue) {},
  willRemove(node) {},
  inserted(parent, node) {},
  replaceData(node, offset, count, data) {},
  splitText(node, newNode, offset) {},
};
qv.mutation = mutation;

const realm = Object.freeze(Object.create(null));
qv.realm = realm;

function hierarchyError(message) {
  return new qv.DOMException(message, 'HierarchyRequestError');
}

// Preorder successor of `n` inside `root` (null at the end).
function following(n, root) {
  const first = n[s.firstChild];
  if (first !== null) return first;
  while (n !== root) {
    const next = n[s.next];
    if (next !== null) return next;
    n = n[s.parent];
  }
  return null;
}
// Preorder successor skipping n's children.
function followingSkip(n, root) {
  while (n !== root) {
    const next = n[s.next];
    if (next !== null) return next;
    n = n[s.parent];
  }
  return null;
}

function isInclusiveAncestor(ancestor, node) {
  for (let n = node; n !== null; n = n[s.parent]) {
    if (n === ancestor) return true;
  }
  return false;
}

function rootOf(node) {
  let n = node;
  while (n[s.parent] !== null) n = n[s.parent];
  return n;
}

// --- The id map: connected elements only, so it never keeps removed
// nodes alive.
function idMapAdd(doc, id, el) {
  const map = doc[s.idMap];
  const old = map.get(id);
  if (old === undefined) map.set(id, el);
  else if (Array.isArray(old)) old.push(el);
  else map.set(id, [old, el]);
}
function idMapRemove(doc, id, el) {
  const map = doc[s.idMap];
  const old = map.get(id);
  if (old === el) {
    map.delete(id);
  } else if (Array.isArray(old)) {
    const i = old.indexOf(el);
    if (i >= 0) old.splice(i, 1);
    if (old.length === 1) map.set(id, old[0]);
  }
}
function idMapGet(doc, id) {
  const v = doc[s.idMap].get(id);
  if (v === undefined) return null;
  if (!Array.isArray(v)) return v;
  let first = v[0];
  for (let i = 1; i < v.length; i++) if (precedes(v[i], first)) first = v[i];
  return first;
}
qv.idMapAdd = idMapAdd;
qv.idMapRemove = idMapRemove;
qv.idMapGet = idMapGet;

// The id attribute's value (no namespace), or null.
function idOf(el) {
  const attrs = el[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    const a = attrs[i];
    if (a[s.localName] === 'id' && a[s.namespace] === null) return a[s.value];
  }
  return null;
}

// Marks the subtree at `root` connected, runs the connected steps and
// collects the elements with post-connection steps (scripts) into `post`.
function connectSubtree(root, doc, post) {
  let n = root;
  while (n !== null) {
    n[s.connected] = true;
    if (n[s.nodeType] === 1) {
      const id = idOf(n);
      if (id !== null && id !== '') idMapAdd(doc, id, n);
      if (n[s.connectedSteps] !== undefined) n[s.connectedSteps]();
      if (n[s.postConnectedSteps] !== undefined) post.push(n);
    }
    n = following(n, root);
  }
}

function disconnectSubtree(root, doc, oldParent) {
  let n = root;
  while (n !== null) {
    n[s.connected] = false;
    if (n[s.nodeType] === 1) {
      const id = idOf(n);
      if (id !== null && id !== '') idMapRemove(doc, id, n);
      if (n[s.disconnectedSteps] !== undefined) n[s.disconnectedSteps](oldParent);
    }
    n = following(n, root);
  }
}

function runPostConnected(post) {
  for (let i = 0; i < post.length; i++) {
    const el = post[i];
    if (el[s.connected]) el[s.postConnectedSteps]();
  }
}

// Links `node` (parentless) into `parent` before `child` (null: at the end).
function link(node, parent, child) {
  node[s.parent] = parent;
  if (child === null) {
    const prev = parent[s.lastChild];
    node[s.prev] = prev;
    node[s.next] = null;
    if (prev !== null) prev[s.next] = node;
    else parent[s.firstChild] = node;
    parent[s.lastChild] = node;
  } else {
    const prev = child[s.prev];
    node[s.prev] = prev;
    node[s.next] = child;
    child[s.prev] = node;
    if (prev !== null) prev[s.next] = node;
    else parent[s.firstChild] = node;
  }
  parent[s.childCount]++;
  // The childNodes list caches the children until they change; appends
  // extend it.
  const list = parent[s.childNodesList];
  if (list !== null) {
    const cache = list[s.cache];
    if (cache !== null) {
      if (child === null) cache.push(node);
      else list[s.cache] = null;
    }
  }
}

// Appends a parentless node of the same document without checks (the
// builder and cloning). Connected steps run when the parent is connected;
// post-connection steps are left to the caller through `post`.
function appendFast(node, parent, post) {
  link(node, parent, null);
  const doc = parent[s.ownerDocument];
  doc[s.version]++;
  if (parent[s.connected]) connectSubtree(node, doc, post);
  if (parent[s.childrenChanged] !== undefined) parent[s.childrenChanged]();
  if (mutation.active) {
    mutation.inserted(parent, node);
    mutation.childList(parent, [node], [], node[s.prev], null);
  }
}
qv.appendFast = appendFast;

function checkPreInsert(node, parent, child) {
  const pt = parent[s.nodeType];
  if (pt !== 9 && pt !== 11 && pt !== 1) {
    throw hierarchyError("This node type does not support this method.");
  }
  if (node[s.nodeType] === undefined) {
    throw new TypeError("parameter 1 is not of type 'Node'.");
  }
  if (node === parent || (node[s.firstChild] !== null && isInclusiveAncestor(node, parent))) {
    throw hierarchyError('The new child element contains the parent.');
  }
  if (child !== null && child[s.parent] !== parent) {
    throw new qv.DOMException(
        'The node before which the new node is to be inserted is not a child of this node.',
        'NotFoundError');
  }
  const nt = node[s.nodeType];
  if (nt === 9 || nt === 2) {
    throw hierarchyError(`Nodes of type '${node.nodeName}' may not be inserted inside nodes of type '${parent.nodeName}'.`);
  }
  if ((nt === 3 && pt === 9) || (nt === 10 && pt !== 9)) {
    throw hierarchyError(`Nodes of type '${node.nodeName}' may not be inserted inside nodes of type '${parent.nodeName}'.`);
  }
  if (pt === 9) checkDocumentChild(node, parent, child, null);
}

// The extra checks for a document parent; `replaced` is the child a
// replaceChild takes out (it does not count).
function checkDocumentChild(node, parent, child, replaced) {
  const nt = node[s.nodeType];
  const hasElementChild = () => {
    for (let c = parent[s.firstChild]; c !== null; c = c[s.next]) {
      if (c[s.nodeType] === 1 && c !== replaced) return true;
    }
    return false;
  };
  const doctypeFollows = (ref) => {
    for (let c = ref; c !== null; c = c[s.next]) if (c[s.nodeType] === 10 && c !== replaced) return true;
    return false;
  };
  if (nt === 11) {
    let elements = 0;
    for (let c = node[s.firstChild]; c !== null; c = c[s.next]) {
      if (c[s.nodeType] === 1) elements++;
      else if (c[s.nodeType] === 3) throw hierarchyError('Text nodes may not be children of a document.');
    }
    if (elements > 1) throw hierarchyError('A document may have only one element child.');
    if (elements === 1 && (hasElementChild() ||
        (child !== null && (child[s.nodeType] === 10 && child !== replaced ||
                            doctypeFollows(child[s.next]) || (replaced === null && child[s.nodeType] === 10))))) {
      throw hierarchyError('A document may have only one element child.');
    }
    if (elements === 1 && child !== null && replaced === null && doctypeFollows(child)) {
      throw hierarchyError('An element may not come before the doctype.');
    }
  } else if (nt === 1) {
    if (hasElementChild()) throw hierarchyError('Only one element on document allowed.');
    if (child !== null && (replaced === null ? doctypeFollows(child) : doctypeFollows(child[s.next]))) {
      throw hierarchyError('An element may not come before the doctype.');
    }
  } else if (nt === 10) {
    for (let c = parent[s.firstChild]; c !== null; c = c[s.next]) {
      if (c[s.nodeType] === 10 && c !== replaced) throw hierarchyError('Only one doctype on document allowed.');
    }
    if (child === null) {
      if (hasElementChild()) throw hierarchyError('The doctype must come before the element.');
    } else {
      for (let c = child[s.prev]; c !== null; c = c[s.prev]) {
        if (c[s.nodeType] === 1 && c !== replaced) throw hierarchyError('The doctype must come before the element.');
      }
    }
  }
}

function preInsert(node, parent, child) {
  checkPreInsert(node, parent, child);
  let ref = child;
  if (ref === node) ref = node[s.next];
  insert(node, parent, ref);
  return node;
}

// Inserts `node` (or a fragment's children) into `parent` before `child`.
function insert(node, parent, child, suppressObservers = false) {
  const doc = parent[s.ownerDocument];
  let nodes;
  if (node[s.nodeType] === 11) {
    if (node[s.firstChild] === null) return;
    nodes = [];
    for (let c = node[s.firstChild]; c !== null; c = c[s.next]) nodes.push(c);
    for (const c of nodes) {
      if (mutation.active) mutation.willRemove(c);
      c[s.parent] = null;
      c[s.prev] = null;
      c[s.next] = null;
    }
    node[s.firstChild] = null;
    node[s.lastChild] = null;
    node[s.childCount] = 0;
    if (node[s.childNodesList] !== null) node[s.childNodesList][s.cache] = null;
    node[s.ownerDocument][s.version]++;
    if (mutation.active) mutation.childList(node, [], nodes, null, null);
  } else {
    nodes = null;
    adopt(node, doc);  // out of its old place first: `previous` is then right
  }
  const previous = child === null ? parent[s.lastChild] : child[s.prev];
  const post = [];
  const connected = parent[s.connected];
  const count = nodes === null ? 1 : nodes.length;
  for (let i = 0; i < count; i++) {
    const n = nodes === null ? node : nodes[i];
    adopt(n, doc);
    link(n, parent, child);
    doc[s.version]++;
    if (connected) connectSubtree(n, doc, post);
    if (mutation.active) mutation.inserted(parent, n);
  }
  if (parent[s.childrenChanged] !== undefined) parent[s.childrenChanged]();
  if (mutation.active && !suppressObservers) {
    mutation.childList(parent, nodes === null ? [node] : nodes, [], previous, child);
  }
  if (post.length !== 0) runPostConnected(post);
}

function remove(node, suppressObservers = false) {
  const parent = node[s.parent];
  if (mutation.active) mutation.willRemove(node);
  const prev = node[s.prev], next = node[s.next];
  if (prev !== null) prev[s.next] = next;
  else parent[s.firstChild] = next;
  if (next !== null) next[s.prev] = prev;
  else parent[s.lastChild] = prev;
  node[s.parent] = null;
  node[s.prev] = null;
  node[s.next] = null;
  parent[s.childCount]--;
  const doc = parent[s.ownerDocument];
  doc[s.version]++;
  // The childNodes cache would keep the removed node alive until read.
  const list = parent[s.childNodesList];
  if (list !== null) list[s.cache] = null;
  if (node[s.connected]) disconnectSubtree(node, doc, parent);
  if (parent[s.childrenChanged] !== undefined) parent[s.childrenChanged]();
  if (mutation.active && !suppressObservers) {
    mutation.childList(parent, [], [node], prev, next);
  }
}

function replace(child, node, parent) {
  const pt = parent[s.nodeType];
  if (pt !== 9 && pt !== 11 && pt !== 1) throw hierarchyError('This node type does not support this method.');
  if (node[s.nodeType] === undefined) throw new TypeError("parameter 1 is not of type 'Node'.");
  if (node === parent || (node[s.firstChild] !== null && isInclusiveAncestor(node, parent))) {
    throw hierarchyError('The new child element contains the parent.');
  }
  if (child[s.parent] !== parent) {
    throw new qv.DOMException('The node to be replaced is not a child of this node.', 'NotFoundError');
  }
  const nt = node[s.nodeType];
  if (nt === 9 || nt === 2 || (nt === 3 && pt === 9) || (nt === 10 && pt !== 9)) {
    throw hierarchyError(`Nodes of type '${node.nodeName}' may not be inserted inside nodes of type '${parent.nodeName}'.`);
  }
  if (pt === 9) checkDocumentChild(node, parent, child, child);
  let ref = child[s.next];
  if (ref === node) ref = node[s.next];
  const previous = child[s.prev];
  if (child === node) return child;
  const active = mutation.active;
  remove(child, true);
  const added = node[s.nodeType] === 11 ? Array.from(childIterator(node)) : [node];
  insert(node, parent, ref, true);
  if (active) mutation.childList(parent, added, [child], previous, ref);
  return child;
}

function* childIterator(node) {
  for (let c = node[s.firstChild]; c !== null; c = c[s.next]) yield c;
}

// Replaces all children of `parent` with `node` (null: nothing).
function replaceAll(node, parent) {
  if (node !== null) adopt(node, parent[s.ownerDocument]);
  const active = mutation.active;
  const removed = active ? Array.from(childIterator(parent)) : null;
  const added = node === null ? [] : node[s.nodeType] === 11 ? Array.from(childIterator(node)) : [node];
  while (parent[s.firstChild] !== null) remove(parent[s.firstChild], true);
  if (node !== null) insert(node, parent, null, true);
  if (active && (added.length !== 0 || removed.length !== 0)) {
    mutation.childList(parent, added, removed, null, null);
  }
}

// Interface prototypes of this context by node kind, for nodes adopted
// from another context's document.
function prototypeFor(node) {
  switch (node[s.nodeType]) {
    case 1: return qv.elementInterface(node[s.namespace], node[s.localName]).prototype;
    case 2: return qv.Attr.prototype;
    case 3: return qv.Text.prototype;
    case 4: return qv.CDATASection.prototype;
    case 7: return qv.ProcessingInstruction.prototype;
    case 8: return qv.Comment.prototype;
    case 10: return qv.DocumentType.prototype;
    case 11: return qv.DocumentFragment.prototype;
  }
  return Object.getPrototypeOf(node);
}

function adoptOne(n, doc, fixPrototypes) {
  n[s.ownerDocument] = doc;
  if (fixPrototypes) Object.setPrototypeOf(n, prototypeFor(n));
  if (n[s.nodeType] === 1) {
    n[s.htmlUppercaseName] = qv.uppercaseName(n, doc);
    const attrs = n[s.attrs];
    for (let i = 0; i < attrs.length; i++) {
      attrs[i][s.ownerDocument] = doc;
      if (fixPrototypes) Object.setPrototypeOf(attrs[i], qv.Attr.prototype);
    }
    if (n[s.adoptedSteps] !== undefined) n[s.adoptedSteps](doc);
  }
}

function adopt(node, doc) {
  const oldDoc = node[s.ownerDocument];
  if (node[s.parent] !== null) remove(node);
  if (node[s.nodeType] === 2 && node[s.ownerElement] !== null) qv.removeAttrNode(node[s.ownerElement], node);
  if (oldDoc === doc) return;
  const fixPrototypes = oldDoc[s.realm] !== doc[s.realm] && doc[s.realm] === realm;
  for (let n = node; n !== null; n = following(n, node)) adoptOne(n, doc, fixPrototypes);
  oldDoc[s.version]++;
  doc[s.version]++;
}

// --- Tree order.
const serials = new WeakMap();
let nextSerial = 1;
function serialOf(node) {
  let v = serials.get(node);
  if (v === undefined) {
    v = nextSerial++;
    serials.set(node, v);
  }
  return v;
}

function ancestors(node) {
  const chain = [];
  for (let n = node; n !== null; n = n[s.parent]) chain.push(n);
  return chain;
}

// True when a comes before b in tree order (same root).
function precedes(a, b) {
  if (a === b) return false;
  const ca = ancestors(a), cb = ancestors(b);
  let i = ca.length - 1, j = cb.length - 1;
  if (ca[i] !== cb[j]) return serialOf(ca[i]) < serialOf(cb[j]);
  while (i >= 0 && j >= 0 && ca[i] === cb[j]) { i--; j--; }
  if (i < 0) return true;   // a is an ancestor of b
  if (j < 0) return false;  // b is an ancestor of a
  for (let n = ca[i][s.next]; n !== null; n = n[s.next]) if (n === cb[j]) return true;
  return false;
}
qv.precedes = precedes;

function compareDocumentPosition(self, other) {
  if (self === other) return 0;
  let node1 = other, node2 = self, attr1 = null, attr2 = null;
  if (node1[s.nodeType] === 2) { attr1 = node1; node1 = attr1[s.ownerElement]; }
  if (node2[s.nodeType] === 2) {
    attr2 = node2;
    node2 = attr2[s.ownerElement];
    if (attr1 !== null && node1 !== null && node2 === node1) {
      for (const attr of node2[s.attrs]) {
        if (attr === attr1) return 32 | 2;
        if (attr === attr2) return 32 | 4;
      }
    }
  }
  if (node1 === null || node2 === null || rootOf(node1) !== rootOf(node2)) {
    return 1 | 32 | (serialOf(node1 ?? attr1) < serialOf(node2 ?? attr2) ? 2 : 4);
  }
  if ((attr1 === null && node1 !== node2 && isInclusiveAncestor(node1, node2)) ||
      (attr2 !== null && node1 === node2)) {
    return 8 | 2;
  }
  if ((attr2 === null && node1 !== node2 && isInclusiveAncestor(node2, node1)) ||
      (attr1 !== null && node1 === node2)) {
    return 16 | 4;
  }
  return precedes(node1, node2) ? 2 : 4;
}

// --- Text content.
function descendantText(node) {
  let out = '';
  for (let n = node[s.firstChild]; n !== null; n = following(n, node)) {
    const t = n[s.nodeType];
    if (t === 3 || t === 4) out += n[s.data];
  }
  return out;
}
qv.descendantText = descendantText;

function childText(node) {
  let out = '';
  for (let c = node[s.firstChild]; c !== null; c = c[s.next]) {
    if (c[s.nodeType] === 3 || c[s.nodeType] === 4) out += c[s.data];
  }
  return out;
}
qv.childText = childText;

function setTextContent(node, value) {
  const text = value === null || value === undefined ? '' : String(value);
  let t = null;
  if (text !== '') t = qv.createText(node[s.ownerDocument], text);
  replaceAll(t, node);
}

// --- Cloning.
function cloneOne(node, doc) {
  let copy;
  switch (node[s.nodeType]) {
    case 1: {
      copy = qv.createElementInternal(doc, node[s.localName], node[s.namespace], node[s.prefix]);
      const attrs = node[s.attrs];
      for (let i = 0; i < attrs.length; i++) {
        const a = attrs[i];
        copy[s.attrs].push(qv.createAttr(doc, a[s.localName], a[s.namespace], a[s.prefix], a[s.value], copy));
      }
      if (attrs.length !== 0) qv.attributesAdded?.(copy);
      break;
    }
    case 2: copy = qv.createAttr(doc, node[s.localName], node[s.namespace], node[s.prefix], node[s.value], null); break;
    case 3: copy = qv.createText(doc, node[s.data]); break;
    case 4: copy = qv.createCharacterData(qv.CDATASection, doc, node[s.data]); break;
    case 7: copy = qv.createCharacterData(qv.ProcessingInstruction, doc, node[s.data]); copy[s.target] = node[s.target]; break;
    case 8: copy = qv.createCharacterData(qv.Comment, doc, node[s.data]); break;
    case 9: copy = qv.cloneDocumentShell(node); break;
    case 10: copy = qv.createDocumentTypeNode(doc, node[s.name], node[s.publicId], node[s.systemId]); break;
    case 11: copy = qv.createFragment(doc); break;
    default: throw new qv.DOMException('This node cannot be cloned.', 'NotSupportedError');
  }
  return copy;
}

function cloneNode(node, doc, deep) {
  const copy = cloneOne(node, node[s.nodeType] === 9 ? null : doc);
  const copyDoc = copy[s.nodeType] === 9 ? copy : doc;
  const clones = [];
  if (node[s.cloneSteps] !== undefined) clones.push(node, copy);
  if (deep) {
    let src = node[s.firstChild], dst = copy;
    const post = [];
    while (src !== null) {
      const c = cloneOne(src, copyDoc);
      if (src[s.cloneSteps] !== undefined) clones.push(src, c);
      link(c, dst, null);
      if (src[s.firstChild] !== null) {
        dst = c;
        src = src[s.firstChild];
        continue;
      }
      while (src[s.next] === null) {
        src = src[s.parent];
        if (src === node) break;
        dst = dst[s.parent];
      }
      if (src === node) break;
      src = src[s.next];
    }
    copyDoc[s.version]++;
    if (copy[s.nodeType] === 9) {
      connectSubtree(copy, copy, post);
    }
  }
  for (let i = 0; i < clones.length; i += 2) clones[i][s.cloneSteps](clones[i + 1], deep);
  return copy;
}
qv.cloneNode = cloneNode;

// --- Equality.
function nodesEqualShallow(a, b) {
  const t = a[s.nodeType];
  if (t !== b[s.nodeType]) return false;
  switch (t) {
    case 10:
      return a[s.name] === b[s.name] && a[s.publicId] === b[s.publicId] && a[s.systemId] === b[s.systemId];
    case 1: {
      if (a[s.namespace] !== b[s.namespace] || a[s.prefix] !== b[s.prefix] ||
          a[s.localName] !== b[s.localName]) return false;
      const aa = a[s.attrs], ba = b[s.attrs];
      if (aa.length !== ba.length) return false;
      for (const x of aa) {
        if (!ba.some((y) => y[s.namespace] === x[s.namespace] && y[s.localName] === x[s.localName] &&
                            y[s.value] === x[s.value])) return false;
      }
      break;
    }
    case 2:
      return a[s.namespace] === b[s.namespace] && a[s.localName] === b[s.localName] && a[s.value] === b[s.value];
    case 7:
      return a[s.target] === b[s.target] && a[s.data] === b[s.data];
    case 3: case 4: case 8:
      return a[s.data] === b[s.data];
  }
  return a[s.childCount] === b[s.childCount];
}

function isEqualNode(a, b) {
  if (!nodesEqualShallow(a, b)) return false;
  let x = a[s.firstChild], y = b[s.firstChild];
  while (x !== null) {
    if (y === null || !nodesEqualShallow(x, y)) return false;
    if (x[s.firstChild] !== null) {
      x = x[s.firstChild];
      y = y[s.firstChild];
      continue;
    }
    while (x !== a && x[s.next] === null) {
      if (y[s.next] !== null) return false;
      x = x[s.parent];
      y = y[s.parent];
    }
    if (x === a) break;
    if (y[s.next] === null) return false;
    x = x[s.next];
    y = y[s.next];
  }
  return true;
}

// --- Namespace lookup.
function locateNamespace(node, prefix) {
  switch (node[s.nodeType]) {
    case 1: {
      for (let el = node; el !== null; el = el[s.parent]) {
        if (el[s.nodeType] !== 1) return null;
        if (el[s.namespace] !== null && el[s.prefix] === prefix) return el[s.namespace];
        for (const a of el[s.attrs]) {
          if (a[s.namespace] !== qv.XMLNS_NS) continue;
          if ((prefix !== null && a[s.prefix] === 'xmlns' && a[s.localName] === prefix) ||
              (prefix === null && a[s.prefix] === null && a[s.localName] === 'xmlns')) {
            return a[s.value] === '' ? null : a[s.value];
          }
        }
      }
      return null;
    }
    case 9: {
      const de = node.documentElement;
      return de === null ? null : locateNamespace(de, prefix);
    }
    case 10: case 11: return null;
    case 2: return node[s.ownerElement] === null ? null : locateNamespace(node[s.ownerElement], prefix);
    default: return node[s.parent] !== null && node[s.parent][s.nodeType] === 1
        ? locateNamespace(node[s.parent], prefix) : null;
  }
}

function locatePrefix(el, namespace) {
  for (let e = el; e !== null && e[s.nodeType] === 1; e = e[s.parent]) {
    if (e[s.namespace] === namespace && e[s.prefix] !== null) return e[s.prefix];
    for (const a of e[s.attrs]) {
      if (a[s.prefix] === 'xmlns' && a[s.value] === namespace) return a[s.localName];
    }
  }
  return null;
}

function toNode(value, method) {
  if (value === null || typeof value !== 'object' || value[s.nodeType] === undefined) {
    throw new TypeError(`Failed to execute '${method}' on 'Node': parameter 1 is not of type 'Node'.`);
  }
  return value;
}

class Node extends EventTarget {
  constructor() {
    super();
    let doc = cons.document;
    cons.document = null;
    if (doc === null) {
      const t = this[s.nodeType];
      if (t !== 3 && t !== 8 && t !== 11 && t !== 9) throw new TypeError('Illegal constructor');
      doc = t === 9 ? null : (qv.document ?? null);
    }
    this[s.parent] = null;
    this[s.firstChild] = null;
    this[s.lastChild] = null;
    this[s.next] = null;
    this[s.prev] = null;
    this[s.ownerDocument] = doc;
    this[s.childCount] = 0;
    this[s.connected] = false;
    this[s.childNodesList] = null;
    this[s.childrenList] = null;
    this[s.collections] = null;
  }

  get nodeType() { return this[s.nodeType]; }
  get nodeName() {
    switch (this[s.nodeType]) {
      case 1: return this[s.htmlUppercaseName];
      case 2: return this[s.qualifiedName];
      case 3: return '#text';
      case 4: return '#cdata-section';
      case 7: return this[s.target];
      case 8: return '#comment';
      case 9: return '#document';
      case 10: return this[s.name];
      case 11: return '#document-fragment';
    }
    return '';
  }
  get baseURI() { return qv.documentBaseURL(this[s.ownerDocument]); }
  get isConnected() { return this[s.connected]; }
  get ownerDocument() { return this[s.nodeType] === 9 ? null : this[s.ownerDocument]; }
  getRootNode(options = undefined) { return rootOf(this); }
  get parentNode() { return this[s.parent]; }
  get parentElement() {
    const p = this[s.parent];
    return p !== null && p[s.nodeType] === 1 ? p : null;
  }
  hasChildNodes() { return this[s.firstChild] !== null; }
  get childNodes() { return qv.childNodesOf(this); }
  get firstChild() { return this[s.firstChild]; }
  get lastChild() { return this[s.lastChild]; }
  get previousSibling() { return this[s.prev]; }
  get nextSibling() { return this[s.next]; }

  get nodeValue() {
    const t = this[s.nodeType];
    if (t === 2) return this[s.value];
    if (t === 3 || t === 4 || t === 7 || t === 8) return this[s.data];
    return null;
  }
  set nodeValue(value) {
    const t = this[s.nodeType];
    const v = value === null ? '' : String(value);
    if (t === 2) qv.setAttrNodeValue(this, v);
    else if (t === 3 || t === 4 || t === 7 || t === 8) qv.replaceData(this, 0, this[s.data].length, v);
  }

  get textContent() {
    const t = this[s.nodeType];
    if (t === 1 || t === 11) return descendantText(this);
    if (t === 2) return this[s.value];
    if (t === 3 || t === 4 || t === 7 || t === 8) return this[s.data];
    return null;
  }
  set textContent(value) {
    const t = this[s.nodeType];
    if (t === 1 || t === 11) setTextContent(this, value);
    else if (t === 2) qv.setAttrNodeValue(this, value === null ? '' : String(value));
    else if (t === 3 || t === 4 || t === 7 || t === 8) {
      qv.replaceData(this, 0, this[s.data].length, value === null ? '' : String(value));
    }
  }

  normalize() {
    const root = this;
    let n = root[s.firstChild];
    while (n !== null) {
      if (n[s.nodeType] !== 3) {
        n = following(n, root);
        continue;
      }
      let length = n[s.data].length;
      if (length === 0) {
        const nextNode = followingSkip(n, root);
        remove(n);
        n = nextNode;
        continue;
      }
      let data = '';
      let c = n[s.next];
      while (c !== null && c[s.nodeType] === 3) {
        data += c[s.data];
        c = c[s.next];
      }
      // Even with nothing to add, as the standard says: observers get a
      // characterData record (replaceData returns early without change).
      qv.replaceData(n, length, 0, data);
      c = n[s.next];
      while (c !== null && c[s.nodeType] === 3) {
        const after = c[s.next];
        // Live ranges in or around `c` move into `n`.
        if (mutation.active) mutation.normalizeMerge(n, c, length);
        length += c[s.data].length;
        remove(c);
        c = after;
      }
      n = followingSkip(n, root);
    }
  }

  cloneNode(deep = false) {
    if (this[s.nodeType] === 11 && this[s.host] !== undefined && this[s.host] !== null) {
      throw new qv.DOMException('Shadow roots cannot be cloned.', 'NotSupportedError');
    }
    return cloneNode(this, this[s.ownerDocument], !!deep);
  }
  isEqualNode(other) {
    if (other === null || other === undefined) return false;
    return isEqualNode(this, toNode(other, 'isEqualNode'));
  }
  isSameNode(other) { return this === other; }
  compareDocumentPosition(other) {
    return compareDocumentPosition(this, toNode(other, 'compareDocumentPosition'));
  }
  contains(other) {
    if (other === null || other === undefined) return false;
    return isInclusiveAncestor(this, toNode(other, 'contains'));
  }
  lookupPrefix(namespace) {
    if (namespace === null || namespace === undefined || namespace === '') return null;
    namespace = String(namespace);
    switch (this[s.nodeType]) {
      case 1: return locatePrefix(this, namespace);
      case 9: return this.documentElement ? locatePrefix(this.documentElement, namespace) : null;
      case 10: case 11: return null;
      case 2: return this[s.ownerElement] ? locatePrefix(this[s.ownerElement], namespace) : null;
      default: return this.parentElement ? locatePrefix(this.parentElement, namespace) : null;
    }
  }
  lookupNamespaceURI(prefix) {
    if (prefix === '' || prefix === undefined) prefix = null;
    return locateNamespace(this, prefix === null ? null : String(prefix));
  }
  isDefaultNamespace(namespace) {
    if (namespace === '' || namespace === undefined) namespace = null;
    return locateNamespace(this, null) === namespace;
  }

  insertBefore(node, child) {
    toNode(node, 'insertBefore');
    if (child === undefined) {
      throw new TypeError("Failed to execute 'insertBefore' on 'Node': 2 arguments required, but only 1 present.");
    }
    if (child !== null) toNode(child, 'insertBefore');
    return preInsert(node, this, child);
  }
  appendChild(node) {
    return preInsert(toNode(node, 'appendChild'), this, null);
  }
  replaceChild(node, child) {
    toNode(node, 'replaceChild');
    toNode(child, 'replaceChild');
    return replace(child, node, this);
  }
  removeChild(child) {
    toNode(child, 'removeChild');
    if (child[s.parent] !== this) {
      throw new qv.DOMException(
          "Failed to execute 'removeChild' on 'Node': The node to be removed is not a child of this node.",
          'NotFoundError');
    }
    remove(child);
    return child;
  }
}

const nodeConstants = {
  ELEMENT_NODE: 1, ATTRIBUTE_NODE: 2, TEXT_NODE: 3, CDATA_SECTION_NODE: 4,
  ENTITY_REFERENCE_NODE: 5, ENTITY_NODE: 6, PROCESSING_INSTRUCTION_NODE: 7,
  COMMENT_NODE: 8, DOCUMENT_NODE: 9, DOCUMENT_TYPE_NODE: 10,
  DOCUMENT_FRAGMENT_NODE: 11, NOTATION_NODE: 12,
  DOCUMENT_POSITION_DISCONNECTED: 1, DOCUMENT_POSITION_PRECEDING: 2,
  DOCUMENT_POSITION_FOLLOWING: 4, DOCUMENT_POSITION_CONTAINS: 8,
  DOCUMENT_POSITION_CONTAINED_BY: 16, DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC: 32,
};
for (const [name, value] of Object.entries(nodeConstants)) {
  const desc = {value, enumerable: true};
  Object.defineProperty(Node, name, desc);
  Object.defineProperty(Node.prototype, name, desc);
}

// --- Mixins: ParentNode, ChildNode, NonDocumentTypeChildNode.

// Turns the arguments of append() and friends into one node.
function convertNodes(doc, args) {
  if (args.length === 1) {
    const a = args[0];
    return a !== null && typeof a === 'object' && a[s.nodeType] !== undefined ? a : qv.createText(doc, String(a));
  }
  const fragment = qv.createFragment(doc);
  for (const a of args) {
    const n = a !== null && typeof a === 'object' && a[s.nodeType] !== undefined ? a : qv.createText(doc, String(a));
    preInsert(n, fragment, null);
  }
  return fragment;
}

class ParentNode {
  get children() { return qv.childrenOf(this); }
  get firstElementChild() {
    for (let c = this[s.firstChild]; c !== null; c = c[s.next]) if (c[s.nodeType] === 1) return c;
    return null;
  }
  get lastElementChild() {
    for (let c = this[s.lastChild]; c !== null; c = c[s.prev]) if (c[s.nodeType] === 1) return c;
    return null;
  }
  get childElementCount() {
    let n = 0;
    for (let c = this[s.firstChild]; c !== null; c = c[s.next]) if (c[s.nodeType] === 1) n++;
    return n;
  }
  prepend(...nodes) {
    preInsert(convertNodes(this[s.ownerDocument], nodes), this, this[s.firstChild]);
  }
  append(...nodes) {
    preInsert(convertNodes(this[s.ownerDocument], nodes), this, null);
  }
  replaceChildren(...nodes) {
    const node = convertNodes(this[s.ownerDocument], nodes);
    checkPreInsert(node, this, null);
    replaceAll(node, this);
  }
  querySelector(selectors) {
    return selectorsApi('querySelector').querySelector(this, String(selectors));
  }
  querySelectorAll(selectors) {
    const result = selectorsApi('querySelectorAll').querySelectorAll(this, String(selectors));
    return result instanceof qv.NodeList ? result : qv.staticNodeList(Array.from(result));
  }
}

function selectorsApi(method) {
  const api = qv.selectors;
  if (api === undefined) {
    throw new qv.DOMException(`'${method}' is not available in this context.`, 'NotSupportedError');
  }
  return api;
}
qv.selectorsApi = selectorsApi;

function viableSibling(node, nodes, direction) {
  const set = new Set();
  for (const n of nodes) if (n !== null && typeof n === 'object') set.add(n);
  let c = node[direction];
  while (c !== null && set.has(c)) c = c[direction];
  return c;
}

class ChildNode {
  before(...nodes) {
    const parent = this[s.parent];
    if (parent === null) return;
    let viablePrevious = viableSibling(this, nodes, s.prev);
    const node = convertNodes(this[s.ownerDocument], nodes);
    viablePrevious = viablePrevious === null ? parent[s.firstChild] : viablePrevious[s.next];
    preInsert(node, parent, viablePrevious);
  }
  after(...nodes) {
    const parent = this[s.parent];
    if (parent === null) return;
    const viableNext = viableSibling(this, nodes, s.next);
    const node = convertNodes(this[s.ownerDocument], nodes);
    preInsert(node, parent, viableNext);
  }
  replaceWith(...nodes) {
    const parent = this[s.parent];
    if (parent === null) return;
    const viableNext = viableSibling(this, nodes, s.next);
    const node = convertNodes(this[s.ownerDocument], nodes);
    if (this[s.parent] === parent) replace(this, node, parent);
    else preInsert(node, parent, viableNext);
  }
  remove() {
    if (this[s.parent] !== null) remove(this);
  }
}

class NonDocumentTypeChildNode {
  get previousElementSibling() {
    for (let c = this[s.prev]; c !== null; c = c[s.prev]) if (c[s.nodeType] === 1) return c;
    return null;
  }
  get nextElementSibling() {
    for (let c = this[s.next]; c !== null; c = c[s.next]) if (c[s.nodeType] === 1) return c;
    return null;
  }
}

function mixin(target, source) {
  for (const key of Reflect.ownKeys(source.prototype)) {
    if (key === 'constructor') continue;
    Object.defineProperty(target.prototype, key,
                          Object.getOwnPropertyDescriptor(source.prototype, key));
  }
}

// Web IDL members are enumerable; class syntax makes them not.
function webidl(Class, name = Class.name) {
  for (const target of [Class.prototype]) {
    for (const key of Object.getOwnPropertyNames(target)) {
      if (key === 'constructor') continue;
      const desc = Object.getOwnPropertyDescriptor(target, key);
      if (desc.configurable && !desc.enumerable && !/^[A-Z_]+$/.test(key)) {
        desc.enumerable = true;
        Object.defineProperty(target, key, desc);
      }
    }
  }
  if (!Object.prototype.hasOwnProperty.call(Class.prototype, Symbol.toStringTag)) {
    Object.defineProperty(Class.prototype, Symbol.toStringTag, {value: name, configurable: true});
  }
}
qv.webidl = webidl;

qv.Node = Node;
qv.mixins = {ParentNode, ChildNode, NonDocumentTypeChildNode, apply: mixin};
qv.tree = {
  following, followingSkip, isInclusiveAncestor, rootOf, link, preInsert, insert,
  remove, replace, replaceAll, adopt, convertNodes, checkPreInsert, precedes,
};
webidl(Node);
qv.expose('Node', Node);
