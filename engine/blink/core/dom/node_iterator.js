// NodeIterator and document.createNodeIterator (DOM Standard,
// "Traversal"). Live iterators follow removals through
// qv.mutation.iterators (the "pre-removing steps").
'use strict';

const s = qv.s;
const {Traversal, checkRoot, readFilter, defineMethods, kAccept} = qv.traversal;
const kConstruct = Symbol('construct');

const iterators = new WeakMap();
const live = new Set();  // WeakRefs to the iterators' states.
const hooks = qv.mutation.iterators;

function state(iterator) {
  const t = iterators.get(iterator);
  if (!t) throw new TypeError('Illegal invocation');
  return t;
}

function isInclusiveAncestor(ancestor, node) {
  for (let n = node; n; n = n[s.parent]) {
    if (n === ancestor) return true;
  }
  return false;
}

// The node after `node` in tree order within `root`, or null.
function following(node, root, skipChildren) {
  if (!skipChildren && node[s.firstChild]) return node[s.firstChild];
  for (let n = node; n && n !== root; n = n[s.parent]) {
    if (n[s.next]) return n[s.next];
  }
  return null;
}
function preceding(node, root) {
  if (node === root) return null;
  let n = node[s.prev];
  if (!n) return node[s.parent];
  while (n[s.lastChild]) n = n[s.lastChild];
  return n;
}

class NodeIterator {
  constructor(token, root, whatToShow, filter) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    const t = new Traversal(root, whatToShow, filter);
    t.reference = root;
    t.beforeReference = true;
    iterators.set(this, t);
    live.add(new WeakRef(t));
    setCount();
  }

  get root() { return state(this).root; }
  get referenceNode() { return state(this).reference; }
  get pointerBeforeReferenceNode() { return state(this).beforeReference; }
  get whatToShow() { return state(this).whatToShow; }
  get filter() { return state(this).filter; }

  nextNode() { return traverse(state(this), true); }
  previousNode() { return traverse(state(this), false); }
  detach() {
    // Does nothing, as the standard now says.
    state(this);
  }
}
Object.defineProperty(NodeIterator.prototype, Symbol.toStringTag,
    {value: 'NodeIterator', configurable: true});

function traverse(t, next) {
  let node = t.reference;
  let before = t.beforeReference;
  for (;;) {
    if (next) {
      if (!before) {
        node = following(node, t.root, false);
        if (node === null) return null;
      } else {
        before = false;
      }
    } else if (before) {
      node = preceding(node, t.root);
      if (node === null) return null;
    } else {
      before = true;
    }
    if (t.run(node) === kAccept) break;
  }
  t.reference = node;
  t.beforeReference = before;
  return node;
}

hooks.willRemove = (toBeRemoved) => {
  for (const ref of live) {
    const t = ref.deref();
    if (t === undefined) {
      live.delete(ref);
      continue;
    }
    if (!isInclusiveAncestor(toBeRemoved, t.reference) || toBeRemoved === t.root) continue;
    if (t.beforeReference) {
      const next = following(toBeRemoved, t.root, true);
      if (next !== null && isInclusiveAncestor(t.root, next)) {
        t.reference = next;
        continue;
      }
      t.beforeReference = false;
    }
    t.reference = preceding(toBeRemoved, t.root);
  }
  setCount();
};

function setCount() {
  if (hooks.count !== live.size) {
    hooks.count = live.size;
    qv.mutation.refresh();
  }
}

defineMethods(qv.Document?.prototype, {
  createNodeIterator(root, whatToShow = 0xffffffff, filter = null) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to execute 'createNodeIterator' on 'Document': " +
          '1 argument required, but only 0 present.');
    }
    checkRoot(root, 'createNodeIterator');
    return new NodeIterator(kConstruct, root, whatToShow >>> 0, readFilter(filter));
  },
});

for (const iface of [NodeIterator]) qv.webidl?.(iface);
qv.NodeIterator = NodeIterator;
qv.expose('NodeIterator', NodeIterator);
