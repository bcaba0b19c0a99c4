// Selector matching: each selector text is compiled once into closures
// (cached by text) that test one element from right to left, and the DOM
// entry points querySelector(All), matches, webkitMatchesSelector and
// closest walk trees with them.
//
// A matcher is `(element, ctx) => boolean`; ctx carries what one query
// shares: whether the document is an HTML document, the :scope element,
// the :has() anchor, and caches of sibling indexes and ancestor results so
// that a query over a big tree stays linear.
'use strict';

const s = qv.s;
const {parse, SelectorSyntaxError, asciiLower} = qv.selectorParser;

const kHtml = 'http://www.w3.org/1999/xhtml';
const kSvg = 'http://www.w3.org/2000/svg';
const kXml = 'http://www.w3.org/XML/1998/namespace';
const kXlink = 'http://www.w3.org/1999/xlink';

const kParent = s.parent;
const kFirst = s.firstChild;
const kLast = s.lastChild;
const kNext = s.next;
const kPrev = s.prev;
const kType = s.nodeType;
const kLocal = s.localName;
const kNs = s.namespace;
const kAttrs = s.attrs;

// --- Tree and attribute access ------------------------------------------

function parentElement(e) {
  const p = e[kParent];
  return p && p[kType] === 1 ? p : null;
}
function previousElement(e) {
  let n = e[kPrev];
  while (n && n[kType] !== 1) n = n[kPrev];
  return n;
}
function nextElement(e) {
  let n = e[kNext];
  while (n && n[kType] !== 1) n = n[kNext];
  return n;
}
function isHtmlElement(e, localName) {
  return e[kNs] === kHtml && e[kLocal] === localName;
}

// Attr objects keep their state in the same slots as elements.
function attrLocal(a) {
  return a[kLocal];
}
function attrNs(a) {
  return a[kNs];
}
function attrValue(a) {
  return a[s.value];
}

// The value of the attribute without namespace named `name`, or null.
function attribute(e, name) {
  const attrs = e[kAttrs];
  if (attrs === undefined) return null;
  for (let i = 0; i < attrs.length; i++) {
    const a = attrs[i];
    if (a[kLocal] === name && a[kNs] === null) return a[s.value];
  }
  return null;
}
function hasAttribute(e, name) {
  return attribute(e, name) !== null;
}

function isAsciiWhitespace(c) {
  return c === 32 || c === 9 || c === 10 || c === 12 || c === 13;
}

// Whether `token` is one of the white-space separated tokens of `list`.
function hasToken(list, token) {
  const n = token.length;
  let i = list.indexOf(token);
  while (i >= 0) {
    if ((i === 0 || isAsciiWhitespace(list.charCodeAt(i - 1))) &&
        (i + n === list.length || isAsciiWhitespace(list.charCodeAt(i + n)))) {
      return true;
    }
    i = list.indexOf(token, i + 1);
  }
  return false;
}

function documentOf(node) {
  return node[kType] === 9 ? node : node[s.ownerDocument];
}
function isHtmlDocument(doc) {
  if (!doc) return false;
  const html = doc[s.isHTML];
  return html === undefined ? doc[s.contentType] === 'text/html' : !!html;
}

// --- Element states -----------------------------------------------------

const kInputTypes = new Set([
  'hidden', 'text', 'search', 'tel', 'url', 'email', 'password', 'date',
  'month', 'week', 'time', 'datetime-local', 'number', 'range', 'color',
  'checkbox', 'radio', 'file', 'submit', 'image', 'reset', 'button',
]);
function inputType(e) {
  const t = attribute(e, 'type');
  if (t === null) return 'text';
  const lower = asciiLower(t);
  return kInputTypes.has(lower) ? lower : 'text';
}

const kDisableable = new Set(['button', 'input', 'select', 'textarea',
  'optgroup', 'option', 'fieldset']);

function isDisabled(e) {
  if (e[kNs] !== kHtml) return false;
  const name = e[kLocal];
  if (!kDisableable.has(name)) return false;
  if (hasAttribute(e, 'disabled')) return true;
  if (name === 'option') {
    const p = parentElement(e);
    return !!p && isHtmlElement(p, 'optgroup') && hasAttribute(p, 'disabled');
  }
  if (name === 'optgroup') return false;
  // Inside a disabled fieldset, except within its first legend.
  let child = e;
  for (let p = parentElement(e); p; child = p, p = parentElement(p)) {
    if (isHtmlElement(p, 'fieldset') && hasAttribute(p, 'disabled')) {
      let legend = p[kFirst];
      while (legend && !(legend[kType] === 1 && isHtmlElement(legend, 'legend'))) {
        legend = legend[kNext];
      }
      if (child !== legend) return true;
    }
  }
  return false;
}

function isEnabled(e) {
  return e[kNs] === kHtml && kDisableable.has(e[kLocal]) && !isDisabled(e);
}

function checkedness(e) {
  const checked = e.checked;
  return typeof checked === 'boolean' ? checked : hasAttribute(e, 'checked');
}
function selectedness(e) {
  const selected = e.selected;
  return typeof selected === 'boolean' ? selected : hasAttribute(e, 'selected');
}

function isChecked(e) {
  if (e[kNs] !== kHtml) return false;
  if (e[kLocal] === 'input') {
    const t = inputType(e);
    return (t === 'checkbox' || t === 'radio') && checkedness(e);
  }
  return e[kLocal] === 'option' && selectedness(e);
}

function formOwner(e) {
  if ('form' in e) return e.form;
  for (let p = parentElement(e); p; p = parentElement(p)) {
    if (isHtmlElement(p, 'form')) return p;
  }
  return null;
}

function treeRoot(node) {
  while (node[kParent]) node = node[kParent];
  return node;
}

function* descendants(root) {
  let n = root[kFirst];
  while (n) {
    if (n[kType] === 1) yield n;
    n = nextInTree(n, root);
  }
}

function nextInTree(n, root) {
  const c = n[kFirst];
  if (c) return c;
  while (n !== root) {
    const next = n[kNext];
    if (next) return next;
    n = n[kParent];
  }
  return null;
}

function isIndeterminate(e) {
  if (e[kNs] !== kHtml) return false;
  if (e[kLocal] === 'progress') return !hasAttribute(e, 'value');
  if (e[kLocal] !== 'input') return false;
  const t = inputType(e);
  if (t === 'checkbox') return e.indeterminate === true;
  if (t !== 'radio') return false;
  // A radio button whose whole group is unchecked.
  const name = attribute(e, 'name');
  if (!name) return !checkedness(e);
  const form = formOwner(e);
  for (const other of descendants(treeRoot(e))) {
    if (isHtmlElement(other, 'input') && inputType(other) === 'radio' &&
        attribute(other, 'name') === name && formOwner(other) === form &&
        checkedness(other)) {
      return false;
    }
  }
  return true;
}

const kRequiredNotApplicable = new Set(['hidden', 'range', 'color', 'submit',
  'image', 'reset', 'button']);

function isRequired(e) {
  if (e[kNs] !== kHtml) return false;
  const name = e[kLocal];
  if (name === 'input') {
    return !kRequiredNotApplicable.has(inputType(e)) && hasAttribute(e, 'required');
  }
  return (name === 'select' || name === 'textarea') && hasAttribute(e, 'required');
}
function isOptional(e) {
  if (e[kNs] !== kHtml) return false;
  const name = e[kLocal];
  return (name === 'input' || name === 'select' || name === 'textarea') &&
      !isRequired(e);
}

const kReadonlyApplies = new Set(['text', 'search', 'url', 'tel', 'email',
  'password', 'date', 'month', 'week', 'time', 'datetime-local', 'number']);

function isEditable(e) {
  for (let n = e; n; n = parentElement(n)) {
    if (n[kNs] !== kHtml) continue;
    const v = attribute(n, 'contenteditable');
    if (v === null) continue;
    const lower = asciiLower(v);
    if (lower === '' || lower === 'true' || lower === 'plaintext-only') return true;
    if (lower === 'false') return false;
  }
  const doc = e[s.ownerDocument];
  return !!doc && asciiLower(String(doc.designMode ?? '')) === 'on';
}

function isReadWrite(e) {
  if (e[kNs] === kHtml) {
    const name = e[kLocal];
    if (name === 'input') {
      return kReadonlyApplies.has(inputType(e)) && !hasAttribute(e, 'readonly') &&
          !isDisabled(e);
    }
    if (name === 'textarea') {
      return !hasAttribute(e, 'readonly') && !isDisabled(e);
    }
  }
  return isEditable(e);
}

const kPlaceholderApplies = new Set(['text', 'search', 'url', 'tel', 'email',
  'password', 'number']);

function controlValue(e) {
  const v = e.value;
  if (typeof v === 'string') return v;
  return e[kLocal] === 'textarea' ? e.textContent : (attribute(e, 'value') ?? '');
}

function isPlaceholderShown(e) {
  if (e[kNs] !== kHtml) return false;
  const name = e[kLocal];
  if (name === 'input') {
    if (!kPlaceholderApplies.has(inputType(e))) return false;
  } else if (name !== 'textarea') {
    return false;
  }
  return hasAttribute(e, 'placeholder') && controlValue(e) === '';
}

function isSubmitButton(e) {
  if (e[kNs] !== kHtml) return false;
  if (e[kLocal] === 'button') {
    const t = attribute(e, 'type');
    return t === null || !['reset', 'button'].includes(asciiLower(t));
  }
  if (e[kLocal] === 'input') {
    const t = inputType(e);
    return t === 'submit' || t === 'image';
  }
  return false;
}

function isDefault(e) {
  if (e[kNs] !== kHtml) return false;
  const name = e[kLocal];
  if (name === 'input') {
    const t = inputType(e);
    if (t === 'checkbox' || t === 'radio') return hasAttribute(e, 'checked');
  }
  if (name === 'option') return hasAttribute(e, 'selected');
  if (!isSubmitButton(e)) return false;
  // The form's default button: its first submit button in tree order.
  const form = formOwner(e);
  if (!form) return false;
  for (const other of descendants(treeRoot(form))) {
    if (isSubmitButton(other) && formOwner(other) === form) return other === e;
  }
  return false;
}

function isLink(e) {
  const ns = e[kNs];
  const name = e[kLocal];
  if (ns === kHtml) return (name === 'a' || name === 'area') && hasAttribute(e, 'href');
  if (ns === kSvg && name === 'a') {
    return hasAttribute(e, 'href') || (e[kAttrs] ?? []).some(
        (a) => attrLocal(a) === 'href' && attrNs(a) === kXlink);
  }
  return false;
}

// The focused element of the element's document, or null. The events code
// provides qv.focusedElement(doc); without it, document.activeElement
// stands in (the body only means "nothing is focused").
function focusedElement(e) {
  const doc = e[s.ownerDocument];
  if (!doc) return null;
  if (qv.focusedElement) return qv.focusedElement(doc);
  const active = doc.activeElement ?? null;
  if (!active || active === doc.body || active === doc.documentElement) return null;
  return active;
}

function targetElement(e) {
  const doc = e[s.ownerDocument];
  const url = doc?.[s.url];
  if (typeof url !== 'string') return null;
  const hash = url.indexOf('#');
  if (hash < 0 || hash === url.length - 1) return null;
  let fragment = url.slice(hash + 1);
  try {
    fragment = decodeURIComponent(fragment);
  } catch {
    // A fragment that is not UTF-8 stays as written.
  }
  const byId = qv.idMapGet ? qv.idMapGet(doc, fragment) : doc.getElementById?.(fragment);
  if (byId) return byId;
  for (const a of descendants(doc)) {
    if (isHtmlElement(a, 'a') && attribute(a, 'name') === fragment) return a;
  }
  return null;
}

function languageOf(e) {
  for (let n = e; n; n = parentElement(n)) {
    const attrs = n[kAttrs];
    if (!attrs) continue;
    let lang = null;
    for (const a of attrs) {
      const local = attrLocal(a);
      const ns = attrNs(a);
      if (local === 'lang' && ns === kXml) return attrValue(a);
      if (local === 'lang' && ns === null) lang = attrValue(a);
    }
    if (lang !== null) return lang;
  }
  return null;
}

function langMatches(lang, range) {
  if (lang === null) return false;
  const l = asciiLower(lang);
  const r = asciiLower(range);
  if (r === '*') return l !== '';
  if (r.startsWith('*-')) return l.includes(r.slice(1) + '-') || l.endsWith(r.slice(1));
  return l === r || l.startsWith(r + '-');
}

function directionOf(e) {
  for (let n = e; n; n = parentElement(n)) {
    const dir = attribute(n, 'dir');
    if (dir === null) continue;
    const lower = asciiLower(dir);
    if (lower === 'ltr' || lower === 'rtl') return lower;
  }
  return 'ltr';
}

function isDefined(e) {
  const name = e[kLocal];
  if (e[kNs] !== kHtml || !name.includes('-')) return true;
  if (qv.isCustomElementDefined) return qv.isCustomElementDefined(e);
  return true;
}

// Attributes whose values HTML compares without case in selectors.
const kCaseInsensitiveAttributes = new Set([
  'accept', 'accept-charset', 'align', 'alink', 'axis', 'bgcolor',
  'charset', 'checked', 'clear', 'codetype', 'color', 'compact', 'declare',
  'defer', 'dir', 'direction', 'disabled', 'enctype', 'face', 'frame',
  'hreflang', 'http-equiv', 'lang', 'language', 'link', 'media', 'method',
  'multiple', 'nohref', 'noresize', 'noshade', 'nowrap', 'readonly', 'rel',
  'rev', 'rules', 'scope', 'scrolling', 'selected', 'shape', 'target',
  'text', 'type', 'valign', 'valuetype', 'vlink',
]);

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
function compileHas(list) {
  const tests = list.map((complex) => {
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
    const inner = {html: c.html, scope: c.scope, anchor: e, nth: c.nth, memo: null};
    for (const test of tests) {
      if (test(e, inner)) return true;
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
    if (part.kind === 'id') {
      const name = part.name;
      preds.push((e) => attribute(e, 'id') === name);
    } else if (part.kind === 'class') {
      const name = part.name;
      preds.push((e) => {
        const v = attribute(e, 'class');
        return v !== null && (v === name || hasToken(v, name));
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
  return {html: isHtmlDocument(doc), scope, anchor: null,
    nth: forQuery ? new Map() : null, memo: forQuery ? new Map() : null};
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
  if (selector.subjectId !== null) {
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
  const start = queryRoot(root, selector);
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
