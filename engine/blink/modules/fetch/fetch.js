// fetch() on the engine's loader (native.load, so through the browser):
// blob: URLs from this context's store and data: URLs are answered here.
// Network failures reject with TypeError "Failed to fetch"; an aborted
// signal rejects with its reason and stops the load.
'use strict';

const {native} = qv;
const {requireArgs, parseURL, documentURL, Request, requestState,
       makeResponse, BodyState, resolveBlobURL, blobBytes, base64Decode,
       utf8Encode, followSignal, toArrayBuffer} = qv.webapis;
const load = native.load;
const cancelLoad = native.cancelLoad;
const consoleNative = native.console;

const kOrigin = 10;
const kCorsSafeResponse = new Set([
  'cache-control', 'content-language', 'content-length', 'content-type',
  'expires', 'last-modified', 'pragma',
]);

function originOf(url) {
  return parseURL(url)?.[kOrigin] ?? 'null';
}

function documentOrigin() {
  const url = documentURL();
  return url ? originOf(url) : 'null';
}

// The bytes of %XX-escaped text.
function percentDecodeToBytes(text) {
  const bytes = utf8Encode(text);
  const out = new Uint8Array(bytes.length);
  let n = 0;
  const hex = (c) => (c >= 48 && c <= 57 ? c - 48 :
                      (c | 32) >= 97 && (c | 32) <= 102 ? (c | 32) - 87 : -1);
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 37 && i + 2 < bytes.length && hex(bytes[i + 1]) >= 0 &&
        hex(bytes[i + 2]) >= 0) {
      out[n++] = (hex(bytes[i + 1]) << 4) | hex(bytes[i + 2]);
      i += 2;
    } else {
      out[n++] = bytes[i];
    }
  }
  return out.subarray(0, n);
}

// {mimeType, bytes} of a data: URL, or null when it is not one.
function readDataURL(url) {
  const hashAt = url.indexOf('#');
  let text = (hashAt < 0 ? url : url.slice(0, hashAt)).slice(5);
  const comma = text.indexOf(',');
  if (comma < 0)
    return null;
  let mimeType = text.slice(0, comma).trim();
  let body = percentDecodeToBytes(text.slice(comma + 1));
  const base64 = /;[\t ]*base64$/i.exec(mimeType);
  if (base64) {
    mimeType = mimeType.slice(0, base64.index);
    let binary = '';
    for (const b of body)
      binary += String.fromCharCode(b);
    body = base64Decode(binary);
    if (body === null)
      return null;
  }
  if (mimeType.startsWith(';'))
    mimeType = `text/plain${mimeType}`;
  if (!mimeType)
    mimeType = 'text/plain;charset=US-ASCII';
  return {mimeType, bytes: body};
}

// The headers of a response of |type| that the page may see.
function filterHeaders(flat, type) {
  const out = [];
  const isCookie = (name) => name === 'set-cookie' || name === 'set-cookie2';
  if (type === 'basic') {
    for (let i = 0; i < flat.length; i += 2) {
      if (!isCookie(flat[i].toLowerCase()))
        out.push(flat[i], flat[i + 1]);
    }
    return out;
  }
  const exposed = new Set();
  for (let i = 0; i < flat.length; i += 2) {
    if (flat[i].toLowerCase() === 'access-control-expose-headers') {
      for (const name of flat[i + 1].split(','))
        exposed.add(name.trim().toLowerCase());
    }
  }
  for (let i = 0; i < flat.length; i += 2) {
    const name = flat[i].toLowerCase();
    if (kCorsSafeResponse.has(name) ||
        (exposed.has(name) || exposed.has('*')) && !isCookie(name))
      out.push(flat[i], flat[i + 1]);
  }
  return out;
}

function localResponse(url, bytes, mimeType) {
  return makeResponse({
    type: 'basic',
    urlList: [url],
    status: 200,
    statusText: 'OK',
    headers: ['content-type', mimeType, 'content-length', `${bytes.length}`],
    guard: 'immutable',
    body: BodyState.of(bytes),
  });
}

function withoutFragment(url) {
  const at = url.indexOf('#');
  return at < 0 ? url : url.slice(0, at);
}

function networkError() {
  return new TypeError('Failed to fetch');
}

function fetch(input, init = undefined) {
  return new Promise((resolve, reject) => {
    requireArgs(arguments.length, 1, "Failed to execute 'fetch' on 'Window'");
    const request = new Request(input, init);
    const r = requestState(request);
    const signal = r.signal;
    if (signal.aborted) {
      reject(signal.reason);
      return;
    }
    const url = r.url;
    const protocol = parseURL(url)?.[1];

    if (protocol === 'blob:' || protocol === 'data:' ||
        protocol === 'about:') {
      const blob = protocol === 'blob:' ? resolveBlobURL(url) : null;
      if (blob && r.method === 'GET') {
        resolve(localResponse(url, blobBytes(blob), blob.type));
        return;
      }
      const data = protocol === 'data:' ? readDataURL(url) : null;
      if (data) {
        resolve(localResponse(url, data.bytes, data.mimeType));
        return;
      }
      reject(networkError());
      return;
    }

    const sameOrigin = originOf(url) === documentOrigin();
    if (r.mode === 'same-origin' && !sameOrigin) {
      reject(new TypeError(
          `Failed to fetch: the request to '${url}' is cross-origin and the ` +
          "mode is 'same-origin'."));
      return;
    }

    const startLoad = (bodyBytes) => {
      let id = 0;
      let state = null;  // The response's body, once headers came.
      let finished = false;
      const urlList = [url];
      let stopFollowing = () => {};
      const finish = () => {
        finished = true;
        stopFollowing();
      };
      const onEvent = (kind, a, b) => {
        if (finished)
          return;
        switch (kind) {
          case 'redirect':
            if (r.redirect === 'error') {
              finish();
              cancelLoad(id);
              reject(new TypeError(
                  'Failed to fetch: the request was redirected and the ' +
                  "redirect mode is 'error'."));
            } else if (r.redirect === 'manual') {
              finish();
              cancelLoad(id);
              resolve(makeResponse({type: 'opaqueredirect', urlList,
                                    status: 0, headers: [],
                                    guard: 'immutable'}));
            } else {
              urlList.push(`${a}`);
            }
            break;
          case 'response': {
            const finalURL = `${a.url || urlList.at(-1)}`;
            if (withoutFragment(finalURL) !== withoutFragment(urlList.at(-1))) {
              // The loader followed a redirect it did not report.
              if (r.redirect !== 'follow') {
                onEvent('redirect', finalURL, 0);
                break;
              }
              urlList.push(finalURL);
            }
            const flat = a.headers ?? [];
            const allowsOrigin = flat.some(
                (v, i) => i % 2 === 0 &&
                    v.toLowerCase() === 'access-control-allow-origin');
            const type = originOf(finalURL) === documentOrigin() ||
                    !allowsOrigin ? 'basic' : 'cors';
            state = new BodyState();
            state.onCancel = () => {
              finish();
              cancelLoad(id);
            };
            // Answers of schemes without HTTP status (file:, app:) that
            // loaded are 200 to fetch, whose responses cannot be 0.
            const status = a.status || 200;
            resolve(makeResponse({
              type,
              urlList,
              status,
              statusText: a.status ? a.statusText ?? '' : 'OK',
              headers: filterHeaders(flat, type),
              guard: 'immutable',
              body: r.method === 'HEAD' ||
                      [101, 103, 204, 205, 304].includes(status) ?
                  null : state,
            }));
            if (r.method === 'HEAD')
              state = BodyState.of(new Uint8Array(0));
            break;
          }
          case 'data':
            state?.push(new Uint8Array(a));
            break;
          case 'done':
            finish();
            if (a === 0 && state) {
              state.finish();
              break;
            }
            if (b)
              consoleNative?.(3, `Fetch API cannot load ${url}. ${b}`, '', 0);
            if (state)
              state.fail(new TypeError('network error'));
            else
              reject(networkError());
            break;
        }
      };
      try {
        id = load({
          method: r.method,
          url,
          headers: qv.webapis.headersToFlat(r.headers),
          body: bodyBytes,
          purpose: 'fetch',
          withCredentials: r.credentials === 'include' ||
              (r.credentials === 'same-origin' && sameOrigin),
        }, onEvent);
      } catch (error) {
        finish();
        consoleNative?.(3, `Fetch API cannot load ${url}. ${error.message}`,
                        '', 0);
        reject(networkError());
        return;
      }
      stopFollowing = followSignal(signal, (reason) => {
        if (finished)
          return;
        finish();
        cancelLoad(id);
        if (state)
          state.fail(reason);
        else
          reject(reason);
      });
    };

    if (!r.body) {
      startLoad(null);
      return;
    }
    r.body.used = true;
    r.body.all().then((bytes) => {
      if (signal.aborted)
        reject(signal.reason);
      else
        startLoad(toArrayBuffer(bytes.slice()));
    }, (error) => reject(new TypeError(`Failed to fetch: ${error}`)));
  });
}

Object.assign(qv.webapis, {
  readDataURL,
  fetch,
  filterResponseHeaders: filterHeaders,
  originOf,
  documentOrigin,
});
qv.expose('fetch', fetch);
