// What selectors ask of elements: tree steps that skip non-elements,
// attribute lookups, and the states behind the pseudo-classes (form
// controls, links, focus, target, language, direction).
'use strict';

const s = qv.s;
const {asciiLower} = qv.selectorParser;

const kHtml = 'http://www.w3.org/1999/xhtml';
const kSvg = 'http://www.w3.org/2000/svg';
const kXml = 'http://www.w3.org/XML/1998/namespace';
const kXlink = 'http://www.w3.org/1999/xlink';

const kParent = s.parent;
const kFirst = s.firstChild;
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

qv.selectorStates = {
  parentElement,
  previousElement,
  nextElement,
  isHtmlElement,
  attrLocal,
  attrNs,
  attrValue,
  attribute,
  hasAttribute,
  isAsciiWhitespace,
  hasToken,
  documentOf,
  isHtmlDocument,
  inputType,
  isDisabled,
  isEnabled,
  checkedness,
  selectedness,
  isChecked,
  formOwner,
  treeRoot,
  descendants,
  nextInTree,
  isIndeterminate,
  isRequired,
  isOptional,
  isEditable,
  isReadWrite,
  controlValue,
  isPlaceholderShown,
  isSubmitButton,
  isDefault,
  isLink,
  focusedElement,
  targetElement,
  languageOf,
  langMatches,
  directionOf,
  isDefined,
  kCaseInsensitiveAttributes,
};
