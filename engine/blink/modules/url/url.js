// URL on the engine's URL parser (native.parseURL). The setters rebuild the
// URL text with the one part changed and parse it again, so every URL the
// page holds is one the engine's parser made.
'use strict';

const {toUSV, requireArgs, URLSearchParams, attachSearchParams} = qv.webapis;
const parseURLNative = qv.native.parseURL;

const kHref = 0;
const kProtocol = 1;
const kUsername = 2;
const kPassword = 3;
const kHost = 4;
const kHostname = 5;
const kPort = 6;
const kPathname = 7;
const kSearch = 8;
const kHash = 9;
const kOrigin = 10;

const kSpecial = new Set(['http:', 'https:', 'ws:', 'wss:', 'ftp:', 'file:']);

function parse(input, base) {
  const parts = base === undefined ? parseURLNative(input) :
                                     parseURLNative(input, base);
  if (!parts)
    return null;
  // A blob: URL's origin is the one of the URL inside it.
  if (parts[kProtocol] === 'blob:' && parts[kOrigin] === 'null') {
    const inner = parseURLNative(parts[kPathname]);
    if (inner && (inner[kProtocol] === 'http:' || inner[kProtocol] === 'https:'))
      parts[kOrigin] = inner[kOrigin];
  }
  return parts;
}

function percentEncode(text, set) {
  let out = '';
  for (const ch of text) {
    const c = ch.codePointAt(0);
    out += c < 0x20 || c >= 0x7f || set.includes(ch) ?
        (c === 0x20 ? '%20' : encodeURIComponent(ch).replace(
                                  /^[^%]/, (m) => `%${m.charCodeAt(0)
                                      .toString(16).toUpperCase()}`)) :
        ch;
  }
  return out;
}

const kUserinfoSet = ' "#<>?`{}/:;=@[\\]^|';

let linkParams;

class URL {
  #parts;
  #params = null;

  constructor(url, base = undefined) {
    requireArgs(arguments.length, 1, "Failed to construct 'URL'");
    const parts = parse(toUSV(url), base === undefined ? undefined : toUSV(base));
    if (!parts)
      throw new TypeError(`Failed to construct 'URL': Invalid URL`);
    this.#parts = parts;
  }

  static canParse(url, base = undefined) {
    requireArgs(arguments.length, 1, "Failed to execute 'canParse' on 'URL'");
    return parse(toUSV(url), base === undefined ? undefined : toUSV(base)) !==
        null;
  }

  // Parses |href| and takes it when it is a URL; false otherwise.
  #reparse(href) {
    const parts = parse(href);
    if (!parts)
      return false;
    const queryChanged = parts[kSearch] !== this.#parts[kSearch];
    this.#parts = parts;
    if (queryChanged && this.#params)
      this.#syncParams();
    return true;
  }

  #syncParams() {
    const search = this.#parts[kSearch];
    attachSearchParams(this.#params, this.#link(),
                       search ? search.slice(1) : null);
  }

  #link() {
    return {
      update: (query) => {
        const {beforeQuery, fragment} = this.#split();
        const parts = parse(`${beforeQuery}${query ? `?${query}` : ''}${
            fragment}`);
        if (parts)
          this.#parts = parts;
      },
    };
  }

  // The href cut where the path, query and fragment start. (An empty query
  // or fragment still has its "?" or "#" in the href.)
  #split() {
    const href = this.#parts[kHref];
    const hashAt = href.indexOf('#');
    const beforeHash = hashAt < 0 ? href : href.slice(0, hashAt);
    const queryAt = beforeHash.indexOf('?');
    const beforeQuery = queryAt < 0 ? beforeHash : beforeHash.slice(0, queryAt);
    return {
      beforePath: beforeQuery.slice(
          0, beforeQuery.length - this.#parts[kPathname].length),
      beforeQuery,
      beforeHash,
      query: queryAt < 0 ? '' : beforeHash.slice(queryAt),
      fragment: hashAt < 0 ? '' : href.slice(hashAt),
    };
  }

  #hasAuthority() {
    const p = this.#parts;
    return p[kHref].startsWith(`${p[kProtocol]}//`);
  }

  #afterHost() {
    const {query, fragment} = this.#split();
    return `${this.#parts[kPathname]}${query}${fragment}`;
  }

  #userinfo(username = this.#parts[kUsername],
            password = this.#parts[kPassword]) {
    if (!username && !password)
      return '';
    return `${username}${password ? `:${password}` : ''}@`;
  }

  get href() {
    return this.#parts[kHref];
  }

  set href(value) {
    const parts = parse(toUSV(value));
    if (!parts) {
      throw new TypeError(
          "Failed to set the 'href' property on 'URL': Invalid URL");
    }
    this.#parts = parts;
    if (this.#params)
      this.#syncParams();
  }

  get origin() {
    return this.#parts[kOrigin];
  }

  get protocol() {
    return this.#parts[kProtocol];
  }

  set protocol(value) {
    const scheme = toUSV(value).split(':')[0];
    if (!/^[a-zA-Z][a-zA-Z0-9+.-]*$/.test(scheme))
      return;
    const next = `${scheme.toLowerCase()}:`;
    const p = this.#parts;
    if (kSpecial.has(next) !== kSpecial.has(p[kProtocol]))
      return;
    if (next === 'file:' && (p[kUsername] || p[kPassword] || p[kPort]))
      return;
    if (p[kProtocol] === 'file:' && !p[kHostname] && next !== 'file:')
      return;
    this.#reparse(next + p[kHref].slice(p[kProtocol].length));
  }

  get username() {
    return this.#parts[kUsername];
  }

  set username(value) {
    const p = this.#parts;
    if (!p[kHostname] || p[kProtocol] === 'file:')
      return;
    const username = percentEncode(toUSV(value), kUserinfoSet);
    this.#reparse(`${p[kProtocol]}//${this.#userinfo(username)}${p[kHost]}${
        this.#afterHost()}`);
  }

  get password() {
    return this.#parts[kPassword];
  }

  set password(value) {
    const p = this.#parts;
    if (!p[kHostname] || p[kProtocol] === 'file:')
      return;
    const password = percentEncode(toUSV(value), kUserinfoSet);
    this.#reparse(`${p[kProtocol]}//${
        this.#userinfo(p[kUsername], password)}${p[kHost]}${
        this.#afterHost()}`);
  }

  get host() {
    return this.#parts[kHost];
  }

  set host(value) {
    this.#setHost(toUSV(value), true);
  }

  get hostname() {
    return this.#parts[kHostname];
  }

  set hostname(value) {
    this.#setHost(toUSV(value), false);
  }

  #setHost(value, withPort) {
    const p = this.#parts;
    if (!this.#hasAuthority())
      return;
    const special = kSpecial.has(p[kProtocol]);
    let host = value.split(special ? /[/?#\\]/ : /[/?#]/)[0];
    let port = p[kPort];
    // A colon outside brackets starts the port.
    const colon = host.startsWith('[') ? host.indexOf(':', host.indexOf(']'))
                                       : host.indexOf(':');
    if (colon >= 0) {
      if (!withPort)
        return;
      const digits = /^\d*/.exec(host.slice(colon + 1))[0];
      if (digits)
        port = digits;
      host = host.slice(0, colon);
    }
    if (!host && special)
      return;
    if (p[kProtocol] === 'file:' && port)
      return;
    this.#reparse(`${p[kProtocol]}//${this.#userinfo()}${host}${
        port ? `:${port}` : ''}${this.#afterHost()}`);
  }

  get port() {
    return this.#parts[kPort];
  }

  set port(value) {
    const p = this.#parts;
    if (!p[kHostname] || p[kProtocol] === 'file:')
      return;
    const text = toUSV(value);
    let port = '';
    if (text !== '') {
      port = /^\d*/.exec(text)[0];
      if (!port || Number(port) > 65535)
        return;
      port = String(Number(port));
    }
    this.#reparse(`${p[kProtocol]}//${this.#userinfo()}${p[kHostname]}${
        port ? `:${port}` : ''}${this.#afterHost()}`);
  }

  get pathname() {
    return this.#parts[kPathname];
  }

  set pathname(value) {
    const p = this.#parts;
    if (!this.#hasAuthority() && !kSpecial.has(p[kProtocol]))
      return;  // An opaque path.
    let path = toUSV(value).replace(/[?#]/g, (c) => (c === '?' ? '%3F' : '%23'));
    if (!path.startsWith('/') && !(kSpecial.has(p[kProtocol]) && path.startsWith('\\')))
      path = `/${path}`;
    const {beforePath, query, fragment} = this.#split();
    this.#reparse(`${beforePath}${path}${query}${fragment}`);
  }

  get search() {
    return this.#parts[kSearch];
  }

  set search(value) {
    let query = toUSV(value);
    if (query.startsWith('?'))
      query = query.slice(1);
    query = query.replace(/#/g, '%23');
    const {beforeQuery, fragment} = this.#split();
    this.#reparse(query ? `${beforeQuery}?${query}${fragment}` :
                          `${beforeQuery}${fragment}`);
    if (this.#params)
      this.#syncParams();
  }

  get searchParams() {
    if (!this.#params) {
      this.#params = new URLSearchParams();
      this.#syncParams();
    }
    return this.#params;
  }

  get hash() {
    return this.#parts[kHash];
  }

  set hash(value) {
    let fragment = toUSV(value);
    if (fragment.startsWith('#'))
      fragment = fragment.slice(1);
    const {beforeHash} = this.#split();
    this.#reparse(fragment ? `${beforeHash}#${fragment}` : beforeHash);
  }

  toString() {
    return this.#parts[kHref];
  }

  toJSON() {
    return this.#parts[kHref];
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'href', 'origin', 'protocol', 'username', 'password', 'host',
      'hostname', 'port', 'pathname', 'search', 'searchParams', 'hash',
      'toString', 'toJSON',
    ]);
  }
}

// Blob URLs: this context's store from URL text to Blob.
const blobURLs = new Map();

function blobURLOrigin() {
  const href = qv.webapis.documentURL?.() ?? '';
  const parts = href ? parse(href) : null;
  return parts ? parts[kOrigin] : 'null';
}

Object.defineProperties(URL, {
  createObjectURL: {
    value: function createObjectURL(object) {
      requireArgs(arguments.length, 1,
                  "Failed to execute 'createObjectURL' on 'URL'");
      if (!qv.webapis.isBlob?.(object)) {
        throw new TypeError(
            "Failed to execute 'createObjectURL' on 'URL': Overload " +
            'resolution failed.');
      }
      const url = `blob:${blobURLOrigin()}/${qv.webapis.randomUUID()}`;
      blobURLs.set(url, object);
      return url;
    },
    writable: true, enumerable: true, configurable: true,
  },
  revokeObjectURL: {
    value: function revokeObjectURL(url) {
      requireArgs(arguments.length, 1,
                  "Failed to execute 'revokeObjectURL' on 'URL'");
      blobURLs.delete(toUSV(url));
    },
    writable: true, enumerable: true, configurable: true,
  },
});

Object.assign(qv.webapis, {
  URL,
  parseURL: parse,
  // The Blob a blob: URL names (fragment left out), or null.
  resolveBlobURL(href) {
    const at = href.indexOf('#');
    return blobURLs.get(at < 0 ? href : href.slice(0, at)) ?? null;
  },
});
qv.expose('URL', URL);
