// CSSStyleDeclaration and element.style (CSSOM): declarations parsed from
// the style attribute (strings, escapes, parentheses, comments and
// !important handled), read and changed through cssText, setProperty and
// friends or the camel-case and dashed properties, and written back to the
// attribute. A change of the attribute is seen on the next access.
'use strict';

const s = qv.s;
const {all: kKnown, boxShorthands, pairShorthands, lengthProperties, camelCase} =
    qv.cssProperties;
const attributeOf = qv.selectors.attribute;
const setAttribute = qv.Element.prototype.setAttribute;
const kConstruct = Symbol('construct');

// Longhand -> its box or pair shorthand.
const shorthandOf = new Map();
for (const table of [boxShorthands, pairShorthands]) {
  for (const [shorthand, longhands] of table) {
    for (const longhand of longhands) shorthandOf.set(longhand, shorthand);
  }
}

function asciiLower(text) {
  return text.replace(/[A-Z]+/g, (c) => c.toLowerCase());
}

function isCustomProperty(name) {
  return name.startsWith('--') && name.length > 2;
}

// The property name as the engine keeps it, or null when it is unknown.
function propertyName(name) {
  if (isCustomProperty(name)) return name;
  const lower = asciiLower(name);
  return kKnown.has(lower) ? lower : null;
}

// Walks a value outside strings and comments: calls `visit(char, depth, i)`
// for each top-level-relevant character. Returns false for text that is
// not a well-formed value (unclosed string, unbalanced brackets).
function scan(text, visit, allowBraces = true) {
  const closers = [];
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '\\') {
      i++;
      continue;
    }
    if (c === '"' || c === '\'') {
      let j = i + 1;
      for (; j < text.length && text[j] !== c; j++) {
        if (text[j] === '\\') j++;
        else if (text[j] === '\n') return false;
      }
      if (j >= text.length) return false;
      i = j;
      continue;
    }
    if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      i = end < 0 ? text.length : end + 1;
      continue;
    }
    if (!allowBraces && (c === '{' || c === '}')) return false;
    if (c === '(' || c === '[' || c === '{') {
      closers.push(c === '(' ? ')' : c === '[' ? ']' : '}');
    } else if (c === ')' || c === ']' || c === '}') {
      if (closers.pop() !== c) return false;
    } else if (visit && visit(c, closers.length, i) === false) {
      return false;
    }
  }
  return closers.length === 0;
}

// Drops comments and collapses white space outside strings.
function normalizeValue(text) {
  let out = '';
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '\\') {
      out += text.substr(i, 2);
      i++;
    } else if (c === '"' || c === '\'') {
      let j = i + 1;
      while (j < text.length && text[j] !== c) j += text[j] === '\\' ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j;
    } else if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      i = end < 0 ? text.length : end + 1;
      out += ' ';
    } else if (c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\f') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out.replace(/ {2,}/g, ' ').trim();
}

// Top-level components of a value, split at white space.
function components(value) {
  const parts = [];
  let start = 0;
  scan(value, (c, depth, i) => {
    if (c === ' ' && depth === 0) {
      if (i > start) parts.push(value.slice(start, i));
      start = i + 1;
    }
  });
  if (start < value.length) parts.push(value.slice(start));
  return parts;
}

const kBareNumber = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

// A plain syntax check: well formed, nothing that ends a declaration, no
// bare numbers where lengths go. The normalized value, or null.
function checkValue(name, value) {
  const custom = isCustomProperty(name);
  const ok = scan(value, (c, depth) => {
    if (depth === 0 && (c === ';' || c === '!')) return false;
  }, custom);
  if (!ok) return null;
  const normalized = custom ? value.trim() : normalizeValue(value);
  if (!custom && normalized === '') return null;
  if (lengthProperties.has(name) || lengthProperties.has(shorthandOf.get(name))) {
    for (const part of components(normalized)) {
      if (kBareNumber.test(part) && parseFloat(part) !== 0) return null;
    }
  }
  if (qv.cssColor.isColorProperty(name)) return qv.cssColor.specified(normalized);
  return normalized;
}

// The longhand values a shorthand value sets, or null when it does not fit.
function expand(name, value) {
  const box = boxShorthands.get(name);
  const pair = pairShorthands.get(name);
  if (!box && !pair) return null;
  const parts = components(value);
  if (box) {
    if (parts.length === 0 || parts.length > 4) return undefined;
    const [t, r = t, b = t, l = r] = parts;
    return [[box[0], t], [box[1], r], [box[2], b], [box[3], l]];
  }
  if (parts.length === 0 || parts.length > 2) return undefined;
  const [x, y = x] = parts;
  return [[pair[0], x], [pair[1], y]];
}

// The shorthand's value from its longhands, or '' when one is missing or
// their priorities differ.
function collapse(decls, name) {
  const longhands = boxShorthands.get(name) ?? pairShorthands.get(name);
  const found = longhands.map((l) => decls.get(l));
  if (found.some((d) => d === undefined)) return '';
  if (found.some((d) => d.important !== found[0].important)) return '';
  const v = found.map((d) => d.value);
  if (v.length === 2) return v[0] === v[1] ? v[0] : `${v[0]} ${v[1]}`;
  const [t, r, b, l] = v;
  if (l !== r) return `${t} ${r} ${b} ${l}`;
  if (b !== t) return `${t} ${r} ${b}`;
  if (r !== t) return `${t} ${r}`;
  return t;
}

// Declarations of a block's text, in order; invalid ones are dropped.
function parseDeclarations(text) {
  const decls = new Map();
  const pieces = [];
  let start = 0;
  const wellFormed = scan(text, (c, depth, i) => {
    if (c === ';' && depth === 0) {
      pieces.push(text.slice(start, i));
      start = i + 1;
    }
  });
  pieces.push(text.slice(start));
  if (!wellFormed) {
    // An unclosed string or bracket ends the block there: keep what came
    // before the broken declaration.
    pieces.pop();
  }
  for (const piece of pieces) {
    const colon = piece.indexOf(':');
    if (colon < 0) continue;
    const rawName = normalizeValue(piece.slice(0, colon));
    const name = propertyName(rawName);
    if (name === null) continue;
    let value = piece.slice(colon + 1);
    let important = false;
    const bang = /!\s*important\s*$/i.exec(normalizeValue(value));
    if (bang) {
      value = normalizeValue(value).slice(0, bang.index);
      important = true;
    }
    setDeclaration(decls, name, value, important);
  }
  return decls;
}

// Sets one declaration (a shorthand sets its longhands); false when the
// value is invalid.
function setDeclaration(decls, name, rawValue, important) {
  const value = checkValue(name, rawValue);
  if (value === null) return false;
  const longhands = expand(name, value);
  if (longhands === undefined) return false;
  if (longhands === null) {
    const existing = decls.get(name);
    if (existing) {
      existing.value = value;
      existing.important = important;
    } else {
      decls.set(name, {value, important});
    }
    return true;
  }
  for (const [longhand, raw] of longhands) {
    const v = qv.cssColor.isColorProperty(longhand) ? qv.cssColor.specified(raw) : raw;
    const existing = decls.get(longhand);
    if (existing) {
      existing.value = v;
      existing.important = important;
    } else {
      decls.set(longhand, {value: v, important});
    }
  }
  return true;
}

function serialize(decls) {
  const out = [];
  const done = new Set();
  for (const [name, d] of decls) {
    const shorthand = shorthandOf.get(name);
    if (shorthand !== undefined) {
      if (done.has(shorthand)) continue;
      const value = collapse(decls, shorthand);
      if (value !== '') {
        done.add(shorthand);
        out.push(`${shorthand}: ${value}${d.important ? ' !important' : ''};`);
        continue;
      }
    }
    out.push(`${name}: ${d.value}${d.important ? ' !important' : ''};`);
  }
  return out.join(' ');
}

// --- CSSStyleDeclaration -------------------------------------------------

class State {
  constructor(owner, computed) {
    this.owner = owner;  // Element of an inline style, or null.
    this.computed = computed;  // () => [[name, value], ...] for read-only ones.
    this.decls = new Map();
    this.text = null;  // The attribute text `decls` came from.
  }

  // Brings the declarations up to date with the attribute (or the
  // computed values).
  sync() {
    if (this.computed) {
      this.decls = new Map();
      for (const [name, value] of this.computed()) {
        this.decls.set(name, {value, important: false});
      }
    } else if (this.owner) {
      const text = attributeOf(this.owner, 'style');
      if (text !== this.text) {
        this.decls = text === null ? new Map() : parseDeclarations(text);
        this.text = text;
      }
    }
    return this.decls;
  }

  commit() {
    if (!this.owner) return;
    const text = serialize(this.decls);
    this.text = text;
    setAttribute.call(this.owner, 'style', text);
  }

  checkWritable() {
    if (this.computed) {
      throw new qv.DOMException('These styles are computed, and therefore read-only.',
          'NoModificationAllowedError');
    }
  }
}

const states = new WeakMap();
function state(decl) {
  const st = states.get(decl);
  if (!st) throw new TypeError('Illegal invocation');
  return st;
}

function getValue(st, name) {
  const prop = propertyName(name);
  if (prop === null) return '';
  const decls = st.sync();
  if (boxShorthands.has(prop) || pairShorthands.has(prop)) return collapse(decls, prop);
  return decls.get(prop)?.value ?? '';
}

function removeValue(st, name) {
  st.checkWritable();
  const prop = propertyName(name);
  if (prop === null) return '';
  const decls = st.sync();
  const old = getValue(st, prop);
  const longhands = boxShorthands.get(prop) ?? pairShorthands.get(prop) ?? [prop];
  let removed = false;
  for (const l of longhands) removed = decls.delete(l) || removed;
  if (removed) st.commit();
  return old;
}

function setValue(st, name, value, priority) {
  st.checkWritable();
  const prop = propertyName(name);
  if (prop === null) return;
  if (value === '') {
    removeValue(st, prop);
    return;
  }
  const p = asciiLower(priority);
  if (p !== '' && p !== 'important') return;
  const decls = st.sync();
  if (setDeclaration(decls, prop, value, p === 'important')) st.commit();
}

class CSSStyleDeclaration {
  constructor(token, owner = null, computed = null) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    states.set(this, new State(owner, computed));
  }

  get cssText() {
    const st = state(this);
    return st.computed ? '' : serialize(st.sync());
  }
  set cssText(text) {
    const st = state(this);
    st.checkWritable();
    st.decls = parseDeclarations(String(text ?? ''));
    st.commit();
  }

  get length() {
    return state(this).sync().size;
  }

  item(index) {
    const decls = state(this).sync();
    index = Number(index) >>> 0;
    if (index >= decls.size) return '';
    let i = 0;
    for (const name of decls.keys()) {
      if (i++ === index) return name;
    }
    return '';
  }

  getPropertyValue(property) {
    return getValue(state(this), String(property));
  }

  getPropertyPriority(property) {
    const st = state(this);
    const prop = propertyName(String(property));
    if (prop === null) return '';
    const decls = st.sync();
    const longhands = boxShorthands.get(prop) ?? pairShorthands.get(prop);
    if (longhands) {
      return longhands.every((l) => decls.get(l)?.important) ? 'important' : '';
    }
    return decls.get(prop)?.important ? 'important' : '';
  }

  setProperty(property, value, priority = '') {
    setValue(state(this), String(property), value === null ? '' : String(value),
        String(priority));
  }

  removeProperty(property) {
    return removeValue(state(this), String(property));
  }

  get parentRule() {
    state(this);
    return null;
  }

  * [Symbol.iterator]() {
    for (const name of state(this).sync().keys()) yield name;
  }
}
Object.defineProperty(CSSStyleDeclaration.prototype, Symbol.toStringTag,
    {value: 'CSSStyleDeclaration', configurable: true});

// Named properties: `style.backgroundColor`, `style['background-color']`,
// `style.webkitTransform`, `style.WebkitTransform`, `style.cssFloat`.
function defineNamed(accessor, name) {
  if (Object.prototype.hasOwnProperty.call(CSSStyleDeclaration.prototype, accessor)) return;
  Object.defineProperty(CSSStyleDeclaration.prototype, accessor, {
    get() {
      return getValue(state(this), name);
    },
    set(value) {
      setValue(state(this), name, value === null ? '' : String(value), '');
    },
    enumerable: true,
    configurable: true,
  });
}
for (const name of kKnown) {
  defineNamed(name, name);
  const camel = camelCase(name);
  defineNamed(camel, name);
  if (name.startsWith('-webkit-')) defineNamed(camel[0].toUpperCase() + camel.slice(1), name);
}
defineNamed('cssFloat', 'float');

// --- element.style ---------------------------------------------------------

const inlineStyles = new WeakMap();
function inlineStyle(element) {
  let decl = inlineStyles.get(element);
  if (!decl) {
    decl = new CSSStyleDeclaration(kConstruct, element);
    inlineStyles.set(element, decl);
  }
  return decl;
}

const styleAccessor = {
  get() {
    if (this?.[s.nodeType] !== 1) throw new TypeError('Illegal invocation');
    return inlineStyle(this);
  },
  set(value) {
    if (this?.[s.nodeType] !== 1) throw new TypeError('Illegal invocation');
    inlineStyle(this).cssText = value;  // [PutForwards=cssText]
  },
  enumerable: true,
  configurable: true,
};
for (const iface of [qv.HTMLElement, qv.SVGElement, qv.MathMLElement]) {
  if (iface) Object.defineProperty(iface.prototype, 'style', styleAccessor);
}

for (const iface of [CSSStyleDeclaration]) qv.webidl?.(iface);
qv.css = {
  CSSStyleDeclaration,
  kConstruct,
  inlineStyle,
  // The inline declarations of an element as [name, value] pairs.
  inlineDeclarations(element) {
    const decls = state(inlineStyle(element)).sync();
    return [...decls].map(([name, d]) => [name, d.value]);
  },
  // A read-only declaration whose values come from `compute()`.
  computedDeclaration(compute) {
    return new CSSStyleDeclaration(kConstruct, null, compute);
  },
  propertyName,
  checkValue,
  parseDeclarations,
};
qv.expose('CSSStyleDeclaration', CSSStyleDeclaration);
