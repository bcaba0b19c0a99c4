// Image loading: an <img> with a src fetches it (through the browser, as any
// load), decodes PNG or JPEG natively and fires "load", or "error" when the
// fetch or the decoding failed. complete, naturalWidth, naturalHeight and
// decode() follow. Canvas drawing reads the decoded pixels (qv.imageData)
// with whether they are the document's to read: same origin, or a CORS
// approval when the crossorigin attribute asked for one.
'use strict';

const s = qv.s;
const global = qv.global;
const native = qv.native;
if (typeof qv.Element !== 'function' || !s?.localName || !native.imageDecode) return;

const HTMLImageElement = global.HTMLImageElement;
if (typeof HTMLImageElement !== 'function') return;
const stateKey = Symbol('imageState');
const { defineProperty } = Object;
const attr = (element, name) => {
  for (const attribute of element[s.attrs] ?? []) {
    if (attribute[s.namespace] === null && attribute[s.localName] === name)
      return attribute[s.value];
  }
  return null;
};
const later = native.postTask ?? ((f) => setTimeout(f, 0));
const images = new FinalizationRegistry((id) => native.canvasRelease(id));

const originOf = (url) => native.parseURL(url, undefined)?.[10] ?? 'null';
const schemeOf = (url) => native.parseURL(url, undefined)?.[1] ?? '';
// Whether a response of |url| is the document's own to read.
function sameOrigin(document, url) {
  const own = document[s.url] ?? '';
  if (schemeOf(url) === 'data:') return true;
  const a = originOf(own);
  const b = originOf(url);
  if (a !== 'null') return a === b;
  // File (and other local) pages share one origin with their scheme.
  return schemeOf(own) === schemeOf(url) && schemeOf(url) === 'file:';
}

function headerOf(headers, name) {
  for (let i = 0; i + 1 < (headers?.length ?? 0); i += 2) {
    if (String(headers[i]).toLowerCase() === name) return String(headers[i + 1]);
  }
  return null;
}

// data: URLs are answered here: [bytes, ok].
function decodeDataURL(url) {
  const comma = url.indexOf(',');
  if (comma < 0) return null;
  const meta = url.slice(5, comma);
  const body = url.slice(comma + 1);
  let text;
  try {
    text = /;base64$/i.test(meta) ? atob(decodeURIComponent(body).replace(/\s/g, ''))
      : decodeURIComponent(body);
  } catch (e) {
    return null;
  }
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes.buffer;
}

function stateOf(img) {
  return img[stateKey] ?? null;
}

function finish(img, state, buffer, url, clean) {
  if (img[stateKey] !== state) return;
  const decoded = buffer === null ? null : native.imageDecode(buffer);
  if (decoded === null) {
    state.status = 'broken';
  } else {
    state.status = 'complete';
    [state.id, state.width, state.height] = decoded;
    state.clean = clean;
    state.url = url;
    images.register(state, state.id);
  }
  later(() => {
    if (img[stateKey] !== state) return;
    qv.fireEvent(img, state.status === 'complete' ? 'load' : 'error');
    for (const settle of state.waiters.splice(0)) settle();
  });
}

// Starts (or restarts) the load of |img|'s current src.
function update(img) {
  const src = attr(img, 'src');
  const document = img[s.ownerDocument];
  if (stateOf(img)?.loadId) native.cancelLoad?.(stateOf(img).loadId);
  if (src === null || src === '') {
    img[stateKey] = src === null ? null : { status: 'broken', waiters: [] };
    if (src === '') later(() => qv.fireEvent(img, 'error'));
    return;
  }
  const parsed = native.parseURL(src, document?.baseURI ?? document?.[s.url] ?? '');
  const state = { status: 'loading', waiters: [], id: 0, width: 0, height: 0, clean: false };
  defineProperty(img, stateKey, { value: state, writable: true, configurable: true });
  if (parsed === null) {
    state.status = 'broken';
    later(() => { if (img[stateKey] === state) qv.fireEvent(img, 'error'); });
    return;
  }
  const url = parsed[0];
  if (url.startsWith('data:')) {
    const bytes = decodeDataURL(url);
    later(() => finish(img, state, bytes, url, true));
    return;
  }
  const crossOrigin = attr(img, 'crossorigin');
  const mode = crossOrigin === null ? null
    : crossOrigin.toLowerCase() === 'use-credentials' ? 'use-credentials' : 'anonymous';
  const chunks = [];
  let head = null;
  let finalURL = url;
  try {
    state.loadId = native.load({
      method: 'GET', url, headers: [], body: null, purpose: 'image',
      withCredentials: mode === 'anonymous' ? 'same-origin' : true,
    }, (kind, a, b) => {
      if (kind === 'redirect') finalURL = String(a);
      else if (kind === 'response') { head = a; finalURL = a?.url || finalURL; }
      else if (kind === 'data') chunks.push(new Uint8Array(a));
      else if (kind === 'done') {
        state.loadId = 0;
        if (a !== 0 || head === null || head.status >= 400) {
          finish(img, state, null, finalURL, false);
          return;
        }
        let length = 0;
        for (const c of chunks) length += c.length;
        const all = new Uint8Array(length);
        let at = 0;
        for (const c of chunks) { all.set(c, at); at += c.length; }
        let clean = sameOrigin(document, finalURL);
        if (!clean && mode !== null) {
          const allowed = headerOf(head.headers, 'access-control-allow-origin');
          const own = originOf(document[s.url] ?? '');
          clean = (allowed === '*' && mode === 'anonymous') || allowed === own;
          if (clean && mode === 'use-credentials')
            clean = headerOf(head.headers, 'access-control-allow-credentials') === 'true';
        }
        finish(img, state, all.buffer, finalURL, clean);
      }
    });
  } catch (e) {
    state.status = 'broken';
    later(() => { if (img[stateKey] === state) qv.fireEvent(img, 'error'); });
  }
}

const proto = HTMLImageElement.prototype;
const previousChanged = proto[s.attributeChanged];
defineProperty(proto, s.attributeChanged, {
  value(localName, oldValue, value, namespace) {
    previousChanged?.call(this, localName, oldValue, value, namespace);
    if (namespace === null && (localName === 'src' || localName === 'crossorigin') &&
        oldValue !== value) {
      update(this);
    }
  },
  writable: true, configurable: true,
});
const mediaLoad = global.HTMLMediaElement?.prototype.load;
const previousAdded = qv.attributesAdded;
qv.attributesAdded = (element) => {
  previousAdded?.(element);
  if (element instanceof HTMLImageElement && attr(element, 'src') !== null) update(element);
  // A parsed <audio> or <video> with a src starts loading it too.
  else if (element instanceof global.HTMLMediaElement && attr(element, 'src') !== null) mediaLoad.call(element);
};

const getter = (name, get) => {
  const old = Object.getOwnPropertyDescriptor(proto, name)?.get;
  defineProperty(proto, name, {
    get() { return get.call(this, old); }, enumerable: true, configurable: true,
  });
};
getter('complete', function() {
  const state = stateOf(this);
  return state === null || state.status !== 'loading';
});
getter('naturalWidth', function(old) {
  const state = stateOf(this);
  return state?.status === 'complete' ? state.width : (old?.call(this) ?? 0);
});
getter('naturalHeight', function(old) {
  const state = stateOf(this);
  return state?.status === 'complete' ? state.height : (old?.call(this) ?? 0);
});
getter('currentSrc', function() {
  return stateOf(this)?.url ?? '';
});
defineProperty(proto, 'decode', {
  value: function decode() {
    const img = this;
    return new Promise((resolve, reject) => {
      const settle = () => {
        const state = stateOf(img);
        if (state?.status === 'complete') resolve();
        else reject(new qv.DOMException('The source image cannot be decoded.', 'EncodingError'));
      };
      const state = stateOf(img);
      if (state?.status === 'loading') state.waiters.push(settle);
      else later(settle);
    });
  },
  writable: true, enumerable: true, configurable: true,
});

// For canvas drawing: {status, id, width, height, clean} of an <img>.
qv.imageData = stateOf;
