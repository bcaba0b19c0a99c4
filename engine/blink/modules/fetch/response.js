// Response: status, headers and a body; Response.error, Response.redirect
// and Response.json.
'use strict';

const {toUSV, requireArgs, parseURL, documentURL, Headers, headersList,
       setHeadersGuard, fillHeaders, extractBody, installBody,
       utf8Encode} = qv.webapis;

const kNullBodyStatus = new Set([101, 103, 204, 205, 304]);
const kRedirectStatus = new Set([301, 302, 303, 307, 308]);
const kReasonPhrase = /^[\t\x20-\x7e\x80-\xff]*$/;
const kKey = Symbol('Response');

let makeResponse;

class Response {
  #type = 'default';
  #url = '';
  #urlList = [];
  #status = 200;
  #statusText = '';
  #headers;
  #body = null;

  constructor(body = null, init = undefined) {
    const what = "Failed to construct 'Response'";
    if (body === kKey)
      return;
    init ??= {};
    if (typeof init !== 'object' && typeof init !== 'function') {
      throw new TypeError(
          `${what}: The provided value is not of type 'ResponseInit'.`);
    }
    const status = init.status === undefined ? 200 : Number(init.status);
    if (!Number.isInteger(status) || status < 200 || status > 599) {
      throw new RangeError(
          `${what}: The status provided (${init.status}) is outside the ` +
          'range [200, 599].');
    }
    const statusText = init.statusText === undefined ? '' :
                                                       `${init.statusText}`;
    if (!kReasonPhrase.test(statusText)) {
      throw new TypeError(
          `${what}: Invalid statusText`);
    }
    this.#status = status;
    this.#statusText = statusText;
    this.#headers = new Headers();
    setHeadersGuard(this.#headers, 'response');
    if (init.headers !== undefined)
      fillHeaders(this.#headers, init.headers, what);
    if (body !== null && body !== undefined) {
      if (kNullBodyStatus.has(status)) {
        throw new TypeError(
            `${what}: Response with null body status cannot have body`);
      }
      const {state, type} = extractBody(body);
      this.#body = state;
      if (type !== null && !this.#headers.has('content-type'))
        headersList(this.#headers).push(['content-type', type]);
    }
  }

  static error() {
    const response = makeResponse({type: 'error', status: 0, headers: [],
                                   guard: 'immutable'});
    return response;
  }

  static redirect(url, status = 302) {
    const what = "Failed to execute 'redirect' on 'Response'";
    requireArgs(arguments.length, 1, what);
    const parts = parseURL(toUSV(url), documentURL() || undefined);
    if (!parts)
      throw new TypeError(`${what}: Failed to parse URL from ${url}`);
    status = Number(status);
    if (!kRedirectStatus.has(status))
      throw new RangeError(`${what}: Invalid status code`);
    return makeResponse({status, headers: ['location', parts[0]],
                         guard: 'immutable'});
  }

  static json(data, init = undefined) {
    const text = JSON.stringify(data);
    if (text === undefined) {
      throw new TypeError(
          "Failed to execute 'json' on 'Response': The data is not JSON " +
          'serializable');
    }
    const response = new Response(utf8Encode(text), init);
    const headers = headersList(response.#headers);
    if (!headers.some((pair) => pair[0] === 'content-type'))
      headers.push(['content-type', 'application/json']);
    return response;
  }

  get type() {
    return this.#type;
  }

  get url() {
    const url = this.#url;
    const at = url.indexOf('#');
    return at < 0 ? url : url.slice(0, at);
  }

  get redirected() {
    return this.#urlList.length > 1;
  }

  get status() {
    return this.#status;
  }

  get ok() {
    return this.#status >= 200 && this.#status <= 299;
  }

  get statusText() {
    return this.#statusText;
  }

  get headers() {
    return this.#headers;
  }

  clone() {
    if (this.#body?.used || (this.#body?.stream && this.#body.stream.locked)) {
      throw new TypeError(
          "Failed to execute 'clone' on 'Response': Response body is " +
          'already used');
    }
    const copy = new Response(kKey);
    copy.#type = this.#type;
    copy.#url = this.#url;
    copy.#urlList = [...this.#urlList];
    copy.#status = this.#status;
    copy.#statusText = this.#statusText;
    copy.#headers = new Headers();
    headersList(copy.#headers).push(
        ...headersList(this.#headers).map((pair) => [...pair]));
    setHeadersGuard(copy.#headers, qv.webapis.headersGuard(this.#headers));
    copy.#body = this.#body ? this.#body.clone() : null;
    return copy;
  }

  static {
    // A response the engine made: {type, urlList, status, statusText,
    // headers (flat), guard, body (a BodyState or null)}.
    makeResponse = (fields) => {
      const response = new Response(kKey);
      response.#type = fields.type ?? 'default';
      response.#urlList = fields.urlList ?? [];
      response.#url = response.#urlList.at(-1) ?? '';
      response.#status = fields.status ?? 200;
      response.#statusText = fields.statusText ?? '';
      response.#headers = qv.webapis.headersFromFlat(fields.headers ?? [],
                                                     fields.guard ?? 'response');
      response.#body = fields.body ?? null;
      return response;
    };
    installBody(this, 'Response', (response) => response.#body,
                (response) => response.#headers.get('content-type'));
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'type', 'url', 'redirected', 'status', 'ok', 'statusText', 'headers',
      'clone',
    ]);
  }
}

Object.assign(qv.webapis, {Response, makeResponse: (f) => makeResponse(f)});
qv.expose('Response', Response);
