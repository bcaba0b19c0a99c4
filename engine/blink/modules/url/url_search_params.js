// URLSearchParams: an ordered list of name/value pairs, read from and
// written as application/x-www-form-urlencoded text. A URL's searchParams
// keeps its URL's query up to date.
'use strict';

const {toUSV, utf8Encode, utf8Decode, requireArgs} = qv.webapis;

// Bytes that stay as they are in the urlencoded form.
const kKeep = new Uint8Array(128);
for (const c of '*-._0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz')
  kKeep[c.charCodeAt(0)] = 1;
const kHex = '0123456789ABCDEF';

function serializeComponent(text) {
  let out = '';
  let plain = true;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c >= 128 || !kKeep[c]) {
      plain = false;
      break;
    }
  }
  if (plain)
    return text;
  for (const b of utf8Encode(text)) {
    if (b < 128 && kKeep[b])
      out += String.fromCharCode(b);
    else if (b === 0x20)
      out += '+';
    else
      out += `%${kHex[b >> 4]}${kHex[b & 15]}`;
  }
  return out;
}

function serializePairs(list) {
  let out = '';
  for (let i = 0; i < list.length; i++) {
    if (i)
      out += '&';
    out += `${serializeComponent(list[i][0])}=${serializeComponent(list[i][1])}`;
  }
  return out;
}

function hexValue(c) {
  if (c >= 0x30 && c <= 0x39)
    return c - 0x30;
  c |= 0x20;
  return c >= 0x61 && c <= 0x66 ? c - 0x57 : -1;
}

// Percent-decodes |text| (after UTF-8 encoding it) and reads the bytes back
// as UTF-8.
function percentDecode(text) {
  if (!text.includes('%'))
    return text;
  const bytes = utf8Encode(text);
  const out = new Uint8Array(bytes.length);
  let n = 0;
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (b === 0x25 && i + 2 < bytes.length) {
      const high = hexValue(bytes[i + 1]);
      const low = hexValue(bytes[i + 2]);
      if (high >= 0 && low >= 0) {
        out[n++] = (high << 4) | low;
        i += 2;
        continue;
      }
    }
    out[n++] = b;
  }
  return utf8Decode(out.subarray(0, n));
}

function parseQuery(text) {
  const list = [];
  for (const piece of text.split('&')) {
    if (!piece)
      continue;
    const at = piece.indexOf('=');
    const name = at < 0 ? piece : piece.slice(0, at);
    const value = at < 0 ? '' : piece.slice(at + 1);
    list.push([percentDecode(name.replace(/\+/g, ' ')),
               percentDecode(value.replace(/\+/g, ' '))]);
  }
  return list;
}

let listOf;
let attachURL;

class URLSearchParams {
  #list = [];
  #url = null;  // {update(serialized)} of the URL this belongs to.

  constructor(init = '') {
    if (typeof init === 'object' && init !== null ||
        typeof init === 'function') {
      if (#list in init) {
        this.#list = init.#list.map((pair) => [...pair]);
        return;
      }
      const iterator = init[Symbol.iterator];
      if (iterator !== undefined && iterator !== null) {
        if (typeof iterator !== 'function') {
          throw new TypeError(
              "Failed to construct 'URLSearchParams': The provided value " +
              'cannot be converted to a sequence.');
        }
        for (const pair of init) {
          if (typeof pair !== 'object' && typeof pair !== 'function' ||
              pair === null || typeof pair[Symbol.iterator] !== 'function') {
            throw new TypeError(
                "Failed to construct 'URLSearchParams': The provided value " +
                'cannot be converted to a sequence.');
          }
          const items = [...pair];
          if (items.length !== 2) {
            throw new TypeError(
                "Failed to construct 'URLSearchParams': Sequence initializer " +
                'must only contain pair elements');
          }
          this.#list.push([toUSV(items[0]), toUSV(items[1])]);
        }
        return;
      }
      for (const key of Reflect.ownKeys(init)) {
        if (typeof key === 'symbol')
          continue;
        const desc = Reflect.getOwnPropertyDescriptor(init, key);
        if (desc?.enumerable)
          this.#list.push([toUSV(key), toUSV(init[key])]);
      }
      return;
    }
    let text = toUSV(init);
    if (text.startsWith('?'))
      text = text.slice(1);
    this.#list = parseQuery(text);
  }

  #update() {
    this.#url?.update(serializePairs(this.#list));
  }

  get size() {
    return this.#list.length;
  }

  append(name, value) {
    requireArgs(arguments.length, 2,
                "Failed to execute 'append' on 'URLSearchParams'");
    this.#list.push([toUSV(name), toUSV(value)]);
    this.#update();
  }

  delete(name, value) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'delete' on 'URLSearchParams'");
    name = toUSV(name);
    if (value === undefined) {
      this.#list = this.#list.filter((pair) => pair[0] !== name);
    } else {
      value = toUSV(value);
      this.#list = this.#list.filter(
          (pair) => pair[0] !== name || pair[1] !== value);
    }
    this.#update();
  }

  get(name) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'get' on 'URLSearchParams'");
    name = toUSV(name);
    const pair = this.#list.find((pair) => pair[0] === name);
    return pair ? pair[1] : null;
  }

  getAll(name) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'getAll' on 'URLSearchParams'");
    name = toUSV(name);
    return this.#list.filter((pair) => pair[0] === name)
        .map((pair) => pair[1]);
  }

  has(name, value) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'has' on 'URLSearchParams'");
    name = toUSV(name);
    if (value === undefined)
      return this.#list.some((pair) => pair[0] === name);
    value = toUSV(value);
    return this.#list.some((pair) => pair[0] === name && pair[1] === value);
  }

  set(name, value) {
    requireArgs(arguments.length, 2,
                "Failed to execute 'set' on 'URLSearchParams'");
    name = toUSV(name);
    value = toUSV(value);
    const at = this.#list.findIndex((pair) => pair[0] === name);
    if (at < 0) {
      this.#list.push([name, value]);
    } else {
      this.#list[at][1] = value;
      this.#list = this.#list.filter((pair, i) => i <= at || pair[0] !== name);
    }
    this.#update();
  }

  sort() {
    // Array sort is stable; names compare by UTF-16 code units.
    this.#list.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    this.#update();
  }

  forEach(callback, thisArg = undefined) {
    if (typeof callback !== 'function') {
      throw new TypeError(
          "Failed to execute 'forEach' on 'URLSearchParams': The callback " +
          'provided as parameter 1 is not a function.');
    }
    for (let i = 0; i < this.#list.length; i++) {
      const [name, value] = this.#list[i];
      Reflect.apply(callback, thisArg, [value, name, this]);
    }
  }

  keys() {
    return makeIterator(this.#list, 'key', () => this.#list);
  }

  values() {
    return makeIterator(this.#list, 'value', () => this.#list);
  }

  entries() {
    return makeIterator(this.#list, 'key+value', () => this.#list);
  }

  toString() {
    return serializePairs(this.#list);
  }

  static {
    listOf = (params) => params.#list;
    attachURL = (params, url, query) => {
      params.#url = url;
      params.#list = query === null ? [] : parseQuery(query);
    };
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'size', 'append', 'delete', 'get', 'getAll', 'has', 'set', 'sort',
      'forEach', 'keys', 'values', 'entries', 'toString',
    ]);
    Object.defineProperty(this.prototype, Symbol.iterator, {
      value: this.prototype.entries, writable: true, configurable: true,
    });
  }
}

// The iterator prototype WebIDL gives pair-iterable interfaces: it walks
// the live list by index.
const iteratorPrototype = Object.create(
    Object.getPrototypeOf(Object.getPrototypeOf([][Symbol.iterator]())));
const iteratorState = new WeakMap();
Object.defineProperties(iteratorPrototype, {
  next: {
    value: function next() {
      const state = iteratorState.get(this);
      if (!state)
        throw new TypeError('Illegal invocation');
      const list = state.list();
      if (state.index >= list.length)
        return {value: undefined, done: true};
      const [name, value] = list[state.index++];
      const result = state.kind === 'key' ? name :
          state.kind === 'value'            ? value :
                                              [name, value];
      return {value: result, done: false};
    },
    writable: true, enumerable: true, configurable: true,
  },
  [Symbol.toStringTag]: {value: 'URLSearchParams Iterator',
                         configurable: true},
});

function makeIterator(list, kind, current) {
  const iterator = Object.create(iteratorPrototype);
  iteratorState.set(iterator, {kind, index: 0, list: current});
  return iterator;
}

// Pair iteration for other interfaces (Headers, FormData): |current| gives
// the list of pairs to walk at each step.
qv.webapis.pairIterator = (name, kind, current) => {
  const proto = qv.webapis.pairIteratorPrototypes?.get(name) ?? (() => {
    const p = Object.create(iteratorPrototype);
    Object.defineProperty(p, Symbol.toStringTag,
                          {value: `${name} Iterator`, configurable: true});
    (qv.webapis.pairIteratorPrototypes ??= new Map()).set(name, p);
    return p;
  })();
  const iterator = Object.create(proto);
  iteratorState.set(iterator, {kind, index: 0, list: current});
  return iterator;
};

Object.assign(qv.webapis, {
  URLSearchParams,
  urlencodedSerialize: serializePairs,
  urlencodedParse: parseQuery,
  percentDecode,
  searchParamsList: listOf,
  attachSearchParams: attachURL,
});
qv.expose('URLSearchParams', URLSearchParams);
