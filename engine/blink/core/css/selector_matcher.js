// Selector matching: a parsed selector list is compiled into closures
// that test one element from right to left.
//
// A matcher is `(element, ctx) => boolean`; ctx carries what one query
// shares: whether the document is an HTML document (and in quirks mode),
// the :scope element, the :has() anchor, and caches of sibling indexes and
// ancestor results so that a query over a big tree stays linear.
'use strict';

const s = qv.s;
const {asciiLower} = qv.selectorParser;

const kHtml = 'http://www.w3.org/1999/xhtml';

const kParent = s.parent;
const kFirst = s.firstChild;
const kLast = s.lastChild;
const kNext = s.next;
const kPrev = s.prev;
const kType = s.nodeType;
const kLocal = s.localName;
const kNs = s.namespace;
const kAttrs = s.attrs;
const {
  parentElement,
  previousElement,
  nextElement,
  attribute,
  hasToken,
  isDisabled,
  isEnabled,
  isChecked,
  descendants,
  isIndeterminate,
  isRequired,
  isOptional,
  isReadWrite,
  isPlaceholderShown,
  isDefault,
  isLink,
  focusedElement,
  targetElement,
  languageOf,
  langMatches,
  directionOf,
  isDefined,
  kCaseInsensitiveAttributes,
} = qv.selectorStates;

// --- Compiling ----------------------------------------------------------

const kNever = () => false;
const kAlways = () => true;

function allOf(preds) {
  switch (preds.length) {
    case 0:
      return kAlways;
    case 1:
      return preds[0];
    case 2: {
      const [a, b] = preds;
      return (e, c) => a(e, c) && b(e, c);
    }
    case 3: {
      const [a, b, d] = preds;
      return (e, c) => a(e, c) && b(e, c) && d(e, c);
    }
    default:
      return (e, c) => {
        for (let i = 0; i < preds.length; i++) {
          if (!preds[i](e, c)) return false;
        }
        return true;
      };
  }
}

function anyOf(preds) {
  if (preds.length === 0) return kNever;
  if (preds.length === 1) return preds[0];
  return (e, c) => {
    for (let i = 0; i < preds.length; i++) {
      if (preds[i](e, c)) return true;
    }
    return false;
  };
}

function compileType(tag) {
  const preds = [];
  if (tag.ns !== undefined) {
    const ns = tag.ns;
    preds.push((e) => e[kNs] === ns);
  }
  if (tag.name !== '*') {
    const name = tag.name;
    const lower = asciiLower(name);
    if (lower === name) {
      preds.push((e) => e[kLocal] === name);
    } else {
      preds.push((e, c) => e[kLocal] === (c.html && e[kNs] === kHtml ? lower : name));
    }
  }
  return preds;
}

function valueTest(op, value, insensitive) {
  const v = insensitive ? asciiLower(value) : value;
  const norm = insensitive ? asciiLower : (x) => x;
  switch (op) {
    case '':
      return kAlways;
    case '=':
      return (x) => norm(x) === v;
    case '~=':
      if (v === '' || /[ \t\n\f\r]/.test(v)) return kNever;
      return (x) => hasToken(norm(x), v);
    case '|=':
      return (x) => {
        const n = norm(x);
        return n === v || (n.startsWith(v) && n.charCodeAt(v.length) === 45);
      };
    case '^=':
      return v === '' ? kNever : (x) => norm(x).startsWith(v);
    case '$=':
      return v === '' ? kNever : (x) => norm(x).endsWith(v);
    case '*=':
      return v === '' ? kNever : (x) => norm(x).includes(v);
  }
  throw new Error('unknown attribute operator');
}

function compileAttribute(part) {
  const name = part.name;
  const lower = asciiLower(name);
  const sensitive = valueTest(part.op, part.value, part.flag === 'i');
  // Without a flag, HTML's listed attributes compare without case on HTML
  // elements in HTML documents.
  const legacy = part.flag === '' && part.op !== '' && part.ns === null &&
      kCaseInsensitiveAttributes.has(lower) ?
      valueTest(part.op, part.value, true) : null;
  const ns = part.ns;
  return (e, c) => {
    const attrs = e[kAttrs];
    if (attrs === undefined || attrs.length === 0) return false;
    const html = c.html && e[kNs] === kHtml;
    const n = html ? lower : name;
    const test = html && legacy ? legacy : sensitive;
    for (let i = 0; i < attrs.length; i++) {
      const a = attrs[i];
      if (a[kLocal] !== n) continue;
      if (ns !== undefined && a[kNs] !== ns) continue;
      if (test(a[s.value])) return true;
      if (ns !== undefined) return false;
    }
    return false;
  };
}

function nthMatches(a, b, index) {
  if (a === 0) return index === b;
  const d = index - b;
  return d % a === 0 && d / a >= 0;
}

function sameType(x, y) {
  return x[kLocal] === y[kLocal] && x[kNs] === y[kNs];
}

// The 1-based position of `e` among its siblings for an :nth-* pseudo-class.
// Queries cache the positions of all the children of a parent at once.
function compileNthIndex(ofType, fromEnd, of) {
  const key = {};
  const counts = (n, e, c) => n[kType] === 1 && (!ofType || sameType(n, e)) &&
      (of === null || of(n, c));
  const step = fromEnd ? kNext : kPrev;
  return (e, c) => {
    const parent = e[kParent];
    if (c.nth === null || !parent) {
      let index = 1;
      for (let n = e[step]; n; n = n[step]) {
        if (counts(n, e, c)) index++;
      }
      return index;
    }
    let cache = c.nth.get(key);
    if (!cache) c.nth.set(key, cache = new Map());
    let index = cache.get(e);
    if (index !== undefined) return index;
    const byType = ofType ? new Map() : null;
    let count = 0;
    for (let n = fromEnd ? parent[kLast] : parent[kFirst]; n;
      n = fromEnd ? n[kPrev] : n[kNext]) {
      if (n[kType] !== 1 || (of !== null && !of(n, c))) continue;
      if (byType) {
        const t = n[kNs] + ' ' + n[kLocal];
        const k = (byType.get(t) ?? 0) + 1;
        byType.set(t, k);
        cache.set(n, k);
      } else {
        cache.set(n, ++count);
      }
    }
    return cache.get(e);
  };
}

function compileNth(part) {
  const {a, b} = part;
  const ofType = part.name.endsWith('of-type');
  const fromEnd = part.name.includes('last');
  const of = part.of ? compileList(part.of) : null;
  const index = compileNthIndex(ofType, fromEnd, of);
  return (e, c) => (of === null || of(e, c)) && nthMatches(a, b, index(e, c));
}

// The elements :has() looks at for one relative selector: descendants,
// or following siblings (and their subtrees when combinators go on down).
// `:has(X)` with X one compound: whether any descendant matches depends on
// the element only, so a query answers it for a whole subtree at once,
// children before parents, and stays linear on deep trees.
function compileHasDescendant(compound) {
  const match = compileCompound(compound);
  const key = {};
  return (e, inner, c) => {
    if (c.memo === null) {
      for (const d of descendants(e)) {
        if (match(d, c)) return true;
      }
      return false;
    }
    let cache = c.memo.get(key);
    if (!cache) c.memo.set(key, cache = new Map());
    const known = cache.get(e);
    if (known !== undefined) return known;
    const order = [];
    const stack = [e];
    while (stack.length > 0) {
      const n = stack.pop();
      order.push(n);
      for (let child = n[kFirst]; child; child = child[kNext]) {
        if (child[kType] === 1 && !cache.has(child)) stack.push(child);
      }
    }
    for (let i = order.length - 1; i >= 0; i--) {
      const n = order[i];
      let any = false;
      for (let child = n[kFirst]; child && !any; child = child[kNext]) {
        if (child[kType] === 1) any = cache.get(child) || match(child, c);
      }
      cache.set(n, any);
    }
    return cache.get(e);
  };
}

function compileHas(list) {
  const tests = list.map((complex) => {
    if (complex.relative === ' ' && complex.combinators.length === 0) {
      return compileHasDescendant(complex.compounds[0]);
    }
    const match = compileComplex(complex);
    const kinds = [complex.relative, ...complex.combinators];
    const siblingsOnly = kinds.every((k) => k === '+' || k === '~');
    const fromSiblings = complex.relative === '+' || complex.relative === '~';
    return (e, inner) => {
      if (!fromSiblings) {
        for (const d of descendants(e)) {
          if (match(d, inner)) return true;
        }
        return false;
      }
      for (let n = nextElement(e); n; n = nextElement(n)) {
        if (match(n, inner)) return true;
        if (!siblingsOnly) {
          for (const d of descendants(n)) {
            if (match(d, inner)) return true;
          }
        }
        if (complex.relative === '+' && siblingsOnly &&
            complex.combinators.length === 0) {
          return false;
        }
      }
      return false;
    };
  });
  return (e, c) => {
    const inner = {html: c.html, quirks: c.quirks, scope: c.scope, anchor: e, nth: c.nth,
      memo: null};
    for (const test of tests) {
      if (test(e, inner, c)) return true;
    }
    return false;
  };
}

function compilePseudo(part) {
  switch (part.name) {
    case 'root':
      return (e) => {
        const p = e[kParent];
        return !!p && p[kType] === 9;
      };
    case 'empty':
      return (e) => {
        for (let n = e[kFirst]; n; n = n[kNext]) {
          const t = n[kType];
          if (t === 1 || ((t === 3 || t === 4) && n[s.data].length > 0)) return false;
        }
        return true;
      };
    case 'first-child':
      return (e) => previousElement(e) === null;
    case 'last-child':
      return (e) => nextElement(e) === null;
    case 'only-child':
      return (e) => previousElement(e) === null && nextElement(e) === null;
    case 'first-of-type':
      return (e) => {
        for (let n = previousElement(e); n; n = previousElement(n)) {
          if (sameType(n, e)) return false;
        }
        return true;
      };
    case 'last-of-type':
      return (e) => {
        for (let n = nextElement(e); n; n = nextElement(n)) {
          if (sameType(n, e)) return false;
        }
        return true;
      };
    case 'only-of-type':
      return (e) => {
        const p = e[kParent];
        if (!p) return true;
        for (let n = p[kFirst]; n; n = n[kNext]) {
          if (n !== e && n[kType] === 1 && sameType(n, e)) return false;
        }
        return true;
      };
    case 'nth-child':
    case 'nth-last-child':
    case 'nth-of-type':
    case 'nth-last-of-type':
      return compileNth(part);
    case 'not': {
      const inner = compileList(part.list);
      return (e, c) => !inner(e, c);
    }
    case 'is':
    case 'where':
      return compileList(part.list);
    case 'has':
      return compileHas(part.list);
    case 'link':
    case 'any-link':
      return isLink;
    case 'visited':
    case 'hover':
    case 'active':
    case 'autofill':
    case '-webkit-autofill':
    case 'modal':
    case 'fullscreen':
      // No pointer input, history, autofill or fullscreen yet.
      return kNever;
    case 'focus':
    case 'focus-visible':
      return (e) => focusedElement(e) === e;
    case 'focus-within':
      return (e) => {
        for (let f = focusedElement(e); f; f = f[kParent]) {
          if (f === e) return true;
        }
        return false;
      };
    case 'target':
      return (e) => targetElement(e) === e;
    case 'lang': {
      const ranges = part.ranges;
      return (e) => {
        const lang = languageOf(e);
        return ranges.some((r) => langMatches(lang, r));
      };
    }
    case 'dir': {
      const dir = part.dir;
      return (e) => e[kNs] === kHtml && directionOf(e) === dir;
    }
    case 'enabled':
      return isEnabled;
    case 'disabled':
      return isDisabled;
    case 'checked':
      return isChecked;
    case 'indeterminate':
      return isIndeterminate;
    case 'required':
      return isRequired;
    case 'optional':
      return isOptional;
    case 'read-write':
      return isReadWrite;
    case 'read-only':
      return (e) => !isReadWrite(e);
    case 'placeholder-shown':
      return isPlaceholderShown;
    case 'default':
      return isDefault;
    case 'defined':
      return isDefined;
    case 'valid':
    case 'invalid': {
      // Form controls and forms answer from their validity state when the
      // forms code gives one; everything else is neither.
      const wanted = part.name === 'valid';
      return (e) => {
        if (e[kNs] !== kHtml) return false;
        const validity = e.validity;
        if (validity && typeof validity.valid === 'boolean') {
          return validity.valid === wanted;
        }
        if (typeof e.checkValidity === 'function') {
          return !!e.checkValidity.call(e) === wanted;
        }
        return false;
      };
    }
    case 'scope':
      return (e, c) => e === c.scope;
  }
  throw new Error('unknown pseudo-class :' + part.name);
}

function compileCompound(compound) {
  if (compound.pseudoElement !== null) return kNever;
  const preds = compound.tag ? compileType(compound.tag) : [];
  // Cheap and selective tests first.
  const order = {id: 0, class: 1, attr: 2, pseudo: 3};
  const parts = [...compound.parts].sort((x, y) => order[x.kind] - order[y.kind]);
  for (const part of parts) {
    // Quirks-mode documents match ids and classes without case.
    if (part.kind === 'id') {
      const name = part.name;
      const lower = asciiLower(name);
      preds.push((e, c) => {
        const v = attribute(e, 'id');
        return v === name || (c.quirks && v !== null && asciiLower(v) === lower);
      });
    } else if (part.kind === 'class') {
      const name = part.name;
      const lower = asciiLower(name);
      preds.push((e, c) => {
        const v = attribute(e, 'class');
        if (v === null) return false;
        if (v === name || hasToken(v, name)) return true;
        return c.quirks && hasToken(asciiLower(v), lower);
      });
    } else if (part.kind === 'attr') {
      preds.push(compileAttribute(part));
    } else {
      preds.push(compilePseudo(part));
    }
  }
  return allOf(preds);
}

// How long a walk up (or back) goes before a query starts caching answers.
const kWalkBeforeCaching = 32;

// `step` goes to the element the combinator relates to (parent or previous
// sibling): does `left` match any element along the way?
function anyAlong(step, left) {
  const key = {};
  return (e, c) => {
    let walked = 0;
    let n = step(e);
    for (; n && walked < kWalkBeforeCaching; n = step(n), walked++) {
      if (left(n, c)) return true;
    }
    if (!n) return false;
    if (c.memo === null) {
      for (; n; n = step(n)) {
        if (left(n, c)) return true;
      }
      return false;
    }
    // The answer for everything from `n` on depends on `n` only: cache it.
    let cache = c.memo.get(key);
    if (!cache) c.memo.set(key, cache = new Map());
    const path = [];
    let result = false;
    for (; n; n = step(n)) {
      const known = cache.get(n);
      if (known !== undefined) {
        result = known;
        break;
      }
      path.push(n);
      if (left(n, c)) {
        result = true;
        break;
      }
    }
    for (const p of path) cache.set(p, result);
    return result;
  };
}

function link(combinator, left) {
  switch (combinator) {
    case '>':
      return (e, c) => {
        const p = parentElement(e);
        return p !== null && left(p, c);
      };
    case ' ':
      return anyAlong(parentElement, left);
    case '+':
      return (e, c) => {
        const p = previousElement(e);
        return p !== null && left(p, c);
      };
    case '~':
      return anyAlong(previousElement, left);
  }
  throw new Error('unknown combinator');
}

function compileComplex(complex) {
  const {compounds, combinators} = complex;
  let match = compileCompound(compounds[0]);
  if (complex.relative) {
    const anchor = (e, c) => e === c.anchor;
    const first = match;
    const linked = link(complex.relative, anchor);
    match = (e, c) => first(e, c) && linked(e, c);
  }
  for (let i = 1; i < compounds.length; i++) {
    const right = compileCompound(compounds[i]);
    const linked = link(combinators[i - 1], match);
    match = (e, c) => right(e, c) && linked(e, c);
  }
  return match;
}

function compileList(list) {
  return anyOf(list.map(compileComplex));
}

qv.selectorMatcher = {compileList};
