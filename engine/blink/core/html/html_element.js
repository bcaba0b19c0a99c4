'use strict';
// HTMLElement, the reflection helpers and the tag -> interface registries
// that createElement, createElementNS and the builder use.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const getAttr = qv.getAttr, setAttr = qv.setAttr;

function parseInteger(value) {
  const m = /^[\t\n\f\r ]*([+-]?\d+)/.exec(value);
  if (m === null) return null;
  const n = parseInt(m[1], 10);
  return n >= -2147483648 && n <= 2147483647 ? n : null;
}
qv.parseInteger = parseInteger;

function toLong(value) {
  const n = Number(value);
  return Number.isFinite(n) ? (Math.trunc(n) | 0) : 0;
}

// Defines reflected IDL attributes on Class.prototype. Each entry is
// name: type or [type, attributeName, option]; types: 'string', 'url',
// 'bool', 'long' (option: default), 'ulong' (option: default), 'enum'
// (option: {keywords, missing, invalid}), 'tokens' (DOMTokenList; option:
// the supported tokens).
function reflect(Class, members) {
  for (const [prop, def] of Object.entries(members)) {
    const [type, attrName = prop.toLowerCase(), option] = Array.isArray(def) ? def : [def];
    let desc;
    switch (type) {
      case 'string':
        desc = {
          get() { return getAttr(this, attrName) ?? ''; },
          set(v) { setAttr(this, attrName, String(v)); },
        };
        break;
      case 'nullableString':
        desc = {
          get() { return getAttr(this, attrName); },
          set(v) { if (v === null) qv.removeAttr(this, attrName); else setAttr(this, attrName, String(v)); },
        };
        break;
      case 'url':
        desc = {
          get() {
            const v = getAttr(this, attrName);
            if (v === null) return '';
            return qv.resolveURL(this, v) ?? v;
          },
          set(v) { setAttr(this, attrName, String(v)); },
        };
        break;
      case 'bool':
        desc = {
          get() { return getAttr(this, attrName) !== null; },
          set(v) { if (v) setAttr(this, attrName, ''); else qv.removeAttr(this, attrName); },
        };
        break;
      case 'long': {
        const dflt = option ?? 0;
        desc = {
          get() {
            const v = getAttr(this, attrName);
            const n = v === null ? null : parseInteger(v);
            return n === null ? dflt : n;
          },
          set(v) { setAttr(this, attrName, String(toLong(v))); },
        };
        break;
      }
      case 'ulong': {
        const dflt = option ?? 0;
        desc = {
          get() {
            const v = getAttr(this, attrName);
            const n = v === null ? null : parseInteger(v);
            return n === null || n < 0 ? dflt : n;
          },
          set(v) {
            const n = Number(v) >>> 0;
            setAttr(this, attrName, String(n > 2147483647 ? dflt : n));
          },
        };
        break;
      }
      case 'enum': {
        const {keywords, missing = '', invalid = missing} = option;
        desc = {
          get() {
            const v = getAttr(this, attrName);
            if (v === null) return missing;
            const lower = qv.asciiLower(v);
            for (const k of keywords) if (k === lower) return k;
            return invalid;
          },
          set(v) { setAttr(this, attrName, String(v)); },
        };
        break;
      }
      case 'nullableEnum': {
        const {keywords, missing = null, invalid = ''} = option;
        desc = {
          get() {
            const v = getAttr(this, attrName);
            if (v === null) return missing;
            const lower = qv.asciiLower(v);
            for (const k of keywords) if (k === lower) return k;
            return invalid;
          },
          set(v) { if (v === null) qv.removeAttr(this, attrName); else setAttr(this, attrName, String(v)); },
        };
        break;
      }
      case 'tokens': {
        const slot = attrName === 'sandbox' ? s.sandboxList : s.relList;
        const supported = option ?? null;
        desc = {
          get() {
            let list = this[slot];
            if (list === undefined || list === null) {
              list = qv.newTokenList(this, attrName, supported);
              this[slot] = list;
            }
            return list;
          },
          set(v) { setAttr(this, attrName, String(v)); },
        };
        break;
      }
      default:
        throw new Error('unknown reflection type ' + type);
    }
    desc.enumerable = true;
    desc.configurable = true;
    Object.defineProperty(Class.prototype, prop, desc);
  }
}
qv.reflect = reflect;

const crossOrigin = ['nullableEnum', 'crossorigin',
  {keywords: ['anonymous', 'use-credentials'], missing: null, invalid: 'anonymous'}];
const referrerPolicy = ['enum', 'referrerpolicy', {keywords: ['', 'no-referrer',
  'no-referrer-when-downgrade', 'same-origin', 'origin', 'strict-origin',
  'origin-when-cross-origin', 'strict-origin-when-cross-origin', 'unsafe-url'], missing: ''}];
qv.reflectTypes = {crossOrigin, referrerPolicy};

function isFocusableByDefault(el) {
  switch (el[s.localName]) {
    case 'a': case 'area': case 'button': case 'input': case 'select': case 'textarea':
    case 'iframe': case 'frame': case 'object': case 'embed':
      return true;
    case 'summary': {
      // Only the summary of its details element.
      const parent = el[s.parent];
      if (parent === null || parent[s.localName] !== 'details' || parent[s.namespace] !== HTML_NS) return false;
      for (let c = parent[s.firstChild]; c !== null; c = c[s.next]) {
        if (c[s.nodeType] === 1 && c[s.localName] === 'summary' && c[s.namespace] === HTML_NS) return c === el;
      }
      return false;
    }
  }
  return getAttr(el, 'contenteditable') !== null;
}

// innerText setter: text with line feeds as <br> elements.
function setInnerText(el, value) {
  const doc = el[s.ownerDocument];
  const text = value === null || value === undefined ? '' : String(value);
  const fragment = qv.createFragment(doc);
  const lines = text.split(/\r\n|\r|\n/);
  lines.forEach((line, i) => {
    if (i > 0) qv.tree.insert(qv.createElementInternal(doc, 'br', HTML_NS, null), fragment, null);
    if (line !== '') qv.tree.insert(qv.createText(doc, line), fragment, null);
  });
  qv.tree.replaceAll(fragment[s.firstChild] === null ? null : fragment, el);
}

// innerText getter until layout exists: the text content, with <br> as a
// line feed and the contents of script/style/template left out.
function innerText(el) {
  let out = '';
  for (let n = el[s.firstChild]; n !== null;) {
    const t = n[s.nodeType];
    if (t === 3 || t === 4) {
      out += n[s.data];
    } else if (t === 1) {
      const name = n[s.localName];
      if (name === 'br') out += '\n';
      if (name === 'script' || name === 'style' || name === 'template' || name === 'noscript') {
        n = qv.tree.followingSkip(n, el);
        continue;
      }
    }
    n = qv.tree.following(n, el);
  }
  return out;
}

function layoutBox(el) { return qv.layout.box(el); }

class HTMLElement extends qv.Element {
  get innerText() { return innerText(this); }
  set innerText(value) { setInnerText(this, value); }
  get outerText() { return innerText(this); }
  set outerText(value) {
    const parent = this[s.parent];
    if (parent === null) {
      throw new qv.DOMException('The element has no parent.', 'NoModificationAllowedError');
    }
    const text = qv.createText(this[s.ownerDocument], value === null ? '' : String(value));
    qv.tree.replace(this, text, parent);
  }
  get draggable() {
    const v = getAttr(this, 'draggable');
    if (v !== null) {
      const lower = qv.asciiLower(v);
      if (lower === 'true') return true;
      if (lower === 'false') return false;
    }
    return this[s.localName] === 'img' || (this[s.localName] === 'a' && getAttr(this, 'href') !== null);
  }
  set draggable(v) { setAttr(this, 'draggable', v ? 'true' : 'false'); }
  get tabIndex() {
    const v = getAttr(this, 'tabindex');
    const n = v === null ? null : parseInteger(v);
    if (n !== null) return n;
    return isFocusableByDefault(this) ? 0 : -1;
  }
  set tabIndex(v) { setAttr(this, 'tabindex', String(toLong(v))); }
  get spellcheck() {
    const v = getAttr(this, 'spellcheck');
    return v === null ? true : qv.asciiLower(v) !== 'false';
  }
  set spellcheck(v) { setAttr(this, 'spellcheck', v ? 'true' : 'false'); }
  get translate() {
    for (let e = this; e !== null && e[s.nodeType] === 1; e = e[s.parent]) {
      const v = getAttr(e, 'translate');
      if (v !== null) {
        const lower = qv.asciiLower(v);
        if (lower === '' || lower === 'yes') return true;
        if (lower === 'no') return false;
      }
    }
    return true;
  }
  set translate(v) { setAttr(this, 'translate', v ? 'yes' : 'no'); }
  get contentEditable() {
    const v = getAttr(this, 'contenteditable');
    if (v === null) return 'inherit';
    const lower = qv.asciiLower(v);
    if (lower === '' || lower === 'true') return 'true';
    if (lower === 'false' || lower === 'plaintext-only') return lower;
    return 'inherit';
  }
  set contentEditable(v) {
    const lower = qv.asciiLower(String(v));
    if (lower === 'inherit') qv.removeAttr(this, 'contenteditable');
    else if (lower === 'true' || lower === 'false' || lower === 'plaintext-only') setAttr(this, 'contenteditable', lower);
    else throw new qv.DOMException(`The value provided ('${v}') is not one of 'true', 'false', 'plaintext-only', or 'inherit'.`, 'SyntaxError');
  }
  get isContentEditable() {
    for (let e = this; e !== null && e[s.nodeType] === 1; e = e[s.parent]) {
      const v = getAttr(e, 'contenteditable');
      if (v !== null) {
        const lower = qv.asciiLower(v);
        if (lower === '' || lower === 'true' || lower === 'plaintext-only') return true;
        if (lower === 'false') return false;
      }
    }
    return false;
  }
  get accessKeyLabel() { return ''; }
  get offsetParent() { return layoutBox(this)?.offsetParent ?? null; }
  get offsetTop() { return layoutBox(this)?.offsetTop ?? 0; }
  get offsetLeft() { return layoutBox(this)?.offsetLeft ?? 0; }
  get offsetWidth() { return layoutBox(this)?.offsetWidth ?? 0; }
  get offsetHeight() { return layoutBox(this)?.offsetHeight ?? 0; }
}
reflect(HTMLElement, {
  title: 'string', lang: 'string', accessKey: ['string', 'accesskey'],
  dir: ['enum', 'dir', {keywords: ['ltr', 'rtl', 'auto'], missing: '', invalid: ''}],
  hidden: 'bool', inert: 'bool', autofocus: 'bool', nonce: 'string',
  autocapitalize: 'string', enterKeyHint: ['string', 'enterkeyhint'],
  inputMode: ['string', 'inputmode'], popover: 'nullableString',
});

class HTMLUnknownElement extends HTMLElement {}

// --- Registries.
const htmlInterfaces = new Map();
const svgInterfaces = new Map();
const reservedCustomNames = new Set(['annotation-xml', 'color-profile', 'font-face',
  'font-face-src', 'font-face-uri', 'font-face-format', 'font-face-name', 'missing-glyph']);

function isValidCustomElementName(name) {
  return /^[a-z][.0-9_a-z\u00B7\u00C0-\uFFFF-]*-[.0-9_a-z\u00B7\u00C0-\uFFFF-]*$/.test(name) &&
      !reservedCustomNames.has(name);
}
qv.isValidCustomElementName = isValidCustomElementName;

// Registers the interface of an element name (qv.defineElement('form',
// HTMLFormElement)); the interface object is exposed to pages once.
function defineElement(localName, Class, namespace = HTML_NS) {
  (namespace === qv.SVG_NS ? svgInterfaces : htmlInterfaces).set(localName, Class);
  if (!Object.prototype.hasOwnProperty.call(Class.prototype, Symbol.toStringTag)) {
    qv.webidl(Class);
    qv.expose(Class.name, Class);
    qv[Class.name] = Class;
  }
}
qv.defineElement = defineElement;

qv.setElementInterfaces(function elementInterface(namespace, localName) {
  if (namespace === HTML_NS) {
    const C = htmlInterfaces.get(localName);
    if (C !== undefined) return C;
    return isValidCustomElementName(localName) ? HTMLElement : HTMLUnknownElement;
  }
  if (namespace === qv.SVG_NS) return svgInterfaces.get(localName) ?? qv.SVGElement;
  if (namespace === qv.MATHML_NS) return qv.MathMLElement;
  return qv.Element;
});

// Elements whose interface is HTMLElement itself.
for (const name of ['abbr', 'acronym', 'address', 'article', 'aside', 'b', 'basefont', 'bdi',
  'bdo', 'big', 'center', 'cite', 'code', 'dd', 'dfn', 'dt', 'em', 'figcaption', 'figure',
  'footer', 'header', 'hgroup', 'i', 'kbd', 'main', 'mark', 'nav', 'nobr', 'noembed',
  'noframes', 'noscript', 'plaintext', 'rb', 'rp', 'rt', 'rtc', 'ruby', 's', 'samp', 'search',
  'section', 'small', 'strike', 'strong', 'sub', 'summary', 'sup', 'tt', 'u', 'var', 'wbr']) {
  htmlInterfaces.set(name, HTMLElement);
}

qv.HTMLElement = HTMLElement;
qv.HTMLUnknownElement = HTMLUnknownElement;
Object.defineProperty(HTMLElement.prototype, 'dataset', {...qv.datasetDescriptor, enumerable: true});
qv.webidl(HTMLElement);
qv.webidl(HTMLUnknownElement);
qv.expose('HTMLElement', HTMLElement);
qv.expose('HTMLUnknownElement', HTMLUnknownElement);
