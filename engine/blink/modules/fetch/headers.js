// Headers: a list of name/value pairs with a guard (immutable, request,
// request-no-cors, response, none). Names compare without case; iteration
// is sorted with values of one name combined (set-cookie kept apart).
'use strict';

const {requireArgs, pairIterator} = qv.webapis;

const kToken = /^[!#$%&'*+\-.^_`|~0-9A-Za-z]+$/;
const kForbiddenRequest = new Set([
  'accept-charset', 'accept-encoding', 'access-control-request-headers',
  'access-control-request-method', 'connection', 'content-length', 'cookie',
  'cookie2', 'date', 'dnt', 'expect', 'host', 'keep-alive', 'origin',
  'referer', 'set-cookie', 'te', 'trailer', 'transfer-encoding', 'upgrade',
  'via',
]);
const kForbiddenResponse = new Set(['set-cookie', 'set-cookie2']);
const kMethodOverrides = new Set(
    ['x-http-method', 'x-http-method-override', 'x-method-override']);
const kNoCorsSafe = new Set(
    ['accept', 'accept-language', 'content-language', 'content-type']);

function normalizeValue(value) {
  return `${value}`.replace(/^[\t\n\r ]+|[\t\n\r ]+$/g, '');
}

function checkHeader(name, value, what) {
  if (!kToken.test(name))
    throw new TypeError(`${what}: Invalid name`);
  if (/[\0\r\n]/.test(value) || /[^\x00-\xff]/.test(value))
    throw new TypeError(`${what}: Invalid value`);
}

function isForbiddenRequestHeader(name, value) {
  const lower = name.toLowerCase();
  if (kForbiddenRequest.has(lower) || lower.startsWith('proxy-') ||
      lower.startsWith('sec-'))
    return true;
  if (kMethodOverrides.has(lower)) {
    return value.split(',').some((method) =>
      ['connect', 'trace', 'track'].includes(method.trim().toLowerCase()));
  }
  return false;
}

let headersList;
let setGuard;
let fillHeaders;

class Headers {
  #list = [];  // [lower-case name, value]
  #guard = 'none';

  constructor(init = undefined) {
    if (init !== undefined)
      this.#fill(init, "Failed to construct 'Headers'");
  }

  #fill(init, what) {
    if (typeof init !== 'object' && typeof init !== 'function' ||
        init === null) {
      throw new TypeError(
          `${what}: The provided value is not of type ` +
          "'(record<ByteString, ByteString> or " +
          "sequence<sequence<ByteString>>)'.");
    }
    if (#list in init) {
      for (const [name, value] of init.#list)
        this.#append(name, value, what);
      return;
    }
    const iterator = init[Symbol.iterator];
    if (iterator !== undefined && iterator !== null) {
      for (const pair of init) {
        const items = [...pair];
        if (items.length !== 2)
          throw new TypeError(`${what}: Invalid value`);
        this.#append(items[0], items[1], what);
      }
      return;
    }
    for (const key of Reflect.ownKeys(init)) {
      const desc = Reflect.getOwnPropertyDescriptor(init, key);
      if (typeof key !== 'symbol' && desc?.enumerable)
        this.#append(key, init[key], what);
    }
  }

  // Whether the guard lets |name| in; throws for immutable headers.
  #allowed(name, value, what) {
    switch (this.#guard) {
      case 'immutable':
        throw new TypeError(`${what}: Headers are immutable`);
      case 'request':
        return !isForbiddenRequestHeader(name, value);
      case 'request-no-cors':
        return kNoCorsSafe.has(name.toLowerCase()) &&
            !isForbiddenRequestHeader(name, value);
      case 'response':
        return !kForbiddenResponse.has(name.toLowerCase());
      default:
        return true;
    }
  }

  #append(name, value, what) {
    name = `${name}`;
    value = normalizeValue(value);
    checkHeader(name, value, what);
    if (!this.#allowed(name, value, what))
      return;
    this.#list.push([name.toLowerCase(), value]);
  }

  append(name, value) {
    const what = "Failed to execute 'append' on 'Headers'";
    requireArgs(arguments.length, 2, what);
    this.#append(name, value, what);
  }

  delete(name) {
    const what = "Failed to execute 'delete' on 'Headers'";
    requireArgs(arguments.length, 1, what);
    name = `${name}`;
    checkHeader(name, '', what);
    if (!this.#allowed(name, '', what))
      return;
    const lower = name.toLowerCase();
    this.#list = this.#list.filter((pair) => pair[0] !== lower);
  }

  get(name) {
    const what = "Failed to execute 'get' on 'Headers'";
    requireArgs(arguments.length, 1, what);
    name = `${name}`;
    checkHeader(name, '', what);
    const lower = name.toLowerCase();
    const values = this.#list.filter((pair) => pair[0] === lower)
        .map((pair) => pair[1]);
    return values.length ? values.join(', ') : null;
  }

  getSetCookie() {
    return this.#list.filter((pair) => pair[0] === 'set-cookie')
        .map((pair) => pair[1]);
  }

  has(name) {
    const what = "Failed to execute 'has' on 'Headers'";
    requireArgs(arguments.length, 1, what);
    name = `${name}`;
    checkHeader(name, '', what);
    const lower = name.toLowerCase();
    return this.#list.some((pair) => pair[0] === lower);
  }

  set(name, value) {
    const what = "Failed to execute 'set' on 'Headers'";
    requireArgs(arguments.length, 2, what);
    name = `${name}`;
    value = normalizeValue(value);
    checkHeader(name, value, what);
    if (!this.#allowed(name, value, what))
      return;
    const lower = name.toLowerCase();
    const at = this.#list.findIndex((pair) => pair[0] === lower);
    if (at < 0) {
      this.#list.push([lower, value]);
      return;
    }
    this.#list[at][1] = value;
    this.#list = this.#list.filter((pair, i) => i <= at || pair[0] !== lower);
  }

  // The sorted and combined view that iteration walks.
  #sorted() {
    const names = [...new Set(this.#list.map((pair) => pair[0]))].sort();
    const out = [];
    for (const name of names) {
      if (name === 'set-cookie') {
        for (const value of this.getSetCookie())
          out.push([name, value]);
      } else {
        out.push([name, this.#list.filter((pair) => pair[0] === name)
                            .map((pair) => pair[1]).join(', ')]);
      }
    }
    return out;
  }

  forEach(callback, thisArg = undefined) {
    if (typeof callback !== 'function') {
      throw new TypeError(
          "Failed to execute 'forEach' on 'Headers': The callback provided " +
          'as parameter 1 is not a function.');
    }
    const pairs = this.#sorted();
    for (const [name, value] of pairs)
      Reflect.apply(callback, thisArg, [value, name, this]);
  }

  keys() {
    return this.#iterate('key');
  }

  values() {
    return this.#iterate('value');
  }

  entries() {
    return this.#iterate('key+value');
  }

  #iterate(kind) {
    return pairIterator('Headers', kind, () => this.#sorted());
  }

  static {
    headersList = (headers) => headers.#list;
    setGuard = (headers, guard) => {
      headers.#guard = guard;
    };
    fillHeaders = (headers, init, what) => headers.#fill(init, what);
    qv.webapis.headersGuard = (headers) => headers.#guard;
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'append', 'delete', 'get', 'getSetCookie', 'has', 'set', 'forEach',
      'keys', 'values', 'entries',
    ]);
    Object.defineProperty(this.prototype, Symbol.iterator, {
      value: this.prototype.entries, writable: true, configurable: true,
    });
  }
}

Object.assign(qv.webapis, {
  Headers,
  headersList,
  setHeadersGuard: setGuard,
  fillHeaders,
  isForbiddenRequestHeader,
  isHeaderToken: (text) => kToken.test(text),
  // Headers made from a flat [name, value, ...] list the engine gave.
  headersFromFlat(flat, guard) {
    const headers = new Headers();
    const list = headersList(headers);
    for (let i = 0; i + 1 < flat.length; i += 2)
      list.push([`${flat[i]}`.toLowerCase(), `${flat[i + 1]}`]);
    setGuard(headers, guard);
    return headers;
  },
  // The flat [name, value, ...] list the engine's loader takes.
  headersToFlat(headers) {
    const flat = [];
    for (const [name, value] of headersList(headers))
      flat.push(name, value);
    return flat;
  },
});
qv.expose('Headers', Headers);
