// WebSocket and CloseEvent. The connection is the browser's (every network
// access goes through it): native.webSocketConnect hands the URL and
// protocols over and reports 'open', 'message', 'error' and 'close' from
// tasks; sends and closes go the same way.
'use strict';

const {native, Event, EventTarget} = qv;
const {domError, fire, queueTask, defineEventHandlers, requireArgs, toUSV,
       parseURL, documentURL, isHeaderToken, utf8Encode, isBlob, blobBytes,
       isBufferSource, copyBytes, toArrayBuffer, newBlob, originOf} =
    qv.webapis;
const connect = native.webSocketConnect;
const sendNative = native.webSocketSend;
const closeNative = native.webSocketClose;

const CONNECTING = 0;
const OPEN = 1;
const CLOSING = 2;
const CLOSED = 3;

class CloseEvent extends Event {
  #wasClean;
  #code;
  #reason;

  constructor(type, eventInitDict = undefined) {
    requireArgs(arguments.length, 1, "Failed to construct 'CloseEvent'");
    super(type, eventInitDict);
    this.#wasClean = !!eventInitDict?.wasClean;
    this.#code = (Number(eventInitDict?.code) || 0) & 0xffff;
    this.#reason = eventInitDict?.reason === undefined ? '' :
                                                        toUSV(eventInitDict.reason);
  }

  get wasClean() {
    return this.#wasClean;
  }

  get code() {
    return this.#code;
  }

  get reason() {
    return this.#reason;
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['wasClean', 'code', 'reason']);
  }
}

class WebSocket extends EventTarget {
  #url;
  #state = CONNECTING;
  #protocol = '';
  #extensions = '';
  #binaryType = 'blob';
  #buffered = 0;
  #id = 0;
  #origin;

  constructor(url, protocols = []) {
    const what = "Failed to construct 'WebSocket'";
    requireArgs(arguments.length, 1, what);
    super();
    const parts = parseURL(toUSV(url), documentURL() || undefined);
    if (!parts)
      throw domError('SyntaxError', `${what}: The URL '${url}' is invalid.`);
    let href = parts[0];
    const scheme = parts[1];
    if (scheme === 'http:' || scheme === 'https:')
      href = `ws${href.slice(4)}`;
    else if (scheme !== 'ws:' && scheme !== 'wss:') {
      throw domError('SyntaxError',
                     `${what}: The URL's scheme must be either 'http', ` +
                         `'https', 'ws', or 'wss'. '${
                             scheme.slice(0, -1)}' is not allowed.`);
    }
    if (parts[9] || href.includes('#')) {
      throw domError('SyntaxError',
                     `${what}: The URL contains a fragment identifier ('${
                         parts[9]}'). Fragment identifiers are not allowed ` +
                         'in WebSocket URLs.');
    }
    const list = typeof protocols === 'string' ? [protocols] :
        [...protocols].map((p) => toUSV(p));
    const seen = new Set();
    for (const protocol of list) {
      if (!isHeaderToken(protocol)) {
        throw domError('SyntaxError',
                       `${what}: The subprotocol '${protocol}' is invalid.`);
      }
      if (seen.has(protocol)) {
        throw domError('SyntaxError',
                       `${what}: The subprotocol '${protocol}' is ` +
                           'duplicated.');
      }
      seen.add(protocol);
    }
    this.#url = href;
    this.#origin = originOf(href.replace(/^ws/, 'http'));
    try {
      this.#id = connect(href, list, (kind, a, b, c) => this.#onEvent(kind, a, b, c));
    } catch (error) {
      qv.native.console?.(3, `WebSocket connection to '${href}' failed: ${
          error?.message ?? error}`, '', 0);
      queueTask(() => this.#onEvent('close', 1006, '', false, true));
    }
  }

  #onEvent(kind, a, b, c) {
    switch (kind) {
      case 'open':
        if (this.#state !== CONNECTING)
          return;
        this.#state = OPEN;
        this.#protocol = `${a ?? ''}`;
        this.#extensions = `${b ?? ''}`;
        fire(this, new Event('open'));
        break;
      case 'message': {
        if (this.#state !== OPEN)
          return;
        let data = a;
        if (typeof data !== 'string') {
          data = this.#binaryType === 'blob' ?
              newBlob(new Uint8Array(data), '') : data;
        }
        const MessageEvent = qv.MessageEvent ?? qv.global.MessageEvent;
        fire(this, new MessageEvent('message', {data, origin: this.#origin}));
        break;
      }
      case 'error':
        if (a)
          qv.native.console?.(3, `WebSocket connection to '${this.#url}' failed: ${a}`, '', 0);
        break;
      case 'close': {
        if (this.#state === CLOSED)
          return;
        const clean = !!c;
        if (!clean)
          fire(this, new Event('error'));
        this.#state = CLOSED;
        fire(this, new CloseEvent('close', {wasClean: clean, code: a ?? 1006,
                                            reason: b ?? ''}));
        break;
      }
    }
  }

  get url() {
    return this.#url;
  }

  get readyState() {
    return this.#state;
  }

  get bufferedAmount() {
    return this.#buffered;
  }

  get extensions() {
    return this.#extensions;
  }

  get protocol() {
    return this.#protocol;
  }

  get binaryType() {
    return this.#binaryType;
  }

  set binaryType(value) {
    const type = `${value}`;
    if (type === 'blob' || type === 'arraybuffer')
      this.#binaryType = type;
  }

  send(data) {
    const what = "Failed to execute 'send' on 'WebSocket'";
    requireArgs(arguments.length, 1, what);
    if (this.#state === CONNECTING)
      throw domError('InvalidStateError', `${what}: Still in CONNECTING state.`);
    let payload;
    let size;
    if (isBlob(data)) {
      const bytes = blobBytes(data);
      payload = toArrayBuffer(bytes.slice());
      size = bytes.length;
    } else if (isBufferSource(data)) {
      const bytes = copyBytes(data);
      payload = toArrayBuffer(bytes);
      size = bytes.length;
    } else {
      payload = toUSV(data);
      size = utf8Encode(payload).length;
    }
    this.#buffered += size;
    if (this.#state !== OPEN)
      return;
    sendNative(this.#id, payload);
    // The bytes are with the browser once the message went out.
    queueTask(() => {
      this.#buffered = Math.max(0, this.#buffered - size);
    });
  }

  close(code = undefined, reason = undefined) {
    const what = "Failed to execute 'close' on 'WebSocket'";
    if (code !== undefined) {
      code = Number(code) & 0xffff;
      if (code !== 1000 && (code < 3000 || code > 4999)) {
        throw domError('InvalidAccessError',
                       `${what}: The close code must be either 1000, or ` +
                           `between 3000 and 4999. ${code} is neither.`);
      }
    }
    const text = reason === undefined ? '' : toUSV(reason);
    if (utf8Encode(text).length > 123) {
      throw domError('SyntaxError',
                     `${what}: The close reason must not be greater than 123 ` +
                         'UTF-8 bytes.');
    }
    if (this.#state === CLOSING || this.#state === CLOSED)
      return;
    const connecting = this.#state === CONNECTING;
    this.#state = CLOSING;
    if (this.#id)
      closeNative(this.#id, code ?? (text ? 1000 : 0), text);
    if (connecting && !this.#id)
      queueTask(() => this.#onEvent('close', 1006, '', false));
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'url', 'readyState', 'bufferedAmount', 'extensions', 'protocol',
      'binaryType', 'send', 'close',
    ]);
    const states = [['CONNECTING', CONNECTING], ['OPEN', OPEN],
                    ['CLOSING', CLOSING], ['CLOSED', CLOSED]];
    for (const [name, value] of states) {
      Object.defineProperty(this, name, {value, enumerable: true});
      Object.defineProperty(this.prototype, name, {value, enumerable: true});
    }
  }
}
defineEventHandlers(WebSocket.prototype, ['open', 'message', 'error', 'close']);

qv.expose('CloseEvent', CloseEvent);
if (connect)
  qv.expose('WebSocket', WebSocket);
