// AbstractRange, StaticRange, Range (DOM Standard, "Ranges") and
// document.createRange. Live ranges keep their boundary points right
// through qv.mutation.liveRanges (the insert, remove, replace data, split
// and normalize steps).
'use strict';

const s = qv.s;
const hooks = qv.mutation.liveRanges;
const kConstruct = Symbol('construct');

const kElement = 1;
const kAttr = 2;
const kText = 3;
const kCData = 4;
const kPI = 7;
const kComment = 8;
const kDocument = 9;
const kDoctype = 10;
const kFragment = 11;

// DOM operations, captured once so pages replacing them change nothing.
function method(proto, name) {
  const fn = proto?.[name];
  if (typeof fn !== 'function') return () => {
    throw new Error(`internal: ${name} is missing`);
  };
  return (self, ...args) => fn.apply(self, args);
}
const nodeProto = qv.Node?.prototype;
const charProto = qv.CharacterData?.prototype;
const insertBefore = method(nodeProto, 'insertBefore');
const appendChild = method(nodeProto, 'appendChild');
const removeChild = method(nodeProto, 'removeChild');
const cloneNode = method(nodeProto, 'cloneNode');
const replaceData = method(charProto, 'replaceData');
const splitText = method(qv.Text?.prototype, 'splitText');
const createDocumentFragment = method(qv.Document?.prototype, 'createDocumentFragment');

function domError(name, message) {
  return new qv.DOMException(message, name);
}

function isCharacterData(node) {
  const t = node[s.nodeType];
  return t === kText || t === kCData || t === kPI || t === kComment;
}

function nodeLength(node) {
  const t = node[s.nodeType];
  if (t === kDoctype || t === kAttr) return 0;
  if (isCharacterData(node)) return node[s.data].length;
  const count = node[s.childCount];
  if (count !== undefined) return count;
  let n = 0;
  for (let c = node[s.firstChild]; c; c = c[s.next]) n++;
  return n;
}

function indexOf(node) {
  let i = 0;
  for (let n = node[s.prev]; n; n = n[s.prev]) i++;
  return i;
}

function rootOf(node) {
  while (node[s.parent]) node = node[s.parent];
  return node;
}

function isInclusiveAncestor(ancestor, node) {
  for (let n = node; n; n = n[s.parent]) {
    if (n === ancestor) return true;
  }
  return false;
}

function childAt(node, offset) {
  let c = node[s.firstChild];
  for (let i = 0; c && i < offset; i++) c = c[s.next];
  return c;
}

function ownerDocument(node) {
  return node[s.nodeType] === kDocument ? node : node[s.ownerDocument];
}

// Whether a comes before b in tree order (same root, a !== b).
function precedes(a, b) {
  const pathA = [];
  for (let n = a; n; n = n[s.parent]) pathA.push(n);
  const pathB = [];
  for (let n = b; n; n = n[s.parent]) pathB.push(n);
  let i = pathA.length - 1;
  let j = pathB.length - 1;
  while (i >= 0 && j >= 0 && pathA[i] === pathB[j]) {
    i--;
    j--;
  }
  if (i < 0) return true;  // a is an ancestor of b.
  if (j < 0) return false;
  for (let n = pathA[i][s.next]; n; n = n[s.next]) {
    if (n === pathB[j]) return true;
  }
  return false;
}

// -1, 0 or 1: the position of boundary point (a, ao) against (b, bo).
function comparePoints(a, ao, b, bo) {
  if (a === b) return ao === bo ? 0 : ao < bo ? -1 : 1;
  if (precedes(b, a)) return -comparePoints(b, bo, a, ao);
  if (isInclusiveAncestor(a, b)) {
    let child = b;
    while (child[s.parent] !== a) child = child[s.parent];
    if (indexOf(child) < ao) return 1;
  }
  return -1;
}

function checkNode(node, what) {
  if (node === null || typeof node !== 'object' || node[s.nodeType] === undefined) {
    throw new TypeError(`${what}: parameter 1 is not of type 'Node'.`);
  }
}

function checkBoundary(node, offset) {
  if (node[s.nodeType] === kDoctype) {
    throw domError('InvalidNodeTypeError', 'The node provided is of type DocumentType.');
  }
  if (offset > nodeLength(node)) {
    throw domError('IndexSizeError', `The offset ${offset} is larger than the node's length.`);
  }
}

// Web IDL unsigned long.
function toOffset(value) {
  return Number(value) >>> 0;
}

const states = new WeakMap();
function state(range) {
  const r = states.get(range);
  if (!r) throw new TypeError('Illegal invocation');
  return r;
}

class BoundaryState {
  constructor(startNode, startOffset, endNode, endOffset) {
    this.sn = startNode;
    this.so = startOffset;
    this.en = endNode;
    this.eo = endOffset;
  }
}

class AbstractRange {
  constructor(token) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
  }
  get startContainer() { return state(this).sn; }
  get startOffset() { return state(this).so; }
  get endContainer() { return state(this).en; }
  get endOffset() { return state(this).eo; }
  get collapsed() {
    const r = state(this);
    return r.sn === r.en && r.so === r.eo;
  }
}

class StaticRange extends AbstractRange {
  constructor(init) {
    super(kConstruct);
    if (init === null || typeof init !== 'object') {
      throw new TypeError("Failed to construct 'StaticRange': parameter 1 is not an object.");
    }
    const {endContainer, endOffset, startContainer, startOffset} = init;
    for (const node of [startContainer, endContainer]) {
      checkNode(node, "Failed to construct 'StaticRange'");
      const t = node[s.nodeType];
      if (t === kDoctype || t === kAttr) {
        throw domError('InvalidNodeTypeError', 'A StaticRange cannot point into a ' +
            (t === kAttr ? 'Attr.' : 'DocumentType.'));
      }
    }
    states.set(this, new BoundaryState(startContainer, toOffset(startOffset),
        endContainer, toOffset(endOffset)));
  }
}

// Live ranges, weakly: a range nobody holds stops costing mutations.
const live = new Set();
function track(r) {
  live.add(new WeakRef(r));
  if (live.size % 64 === 0) {
    for (const ref of live) {
      if (ref.deref() === undefined) live.delete(ref);
    }
  }
  setCount();
}
function setCount() {
  if (hooks.count !== live.size) {
    hooks.count = live.size;
    qv.mutation.refresh();
  }
}
function* liveStates() {
  for (const ref of live) {
    const r = ref.deref();
    if (r === undefined) {
      live.delete(ref);
    } else {
      yield r;
    }
  }
  setCount();
}

function setStart(r, node, offset) {
  checkBoundary(node, offset);
  if (rootOf(r.sn) !== rootOf(node) || comparePoints(node, offset, r.en, r.eo) > 0) {
    r.en = node;
    r.eo = offset;
  }
  r.sn = node;
  r.so = offset;
}
function setEnd(r, node, offset) {
  checkBoundary(node, offset);
  if (rootOf(r.sn) !== rootOf(node) || comparePoints(node, offset, r.sn, r.so) < 0) {
    r.sn = node;
    r.so = offset;
  }
  r.en = node;
  r.eo = offset;
}

function parentOrThrow(node) {
  const parent = node[s.parent];
  if (!parent) throw domError('InvalidNodeTypeError', 'The node provided has no parent.');
  return parent;
}

function isCollapsed(r) {
  return r.sn === r.en && r.so === r.eo;
}

// "Contained": entirely within the range.
function contains(r, node) {
  return rootOf(node) === rootOf(r.sn) &&
      comparePoints(node, 0, r.sn, r.so) > 0 &&
      comparePoints(node, nodeLength(node), r.en, r.eo) < 0;
}
function partiallyContains(r, node) {
  const start = isInclusiveAncestor(node, r.sn);
  const end = isInclusiveAncestor(node, r.en);
  return start !== end;
}

function newRange(sn, so, en, eo) {
  const range = new Range(kConstruct);
  const r = state(range);
  r.sn = sn;
  r.so = so;
  r.en = en;
  r.eo = eo;
  return range;
}

function commonAncestor(r) {
  let node = r.sn;
  while (!isInclusiveAncestor(node, r.en)) node = node[s.parent];
  return node;
}

function cloneWithData(node, data) {
  const clone = cloneNode(node, false);
  clone.data = data;
  return clone;
}

function hasDoctype(nodes) {
  if (nodes.some((n) => n[s.nodeType] === kDoctype)) {
    throw domError('HierarchyRequestError', 'A range containing a doctype cannot be moved.');
  }
}

// Where extract and delete collapse the range: the start when it holds the
// end, else just after the start's highest ancestor that does not.
function collapsePoint(sn, so, en) {
  if (isInclusiveAncestor(sn, en)) return [sn, so];
  let ref = sn;
  while (ref[s.parent] && !isInclusiveAncestor(ref[s.parent], en)) ref = ref[s.parent];
  return [ref[s.parent], indexOf(ref) + 1];
}

// The parts shared by extract and clone: the common ancestor's first and
// last partially contained children and the contained children between.
function split(r) {
  const ca = commonAncestor(r);
  let first = null;
  let last = null;
  const contained = [];
  if (!isInclusiveAncestor(r.sn, r.en)) {
    for (let c = ca[s.firstChild]; c; c = c[s.next]) {
      if (partiallyContains(r, c)) {
        first = c;
        break;
      }
    }
  }
  if (!isInclusiveAncestor(r.en, r.sn)) {
    for (let c = ca[s.lastChild]; c; c = c[s.prev]) {
      if (partiallyContains(r, c)) {
        last = c;
        break;
      }
    }
  }
  for (let c = ca[s.firstChild]; c; c = c[s.next]) {
    if (contains(r, c)) contained.push(c);
  }
  hasDoctype(contained);
  return {first, last, contained};
}

function extract(r) {
  const fragment = createDocumentFragment(ownerDocument(r.sn));
  if (isCollapsed(r)) return fragment;
  const {sn, so, en, eo} = r;
  if (sn === en && isCharacterData(sn)) {
    appendChild(fragment, cloneWithData(sn, sn[s.data].substring(so, eo)));
    replaceData(sn, so, eo - so, '');
    return fragment;
  }
  const {first, last, contained} = split(r);
  const [newNode, newOffset] = collapsePoint(sn, so, en);
  if (first !== null && isCharacterData(first)) {
    appendChild(fragment, cloneWithData(sn, sn[s.data].substring(so)));
    replaceData(sn, so, nodeLength(sn) - so, '');
  } else if (first !== null) {
    const clone = appendChild(fragment, cloneNode(first, false));
    const sub = new BoundaryState(sn, so, first, nodeLength(first));
    appendChild(clone, extractLive(sub));
  }
  for (const child of contained) appendChild(fragment, child);
  if (last !== null && isCharacterData(last)) {
    appendChild(fragment, cloneWithData(en, en[s.data].substring(0, eo)));
    replaceData(en, 0, eo, '');
  } else if (last !== null) {
    const clone = appendChild(fragment, cloneNode(last, false));
    const sub = new BoundaryState(last, 0, en, eo);
    appendChild(clone, extractLive(sub));
  }
  r.sn = r.en = newNode;
  r.so = r.eo = newOffset;
  return fragment;
}

// Sub-ranges are live while their contents move.
function extractLive(sub) {
  const range = newRange(sub.sn, sub.so, sub.en, sub.eo);
  return extract(state(range));
}

function cloneContents(r) {
  const fragment = createDocumentFragment(ownerDocument(r.sn));
  if (isCollapsed(r)) return fragment;
  const {sn, so, en, eo} = r;
  if (sn === en && isCharacterData(sn)) {
    appendChild(fragment, cloneWithData(sn, sn[s.data].substring(so, eo)));
    return fragment;
  }
  const {first, last, contained} = split(r);
  if (first !== null && isCharacterData(first)) {
    appendChild(fragment, cloneWithData(sn, sn[s.data].substring(so)));
  } else if (first !== null) {
    const clone = appendChild(fragment, cloneNode(first, false));
    appendChild(clone, cloneContents(new BoundaryState(sn, so, first, nodeLength(first))));
  }
  for (const child of contained) appendChild(fragment, cloneNode(child, true));
  if (last !== null && isCharacterData(last)) {
    appendChild(fragment, cloneWithData(en, en[s.data].substring(0, eo)));
  } else if (last !== null) {
    const clone = appendChild(fragment, cloneNode(last, false));
    appendChild(clone, cloneContents(new BoundaryState(last, 0, en, eo)));
  }
  return fragment;
}

function deleteContents(r) {
  if (isCollapsed(r)) return;
  const {sn, so, en, eo} = r;
  if (sn === en && isCharacterData(sn)) {
    replaceData(sn, so, eo - so, '');
    return;
  }
  // Contained nodes whose parent is not contained, in tree order.
  const toRemove = [];
  const root = commonAncestor(r);
  for (let n = root[s.firstChild]; n;) {
    if (contains(r, n)) {
      toRemove.push(n);
      n = nextSkipping(n, root);
    } else {
      n = n[s.firstChild] ?? nextSkipping(n, root);
    }
  }
  const [newNode, newOffset] = collapsePoint(sn, so, en);
  if (isCharacterData(sn)) replaceData(sn, so, nodeLength(sn) - so, '');
  for (const node of toRemove) {
    if (node[s.parent]) removeChild(node[s.parent], node);
  }
  if (isCharacterData(en)) replaceData(en, 0, eo, '');
  r.sn = r.en = newNode;
  r.so = r.eo = newOffset;
}

function nextInTree(node, root) {
  return node[s.firstChild] ?? nextSkipping(node, root);
}

function nextSkipping(node, root) {
  for (let n = node; n && n !== root; n = n[s.parent]) {
    if (n[s.next]) return n[s.next];
  }
  return null;
}

function insertNode(r, node) {
  const start = r.sn;
  const t = start[s.nodeType];
  if (t === kPI || t === kComment || (t === kText && !start[s.parent]) || start === node) {
    throw domError('HierarchyRequestError', 'The node cannot be inserted at this point.');
  }
  let reference = t === kText ? start : childAt(start, r.so);
  const parent = reference === null ? start : reference[s.parent];
  if (qv.tree?.checkPreInsert) {
    qv.tree.checkPreInsert(node, parent, reference);
  } else {
    const pt = parent[s.nodeType];
    if ((pt !== kElement && pt !== kDocument && pt !== kFragment) ||
        isInclusiveAncestor(node, parent)) {
      throw domError('HierarchyRequestError', 'The node cannot be inserted at this point.');
    }
  }
  if (t === kText) reference = splitText(start, r.so);
  if (node === reference) reference = reference[s.next];
  if (node[s.parent]) removeChild(node[s.parent], node);
  let newOffset = reference === null ? nodeLength(parent) : indexOf(reference);
  newOffset += node[s.nodeType] === kFragment ? nodeLength(node) : 1;
  insertBefore(parent, node, reference);
  if (isCollapsed(r)) {
    r.en = parent;
    r.eo = newOffset;
  }
}

function textOf(r) {
  const {sn, so, en, eo} = r;
  if (sn === en && sn[s.nodeType] === kText) return sn[s.data].substring(so, eo);
  let out = '';
  if (sn[s.nodeType] === kText) out += sn[s.data].substring(so);
  const root = commonAncestor(r);
  for (let n = root[s.firstChild]; n; n = n[s.firstChild] ?? nextSkipping(n, root)) {
    if (n[s.nodeType] === kText && contains(r, n)) out += n[s.data];
  }
  if (en[s.nodeType] === kText) out += en[s.data].substring(0, eo);
  return out;
}

function zeroRect() {
  if (qv.global.DOMRect) return new qv.global.DOMRect(0, 0, 0, 0);
  return {x: 0, y: 0, width: 0, height: 0, top: 0, right: 0, bottom: 0, left: 0};
}

class Range extends AbstractRange {
  constructor(...args) {
    super(kConstruct);
    let r;
    if (args[0] === kConstruct) {
      r = new BoundaryState(null, 0, null, 0);
    } else {
      // new Range(): collapsed at the start of the window's document.
      const doc = qv.document ?? qv.global.document;
      r = new BoundaryState(doc, 0, doc, 0);
    }
    states.set(this, r);
    track(r);
  }

  get commonAncestorContainer() { return commonAncestor(state(this)); }

  setStart(node, offset) {
    checkNode(node, "Failed to execute 'setStart' on 'Range'");
    setStart(state(this), node, toOffset(offset));
  }
  setEnd(node, offset) {
    checkNode(node, "Failed to execute 'setEnd' on 'Range'");
    setEnd(state(this), node, toOffset(offset));
  }
  setStartBefore(node) {
    checkNode(node, "Failed to execute 'setStartBefore' on 'Range'");
    setStart(state(this), parentOrThrow(node), indexOf(node));
  }
  setStartAfter(node) {
    checkNode(node, "Failed to execute 'setStartAfter' on 'Range'");
    setStart(state(this), parentOrThrow(node), indexOf(node) + 1);
  }
  setEndBefore(node) {
    checkNode(node, "Failed to execute 'setEndBefore' on 'Range'");
    setEnd(state(this), parentOrThrow(node), indexOf(node));
  }
  setEndAfter(node) {
    checkNode(node, "Failed to execute 'setEndAfter' on 'Range'");
    setEnd(state(this), parentOrThrow(node), indexOf(node) + 1);
  }
  collapse(toStart = false) {
    const r = state(this);
    if (toStart) {
      r.en = r.sn;
      r.eo = r.so;
    } else {
      r.sn = r.en;
      r.so = r.eo;
    }
  }
  selectNode(node) {
    checkNode(node, "Failed to execute 'selectNode' on 'Range'");
    const r = state(this);
    const parent = parentOrThrow(node);
    const index = indexOf(node);
    r.sn = r.en = parent;
    r.so = index;
    r.eo = index + 1;
  }
  selectNodeContents(node) {
    checkNode(node, "Failed to execute 'selectNodeContents' on 'Range'");
    if (node[s.nodeType] === kDoctype) {
      throw domError('InvalidNodeTypeError', 'The node provided is of type DocumentType.');
    }
    const r = state(this);
    r.sn = r.en = node;
    r.so = 0;
    r.eo = nodeLength(node);
  }

  compareBoundaryPoints(how, sourceRange) {
    const r = state(this);
    const other = state(sourceRange);
    how = Number(how) & 0xffff;
    if (how > 3) {
      throw domError('NotSupportedError', 'The comparison method provided must be one of ' +
          "'START_TO_START', 'START_TO_END', 'END_TO_END', or 'END_TO_START'.");
    }
    if (rootOf(r.sn) !== rootOf(other.sn)) {
      throw domError('WrongDocumentError', 'The two Ranges are not in the same tree.');
    }
    const [thisNode, thisOffset] = how === 0 || how === 3 ? [r.sn, r.so] : [r.en, r.eo];
    const [otherNode, otherOffset] = how === 0 || how === 1 ?
        [other.sn, other.so] : [other.en, other.eo];
    return comparePoints(thisNode, thisOffset, otherNode, otherOffset);
  }

  deleteContents() { deleteContents(state(this)); }
  extractContents() { return extract(state(this)); }
  cloneContents() { return cloneContents(state(this)); }

  insertNode(node) {
    checkNode(node, "Failed to execute 'insertNode' on 'Range'");
    insertNode(state(this), node);
  }

  surroundContents(newParent) {
    checkNode(newParent, "Failed to execute 'surroundContents' on 'Range'");
    const r = state(this);
    const ca = commonAncestor(r);
    for (const n of [r.sn, r.en]) {
      for (let a = n; a && a !== ca; a = a[s.parent]) {
        if (a[s.nodeType] !== kText && partiallyContains(r, a)) {
          throw domError('InvalidStateError',
              'The Range has partially selected a non-Text node.');
        }
      }
    }
    const t = newParent[s.nodeType];
    if (t === kDocument || t === kDoctype || t === kFragment) {
      throw domError('InvalidNodeTypeError', 'The node provided cannot surround a range.');
    }
    const fragment = extract(r);
    while (newParent[s.firstChild]) removeChild(newParent, newParent[s.firstChild]);
    insertNode(r, newParent);
    appendChild(newParent, fragment);
    this.selectNode(newParent);
  }

  cloneRange() {
    const r = state(this);
    return newRange(r.sn, r.so, r.en, r.eo);
  }

  detach() {
    // Does nothing, as the standard now says.
    state(this);
  }

  isPointInRange(node, offset) {
    checkNode(node, "Failed to execute 'isPointInRange' on 'Range'");
    const r = state(this);
    offset = toOffset(offset);
    if (rootOf(node) !== rootOf(r.sn)) return false;
    checkBoundary(node, offset);
    return comparePoints(node, offset, r.sn, r.so) >= 0 &&
        comparePoints(node, offset, r.en, r.eo) <= 0;
  }

  comparePoint(node, offset) {
    checkNode(node, "Failed to execute 'comparePoint' on 'Range'");
    const r = state(this);
    offset = toOffset(offset);
    if (rootOf(node) !== rootOf(r.sn)) {
      throw domError('WrongDocumentError', 'The node provided and the Range are not in ' +
          'the same tree.');
    }
    checkBoundary(node, offset);
    if (comparePoints(node, offset, r.sn, r.so) < 0) return -1;
    if (comparePoints(node, offset, r.en, r.eo) > 0) return 1;
    return 0;
  }

  intersectsNode(node) {
    checkNode(node, "Failed to execute 'intersectsNode' on 'Range'");
    const r = state(this);
    if (rootOf(node) !== rootOf(r.sn)) return false;
    const parent = node[s.parent];
    if (!parent) return true;
    const offset = indexOf(node);
    return comparePoints(parent, offset, r.en, r.eo) < 0 &&
        comparePoints(parent, offset + 1, r.sn, r.so) > 0;
  }

  createContextualFragment(fragment) {
    const r = state(this);
    const markup = String(fragment);
    const node = r.sn;
    let element = node[s.nodeType] === kElement ? node :
        (isCharacterData(node) || node[s.nodeType] === kDoctype ? node[s.parent] : null);
    if (element && element[s.nodeType] !== kElement) element = null;
    const doc = ownerDocument(node);
    if (element === null || (element[s.localName] === 'html' &&
        element[s.namespace] === 'http://www.w3.org/1999/xhtml' && doc[s.isHTML])) {
      element = doc.createElement('body');
    }
    const result = qv.parseFragment(element, markup);
    // Unlike innerHTML, scripts of a contextual fragment run once inserted.
    for (let n = result[s.firstChild]; n; n = nextInTree(n, result)) {
      if (n[s.nodeType] === kElement && n[s.localName] === 'script') {
        n[s.alreadyStarted] = false;
        n[s.parserInserted] = false;
      }
    }
    return result;
  }

  // Geometry comes with layout; until then every box is empty.
  getBoundingClientRect() {
    state(this);
    return qv.layout?.rangeRect ? qv.layout.rangeRect(this) : zeroRect();
  }
  getClientRects() {
    state(this);
    return qv.layout?.rangeRects ? qv.layout.rangeRects(this) : [];
  }

  toString() {
    return textOf(state(this));
  }
}

const rangeConstants = {START_TO_START: 0, START_TO_END: 1, END_TO_END: 2, END_TO_START: 3};
for (const [name, value] of Object.entries(rangeConstants)) {
  const desc = {value, enumerable: true};
  Object.defineProperty(Range, name, desc);
  Object.defineProperty(Range.prototype, name, desc);
}
for (const [cls, tag] of [[AbstractRange, 'AbstractRange'], [StaticRange, 'StaticRange'],
  [Range, 'Range']]) {
  Object.defineProperty(cls.prototype, Symbol.toStringTag, {value: tag, configurable: true});
}

// --- Live range steps -----------------------------------------------------

// Called once per inserted node, after it was linked in: points after
// its position move on by one.
hooks.inserted = (parent, node) => {
  let index = -1;
  for (const r of liveStates()) {
    if (r.sn !== parent && r.en !== parent) continue;
    if (index < 0) index = indexOf(node);
    if (r.sn === parent && r.so > index) r.so++;
    if (r.en === parent && r.eo > index) r.eo++;
  }
};

hooks.willRemove = (node) => {
  const parent = node[s.parent];
  if (!parent) return;
  let index = -1;
  for (const r of liveStates()) {
    const startIn = isInclusiveAncestor(node, r.sn);
    const endIn = isInclusiveAncestor(node, r.en);
    if (!startIn && !endIn && r.sn !== parent && r.en !== parent) continue;
    if (index < 0) index = indexOf(node);
    if (startIn) {
      r.sn = parent;
      r.so = index;
    }
    if (endIn) {
      r.en = parent;
      r.eo = index;
    }
    if (r.sn === parent && r.so > index) r.so--;
    if (r.en === parent && r.eo > index) r.eo--;
  }
};

hooks.replaceData = (node, offset, count, data) => {
  const end = offset + count;
  const delta = data.length - count;
  for (const r of liveStates()) {
    if (r.sn === node) {
      if (r.so > end) {
        r.so += delta;
      } else if (r.so > offset) {
        r.so = offset;
      }
    }
    if (r.en === node) {
      if (r.eo > end) {
        r.eo += delta;
      } else if (r.eo > offset) {
        r.eo = offset;
      }
    }
  }
};

hooks.splitText = (node, newNode, offset) => {
  const parent = node[s.parent];
  let after = -1;
  for (const r of liveStates()) {
    if (r.sn === node && r.so > offset) {
      r.sn = newNode;
      r.so -= offset;
    }
    if (r.en === node && r.eo > offset) {
      r.en = newNode;
      r.eo -= offset;
    }
    if (parent && (r.sn === parent || r.en === parent)) {
      if (after < 0) after = indexOf(node) + 1;
      if (r.sn === parent && r.so === after) r.so++;
      if (r.en === parent && r.eo === after) r.eo++;
    }
  }
};

hooks.normalizeMerge = (node, current, length) => {
  const parent = current[s.parent];
  let index = -1;
  for (const r of liveStates()) {
    if (r.sn === current) {
      r.sn = node;
      r.so += length;
    }
    if (r.en === current) {
      r.en = node;
      r.eo += length;
    }
    if (parent && (r.sn === parent || r.en === parent)) {
      if (index < 0) index = indexOf(current);
      if (r.sn === parent && r.so === index) {
        r.sn = node;
        r.so = length;
      }
      if (r.en === parent && r.eo === index) {
        r.en = node;
        r.eo = length;
      }
    }
  }
};

function defineMethods(proto, methods) {
  if (!proto) return;
  for (const name of Object.keys(methods)) {
    Object.defineProperty(proto, name, {value: methods[name], writable: true,
      enumerable: true, configurable: true});
  }
}

defineMethods(qv.Document?.prototype, {
  createRange() {
    if (this?.[s.nodeType] !== kDocument) throw new TypeError('Illegal invocation');
    return newRange(this, 0, this, 0);
  },
});

for (const iface of [AbstractRange, StaticRange, Range]) qv.webidl?.(iface);
qv.ranges = {state, newRange, comparePoints, rootOf, nodeLength};
qv.createRange = (doc) => newRange(doc, 0, doc, 0);
qv.Range = Range;
qv.expose('AbstractRange', AbstractRange);
qv.expose('StaticRange', StaticRange);
qv.expose('Range', Range);
