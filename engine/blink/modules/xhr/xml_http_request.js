// XMLHttpRequest on the engine's loader: asynchronous requests through
// native.load (the page keeps running until the answer comes), synchronous
// ones through native.loadSync. Events come in the standard's order:
// loadstart, upload events, readystatechange, progress, then load, error,
// abort or timeout, and loadend. Cross-origin rules are the loader's.
'use strict';

const {native} = qv;
const {Event, EventTarget} = qv;
const {domError, fire, queueTask, setTimer, clearTimer, defineEventHandlers,
       progressEvent, requireArgs, toUSV, parseURL, documentURL,
       isHeaderToken, isForbiddenRequestHeader, extractBody, utf8Decode,
       decodeBytes, encodingForLabel, concatBytes, toArrayBuffer, newBlob,
       kMaxBufferedBody,
       resolveBlobURL, blobBytes, readDataURL, filterResponseHeaders,
       originOf, documentOrigin, mimeEssence} = qv.webapis;
const load = native.load;
const loadSync = native.loadSync;
const cancelLoad = native.cancelLoad;
const consoleNative = native.console;
const now = native.now;

const UNSENT = 0;
const OPENED = 1;
const HEADERS_RECEIVED = 2;
const LOADING = 3;
const DONE = 4;

const kForbiddenMethods = new Set(['CONNECT', 'TRACE', 'TRACK']);
const kNormalMethods = new Set(
    ['DELETE', 'GET', 'HEAD', 'OPTIONS', 'POST', 'PUT']);
const kResponseTypes = new Set(
    ['', 'arraybuffer', 'blob', 'document', 'json', 'text']);
const kKey = Symbol('XMLHttpRequestUpload');
// Progress events during a body come at most this often.
const kProgressInterval = 50;

class XMLHttpRequestEventTarget extends EventTarget {
  constructor(key) {
    if (key !== kKey)
      throw new TypeError('Illegal constructor');
    super();
  }

  static {
    qv.webapis.brand(this);
  }
}
defineEventHandlers(XMLHttpRequestEventTarget.prototype,
                    ['loadstart', 'progress', 'abort', 'error', 'load',
                     'timeout', 'loadend']);

class XMLHttpRequestUpload extends XMLHttpRequestEventTarget {
  constructor(key) {
    super(key);
  }

  static {
    qv.webapis.brand(this);
  }
}

// Answers blob: and data: URLs here: {status, statusText, url, mimeType,
// headers, body: Uint8Array} or null for a network error.
function localResponse(url, method) {
  const protocol = parseURL(url)?.[1];
  let bytes = null;
  let type = '';
  if (protocol === 'blob:') {
    const blob = method === 'GET' ? resolveBlobURL(url) : null;
    if (blob) {
      bytes = blobBytes(blob);
      type = blob.type;
    }
  } else if (protocol === 'data:') {
    const data = readDataURL(url);
    if (data) {
      bytes = data.bytes;
      type = data.mimeType;
    }
  }
  if (!bytes)
    return null;
  return {
    status: 200, statusText: 'OK', url, mimeType: mimeEssence(type),
    headers: ['Content-Type', type, 'Content-Length', `${bytes.length}`],
    body: bytes,
  };
}

function isLocalScheme(url) {
  const protocol = parseURL(url)?.[1];
  return protocol === 'blob:' || protocol === 'data:' || protocol === 'about:';
}

class XMLHttpRequest extends XMLHttpRequestEventTarget {
  #state = UNSENT;
  #send = false;
  #method = 'GET';
  #url = '';
  #async = true;
  #headers = [];  // Author request headers, [name, value].
  #timeout = 0;
  #withCredentials = false;
  #upload = new XMLHttpRequestUpload(kKey);
  #responseType = '';
  #overrideMime = null;
  // The response: null, 'error', or {status, statusText, url, headers}.
  #response = null;
  #chunks = [];
  #received = 0;
  #bytes = null;  // The joined body, once asked for.
  #responseObject = undefined;
  #loadId = 0;
  #generation = 0;  // Bumped by open/abort: later events of a load drop.
  #timer = null;
  #sendTime = 0;
  #uploadComplete = false;
  #lastProgress = -Infinity;
  #requestBodyLength = 0;

  constructor() {
    super(kKey);
  }

  get readyState() {
    return this.#state;
  }

  get upload() {
    return this.#upload;
  }

  get timeout() {
    return this.#timeout;
  }

  set timeout(value) {
    if (!this.#async && this.#state !== UNSENT && qv.global.document) {
      throw domError('InvalidAccessError',
                     "Failed to set the 'timeout' property on " +
                         "'XMLHttpRequest': Timeouts cannot be set for " +
                         'synchronous requests made from a document.');
    }
    const n = Number(value);
    this.#timeout = Number.isFinite(n) && n > 0 ?
        Math.min(Math.trunc(n), 0xffffffff) : 0;
    if (this.#send && this.#async)
      this.#armTimer();
  }

  get withCredentials() {
    return this.#withCredentials;
  }

  set withCredentials(value) {
    if ((this.#state !== UNSENT && this.#state !== OPENED) || this.#send) {
      throw domError('InvalidStateError',
                     "Failed to set the 'withCredentials' property on " +
                         "'XMLHttpRequest': The value may only be set if " +
                         "the object's state is UNSENT or OPENED.");
    }
    this.#withCredentials = !!value;
  }

  get responseType() {
    return this.#responseType;
  }

  set responseType(value) {
    const type = `${value}`;
    if (!kResponseTypes.has(type))
      return;
    if (this.#state === LOADING || this.#state === DONE) {
      throw domError('InvalidStateError',
                     "Failed to set the 'responseType' property on " +
                         "'XMLHttpRequest': The response type cannot be " +
                         'set if the object\'s state is LOADING or DONE.');
    }
    if (!this.#async && this.#state !== UNSENT && qv.global.document) {
      throw domError('InvalidAccessError',
                     "Failed to set the 'responseType' property on " +
                         "'XMLHttpRequest': The response type cannot be " +
                         'changed for synchronous requests made from a ' +
                         'document.');
    }
    this.#responseType = type;
  }

  open(method, url, async = true, username = null, password = null) {
    const what = "Failed to execute 'open' on 'XMLHttpRequest'";
    requireArgs(arguments.length, 2, what);
    method = `${method}`;
    if (!isHeaderToken(method))
      throw domError('SyntaxError', `${what}: '${method}' is not a valid HTTP method.`);
    const upper = method.toUpperCase();
    if (kForbiddenMethods.has(upper))
      throw domError('SecurityError', `${what}: '${method}' HTTP method is unsupported.`);
    if (kNormalMethods.has(upper))
      method = upper;
    const parts = parseURL(toUSV(url), documentURL() || undefined);
    if (!parts)
      throw domError('SyntaxError', `${what}: Invalid URL`);
    let href = parts[0];
    if (arguments.length >= 3)
      async = !!async;
    else
      async = true;
    if ((username !== null && username !== undefined ||
         password !== null && password !== undefined) && parts[5]) {
      const target = new qv.webapis.URL(href);
      if (username !== null && username !== undefined)
        target.username = toUSV(username);
      if (password !== null && password !== undefined)
        target.password = toUSV(password);
      href = target.href;
    }
    if (!async && qv.global.document &&
        (this.#timeout !== 0 || this.#responseType !== '')) {
      throw domError('InvalidAccessError',
                     `${what}: Synchronous requests from a document must ` +
                         'not set a timeout or a response type.');
    }
    this.#terminate();
    this.#send = false;
    this.#method = method;
    this.#url = href;
    this.#async = async;
    this.#headers = [];
    this.#resetResponse();
    if (this.#state !== OPENED) {
      this.#state = OPENED;
      fire(this, new Event('readystatechange'));
    }
  }

  setRequestHeader(name, value) {
    const what = "Failed to execute 'setRequestHeader' on 'XMLHttpRequest'";
    requireArgs(arguments.length, 2, what);
    if (this.#state !== OPENED || this.#send) {
      throw domError('InvalidStateError',
                     `${what}: The object's state must be OPENED.`);
    }
    name = `${name}`;
    value = `${value}`.replace(/^[\t\n\r ]+|[\t\n\r ]+$/g, '');
    if (!isHeaderToken(name))
      throw domError('SyntaxError', `${what}: '${name}' is not a valid HTTP header field name.`);
    if (/[\0\r\n]/.test(value) || /[^\x00-\xff]/.test(value))
      throw domError('SyntaxError', `${what}: '${value}' is not a valid HTTP header field value.`);
    if (isForbiddenRequestHeader(name, value)) {
      consoleNative?.(3, `Refused to set unsafe header "${name}"`, '', 0);
      return;
    }
    const lower = name.toLowerCase();
    const existing = this.#headers.find((pair) => pair[0].toLowerCase() === lower);
    if (existing)
      existing[1] += `, ${value}`;
    else
      this.#headers.push([name, value]);
  }

  send(body = null) {
    const what = "Failed to execute 'send' on 'XMLHttpRequest'";
    if (this.#state !== OPENED || this.#send) {
      throw domError('InvalidStateError',
                     `${what}: The object's state must be OPENED.`);
    }
    if (this.#method === 'GET' || this.#method === 'HEAD')
      body = null;
    let bodyBytes = null;
    if (body !== null && body !== undefined) {
      let extracted;
      const Document = qv.Document;
      if (Document && body instanceof Document) {
        const html = body.documentElement?.outerHTML ?? '';
        extracted = extractBody(html);
        extracted.type = 'text/html;charset=UTF-8';
      } else {
        extracted = extractBody(body);
      }
      const state = extracted.state;
      if (!state.done) {
        throw new TypeError(`${what}: streams cannot be sent.`);
      }
      bodyBytes = state.chunks.length === 1 ? state.chunks[0] :
                                              concatBytes(state.chunks);
      const hasType = this.#headers.some(
          (pair) => pair[0].toLowerCase() === 'content-type');
      if (!hasType && extracted.type !== null)
        this.#headers.push(['Content-Type', extracted.type]);
    }
    this.#requestBodyLength = bodyBytes ? bodyBytes.length : 0;
    this.#uploadComplete = bodyBytes === null;
    this.#send = true;
    const request = {
      method: this.#method,
      url: this.#url,
      headers: this.#headers.flat(),
      body: bodyBytes ? toArrayBuffer(bodyBytes.slice()) : null,
      purpose: 'xhr',
      // Requests the page may make as its own always carry credentials;
      // cross-origin ones when the page asked.
      withCredentials: this.#withCredentials || 'same-origin',
    };
    if (!this.#async) {
      this.#sendSync(request, what);
      return;
    }
    const generation = this.#generation;
    fire(this, progressEvent('loadstart', 0, 0));
    if (!this.#uploadComplete) {
      fire(this.#upload,
           progressEvent('loadstart', 0, this.#requestBodyLength));
    }
    if (this.#state !== OPENED || !this.#send ||
        generation !== this.#generation)
      return;
    this.#sendTime = now();
    this.#armTimer();
    this.#startLoad(request, generation);
  }

  #startLoad(request, generation) {
    const onEvent = (kind, a, b) => {
      if (generation !== this.#generation)
        return;
      switch (kind) {
        case 'response':
          this.#processResponse(a);
          break;
        case 'data':
          this.#processChunk(new Uint8Array(a));
          break;
        case 'done':
          this.#loadId = 0;
          if (a === 0) {
            this.#processEnd();
          } else {
            if (b) {
              consoleNative?.(3, `XMLHttpRequest cannot load ${this.#url}. ${b}`,
                              '', 0);
            }
            this.#requestError('error');
          }
          break;
      }
    };
    if (isLocalScheme(request.url)) {
      const answer = localResponse(request.url, request.method);
      queueTask(() => {
        if (!answer) {
          onEvent('done', -2, '');
          return;
        }
        onEvent('response', answer);
        queueTask(() => {
          if (answer.body.length)
            onEvent('data', toArrayBuffer(answer.body.slice()));
          onEvent('done', 0, '');
        });
      });
      return;
    }
    try {
      this.#loadId = load(request, onEvent);
    } catch (error) {
      const message = error?.message ?? '';
      queueTask(() => onEvent('done', -2, message));
    }
  }

  #sendSync(request, what) {
    let answer;
    if (isLocalScheme(request.url)) {
      const local = localResponse(request.url, request.method);
      answer = local ? {...local, body: local.body} :
                       {error: -2, errorText: ''};
    } else {
      try {
        answer = loadSync(request);
      } catch (error) {
        answer = {error: -2, errorText: error?.message ?? ''};
      }
      if (answer && answer.body !== undefined)
        answer.body = new Uint8Array(answer.body);
    }
    if (!answer || answer.error !== undefined) {
      this.#state = DONE;
      this.#send = false;
      this.#response = 'error';
      if (answer?.errorText) {
        consoleNative?.(3, `XMLHttpRequest cannot load ${this.#url}. ${
            answer.errorText}`, '', 0);
      }
      throw domError('NetworkError',
                     `${what}: Failed to load '${this.#url}'.`);
    }
    this.#uploadComplete = true;
    this.#setResponse(answer);
    this.#chunks = answer.body.length ? [answer.body] : [];
    this.#received = answer.body.length;
    this.#state = DONE;
    this.#send = false;
    const length = this.#contentLength();
    fire(this, new Event('readystatechange'));
    fire(this, progressEvent('load', this.#received, length));
    fire(this, progressEvent('loadend', this.#received, length));
  }

  #armTimer() {
    if (this.#timer !== null) {
      clearTimer(this.#timer);
      this.#timer = null;
    }
    if (!this.#timeout)
      return;
    const generation = this.#generation;
    const left = Math.max(0, this.#timeout - (now() - this.#sendTime));
    this.#timer = setTimer(() => {
      this.#timer = null;
      if (generation !== this.#generation || !this.#send)
        return;
      this.#terminate();
      this.#requestError('timeout');
    }, left);
  }

  #setResponse(head) {
    const url = `${head.url ?? this.#url}`;
    const flat = (head.headers ?? []).map((v) => `${v}`);
    const allowsOrigin = flat.some(
        (v, i) => i % 2 === 0 &&
            v.toLowerCase() === 'access-control-allow-origin');
    const type = originOf(url) === documentOrigin() || !allowsOrigin ?
        'basic' : 'cors';
    this.#response = {
      status: head.status ?? 0,
      statusText: `${head.statusText ?? ''}`,
      url,
      headers: filterResponseHeaders(flat, type),
    };
  }

  #uploadDone() {
    if (this.#uploadComplete)
      return;
    this.#uploadComplete = true;
    const n = this.#requestBodyLength;
    fire(this.#upload, progressEvent('progress', n, n));
    fire(this.#upload, progressEvent('load', n, n));
    fire(this.#upload, progressEvent('loadend', n, n));
  }

  #processResponse(head) {
    const generation = this.#generation;
    this.#uploadDone();
    if (generation !== this.#generation)
      return;
    this.#setResponse(head);
    this.#state = HEADERS_RECEIVED;
    fire(this, new Event('readystatechange'));
  }

  #processChunk(bytes) {
    if (this.#state !== HEADERS_RECEIVED && this.#state !== LOADING)
      return;
    if (this.#received + bytes.length > kMaxBufferedBody) {
      consoleNative?.(3, `XMLHttpRequest cannot load ${
          this.#url}. The response is larger than the page may hold.`, '', 0);
      this.#terminate();
      this.#requestError('error');
      return;
    }
    this.#chunks.push(bytes);
    this.#received += bytes.length;
    this.#bytes = null;
    this.#responseObject = undefined;
    const t = now();
    if (t - this.#lastProgress < kProgressInterval)
      return;
    this.#lastProgress = t;
    const generation = this.#generation;
    if (this.#state === HEADERS_RECEIVED)
      this.#state = LOADING;
    fire(this, new Event('readystatechange'));
    if (generation !== this.#generation)
      return;
    fire(this, progressEvent('progress', this.#received,
                             this.#contentLength()));
  }

  #processEnd() {
    const generation = this.#generation;
    if (this.#response === null) {
      // The load ended without headers.
      this.#requestError('error');
      return;
    }
    const length = this.#contentLength();
    fire(this, progressEvent('progress', this.#received, length));
    if (generation !== this.#generation)
      return;
    this.#state = DONE;
    this.#send = false;
    this.#clearTimer();
    fire(this, new Event('readystatechange'));
    if (generation !== this.#generation)
      return;
    fire(this, progressEvent('load', this.#received, length));
    if (generation !== this.#generation)
      return;
    fire(this, progressEvent('loadend', this.#received, length));
  }

  // The request error steps for 'error', 'abort' and 'timeout'.
  #requestError(type) {
    const generation = ++this.#generation;
    this.#state = DONE;
    this.#send = false;
    this.#response = 'error';
    this.#chunks = [];
    this.#received = 0;
    this.#bytes = null;
    this.#responseObject = undefined;
    this.#clearTimer();
    fire(this, new Event('readystatechange'));
    if (generation !== this.#generation)
      return;
    if (!this.#uploadComplete) {
      this.#uploadComplete = true;
      fire(this.#upload, progressEvent(type, 0, 0));
      fire(this.#upload, progressEvent('loadend', 0, 0));
      if (generation !== this.#generation)
        return;
    }
    fire(this, progressEvent(type, 0, 0));
    if (generation !== this.#generation)
      return;
    fire(this, progressEvent('loadend', 0, 0));
  }

  #clearTimer() {
    if (this.#timer !== null) {
      clearTimer(this.#timer);
      this.#timer = null;
    }
  }

  // Stops the load in flight; its later events are dropped.
  #terminate() {
    this.#generation++;
    this.#clearTimer();
    if (this.#loadId) {
      cancelLoad(this.#loadId);
      this.#loadId = 0;
    }
  }

  #resetResponse() {
    this.#response = null;
    this.#chunks = [];
    this.#received = 0;
    this.#bytes = null;
    this.#responseObject = undefined;
    this.#lastProgress = -Infinity;
  }

  abort() {
    this.#terminate();
    if ((this.#state === OPENED && this.#send) ||
        this.#state === HEADERS_RECEIVED || this.#state === LOADING) {
      this.#requestError('abort');
    }
    if (this.#state === DONE) {
      this.#state = UNSENT;
      this.#response = 'error';
      this.#chunks = [];
      this.#received = 0;
    }
  }

  #contentLength() {
    const value = this.#header('content-length');
    const n = value === null ? NaN : Number(value.split(',')[0]);
    return Number.isInteger(n) && n >= 0 ? n : 0;
  }

  #header(lower) {
    const response = this.#response;
    if (!response || response === 'error')
      return null;
    const values = [];
    for (let i = 0; i < response.headers.length; i += 2) {
      if (response.headers[i].toLowerCase() === lower)
        values.push(response.headers[i + 1]);
    }
    return values.length ? values.join(', ') : null;
  }

  get status() {
    const response = this.#response;
    return response && response !== 'error' ? response.status : 0;
  }

  get statusText() {
    const response = this.#response;
    return response && response !== 'error' ? response.statusText : '';
  }

  get responseURL() {
    const response = this.#response;
    if (!response || response === 'error')
      return '';
    const at = response.url.indexOf('#');
    return at < 0 ? response.url : response.url.slice(0, at);
  }

  getResponseHeader(name) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'getResponseHeader' on 'XMLHttpRequest'");
    if (this.#state < HEADERS_RECEIVED)
      return null;
    return this.#header(`${name}`.toLowerCase());
  }

  getAllResponseHeaders() {
    const response = this.#response;
    if (this.#state < HEADERS_RECEIVED || !response || response === 'error')
      return '';
    const names = new Map();
    for (let i = 0; i < response.headers.length; i += 2) {
      const name = response.headers[i].toLowerCase();
      if (!names.has(name))
        names.set(name, []);
      names.get(name).push(response.headers[i + 1]);
    }
    let out = '';
    for (const name of [...names.keys()].sort())
      out += `${name}: ${names.get(name).join(', ')}\r\n`;
    return out;
  }

  overrideMimeType(mime) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'overrideMimeType' on 'XMLHttpRequest'");
    if (this.#state === LOADING || this.#state === DONE) {
      throw domError('InvalidStateError',
                     "Failed to execute 'overrideMimeType' on " +
                         "'XMLHttpRequest': MimeType cannot be overridden " +
                         "when the state is LOADING or DONE.");
    }
    const text = `${mime}`.trim();
    this.#overrideMime = /^[^\s/;]+\/[^\s/;]+/.test(text) ?
        text : 'application/octet-stream';
  }

  // The response's MIME type, with the override applied.
  #mimeType() {
    return this.#overrideMime ?? this.#header('content-type') ?? 'text/xml';
  }

  #charset() {
    const match = /;\s*charset=("?)([^";]+)\1/i.exec(this.#mimeType());
    return match ? encodingForLabel(match[2]) : null;
  }

  #body() {
    if (this.#bytes === null) {
      this.#bytes = this.#chunks.length === 1 ? this.#chunks[0] :
                                                concatBytes(this.#chunks);
    }
    return this.#bytes;
  }

  #text() {
    if (this.#response === null || this.#response === 'error')
      return '';
    return decodeBytes(this.#body(), this.#charset() ?? 'utf-8');
  }

  get responseText() {
    if (this.#responseType !== '' && this.#responseType !== 'text') {
      throw domError('InvalidStateError',
                     "Failed to read the 'responseText' property from " +
                         "'XMLHttpRequest': The value is only accessible if " +
                         "the object's 'responseType' is '' or 'text' (was '" +
                         this.#responseType + "').");
    }
    if (this.#state !== LOADING && this.#state !== DONE)
      return '';
    return this.#text();
  }

  get responseXML() {
    if (this.#responseType !== '' && this.#responseType !== 'document') {
      throw domError('InvalidStateError',
                     "Failed to read the 'responseXML' property from " +
                         "'XMLHttpRequest': The value is only accessible if " +
                         "the object's 'responseType' is '' or 'document' " +
                         "(was '" + this.#responseType + "').");
    }
    if (this.#state !== DONE)
      return null;
    return this.#document();
  }

  #document() {
    if (this.#responseObject !== undefined)
      return this.#responseObject;
    this.#responseObject = null;
    if (this.#response === 'error' || !this.#response)
      return null;
    // Only HTML documents: the engine has no XML parser, so XML answers
    // give no document.
    if (this.#responseType !== 'document' ||
        mimeEssence(this.#mimeType()) !== 'text/html')
      return null;
    try {
      this.#responseObject =
          qv.parseInertDocument(this.#text(), this.responseURL) ?? null;
    } catch {
      this.#responseObject = null;
    }
    return this.#responseObject;
  }

  get response() {
    const type = this.#responseType;
    if (type === '' || type === 'text') {
      if (this.#state !== LOADING && this.#state !== DONE)
        return '';
      return this.#text();
    }
    if (this.#state !== DONE || this.#response === 'error')
      return null;
    if (type === 'document')
      return this.#document();
    if (this.#responseObject !== undefined)
      return this.#responseObject;
    const bytes = this.#body();
    if (type === 'arraybuffer') {
      this.#responseObject = toArrayBuffer(bytes.slice());
    } else if (type === 'blob') {
      this.#responseObject = newBlob(bytes.slice(), this.#overrideMime ??
                                         this.#header('content-type') ?? '');
    } else {
      try {
        this.#responseObject = JSON.parse(utf8Decode(bytes));
      } catch {
        this.#responseObject = null;
      }
    }
    return this.#responseObject;
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'readyState', 'upload', 'timeout', 'withCredentials', 'responseType',
      'open', 'setRequestHeader', 'send', 'abort', 'status', 'statusText',
      'responseURL', 'getResponseHeader', 'getAllResponseHeaders',
      'overrideMimeType', 'responseText', 'responseXML', 'response',
    ]);
    const states = [['UNSENT', UNSENT], ['OPENED', OPENED],
                    ['HEADERS_RECEIVED', HEADERS_RECEIVED],
                    ['LOADING', LOADING], ['DONE', DONE]];
    for (const [name, value] of states) {
      Object.defineProperty(this, name, {value, enumerable: true});
      Object.defineProperty(this.prototype, name, {value, enumerable: true});
    }
  }
}
defineEventHandlers(XMLHttpRequest.prototype, ['readystatechange']);

qv.expose('XMLHttpRequestEventTarget', XMLHttpRequestEventTarget);
qv.expose('XMLHttpRequestUpload', XMLHttpRequestUpload);
qv.expose('XMLHttpRequest', XMLHttpRequest);
