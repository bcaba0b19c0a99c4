// Blob and File: immutable bytes in memory with a type. The other modules
// read a Blob's bytes through qv.webapis.blobBytes.
'use strict';

const {toUSV, isBufferSource, copyBytes, utf8Encode, utf8Decode, concatBytes,
       toArrayBuffer, requireArgs} = qv.webapis;

function normalizeType(type) {
  const text = `${type}`;
  return /^[\x20-\x7e]*$/.test(text) ? text.toLowerCase() : '';
}

function checkOptions(options, what) {
  if (options !== undefined && options !== null &&
      typeof options !== 'object' && typeof options !== 'function') {
    throw new TypeError(
        `${what}: The provided value is not of type 'BlobPropertyBag'.`);
  }
  return options ?? {};
}

const kFromBytes = Symbol('bytes');
let bytesOf;
let fromBytes;

class Blob {
  #bytes;
  #type;

  constructor(blobParts = undefined, options = undefined) {
    if (blobParts === kFromBytes) {
      this.#bytes = options.bytes;
      this.#type = options.type;
      return;
    }
    const what = "Failed to construct 'Blob'";
    options = checkOptions(options, what);
    const type = options.type === undefined ? '' : normalizeType(options.type);
    const endings = options.endings === undefined ? 'transparent' :
                                                    `${options.endings}`;
    if (endings !== 'transparent' && endings !== 'native') {
      throw new TypeError(
          `${what}: Failed to read the 'endings' property from ` +
          `'BlobPropertyBag': The provided value '${endings}' is not a ` +
          "valid enum value of type EndingType.");
    }
    const chunks = [];
    if (blobParts !== undefined) {
      if (typeof blobParts !== 'object' && typeof blobParts !== 'function' ||
          blobParts === null ||
          typeof blobParts[Symbol.iterator] !== 'function') {
        throw new TypeError(
            `${what}: The provided value cannot be converted to a sequence.`);
      }
      for (const part of blobParts) {
        if (typeof part === 'object' && part !== null && #bytes in part) {
          chunks.push(part.#bytes);
        } else if (isBufferSource(part)) {
          chunks.push(copyBytes(part));
        } else {
          let text = toUSV(part);
          if (endings === 'native')
            text = text.replace(/\r\n?/g, '\n');
          chunks.push(utf8Encode(text));
        }
      }
    }
    this.#bytes = chunks.length === 1 ? chunks[0] : concatBytes(chunks);
    this.#type = type;
  }

  get size() {
    return this.#bytes.length;
  }

  get type() {
    return this.#type;
  }

  slice(start = undefined, end = undefined, contentType = undefined) {
    const size = this.#bytes.length;
    const clamp = (value, fallback) => {
      if (value === undefined)
        return fallback;
      let n = Math.trunc(Number(value)) || 0;
      if (n < 0)
        n = Math.max(size + n, 0);
      return Math.min(n, size);
    };
    const from = clamp(start, 0);
    const to = clamp(end, size);
    const blob = fromBytes(
        this.#bytes.subarray(from, Math.max(from, to)),
        contentType === undefined ? '' : normalizeType(contentType));
    return blob;
  }

  text() {
    try {
      return Promise.resolve(utf8Decode(this.#bytes));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  arrayBuffer() {
    return Promise.resolve(toArrayBuffer(this.#bytes.slice()));
  }

  stream() {
    return qv.webapis.streamOfBytes(this.#bytes);
  }

  static {
    bytesOf = (blob) => blob.#bytes;
    qv.webapis.isBlob = (value) =>
      typeof value === 'object' && value !== null && #bytes in value;
    fromBytes = (bytes, type) => new Blob(kFromBytes, {bytes, type});
    qv.webapis.brand(this);
    qv.webapis.enumerable(this,
                          ['size', 'type', 'slice', 'text', 'arrayBuffer',
                           'stream']);
  }
}

class File extends Blob {
  #name;
  #lastModified;

  constructor(fileBits, fileName, options = undefined) {
    requireArgs(arguments.length, 2, "Failed to construct 'File'");
    super(fileBits, checkOptions(options, "Failed to construct 'File'"));
    this.#name = toUSV(fileName);
    this.#lastModified = options?.lastModified === undefined ?
        Date.now() : Math.trunc(Number(options.lastModified)) || 0;
  }

  get name() {
    return this.#name;
  }

  get lastModified() {
    return this.#lastModified;
  }

  get webkitRelativePath() {
    return '';
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['name', 'lastModified']);
    qv.webapis.isFile = (value) =>
      typeof value === 'object' && value !== null && #name in value;
    // A File for bytes the engine already has (form files, clones).
    // One part that is a Blob shares its bytes: no copy.
    qv.webapis.newFile = (bytes, name, type, lastModified) =>
      new File([fromBytes(bytes, '')], name, {type, lastModified});
  }
}

Object.assign(qv.webapis, {
  blobBytes: bytesOf,
  newBlob: (bytes, type = '') => fromBytes(bytes, normalizeType(type)),
  normalizeBlobType: normalizeType,
  Blob,
  File,
});
qv.expose('Blob', Blob);
qv.expose('File', File);
