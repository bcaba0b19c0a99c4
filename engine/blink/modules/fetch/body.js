// Bodies of Request and Response: the bytes (complete, or arriving from the
// network), the readers (text, json, arrayBuffer, blob, formData) and the
// body stream.
'use strict';

const {toUSV, isBufferSource, copyBytes, isBlob, blobBytes, newBlob,
       newFile, utf8Encode, utf8Decode, concatBytes, toArrayBuffer,
       isFormData, formDataEntries, encodeMultipart, newFormData,
       URLSearchParams, urlencodedParse, isReadableStream,
       ReadableStream, kMaxBufferedBody} = qv.webapis;

// Bytes that arrive in pieces; readers wait for the end.
class BodyState {
  chunks = [];
  length = 0;
  buffered = 0;  // Bytes held that the stream has not handed out yet.
  done = false;
  error = null;
  used = false;
  stream = null;
  #waiters = [];
  #clones = [];
  onCancel = null;  // Stops the load when the page cancels the stream.

  static of(bytes) {
    const state = new BodyState();
    if (bytes.length) {
      state.chunks.push(bytes);
      state.length = bytes.length;
    }
    state.done = true;
    return state;
  }

  #changed() {
    for (const waiter of this.#waiters.splice(0))
      waiter();
  }

  push(bytes) {
    if (this.done || this.error)
      return;
    if (this.buffered + bytes.length > kMaxBufferedBody) {
      this.fail(new TypeError(
          'network error: the response is larger than the page may hold'));
      this.onCancel?.();
      return;
    }
    this.chunks.push(bytes);
    this.length += bytes.length;
    this.buffered += bytes.length;
    for (const clone of this.#clones)
      clone.push(bytes);
    this.#changed();
  }

  finish() {
    if (this.done || this.error)
      return;
    this.done = true;
    for (const clone of this.#clones)
      clone.finish();
    this.#changed();
  }

  fail(error) {
    if (this.done || this.error)
      return;
    this.error = error;
    for (const clone of this.#clones)
      clone.fail(error);
    this.#changed();
  }

  changed() {
    return new Promise((resolve) => this.#waiters.push(resolve));
  }

  async all() {
    while (!this.done && !this.error)
      await this.changed();
    if (this.error)
      throw this.error;
    return this.chunks.length === 1 ? this.chunks[0] :
                                      concatBytes(this.chunks, this.length);
  }

  // A second body with the same bytes, now and later.
  clone() {
    const copy = new BodyState();
    copy.chunks = [...this.chunks];
    copy.length = this.length;
    copy.buffered = this.buffered;
    copy.done = this.done;
    copy.error = this.error;
    copy.onCancel = null;
    if (!this.done && !this.error)
      this.#clones.push(copy);
    return copy;
  }

  // The ReadableStream the page reads this body through.
  readable() {
    if (this.stream)
      return this.stream;
    let index = 0;
    this.stream = new ReadableStream({
      pull: async (controller) => {
        this.used = true;
        while (index >= this.chunks.length && !this.done && !this.error)
          await this.changed();
        if (index < this.chunks.length) {
          // Nothing else reads this body now: let the chunk go (a copy
          // goes to the page, as clones may share the bytes).
          const chunk = this.chunks[index];
          this.chunks[index++] = null;
          this.buffered -= chunk.length;
          controller.enqueue(chunk.slice());
        } else if (this.error) {
          controller.error(this.error);
        } else {
          controller.close();
        }
      },
      cancel: () => {
        this.used = true;
        this.onCancel?.();
      },
    }, {highWaterMark: 0});
    return this.stream;
  }
}

// The body and Content-Type of a BodyInit.
function extractBody(init) {
  if (isBlob(init))
    return {state: BodyState.of(blobBytes(init)), type: init.type || null};
  if (isBufferSource(init))
    return {state: BodyState.of(copyBytes(init)), type: null};
  if (isFormData(init)) {
    const {bytes, boundary} = encodeMultipart(formDataEntries(init));
    return {state: BodyState.of(bytes),
            type: `multipart/form-data; boundary=${boundary}`};
  }
  if (init instanceof URLSearchParams) {
    return {state: BodyState.of(utf8Encode(init.toString())),
            type: 'application/x-www-form-urlencoded;charset=UTF-8'};
  }
  if (isReadableStream(init)) {
    const state = new BodyState();
    const reader = init.getReader();
    (async () => {
      try {
        for (;;) {
          const {value, done} = await reader.read();
          if (done)
            break;
          if (!isBufferSource(value))
            throw new TypeError('The stream gave a chunk that is not bytes.');
          state.push(copyBytes(value));
        }
        state.finish();
      } catch (error) {
        state.fail(error);
      }
    })();
    return {state, type: null, stream: true};
  }
  return {state: BodyState.of(utf8Encode(toUSV(init))),
          type: 'text/plain;charset=UTF-8'};
}

function mimeEssence(type) {
  return (type ?? '').split(';')[0].trim().toLowerCase();
}

// The entries of a multipart/form-data body, or null when it does not
// parse.
function parseMultipart(bytes, contentType) {
  const match = /;\s*boundary=("?)([^";]+)\1/i.exec(contentType);
  if (!match)
    return null;
  // Work on a binary string: one character per byte.
  let binary = '';
  for (let at = 0; at < bytes.length; at += 8192)
    binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  const delimiter = `--${match[2]}`;
  const parts = binary.split(delimiter);
  if (parts.length < 2)
    return null;
  const entries = [];
  for (let i = 1; i < parts.length; i++) {
    let part = parts[i];
    if (part.startsWith('--'))
      break;
    part = part.replace(/^\r\n/, '').replace(/\r\n$/, '');
    const end = part.indexOf('\r\n\r\n');
    if (end < 0)
      return null;
    const head = part.slice(0, end);
    const body = part.slice(end + 4);
    const disposition = /content-disposition:[^\r\n]*/i.exec(head)?.[0] ?? '';
    const name = /[; ]name="([^"]*)"/i.exec(disposition);
    if (!name)
      return null;
    const filename = /filename="([^"]*)"/i.exec(disposition);
    const type = /content-type:\s*([^\r\n]*)/i.exec(head)?.[1] ?? '';
    const raw = Uint8Array.from(body, (c) => c.charCodeAt(0));
    const decodeText = (s) => utf8Decode(Uint8Array.from(s, (c) => c.charCodeAt(0)));
    if (filename) {
      entries.push([decodeText(name[1]),
                    newFile(raw, decodeText(filename[1]),
                            type || 'text/plain', Date.now())]);
    } else {
      entries.push([decodeText(name[1]), utf8Decode(raw)]);
    }
  }
  return entries;
}

function bodyUnusable(what) {
  return new TypeError(`Failed to execute '${what}': body stream already read`);
}

// Reads |state| (or null for no body) as |kind|.
async function consume(state, kind, contentType, what) {
  if (state && (state.used || (state.stream && state.stream.locked)))
    throw bodyUnusable(what);
  if (state)
    state.used = true;
  const bytes = state ? await state.all() : new Uint8Array(0);
  switch (kind) {
    case 'arrayBuffer':
      return toArrayBuffer(bytes.slice());
    case 'blob':
      return newBlob(bytes.slice(), contentType ?? '');
    case 'text':
      return utf8Decode(bytes);
    case 'json':
      return JSON.parse(utf8Decode(bytes));
    default: {
      const essence = mimeEssence(contentType);
      if (essence === 'multipart/form-data') {
        const entries = parseMultipart(bytes, contentType);
        if (entries)
          return newFormData(entries);
      } else if (essence === 'application/x-www-form-urlencoded') {
        return newFormData(urlencodedParse(utf8Decode(bytes)));
      }
      throw new TypeError(`Failed to execute '${what}': Failed to parse ` +
                          'body as FormData.');
    }
  }
}

// Defines the Body members on |cls|; |stateOf(object)| gives its
// BodyState or null, |typeOf(object)| its Content-Type.
function installBody(cls, name, stateOf, typeOf) {
  const methods = {};
  for (const kind of ['arrayBuffer', 'blob', 'formData', 'json', 'text']) {
    methods[kind] = {
      [kind]() {
        let state;
        try {
          state = stateOf(this);
        } catch (error) {
          return Promise.reject(error);
        }
        return consume(state, kind, typeOf(this), `${kind}' on '${name}`);
      },
    }[kind];
  }
  const descriptors = {
    body: {
      get() {
        return stateOf(this)?.readable() ?? null;
      },
      enumerable: true, configurable: true,
    },
    bodyUsed: {
      get() {
        const state = stateOf(this);
        return !!state && (state.used ||
                           (!!state.stream && qv.webapis.streamDisturbed(state.stream)));
      },
      enumerable: true, configurable: true,
    },
  };
  for (const [kind, fn] of Object.entries(methods)) {
    descriptors[kind] = {value: fn, writable: true, enumerable: true,
                         configurable: true};
  }
  Object.defineProperties(cls.prototype, descriptors);
}

Object.assign(qv.webapis, {
  BodyState,
  extractBody,
  installBody,
  mimeEssence,
});
