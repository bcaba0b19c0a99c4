// NodeFilter, TreeWalker and document.createTreeWalker (DOM Standard,
// "Traversal"). The filter step is shared with NodeIterator.
'use strict';

const s = qv.s;
const kConstruct = Symbol('construct');

const NodeFilter = {
  FILTER_ACCEPT: 1,
  FILTER_REJECT: 2,
  FILTER_SKIP: 3,
  SHOW_ALL: 0xffffffff,
  SHOW_ELEMENT: 0x1,
  SHOW_ATTRIBUTE: 0x2,
  SHOW_TEXT: 0x4,
  SHOW_CDATA_SECTION: 0x8,
  SHOW_ENTITY_REFERENCE: 0x10,
  SHOW_ENTITY: 0x20,
  SHOW_PROCESSING_INSTRUCTION: 0x40,
  SHOW_COMMENT: 0x80,
  SHOW_DOCUMENT: 0x100,
  SHOW_DOCUMENT_TYPE: 0x200,
  SHOW_DOCUMENT_FRAGMENT: 0x400,
  SHOW_NOTATION: 0x800,
};
for (const key of Object.keys(NodeFilter)) {
  Object.defineProperty(NodeFilter, key, {writable: false, configurable: false});
}

const kAccept = 1;
const kReject = 2;
const kSkip = 3;

// State shared by TreeWalker and NodeIterator.
class Traversal {
  constructor(root, whatToShow, filter) {
    this.root = root;
    this.whatToShow = whatToShow;
    this.filter = filter;
    this.active = false;
  }

  // The "filter" algorithm.
  run(node) {
    if (this.active) {
      throw new qv.DOMException('The filter is already running.', 'InvalidStateError');
    }
    const bit = node[s.nodeType] - 1;
    if (!(this.whatToShow & (1 << bit))) return kSkip;
    const filter = this.filter;
    if (filter === null) return kAccept;
    this.active = true;
    let result;
    try {
      if (typeof filter === 'function') {
        result = filter(node);
      } else {
        const accept = filter.acceptNode;
        if (typeof accept !== 'function') {
          throw new TypeError("The provided filter has no callable 'acceptNode'.");
        }
        result = accept.call(filter, node);
      }
    } finally {
      this.active = false;
    }
    return (Number(result) >>> 0) & 0xffff;
  }
}

function checkRoot(root, method) {
  if (root === null || typeof root !== 'object' || root[s.nodeType] === undefined) {
    throw new TypeError(`Failed to execute '${method}' on 'Document': ` +
        "parameter 1 is not of type 'Node'.");
  }
}
function readFilter(filter) {
  if (filter === undefined || filter === null) return null;
  if (typeof filter !== 'function' && typeof filter !== 'object') {
    throw new TypeError("The provided filter is not a NodeFilter.");
  }
  return filter;
}

const walkers = new WeakMap();
function state(walker) {
  const t = walkers.get(walker);
  if (!t) throw new TypeError('Illegal invocation');
  return t;
}

class TreeWalker {
  constructor(token, root, whatToShow, filter) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    const t = new Traversal(root, whatToShow, filter);
    t.current = root;
    walkers.set(this, t);
  }

  get root() { return state(this).root; }
  get whatToShow() { return state(this).whatToShow; }
  get filter() { return state(this).filter; }
  get currentNode() { return state(this).current; }
  set currentNode(node) {
    const t = state(this);
    if (node === null || typeof node !== 'object' || node[s.nodeType] === undefined) {
      throw new TypeError("Failed to set the 'currentNode' property on 'TreeWalker': " +
          "The provided value is not of type 'Node'.");
    }
    t.current = node;
  }

  parentNode() {
    const t = state(this);
    let node = t.current;
    while (node !== null && node !== t.root) {
      node = node[s.parent];
      if (node !== null && t.run(node) === kAccept) {
        t.current = node;
        return node;
      }
    }
    return null;
  }

  firstChild() { return traverseChildren(state(this), true); }
  lastChild() { return traverseChildren(state(this), false); }
  nextSibling() { return traverseSiblings(state(this), true); }
  previousSibling() { return traverseSiblings(state(this), false); }

  previousNode() {
    const t = state(this);
    let node = t.current;
    while (node !== t.root) {
      let sibling = node[s.prev];
      while (sibling !== null) {
        node = sibling;
        let result = t.run(node);
        while (result !== kReject && node[s.lastChild] !== null) {
          node = node[s.lastChild];
          result = t.run(node);
        }
        if (result === kAccept) {
          t.current = node;
          return node;
        }
        sibling = node[s.prev];
      }
      if (node === t.root || node[s.parent] === null) return null;
      node = node[s.parent];
      if (t.run(node) === kAccept) {
        t.current = node;
        return node;
      }
    }
    return null;
  }

  nextNode() {
    const t = state(this);
    let node = t.current;
    let result = kAccept;
    for (;;) {
      while (result !== kReject && node[s.firstChild] !== null) {
        node = node[s.firstChild];
        result = t.run(node);
        if (result === kAccept) {
          t.current = node;
          return node;
        }
      }
      let sibling = null;
      let temporary = node;
      while (temporary !== null) {
        if (temporary === t.root) return null;
        sibling = temporary[s.next];
        if (sibling !== null) {
          node = sibling;
          break;
        }
        temporary = temporary[s.parent];
      }
      if (temporary === null) return null;
      result = t.run(node);
      if (result === kAccept) {
        t.current = node;
        return node;
      }
    }
  }
}
Object.defineProperty(TreeWalker.prototype, Symbol.toStringTag,
    {value: 'TreeWalker', configurable: true});

function traverseChildren(t, first) {
  const [kStart, kStep] = first ? [s.firstChild, s.next] : [s.lastChild, s.prev];
  let node = t.current[kStart];
  while (node !== null) {
    const result = t.run(node);
    if (result === kAccept) {
      t.current = node;
      return node;
    }
    if (result === kSkip && node[kStart] !== null) {
      node = node[kStart];
      continue;
    }
    while (node !== null) {
      const sibling = node[kStep];
      if (sibling !== null) {
        node = sibling;
        break;
      }
      const parent = node[s.parent];
      if (parent === null || parent === t.root || parent === t.current) return null;
      node = parent;
    }
  }
  return null;
}

function traverseSiblings(t, next) {
  const [kStep, kStart] = next ? [s.next, s.firstChild] : [s.prev, s.lastChild];
  let node = t.current;
  if (node === t.root) return null;
  for (;;) {
    let sibling = node[kStep];
    while (sibling !== null) {
      node = sibling;
      const result = t.run(node);
      if (result === kAccept) {
        t.current = node;
        return node;
      }
      sibling = node[kStart];
      if (result === kReject || sibling === null) sibling = node[kStep];
    }
    node = node[s.parent];
    if (node === null || node === t.root) return null;
    if (t.run(node) === kAccept) return null;
  }
}

function makeTreeWalker(root, whatToShow = 0xffffffff, filter = null) {
  checkRoot(root, 'createTreeWalker');
  return new TreeWalker(kConstruct, root, whatToShow >>> 0, readFilter(filter));
}

for (const iface of [TreeWalker]) qv.webidl?.(iface);
qv.traversal = {Traversal, NodeFilter, checkRoot, readFilter, defineMethods, kAccept,
  kReject, kSkip};
qv.TreeWalker = TreeWalker;
qv.expose('NodeFilter', NodeFilter);
qv.expose('TreeWalker', TreeWalker);
function defineMethods(proto, methods) {
  if (!proto) return;
  for (const name of Object.keys(methods)) {
    Object.defineProperty(proto, name, {value: methods[name], writable: true,
      enumerable: true, configurable: true});
  }
}
defineMethods(qv.Document?.prototype, {
  createTreeWalker(root, whatToShow, filter) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to execute 'createTreeWalker' on 'Document': " +
          '1 argument required, but only 0 present.');
    }
    return makeTreeWalker(root, whatToShow, filter);
  },
});
