// The CSS namespace object: CSS.escape and CSS.supports.
'use strict';

const {propertyName, checkValue} = qv.css;

// CSSOM "serialize an identifier".
function escape(value) {
  const text = String(value);
  let out = '';
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    const ch = text[i];
    if (c === 0) {
      out += '\uFFFD';
    } else if ((c >= 0x1 && c <= 0x1f) || c === 0x7f ||
        (i === 0 && c >= 0x30 && c <= 0x39) ||
        (i === 1 && c >= 0x30 && c <= 0x39 && text.charCodeAt(0) === 0x2d)) {
      out += '\\' + c.toString(16) + ' ';
    } else if (i === 0 && c === 0x2d && text.length === 1) {
      out += '\\-';
    } else if (c >= 0x80 || c === 0x2d || c === 0x5f || (c >= 0x30 && c <= 0x39) ||
        (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a)) {
      out += ch;
    } else {
      out += '\\' + ch;
    }
  }
  return out;
}

function supportsDeclaration(property, value) {
  const name = propertyName(property.trim());
  return name !== null && checkValue(name, value) !== null;
}

class Invalid extends Error {}

// A supports condition: `(prop: value)`, `selector(...)`, `not`, `and`,
// `or`, nesting. Anything else is false.
function supportsCondition(text) {
  const parts = [];
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (/\s/.test(c)) {
      i++;
      continue;
    }
    const fn = /^selector\(/i.exec(text.slice(i));
    if (c === '(' || fn) {
      const open = i + (fn ? fn[0].length - 1 : 0);
      let depth = 0;
      let j = open;
      for (; j < text.length; j++) {
        if (text[j] === '(') depth++;
        else if (text[j] === ')' && --depth === 0) break;
      }
      if (j >= text.length) throw new Invalid();
      parts.push({kind: fn ? 'selector' : 'group', text: text.slice(open + 1, j)});
      i = j + 1;
      continue;
    }
    const word = /^[a-z]+/i.exec(text.slice(i))?.[0]?.toLowerCase();
    if (word !== 'and' && word !== 'or' && word !== 'not') throw new Invalid();
    parts.push({kind: word});
    i += word.length;
  }
  const test = (part) => {
    if (part?.kind === 'selector') {
      try {
        qv.selectors.parse(part.text);
        return true;
      } catch {
        return false;
      }
    }
    if (part?.kind !== 'group') throw new Invalid();
    const inner = part.text.trim();
    const colon = inner.indexOf(':');
    if (/^(not\s|\(|selector\()/i.test(inner) || colon < 0) return supportsCondition(inner);
    return supportsDeclaration(inner.slice(0, colon), inner.slice(colon + 1));
  };
  if (parts[0]?.kind === 'not') {
    if (parts.length !== 2) throw new Invalid();
    return !test(parts[1]);
  }
  let result = test(parts[0]);
  let joiner = null;
  for (let i = 1; i < parts.length; i += 2) {
    const op = parts[i].kind;
    if ((op !== 'and' && op !== 'or') || (joiner && op !== joiner)) throw new Invalid();
    joiner = op;
    const next = test(parts[i + 1]);
    result = op === 'and' ? result && next : result || next;
  }
  return result;
}

function supports(...args) {
  if (args.length === 0) {
    throw new TypeError("Failed to execute 'supports' on 'CSS': " +
        '1 argument required, but only 0 present.');
  }
  if (args.length >= 2) return supportsDeclaration(String(args[0]), String(args[1]));
  const text = String(args[0]);
  try {
    return supportsCondition(text);
  } catch (e) {
    if (!(e instanceof Invalid)) throw e;
    // A bare declaration counts as if it were in parentheses.
    try {
      return supportsCondition(`(${text})`);
    } catch (e2) {
      if (!(e2 instanceof Invalid)) throw e2;
      return false;
    }
  }
}

const CSS = {};
for (const [name, fn] of Object.entries({
  escape(ident) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to execute 'escape' on 'CSS': " +
          '1 argument required, but only 0 present.');
    }
    return escape(ident);
  },
  supports,
})) {
  Object.defineProperty(CSS, name, {value: fn, writable: true, enumerable: true,
    configurable: true});
}
Object.defineProperty(CSS, Symbol.toStringTag, {value: 'CSS', configurable: true});
qv.expose('CSS', CSS);
