// Request: a URL, method, headers, body and the fetch options (mode,
// credentials, cache, redirect, referrer, signal...).
'use strict';

const {toUSV, requireArgs, parseURL, documentURL, Headers, headersList,
       setHeadersGuard, fillHeaders, extractBody, installBody, isHeaderToken,
       isAbortSignal, newAbortSignal, followSignal, abortSignal} = qv.webapis;

const kNormalMethods = new Set(
    ['DELETE', 'GET', 'HEAD', 'OPTIONS', 'POST', 'PUT']);
const kForbiddenMethods = new Set(['CONNECT', 'TRACE', 'TRACK']);
const kSimpleMethods = new Set(['GET', 'HEAD', 'POST']);

function enumValue(value, allowed, what, member, type) {
  const text = `${value}`;
  if (!allowed.includes(text)) {
    throw new TypeError(
        `${what}: Failed to read the '${member}' property from ` +
        `'RequestInit': The provided value '${text}' is not a valid enum ` +
        `value of type ${type}.`);
  }
  return text;
}

function normalizeMethod(method, what) {
  const text = `${method}`;
  if (!isHeaderToken(text))
    throw new TypeError(`${what}: '${text}' is not a valid HTTP method.`);
  const upper = text.toUpperCase();
  if (kForbiddenMethods.has(upper))
    throw new TypeError(`${what}: '${text}' HTTP method is unsupported.`);
  return kNormalMethods.has(upper) ? upper : text;
}

let requestState;

class Request {
  #url;
  #method = 'GET';
  #headers;
  #body = null;  // A BodyState.
  #mode = 'cors';
  #credentials = 'same-origin';
  #cache = 'default';
  #redirect = 'follow';
  #referrer = 'about:client';
  #referrerPolicy = '';
  #integrity = '';
  #keepalive = false;
  #signal;

  constructor(input, init = undefined) {
    const what = "Failed to construct 'Request'";
    requireArgs(arguments.length, 1, what);
    if (init !== undefined && init !== null && typeof init !== 'object' &&
        typeof init !== 'function') {
      throw new TypeError(
          `${what}: The provided value is not of type 'RequestInit'.`);
    }
    init ??= {};
    let source = null;
    if (typeof input === 'object' && input !== null && #url in input) {
      source = input;
      this.#url = source.#url;
      this.#method = source.#method;
      this.#mode = source.#mode;
      this.#credentials = source.#credentials;
      this.#cache = source.#cache;
      this.#redirect = source.#redirect;
      this.#referrer = source.#referrer;
      this.#referrerPolicy = source.#referrerPolicy;
      this.#integrity = source.#integrity;
      this.#keepalive = source.#keepalive;
    } else {
      const base = documentURL();
      const parts = parseURL(toUSV(input), base || undefined);
      if (!parts)
        throw new TypeError(`${what}: Failed to parse URL from ${input}`);
      if (parts[2] || parts[3]) {
        throw new TypeError(
            `${what}: Request cannot be constructed from a URL that ` +
            `includes credentials: ${input}`);
      }
      this.#url = parts[0];
    }

    if (init.method !== undefined)
      this.#method = normalizeMethod(init.method, what);
    if (init.mode !== undefined) {
      const mode = enumValue(init.mode,
                             ['navigate', 'same-origin', 'no-cors', 'cors'],
                             what, 'mode', 'RequestMode');
      if (mode === 'navigate') {
        throw new TypeError(
            `${what}: Cannot construct a Request with a RequestInit whose ` +
            "mode member is set as 'navigate'.");
      }
      this.#mode = mode;
    }
    if (init.credentials !== undefined) {
      this.#credentials = enumValue(init.credentials,
                                    ['omit', 'same-origin', 'include'], what,
                                    'credentials', 'RequestCredentials');
    }
    if (init.cache !== undefined) {
      this.#cache = enumValue(init.cache,
                              ['default', 'no-store', 'reload', 'no-cache',
                               'force-cache', 'only-if-cached'],
                              what, 'cache', 'RequestCache');
      if (this.#cache === 'only-if-cached' && this.#mode !== 'same-origin') {
        throw new TypeError(
            `${what}: 'only-if-cached' can be set only with 'same-origin' ` +
            'mode');
      }
    }
    if (init.redirect !== undefined) {
      this.#redirect = enumValue(init.redirect, ['follow', 'error', 'manual'],
                                 what, 'redirect', 'RequestRedirect');
    }
    if (init.referrer !== undefined) {
      const referrer = toUSV(init.referrer);
      if (referrer === '') {
        this.#referrer = 'no-referrer';
      } else {
        const parts = parseURL(referrer, documentURL() || undefined);
        if (!parts) {
          throw new TypeError(
              `${what}: Referrer '${referrer}' is not a valid URL.`);
        }
        this.#referrer = parts[0];
      }
    }
    if (init.referrerPolicy !== undefined)
      this.#referrerPolicy = `${init.referrerPolicy}`;
    if (init.integrity !== undefined)
      this.#integrity = `${init.integrity}`;
    if (init.keepalive !== undefined)
      this.#keepalive = !!init.keepalive;

    // The signal follows the given one (or the source request's).
    this.#signal = newAbortSignal();
    const parentSignal = init.signal !== undefined ? init.signal :
                                                     source?.#signal;
    if (parentSignal !== undefined && parentSignal !== null) {
      if (!isAbortSignal(parentSignal)) {
        throw new TypeError(
            `${what}: Failed to read the 'signal' property from ` +
            "'RequestInit': Failed to convert value to 'AbortSignal'.");
      }
      if (parentSignal.aborted) {
        abortSignal(this.#signal, parentSignal.reason);
      } else {
        const signal = this.#signal;
        followSignal(parentSignal, (reason) => abortSignal(signal, reason));
      }
    }

    this.#headers = new Headers();
    setHeadersGuard(this.#headers, this.#mode === 'no-cors' ?
                                       'request-no-cors' : 'request');
    if (this.#mode === 'no-cors' && !kSimpleMethods.has(this.#method)) {
      throw new TypeError(
          `${what}: '${this.#method}' is unsupported in no-cors mode.`);
    }
    if (init.headers !== undefined)
      fillHeaders(this.#headers, init.headers, what);
    else if (source)
      fillHeaders(this.#headers, source.#headers, what);

    const bodyInit = init.body;
    if (bodyInit !== undefined && bodyInit !== null &&
        (this.#method === 'GET' || this.#method === 'HEAD')) {
      throw new TypeError(
          `${what}: Request with GET/HEAD method cannot have body.`);
    }
    if (bodyInit !== undefined && bodyInit !== null) {
      const {state, type, stream} = extractBody(bodyInit);
      if (stream && init.duplex !== 'half') {
        throw new TypeError(
            `${what}: The duplex member must be specified for a request ` +
            'with a streaming body');
      }
      this.#body = state;
      if (type !== null && !this.#headers.has('content-type'))
        headersList(this.#headers).push(['content-type', type]);
    } else if (source && source.#body && bodyInit === undefined) {
      if (source.#body.used) {
        throw new TypeError(
            `${what}: Cannot construct a Request with a Request object ` +
            'that has already been used.');
      }
      // The source's body moves into this request.
      this.#body = source.#body;
      source.#body = source.#body.clone();
      source.#body.used = true;
    }
  }

  get method() {
    return this.#method;
  }

  get url() {
    return this.#url;
  }

  get headers() {
    return this.#headers;
  }

  get destination() {
    return '';
  }

  get referrer() {
    if (this.#referrer === 'no-referrer')
      return '';
    return this.#referrer;
  }

  get referrerPolicy() {
    return this.#referrerPolicy;
  }

  get mode() {
    return this.#mode;
  }

  get credentials() {
    return this.#credentials;
  }

  get cache() {
    return this.#cache;
  }

  get redirect() {
    return this.#redirect;
  }

  get integrity() {
    return this.#integrity;
  }

  get keepalive() {
    return this.#keepalive;
  }

  get isReloadNavigation() {
    return false;
  }

  get isHistoryNavigation() {
    return false;
  }

  get signal() {
    return this.#signal;
  }

  get duplex() {
    return 'half';
  }

  clone() {
    if (this.#body?.used || (this.#body?.stream && this.#body.stream.locked)) {
      throw new TypeError(
          "Failed to execute 'clone' on 'Request': Request body is already " +
          'used');
    }
    const copy = new Request(this, {body: null});
    copy.#body = this.#body ? this.#body.clone() : null;
    const list = headersList(copy.#headers);
    list.length = 0;
    list.push(...headersList(this.#headers).map((pair) => [...pair]));
    return copy;
  }

  static {
    requestState = (request) => ({
      url: request.#url,
      method: request.#method,
      headers: request.#headers,
      body: request.#body,
      mode: request.#mode,
      credentials: request.#credentials,
      cache: request.#cache,
      redirect: request.#redirect,
      signal: request.#signal,
    });
    installBody(this, 'Request', (request) => request.#body,
                (request) => request.#headers.get('content-type'));
    qv.webapis.isRequest = (value) =>
      typeof value === 'object' && value !== null && #url in value;
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'method', 'url', 'headers', 'destination', 'referrer', 'referrerPolicy',
      'mode', 'credentials', 'cache', 'redirect', 'integrity', 'keepalive',
      'isReloadNavigation', 'isHistoryNavigation', 'signal', 'duplex',
      'clone',
    ]);
  }
}

Object.assign(qv.webapis, {Request, requestState});
qv.expose('Request', Request);
