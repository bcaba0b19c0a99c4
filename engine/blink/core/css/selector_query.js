// The selector entry points: each selector text is compiled once (cached
// by text), and querySelector(All), matches, webkitMatchesSelector and
// closest walk trees with the compiled matchers; `#id` subjects and leading
// `#id` compounds go through the document's id map.
'use strict';

const s = qv.s;
const {parse, SelectorSyntaxError} = qv.selectorParser;

const kParent = s.parent;
const kFirst = s.firstChild;
const kNext = s.next;
const kType = s.nodeType;
const {
  parentElement,
  attribute,
  documentOf,
  isHtmlDocument,
} = qv.selectorStates;
const {compileList} = qv.selectorMatcher;

// --- Cache and entry points ---------------------------------------------

const kCacheSize = 512;
const kMaxCachedLength = 2048;
const cache = new Map();

class CompiledSelector {
  constructor(list) {
    this.list = list;
    this.match = compileList(list);
    // For the id fast path: a single complex selector whose subject or
    // first compound names an id.
    this.subjectId = null;
    this.leadingId = null;
    if (list.length === 1) {
      const {compounds, combinators} = list[0];
      const idOf = (compound) =>
        compound.parts.find((p) => p.kind === 'id')?.name ?? null;
      this.subjectId = idOf(compounds.at(-1));
      if (compounds.length > 1 &&
          combinators.every((k) => k === ' ' || k === '>')) {
        this.leadingId = idOf(compounds[0]);
      }
    }
  }
}

function syntaxError(text) {
  return new qv.DOMException(`'${text}' is not a valid selector.`, 'SyntaxError');
}

// The compiled selector for `text`, or throws a SyntaxError DOMException.
function compile(text) {
  let entry = cache.get(text);
  if (entry === undefined) {
    try {
      entry = new CompiledSelector(parse(text));
    } catch (e) {
      if (!(e instanceof SelectorSyntaxError)) throw e;
      entry = null;
    }
    if (text.length <= kMaxCachedLength) {
      if (cache.size >= kCacheSize) cache.delete(cache.keys().next().value);
      cache.set(text, entry);
    }
  }
  if (entry === null) throw syntaxError(text);
  return entry;
}

function contextFor(root, forQuery) {
  const doc = documentOf(root);
  let scope = null;
  if (root[kType] === 1) {
    scope = root;
  } else if (root[kType] === 9) {
    // On a document :scope is its root element.
    scope = root[kFirst] ? [...childElements(root)][0] ?? null : null;
  }
  return {html: isHtmlDocument(doc), quirks: !!doc && doc[s.compatMode] === 'BackCompat',
    scope, anchor: null, nth: forQuery ? new Map() : null, memo: forQuery ? new Map() : null};
}

function* childElements(node) {
  for (let n = node[kFirst]; n; n = n[kNext]) {
    if (n[kType] === 1) yield n;
  }
}

function isInclusiveAncestor(ancestor, node) {
  for (let n = node; n; n = n[kParent]) {
    if (n === ancestor) return true;
  }
  return false;
}

// Elements with this id in a connected tree, from the document's id map;
// null when the map cannot answer (no map, or a root outside the document).
function elementsWithId(root, id) {
  const doc = documentOf(root);
  const map = doc?.[s.idMap];
  if (!map || !(root === doc || root[s.connected] === true)) return null;
  // The map holds one element, or several in no particular order.
  const found = map.get(id);
  if (found === undefined) return [];
  if (!Array.isArray(found)) return [found];
  return [...found].sort((a, b) => (precedes(a, b) ? -1 : 1));
}

// Whether a comes before b in tree order (same tree, a !== b).
function precedes(a, b) {
  const pathA = [];
  for (let n = a; n; n = n[kParent]) pathA.push(n);
  const pathB = [];
  for (let n = b; n; n = n[kParent]) pathB.push(n);
  let i = pathA.length - 1;
  let j = pathB.length - 1;
  while (i >= 0 && j >= 0 && pathA[i] === pathB[j]) {
    i--;
    j--;
  }
  if (i < 0) return true;
  if (j < 0) return false;
  for (let n = pathA[i][kNext]; n; n = n[kNext]) {
    if (n === pathB[j]) return true;
  }
  return false;
}

// Narrows a query to the one element with the selector's leading id.
function queryRoot(root, selector) {
  if (selector.leadingId === null) return root;
  const found = elementsWithId(root, selector.leadingId);
  if (found === null || found.length > 1) return root;
  if (found.length === 0) return null;
  const el = found[0];
  if (el !== root && isInclusiveAncestor(root, el)) return el;
  // An ancestor of the root (or the root): no narrowing; elsewhere: empty.
  return isInclusiveAncestor(el, root) ? root : null;
}

function collect(root, text, first) {
  const selector = compile(text);
  const ctx = contextFor(root, true);
  const match = selector.match;
  const out = [];
  if (selector.subjectId !== null && !ctx.quirks) {
    const found = elementsWithId(root, selector.subjectId);
    if (found !== null) {
      for (const el of found) {
        if (el !== root && isInclusiveAncestor(root, el) && match(el, ctx)) {
          out.push(el);
          if (first) break;
        }
      }
      return out;
    }
  }
  const start = ctx.quirks ? root : queryRoot(root, selector);
  if (start === null) return out;
  let n = start[kFirst];
  while (n !== null) {
    if (n[kType] === 1) {
      if (match(n, ctx)) {
        out.push(n);
        if (first) return out;
      }
      const child = n[kFirst];
      if (child) {
        n = child;
        continue;
      }
    }
    while (n !== start && n[kNext] === null) n = n[kParent];
    if (n === start) break;
    n = n[kNext];
  }
  return out;
}

function querySelector(root, text) {
  return collect(root, text, true)[0] ?? null;
}

function querySelectorAll(root, text) {
  return collect(root, text, false);
}

function matches(el, text) {
  const selector = compile(text);
  return selector.match(el, contextFor(el, false));
}

function closest(el, text) {
  const selector = compile(text);
  const ctx = contextFor(el, false);
  for (let n = el; n; n = parentElement(n)) {
    if (selector.match(n, ctx)) return n;
  }
  return null;
}

qv.selectors = {
  compile,
  parse,
  querySelector,
  querySelectorAll,
  matches,
  closest,
  // For other internal code (styles, :focus users).
  attribute,
  isHtmlDocument,
};

// --- DOM methods ----------------------------------------------------------

function checkThis(node, types, method, iface) {
  if (node === null || typeof node !== 'object' || !types.includes(node[kType])) {
    throw new TypeError(`Failed to execute '${method}' on '${iface}': Illegal invocation`);
  }
}
function checkArgs(count, method, iface) {
  if (count < 1) {
    throw new TypeError(`Failed to execute '${method}' on '${iface}': ` +
        '1 argument required, but only 0 present.');
  }
}
const toNodeList = (array) => qv.staticNodeList ? qv.staticNodeList(array) : array;

function defineMethods(proto, methods) {
  if (!proto) return;
  for (const name of Object.keys(methods)) {
    Object.defineProperty(proto, name, {value: methods[name], writable: true,
      enumerable: true, configurable: true});
  }
}

function parentNodeMethods(types, iface) {
  return {
    querySelector(selectors) {
      checkThis(this, types, 'querySelector', iface);
      checkArgs(arguments.length, 'querySelector', iface);
      return querySelector(this, String(selectors));
    },
    querySelectorAll(selectors) {
      checkThis(this, types, 'querySelectorAll', iface);
      checkArgs(arguments.length, 'querySelectorAll', iface);
      return toNodeList(querySelectorAll(this, String(selectors)));
    },
  };
}

defineMethods(qv.Element?.prototype, {
  ...parentNodeMethods([1], 'Element'),
  matches(selectors) {
    checkThis(this, [1], 'matches', 'Element');
    checkArgs(arguments.length, 'matches', 'Element');
    return matches(this, String(selectors));
  },
  webkitMatchesSelector(selectors) {
    checkThis(this, [1], 'webkitMatchesSelector', 'Element');
    checkArgs(arguments.length, 'webkitMatchesSelector', 'Element');
    return matches(this, String(selectors));
  },
  closest(selectors) {
    checkThis(this, [1], 'closest', 'Element');
    checkArgs(arguments.length, 'closest', 'Element');
    return closest(this, String(selectors));
  },
});
defineMethods(qv.Document?.prototype, parentNodeMethods([9], 'Document'));
defineMethods(qv.DocumentFragment?.prototype,
    parentNodeMethods([11], 'DocumentFragment'));
