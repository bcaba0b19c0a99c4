// Selection: document.getSelection() and window.getSelection(). One
// selection per document, holding at most one live range, with the API
// editors and frameworks read. There is no user selection without input,
// so it changes only through script.
'use strict';

const s = qv.s;
const {state, newRange, comparePoints, rootOf, nodeLength} = qv.ranges;
const kConstruct = Symbol('construct');

function domError(name, message) {
  return new qv.DOMException(message, name);
}

function checkNode(node, method) {
  if (node === null || typeof node !== 'object' || node[s.nodeType] === undefined) {
    throw new TypeError(`Failed to execute '${method}' on 'Selection': ` +
        "parameter 1 is not of type 'Node'.");
  }
}

function checkOffset(node, offset) {
  if (node[s.nodeType] === 10) {
    throw domError('InvalidNodeTypeError', 'The node provided is of type DocumentType.');
  }
  if (offset > nodeLength(node)) {
    throw domError('IndexSizeError', `${offset} is larger than the node's length.`);
  }
}

function indexOf(node) {
  let i = 0;
  for (let n = node[s.prev]; n; n = n[s.prev]) i++;
  return i;
}

const selections = new WeakMap();  // Selection -> its state
function sel(selection) {
  const t = selections.get(selection);
  if (!t) throw new TypeError('Illegal invocation');
  return t;
}

class Selection {
  constructor(token, doc) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    // `backward`: the focus is before the anchor.
    selections.set(this, {doc, range: null, backward: false});
  }

  get anchorNode() {
    const t = sel(this);
    if (!t.range) return null;
    return t.backward ? t.range.endContainer : t.range.startContainer;
  }
  get anchorOffset() {
    const t = sel(this);
    if (!t.range) return 0;
    return t.backward ? t.range.endOffset : t.range.startOffset;
  }
  get focusNode() {
    const t = sel(this);
    if (!t.range) return null;
    return t.backward ? t.range.startContainer : t.range.endContainer;
  }
  get focusOffset() {
    const t = sel(this);
    if (!t.range) return 0;
    return t.backward ? t.range.startOffset : t.range.endOffset;
  }
  get isCollapsed() {
    const t = sel(this);
    return !t.range || t.range.collapsed;
  }
  get rangeCount() {
    return sel(this).range ? 1 : 0;
  }
  get type() {
    const t = sel(this);
    if (!t.range) return 'None';
    return t.range.collapsed ? 'Caret' : 'Range';
  }
  get direction() {
    const t = sel(this);
    if (!t.range || t.range.collapsed) return 'none';
    return t.backward ? 'backward' : 'forward';
  }

  getRangeAt(index) {
    const t = sel(this);
    index = Number(index) >>> 0;
    if (index !== 0 || !t.range) {
      throw domError('IndexSizeError', `The index provided (${index}) is not a valid index.`);
    }
    return t.range;
  }

  addRange(range) {
    const t = sel(this);
    state(range);  // A Range, or TypeError.
    if (rootOf(range.startContainer) !== t.doc || t.range) return;
    t.range = range;
    t.backward = false;
  }

  removeRange(range) {
    const t = sel(this);
    if (t.range !== range) throw domError('NotFoundError', 'The range is not selected.');
    t.range = null;
  }

  removeAllRanges() {
    sel(this).range = null;
  }

  empty() {
    this.removeAllRanges();
  }

  collapse(node, offset = 0) {
    const t = sel(this);
    if (node === null) {
      t.range = null;
      return;
    }
    checkNode(node, 'collapse');
    offset = Number(offset) >>> 0;
    checkOffset(node, offset);
    if (rootOf(node) !== t.doc) return;
    t.range = newRange(node, offset, node, offset);
    t.backward = false;
  }

  setPosition(node, offset = 0) {
    this.collapse(node, offset);
  }

  collapseToStart() {
    const t = sel(this);
    if (!t.range) throw domError('InvalidStateError', 'There is no selection.');
    this.collapse(t.range.startContainer, t.range.startOffset);
  }

  collapseToEnd() {
    const t = sel(this);
    if (!t.range) throw domError('InvalidStateError', 'There is no selection.');
    this.collapse(t.range.endContainer, t.range.endOffset);
  }

  extend(node, offset = 0) {
    const t = sel(this);
    checkNode(node, 'extend');
    if (!t.range) throw domError('InvalidStateError', 'There is no selection.');
    offset = Number(offset) >>> 0;
    checkOffset(node, offset);
    if (rootOf(node) !== t.doc) return;
    const anchorNode = this.anchorNode;
    const anchorOffset = this.anchorOffset;
    const before = comparePoints(node, offset, anchorNode, anchorOffset) < 0;
    t.range = before ? newRange(node, offset, anchorNode, anchorOffset) :
        newRange(anchorNode, anchorOffset, node, offset);
    t.backward = before;
  }

  setBaseAndExtent(anchorNode, anchorOffset, focusNode, focusOffset) {
    const t = sel(this);
    checkNode(anchorNode, 'setBaseAndExtent');
    checkNode(focusNode, 'setBaseAndExtent');
    anchorOffset = Number(anchorOffset) >>> 0;
    focusOffset = Number(focusOffset) >>> 0;
    checkOffset(anchorNode, anchorOffset);
    checkOffset(focusNode, focusOffset);
    if (rootOf(anchorNode) !== t.doc || rootOf(focusNode) !== t.doc) return;
    const backward = comparePoints(focusNode, focusOffset, anchorNode, anchorOffset) < 0;
    t.range = backward ? newRange(focusNode, focusOffset, anchorNode, anchorOffset) :
        newRange(anchorNode, anchorOffset, focusNode, focusOffset);
    t.backward = backward;
  }

  selectAllChildren(node) {
    const t = sel(this);
    checkNode(node, 'selectAllChildren');
    if (node[s.nodeType] === 10) {
      throw domError('InvalidNodeTypeError', 'The node provided is of type DocumentType.');
    }
    if (rootOf(node) !== t.doc) return;
    t.range = newRange(node, 0, node, nodeLength(node));
    t.backward = false;
  }

  deleteFromDocument() {
    const t = sel(this);
    if (t.range) t.range.deleteContents();
  }

  containsNode(node, allowPartialContainment = false) {
    const t = sel(this);
    checkNode(node, 'containsNode');
    const range = t.range;
    if (!range || rootOf(node) !== t.doc) return false;
    const parent = node[s.parent];
    if (!parent) return false;
    const r = state(range);
    if (allowPartialContainment) return range.intersectsNode(node);
    const index = indexOf(node);
    return comparePoints(parent, index, r.sn, r.so) >= 0 &&
        comparePoints(parent, index + 1, r.en, r.eo) <= 0;
  }

  toString() {
    const t = sel(this);
    return t.range ? t.range.toString() : '';
  }
}
Object.defineProperty(Selection.prototype, Symbol.toStringTag,
    {value: 'Selection', configurable: true});

const byDocument = new WeakMap();
function selectionOf(doc) {
  let selection = byDocument.get(doc);
  if (!selection) byDocument.set(doc, selection = new Selection(kConstruct, doc));
  return selection;
}

if (qv.Document) {
  Object.defineProperty(qv.Document.prototype, 'getSelection', {
    value: function getSelection() {
      if (this?.[s.nodeType] !== 9) throw new TypeError('Illegal invocation');
      // A document without a browsing context has none.
      if (this.defaultView === null) return null;
      return selectionOf(this);
    },
    writable: true, enumerable: true, configurable: true,
  });
}
qv.expose('getSelection', function getSelection() {
  const doc = qv.document ?? qv.global.document;
  return doc ? selectionOf(doc) : null;
});
for (const iface of [Selection]) qv.webidl?.(iface);
qv.Selection = Selection;
qv.expose('Selection', Selection);
