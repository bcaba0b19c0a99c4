// Selector parsing: CSS Selectors Level 3 plus the Level 4 pieces pages
// use (:is, :where, :has, :not with lists, :nth-child(An+B of S)).
//
// parse(text, namespaces) turns a selector list into plain objects:
//   list     = [complex, ...]
//   complex  = {compounds: [compound, ...], combinators: [' ' | '>' | '+' |
//               '~', ...] (one fewer), relative: null | combinator,
//               specificity: [a, b, c]}
//   compound = {tag: null | {ns, name}, parts: [part, ...],
//               pseudoElement: null | name}
//   part     = {kind: 'id' | 'class', name}
//            | {kind: 'attr', ns, name, op, value, flag}
//            | {kind: 'pseudo', name, ...arguments}
// `ns` is undefined for "any namespace", null for "no namespace", or a URI.
// A text that is not a selector throws a SelectorSyntaxError, which the
// DOM entry points turn into a SyntaxError DOMException.
'use strict';

class SelectorSyntaxError extends Error {}

const kReplacement = '\uFFFD';

function isWhitespace(c) {
  return c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\f';
}
function isHexDigit(c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
      (c >= 'A' && c <= 'F');
}
function isNameStart(c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c === '_' ||
      c > '\x7f' || c === '\0';
}
function isNameChar(c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c === '-';
}
function asciiLower(text) {
  return /[A-Z]/.test(text) ?
      text.replace(/[A-Z]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 32)) :
      text;
}

// Comments are dropped before parsing (outside strings), as the CSS
// tokenizer does.
function stripComments(text) {
  if (!text.includes('/*')) return text;
  let out = '';
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === '\\') {
      out += text.substr(i, 2);
      i += 2;
    } else if (c === '"' || c === '\'') {
      let j = i + 1;
      while (j < text.length && text[j] !== c) j += text[j] === '\\' ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j + 1;
    } else if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      if (end < 0) return out;  // An unclosed comment runs to the end.
      i = end + 2;
    } else {
      out += c;
      i++;
    }
  }
  return out;
}

// Pseudo-classes without arguments that the matcher knows.
const kPlainPseudoClasses = new Set([
  'root', 'empty', 'first-child', 'last-child', 'only-child',
  'first-of-type', 'last-of-type', 'only-of-type', 'link', 'any-link',
  'visited', 'hover', 'active', 'focus', 'focus-within', 'focus-visible',
  'target', 'enabled', 'disabled', 'checked', 'indeterminate', 'required',
  'optional', 'read-only', 'read-write', 'placeholder-shown', 'default',
  'scope', 'defined', 'valid', 'invalid', 'in-range', 'out-of-range',
  'autofill', '-webkit-autofill', 'target-within', 'local-link',
  'blank', 'user-invalid', 'user-valid', 'fullscreen', 'modal',
  'picture-in-picture', 'playing', 'paused',
]);
// Old one-colon spellings of pseudo-elements.
const kLegacyPseudoElements =
    new Set(['before', 'after', 'first-line', 'first-letter']);
const kPseudoElements = new Set([
  'before', 'after', 'first-line', 'first-letter', 'selection',
  'placeholder', 'marker', 'backdrop', 'file-selector-button',
  'cue', 'grammar-error', 'spelling-error', 'target-text',
]);
const kSelectorListPseudoClasses = new Set(['not', 'is', 'where', 'matches',
  '-webkit-any', 'has']);
const kNthPseudoClasses = new Set(['nth-child', 'nth-last-child',
  'nth-of-type', 'nth-last-of-type']);

// Deeper nesting of :is()/:not()/:has() is refused rather than recursed.
const kMaxNesting = 64;

class Parser {
  constructor(text, namespaces, inner, depth = 0, inHas = false) {
    this.text = text;
    this.pos = 0;
    this.namespaces = namespaces;
    // Inside :is()/:not()/:has() pseudo-elements are not allowed.
    this.inner = inner;
    this.depth = depth;
    // :has() may not contain :has().
    this.inHas = inHas;
  }

  fail() {
    throw new SelectorSyntaxError(this.text);
  }

  get atEnd() {
    return this.pos >= this.text.length;
  }

  peek(offset = 0) {
    return this.text[this.pos + offset] ?? '';
  }

  skipWhitespace() {
    const start = this.pos;
    while (isWhitespace(this.peek())) this.pos++;
    return this.pos > start;
  }

  // A valid escape: a backslash not followed by a newline.
  isEscapeAt(i) {
    return this.text[i] === '\\' && this.text[i + 1] !== '\n' &&
        this.text[i + 1] !== '\r' && this.text[i + 1] !== '\f';
  }

  startsIdentifier(i = this.pos) {
    const c = this.text[i] ?? '';
    if (c === '-') {
      const d = this.text[i + 1] ?? '';
      return isNameStart(d) || d === '-' || this.isEscapeAt(i + 1);
    }
    return isNameStart(c) || this.isEscapeAt(i);
  }

  readEscape() {
    // At the backslash.
    this.pos++;
    if (this.atEnd) return kReplacement;
    let c = this.peek();
    if (isHexDigit(c)) {
      let hex = '';
      while (hex.length < 6 && isHexDigit(this.peek())) hex += this.text[this.pos++];
      if (isWhitespace(this.peek())) {
        // One white space after a hex escape belongs to it (CRLF counts once).
        if (this.peek() === '\r' && this.peek(1) === '\n') this.pos++;
        this.pos++;
      }
      const code = parseInt(hex, 16);
      if (code === 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return kReplacement;
      }
      return String.fromCodePoint(code);
    }
    // Any other code point stands for itself (a surrogate pair whole).
    const code = this.text.codePointAt(this.pos);
    c = String.fromCodePoint(code);
    this.pos += c.length;
    return c === '\0' ? kReplacement : c;
  }

  readName() {
    let out = '';
    for (;;) {
      const c = this.peek();
      if (c === '\\' && this.isEscapeAt(this.pos)) {
        out += this.readEscape();
      } else if (c !== '' && isNameChar(c)) {
        out += c === '\0' ? kReplacement : c;
        this.pos++;
      } else {
        return out;
      }
    }
  }

  readIdentifier() {
    if (!this.startsIdentifier()) this.fail();
    return this.readName();
  }

  readString() {
    const quote = this.text[this.pos++];
    let out = '';
    for (;;) {
      if (this.atEnd) this.fail();
      const c = this.text[this.pos];
      if (c === quote) {
        this.pos++;
        return out;
      }
      if (c === '\n' || c === '\r' || c === '\f') this.fail();
      if (c === '\\') {
        const d = this.text[this.pos + 1];
        if (d === undefined) {
          this.pos++;
        } else if (d === '\n' || d === '\f') {
          this.pos += 2;  // An escaped newline continues the string.
        } else if (d === '\r') {
          this.pos += this.text[this.pos + 2] === '\n' ? 3 : 2;
        } else {
          out += this.readEscape();
        }
        continue;
      }
      out += c === '\0' ? kReplacement : c;
      this.pos++;
    }
  }

  // The text up to the ')' that closes the function, which is consumed.
  readArguments() {
    const start = this.pos;
    let depth = 0;
    while (!this.atEnd) {
      const c = this.text[this.pos];
      if (c === '\\') {
        this.pos += 2;
      } else if (c === '"' || c === '\'') {
        this.readString();
      } else if (c === '(' || c === '[') {
        depth++;
        this.pos++;
      } else if (c === ']') {
        depth--;
        this.pos++;
      } else if (c === ')') {
        if (depth === 0) {
          this.pos++;
          return this.text.slice(start, this.pos - 1);
        }
        depth--;
        this.pos++;
      } else {
        this.pos++;
      }
    }
    this.fail();
  }

  resolvePrefix(prefix) {
    if (prefix === '*') return undefined;
    if (prefix === '') return null;
    const uri = this.namespaces?.get(prefix);
    if (uri === undefined) this.fail();  // Undeclared prefix.
    return uri === '' ? null : uri;
  }

  defaultNamespace() {
    const uri = this.namespaces?.get('');
    return uri === undefined ? undefined : (uri || null);
  }

  // A namespace prefix ends with '|' not followed by '=' (that is `|=`).
  atNamespaceBar() {
    return this.peek() === '|' && this.peek(1) !== '=';
  }

  // `E`, `*`, `ns|E`, `*|*`, `|E`... or null when the compound has none.
  parseTypeSelector() {
    let first;
    if (this.peek() === '*') {
      this.pos++;
      first = '*';
    } else if (this.startsIdentifier()) {
      first = this.readName();
    } else if (this.atNamespaceBar()) {
      first = '';
    } else {
      return null;
    }
    if (this.atNamespaceBar()) {
      this.pos++;
      let name;
      if (this.peek() === '*') {
        this.pos++;
        name = '*';
      } else {
        name = this.readIdentifier();
      }
      return {ns: this.resolvePrefix(first), name};
    }
    if (first === '') this.fail();
    return {ns: this.defaultNamespace(), name: first};
  }

  parseAttribute() {
    this.pos++;  // '['
    this.skipWhitespace();
    let ns = null;  // Unprefixed attribute names have no namespace.
    let name;
    if (this.peek() === '*' || this.atNamespaceBar()) {
      let prefix = '';
      if (this.peek() === '*') {
        this.pos++;
        prefix = '*';
      }
      if (!this.atNamespaceBar()) this.fail();
      this.pos++;
      ns = this.resolvePrefix(prefix);
      name = this.readIdentifier();
    } else {
      name = this.readIdentifier();
      if (this.atNamespaceBar()) {
        this.pos++;
        ns = this.resolvePrefix(name);
        name = this.readIdentifier();
      }
    }
    this.skipWhitespace();
    const part = {kind: 'attr', ns, name, op: '', value: '', flag: ''};
    if (this.peek() === ']') {
      this.pos++;
      return part;
    }
    const c = this.peek();
    if (c === '=') {
      part.op = '=';
      this.pos++;
    } else if ('~|^$*'.includes(c) && c !== '' && this.peek(1) === '=') {
      part.op = c + '=';
      this.pos += 2;
    } else {
      this.fail();
    }
    this.skipWhitespace();
    const q = this.peek();
    if (q === '"' || q === '\'') {
      part.value = this.readString();
    } else {
      part.value = this.readIdentifier();
    }
    const spaced = this.skipWhitespace();
    if (this.peek() !== ']') {
      // A flag needs white space after an unquoted value.
      if (!spaced && q !== '"' && q !== '\'') this.fail();
      const flag = asciiLower(this.readIdentifier());
      if (flag !== 'i' && flag !== 's') this.fail();
      part.flag = flag;
      this.skipWhitespace();
    }
    if (this.peek() !== ']') this.fail();
    this.pos++;
    return part;
  }

  subParser(text, inHas = this.inHas) {
    if (this.depth >= kMaxNesting) this.fail();
    return new Parser(text, this.namespaces, true, this.depth + 1, inHas);
  }

  parseNth(name, args) {
    let anb = args;
    let of = null;
    if (name === 'nth-child' || name === 'nth-last-child') {
      const m = /\s+of\s+/i.exec(args);
      if (m) {
        anb = args.slice(0, m.index);
        const sub = this.subParser(args.slice(m.index + m[0].length));
        of = sub.parseList(false);
      }
    }
    const t = anb.trim().toLowerCase();
    let a;
    let b;
    let m;
    if (t === 'odd') {
      [a, b] = [2, 1];
    } else if (t === 'even') {
      [a, b] = [2, 0];
    } else if ((m = /^([+-]?\d+)$/.exec(t))) {
      [a, b] = [0, parseInt(m[1], 10)];
    } else if ((m = /^([+-]?)(\d*)n(?:\s*([+-])\s*(\d+))?$/.exec(t))) {
      a = m[2] === '' ? 1 : parseInt(m[2], 10);
      if (m[1] === '-') a = -a;
      b = m[4] === undefined ? 0 : parseInt(m[4], 10) * (m[3] === '-' ? -1 : 1);
    } else {
      this.fail();
    }
    return {kind: 'pseudo', name, a, b, of};
  }

  parsePseudo() {
    this.pos++;  // ':'
    let element = false;
    if (this.peek() === ':') {
      this.pos++;
      element = true;
    }
    const raw = this.readIdentifier();
    const name = asciiLower(raw);
    const isFunction = this.peek() === '(';
    if (isFunction) this.pos++;
    if (element || (!isFunction && kLegacyPseudoElements.has(name))) {
      if (this.inner) this.fail();
      if (isFunction) {
        // ::part(), ::slotted(), ::highlight(), ::cue(): parse, never match.
        if (!['part', 'slotted', 'highlight', 'cue'].includes(name)) this.fail();
        this.readArguments();
      } else if (!kPseudoElements.has(name) && !name.startsWith('-webkit-')) {
        this.fail();
      }
      return {pseudoElement: name};
    }
    if (!isFunction) {
      if (!kPlainPseudoClasses.has(name)) this.fail();
      return {kind: 'pseudo', name};
    }
    const args = this.readArguments();
    if (kNthPseudoClasses.has(name)) return this.parseNth(name, args);
    if (kSelectorListPseudoClasses.has(name)) {
      if (name === 'has' && this.inHas) this.fail();
      const sub = this.subParser(args, this.inHas || name === 'has');
      if (name === 'has') {
        return {kind: 'pseudo', name, list: sub.parseList(true)};
      }
      if (name === 'not') {
        return {kind: 'pseudo', name, list: sub.parseList(false)};
      }
      // :is() and :where() forgive the selectors in them that are invalid.
      return {kind: 'pseudo', name: name === 'where' ? 'where' : 'is',
        list: sub.parseForgivingList()};
    }
    if (name === 'lang') {
      const sub = this.subParser(args);
      const ranges = [];
      do {
        sub.skipWhitespace();
        const q = sub.peek();
        ranges.push(q === '"' || q === '\'' ? sub.readString() : sub.readIdentifier());
        sub.skipWhitespace();
      } while (sub.peek() === ',' && ++sub.pos);
      if (!sub.atEnd) this.fail();
      return {kind: 'pseudo', name, ranges};
    }
    if (name === 'dir') {
      const dir = asciiLower(args.trim());
      if (dir !== 'ltr' && dir !== 'rtl') this.fail();
      return {kind: 'pseudo', name, dir};
    }
    this.fail();
  }

  parseCompound() {
    const compound = {tag: this.parseTypeSelector(), parts: [],
      pseudoElement: null};
    for (;;) {
      const c = this.peek();
      if (c === '#') {
        this.pos++;
        if (compound.pseudoElement !== null) this.fail();
        compound.parts.push({kind: 'id', name: this.readIdentifier()});
      } else if (c === '.') {
        this.pos++;
        if (compound.pseudoElement !== null) this.fail();
        compound.parts.push({kind: 'class', name: this.readIdentifier()});
      } else if (c === '[') {
        if (compound.pseudoElement !== null) this.fail();
        compound.parts.push(this.parseAttribute());
      } else if (c === ':') {
        const part = this.parsePseudo();
        if (part.pseudoElement !== undefined) {
          if (compound.pseudoElement !== null) this.fail();
          compound.pseudoElement = part.pseudoElement;
        } else {
          // After a pseudo-element only user-action states may follow.
          if (compound.pseudoElement !== null &&
              !['hover', 'active', 'focus', 'focus-visible', 'focus-within']
                  .includes(part.name)) {
            this.fail();
          }
          compound.parts.push(part);
        }
      } else {
        break;
      }
    }
    if (!compound.tag && compound.parts.length === 0 &&
        compound.pseudoElement === null) {
      this.fail();
    }
    return compound;
  }

  parseComplex(relative) {
    this.skipWhitespace();
    const complex = {compounds: [], combinators: [], relative: null,
      specificity: null};
    if (relative) {
      const c = this.peek();
      if (c === '>' || c === '+' || c === '~') {
        this.pos++;
        this.skipWhitespace();
        complex.relative = c;
      } else {
        complex.relative = ' ';
      }
    }
    complex.compounds.push(this.parseCompound());
    for (;;) {
      const spaced = this.skipWhitespace();
      const c = this.peek();
      if (c === '' || c === ',') break;
      let combinator;
      if (c === '>' || c === '+' || c === '~') {
        this.pos++;
        this.skipWhitespace();
        combinator = c;
      } else if (spaced) {
        combinator = ' ';
      } else {
        this.fail();
      }
      // Nothing follows a pseudo-element.
      if (complex.compounds.at(-1).pseudoElement !== null) this.fail();
      complex.combinators.push(combinator);
      complex.compounds.push(this.parseCompound());
    }
    complex.specificity = specificityOf(complex);
    return complex;
  }

  parseList(relative) {
    const list = [];
    for (;;) {
      list.push(this.parseComplex(relative));
      if (this.atEnd) return list;
      if (this.peek() !== ',') this.fail();
      this.pos++;
    }
  }

  // Splits at top-level commas and keeps the pieces that parse.
  parseForgivingList() {
    const pieces = [];
    let start = 0;
    let depth = 0;
    const text = this.text;
    for (let i = 0; i < text.length; i++) {
      const c = text[i];
      if (c === '\\') {
        i++;
      } else if (c === '"' || c === '\'') {
        let j = i + 1;
        while (j < text.length && text[j] !== c) j += text[j] === '\\' ? 2 : 1;
        i = j;
      } else if (c === '(' || c === '[') {
        depth++;
      } else if (c === ')' || c === ']') {
        depth--;
      } else if (c === ',' && depth === 0) {
        pieces.push(text.slice(start, i));
        start = i + 1;
      }
    }
    pieces.push(text.slice(start));
    const list = [];
    for (const piece of pieces) {
      try {
        const sub = this.subParser(piece);
        const complex = sub.parseComplex(false);
        if (sub.atEnd) list.push(complex);
      } catch (e) {
        if (!(e instanceof SelectorSyntaxError)) throw e;
      }
    }
    return list;
  }
}

function maxSpecificity(list) {
  let best = [0, 0, 0];
  for (const complex of list) {
    const s = complex.specificity;
    if (s[0] > best[0] || (s[0] === best[0] && (s[1] > best[1] ||
        (s[1] === best[1] && s[2] > best[2])))) {
      best = s;
    }
  }
  return best;
}

function specificityOf(complex) {
  const spec = [0, 0, 0];
  const add = (s) => {
    spec[0] += s[0];
    spec[1] += s[1];
    spec[2] += s[2];
  };
  for (const compound of complex.compounds) {
    if (compound.tag && compound.tag.name !== '*') spec[2]++;
    if (compound.pseudoElement !== null) spec[2]++;
    for (const part of compound.parts) {
      if (part.kind === 'id') {
        spec[0]++;
      } else if (part.kind !== 'pseudo') {
        spec[1]++;
      } else if (part.name === 'where') {
        // Adds nothing.
      } else if (part.list) {
        add(maxSpecificity(part.list));
      } else {
        spec[1]++;
        if (part.of) add(maxSpecificity(part.of));
      }
    }
  }
  return spec;
}

function parseSelectorList(text, namespaces = null) {
  const parser = new Parser(stripComments(text), namespaces, false);
  const list = parser.parseList(false);
  return list;
}

qv.selectorParser = {
  parse: parseSelectorList,
  SelectorSyntaxError,
  asciiLower,
};
