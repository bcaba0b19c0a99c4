// Helpers the web API modules share: WebIDL-style conversions, tasks,
// trusted event firing and event handler attributes. Everything is captured
// now, so a page replacing a global never changes how the modules behave.
'use strict';

const {global} = qv;
const DOMException = qv.DOMException;
const EventTarget = qv.EventTarget;
const addListener = EventTarget.prototype.addEventListener;
const removeListener = EventTarget.prototype.removeEventListener;
const dispatchEvent = EventTarget.prototype.dispatchEvent;
const dispatch = qv.dispatch ?? ((target, event) =>
  Reflect.apply(dispatchEvent, target, [event]));
const isTrusted = qv.s?.isTrusted;
const setTimeoutFn = global.setTimeout;
const postTask = qv.native.postTask;
const clearTimeoutFn = global.clearTimeout;
const abByteLength =
    Object.getOwnPropertyDescriptor(ArrayBuffer.prototype, 'byteLength').get;
const isView = ArrayBuffer.isView;

const lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
const surrogate = /[\uD800-\uDFFF]/;

const support = {
  // The URL of this context's document.
  documentURL() {
    const document = qv.document ?? global.document;
    return (document && qv.s?.url && document[qv.s.url]) ?? global.location?.href ?? '';
  },

  domError(name, message) {
    return new DOMException(message, name);
  },

  // The USVString conversion: lone surrogates become U+FFFD.
  toUSV(value) {
    const text = `${value}`;
    return surrogate.test(text) ? text.replace(lone, '\uFFFD') : text;
  },

  // The ByteString conversion.
  toByteString(value, what) {
    const text = `${value}`;
    for (let i = 0; i < text.length; i++) {
      if (text.charCodeAt(i) > 0xff)
        throw new TypeError(`${what}: the value is not a valid ByteString.`);
    }
    return text;
  },

  isArrayBuffer(value) {
    if (typeof value !== 'object' || value === null)
      return false;
    try {
      Reflect.apply(abByteLength, value, []);
      return true;
    } catch {
      return false;
    }
  },

  isBufferSource(value) {
    return isView(value) || support.isArrayBuffer(value);
  },

  // A view of the bytes of a BufferSource (no copy).
  bufferSourceBytes(value) {
    if (isView(value))
      return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    return new Uint8Array(value);
  },

  // A copy of the bytes of a BufferSource.
  copyBytes(value) {
    return support.bufferSourceBytes(value).slice();
  },

  // The most bytes of one response the page engine holds unread (an XHR's
  // whole body, a fetch body nobody reads yet): an endless or huge answer
  // fails the load instead of growing the renderer without end.
  kMaxBufferedBody: 512 * 1024 * 1024,

  concatBytes(chunks, total) {
    if (total === undefined) {
      total = 0;
      for (const chunk of chunks)
        total += chunk.byteLength;
    }
    const out = new Uint8Array(total);
    let at = 0;
    for (const chunk of chunks) {
      out.set(chunk, at);
      at += chunk.byteLength;
    }
    return out;
  },

  // An ArrayBuffer holding exactly |bytes|.
  toArrayBuffer(bytes) {
    if (bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength)
      return bytes.buffer;
    return bytes.slice().buffer;
  },

  // Runs |fn| from a task of its own, in order with the engine's other
  // tasks (a 0 ms timer could run after reports the browser sent later).
  queueTask(fn) {
    if (postTask) {
      postTask(fn);
      return;
    }
    Reflect.apply(setTimeoutFn, global, [fn, 0]);
  },

  setTimer(fn, ms) {
    return Reflect.apply(setTimeoutFn, global, [fn, ms]);
  },

  clearTimer(id) {
    Reflect.apply(clearTimeoutFn, global, [id]);
  },

  // Dispatches an event the engine made (isTrusted).
  fire(target, event) {
    if (isTrusted)
      event[isTrusted] = true;
    return dispatch(target, event);
  },

  addListener(target, type, listener, options) {
    Reflect.apply(addListener, target, [type, listener, options]);
  },

  // Defines on<type> attributes on |proto|: the handler is one listener,
  // added where it was first set and removed when set to null.
  defineEventHandlers(proto, types) {
    for (const type of types) {
      const handlers = new WeakMap();
      Object.defineProperty(proto, `on${type}`, {
        enumerable: true,
        configurable: true,
        get() {
          return handlers.get(this)?.value ?? null;
        },
        set(value) {
          if (typeof value !== 'function' &&
              (typeof value !== 'object' || value === null))
            value = null;
          let entry = handlers.get(this);
          if (entry) {
            if (value !== null) {
              entry.value = value;
              return;
            }
            handlers.delete(this);
            Reflect.apply(removeListener, this, [type, entry.listener]);
            return;
          }
          if (value === null)
            return;
          entry = {value, listener: null};
          entry.listener = function(event) {
            const handler = entry.value;
            if (typeof handler !== 'function')
              return;
            if (Reflect.apply(handler, this, [event]) === false)
              event.preventDefault();
          };
          handlers.set(this, entry);
          Reflect.apply(addListener, this, [type, entry.listener]);
        },
      });
    }
  },

  // The class string WebIDL gives interface prototypes.
  brand(cls, name = cls.name) {
    Object.defineProperty(cls.prototype, Symbol.toStringTag,
                          {value: name, configurable: true});
  },

  // Makes the named prototype members enumerable, as WebIDL has them.
  enumerable(cls, names) {
    for (const name of names) {
      const desc = Object.getOwnPropertyDescriptor(cls.prototype, name);
      if (desc) {
        desc.enumerable = true;
        Object.defineProperty(cls.prototype, name, desc);
      }
    }
  },

  // A trusted ProgressEvent the engine fires.
  progressEvent(type, loaded, total, lengthComputable = total !== 0) {
    const ProgressEvent = qv.ProgressEvent ?? support.InternalProgressEvent;
    return new ProgressEvent(type, {lengthComputable, loaded, total});
  },

  requireArgs(count, needed, what) {
    if (count < needed) {
      throw new TypeError(`${what}: ${needed} argument${
          needed > 1 ? 's' : ''} required, but only ${count} present.`);
    }
  },
};

// Until the events module gives ProgressEvent, XMLHttpRequest and
// FileReader fire this one.
if (!qv.ProgressEvent && qv.Event) {
  support.InternalProgressEvent = class ProgressEvent extends qv.Event {
    #init;

    constructor(type, init = {}) {
      super(type, init);
      this.#init = init;
    }

    get lengthComputable() {
      return !!this.#init.lengthComputable;
    }

    get loaded() {
      return this.#init.loaded ?? 0;
    }

    get total() {
      return this.#init.total ?? 0;
    }
  };
}

qv.webapis = support;
