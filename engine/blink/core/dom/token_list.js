'use strict';
// DOMTokenList (classList, relList, sandbox), DOMStringMap (dataset) and
// the geometry types DOMRectReadOnly, DOMRect and DOMRectList.
const s = qv.s;

function checkToken(token, method) {
  token = String(token);
  if (token === '') {
    throw new qv.DOMException(`Failed to execute '${method}' on 'DOMTokenList': The token provided must not be empty.`, 'SyntaxError');
  }
  if (/[\t\n\f\r ]/.test(token)) {
    throw new qv.DOMException(`Failed to execute '${method}' on 'DOMTokenList': The token provided ('${token}') contains HTML space characters, which are not valid in tokens.`, 'InvalidCharacterError');
  }
  return token;
}

function tokensOf(list) {
  return qv.splitTokens(qv.getAttr(list[s.element], list[s.attrName]) ?? '');
}

function writeTokens(list, tokens) {
  qv.setAttr(list[s.element], list[s.attrName], tokens.join(' '));
}

class DOMTokenList {
  constructor() { throw new TypeError('Illegal constructor'); }
  get length() { return tokensOf(this).length; }
  item(index) { return tokensOf(this)[index >>> 0] ?? null; }
  contains(token) { return tokensOf(this).includes(String(token)); }
  add(...tokens) {
    const checked = tokens.map((t) => checkToken(t, 'add'));
    const current = tokensOf(this).slice();
    for (const t of checked) if (!current.includes(t)) current.push(t);
    writeTokens(this, current);
  }
  remove(...tokens) {
    const checked = tokens.map((t) => checkToken(t, 'remove'));
    const el = this[s.element];
    if (qv.getAttr(el, this[s.attrName]) === null) return;
    writeTokens(this, tokensOf(this).filter((t) => !checked.includes(t)));
  }
  toggle(token, force = undefined) {
    token = checkToken(token, 'toggle');
    const current = tokensOf(this);
    if (current.includes(token)) {
      if (force === undefined || !force) {
        writeTokens(this, current.filter((t) => t !== token));
        return false;
      }
      return true;
    }
    if (force === undefined || force) {
      writeTokens(this, [...current, token]);
      return true;
    }
    return false;
  }
  replace(token, newToken) {
    token = checkToken(token, 'replace');
    newToken = checkToken(newToken, 'replace');
    const current = tokensOf(this);
    if (!current.includes(token)) return false;
    const out = [];
    for (const t of current) {
      const v = t === token ? newToken : t;
      if (!out.includes(v)) out.push(v);
    }
    writeTokens(this, out);
    return true;
  }
  supports(token) {
    const supported = this[s.tokens];
    if (supported === null) {
      throw new TypeError(`'${this[s.attrName]}' has no supported tokens.`);
    }
    return supported.includes(qv.asciiLower(String(token)));
  }
  get value() { return qv.getAttr(this[s.element], this[s.attrName]) ?? ''; }
  set value(v) { qv.setAttr(this[s.element], this[s.attrName], String(v)); }
  toString() { return this.value; }
  forEach(callback, thisArg = undefined) {
    const tokens = tokensOf(this);
    for (let i = 0; i < tokens.length; i++) callback.call(thisArg, tokens[i], i, this);
  }
  * keys() { yield* tokensOf(this).keys(); }
  * values() { yield* tokensOf(this).slice(); }
  * entries() { yield* tokensOf(this).entries(); }
}
DOMTokenList.prototype[Symbol.iterator] = DOMTokenList.prototype.values;

function newTokenList(el, attrName, supportedTokens) {
  const list = Object.create(DOMTokenList.prototype);
  list[s.element] = el;
  list[s.attrName] = attrName;
  list[s.tokens] = supportedTokens;
  return list;
}

// dataset: data-* attributes by camel-cased name.
function toAttrName(prop) {
  if (/-[a-z]/.test(prop)) {
    throw new qv.DOMException(`'${prop}' is not a valid property name.`, 'SyntaxError');
  }
  return 'data-' + prop.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());
}
function toPropName(attrName) {
  return attrName.slice(5).replace(/-([a-z])/g, (_, c) => c.toUpperCase());
}
function dataNames(el) {
  const names = [];
  for (const a of el[s.attrs]) {
    const n = a[s.qualifiedName];
    if (a[s.namespace] === null && n.startsWith('data-') && !/[A-Z]/.test(n)) names.push(toPropName(n));
  }
  return names;
}

class DOMStringMap {
  constructor() { throw new TypeError('Illegal constructor'); }
}

const stringMapHandler = {
  get(t, key) {
    if (typeof key !== 'string') return t[key];
    const v = qv.getAttr(t[s.element], 'data-' + key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase()));
    if (v !== null && !/-[a-z]/.test(key)) return v;
    return t[key];
  },
  set(t, key, value) {
    if (typeof key !== 'string') {
      t[key] = value;
      return true;
    }
    const name = toAttrName(key);
    qv.checkName(name, 'attribute name');
    qv.setAttr(t[s.element], name, String(value));
    return true;
  },
  has(t, key) {
    if (typeof key === 'string' && !/-[a-z]/.test(key) &&
        qv.getAttr(t[s.element], 'data-' + key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())) !== null) {
      return true;
    }
    return key in t;
  },
  deleteProperty(t, key) {
    if (typeof key === 'string' && !/-[a-z]/.test(key)) {
      qv.removeAttr(t[s.element], 'data-' + key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase()));
      return true;
    }
    return Reflect.deleteProperty(t, key);
  },
  ownKeys(t) {
    return [...dataNames(t[s.element]), ...Reflect.ownKeys(t)];
  },
  getOwnPropertyDescriptor(t, key) {
    if (typeof key === 'string' && !/-[a-z]/.test(key)) {
      const v = qv.getAttr(t[s.element], 'data-' + key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase()));
      if (v !== null) return {value: v, writable: true, enumerable: true, configurable: true};
    }
    return Reflect.getOwnPropertyDescriptor(t, key);
  },
  defineProperty(t, key, desc) {
    if (typeof key === 'string' && 'value' in desc) {
      stringMapHandler.set(t, key, desc.value);
      return true;
    }
    return Reflect.defineProperty(t, key, desc);
  },
};

function newStringMap(el) {
  const target = Object.create(DOMStringMap.prototype);
  target[s.element] = el;
  return new Proxy(target, stringMapHandler);
}

// Geometry.
const rx = Symbol('x'), ry = Symbol('y'), rw = Symbol('width'), rh = Symbol('height');
class DOMRectReadOnly {
  constructor(x = 0, y = 0, width = 0, height = 0) {
    this[rx] = +x;
    this[ry] = +y;
    this[rw] = +width;
    this[rh] = +height;
  }
  static fromRect(other = {}) {
    return new this(other.x ?? 0, other.y ?? 0, other.width ?? 0, other.height ?? 0);
  }
  get x() { return this[rx]; }
  get y() { return this[ry]; }
  get width() { return this[rw]; }
  get height() { return this[rh]; }
  get top() { return Math.min(this[ry], this[ry] + this[rh]); }
  get right() { return Math.max(this[rx], this[rx] + this[rw]); }
  get bottom() { return Math.max(this[ry], this[ry] + this[rh]); }
  get left() { return Math.min(this[rx], this[rx] + this[rw]); }
  toJSON() {
    const {x, y, width, height, top, right, bottom, left} = this;
    return {x, y, width, height, top, right, bottom, left};
  }
}
class DOMRect extends DOMRectReadOnly {
  get x() { return this[rx]; }
  set x(v) { this[rx] = +v; }
  get y() { return this[ry]; }
  set y(v) { this[ry] = +v; }
  get width() { return this[rw]; }
  set width(v) { this[rw] = +v; }
  get height() { return this[rh]; }
  set height(v) { this[rh] = +v; }
}
class DOMRectList {
  constructor() { throw new TypeError('Illegal constructor'); }
  get length() { return this[s.list].length; }
  item(index) { return this[s.list][index >>> 0] ?? null; }
  * [Symbol.iterator]() { yield* this[s.list]; }
}
function newRectList(rects) {
  const list = Object.create(DOMRectList.prototype);
  list[s.list] = rects;
  rects.forEach((r, i) => { list[i] = r; });
  return list;
}

qv.DOMTokenList = DOMTokenList;
qv.newTokenList = newTokenList;
qv.newStringMap = newStringMap;
qv.DOMRect = DOMRect;
qv.DOMRectReadOnly = DOMRectReadOnly;
qv.newRectList = newRectList;
for (const C of [DOMTokenList, DOMStringMap, DOMRectReadOnly, DOMRect, DOMRectList]) {
  qv.webidl(C);
  qv.expose(C.name, C);
}
