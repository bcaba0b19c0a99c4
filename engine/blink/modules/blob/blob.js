// Blob and File: immutable bytes with a type, in memory or (for files the
// user chose or a page named by path) a range of a file on disk, read
// through the browser when they are needed. The other modules read a Blob's
// bytes through qv.webapis.blobBytes, which throws a DOMException when the
// file cannot be read any more.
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
const kFromDisk = Symbol('disk');
let bytesOf;
let fromBytes;
const native = qv.native;
const kReadChunk = 16 * 1024 * 1024;

function fileError(code) {
  return code === -6 ?
      qv.webapis.domError(
          'NotFoundError',
          'A requested file or directory could not be found at the time ' +
              'an operation was processed.') :
      qv.webapis.domError(
          'NotReadableError',
          'The requested file could not be read, typically due to ' +
              'permission problems that have occurred after a reference to ' +
              'a file was acquired.');
}

// A path as the natives take it: its UTF-8 bytes, one per character.
function rawPath(path) {
  const bytes = utf8Encode(path);
  let out = '';
  for (let at = 0; at < bytes.length; at += 8192)
    out += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  return out;
}

// Size and time of the file now (the disk record's, filled once); a file
// that cannot be read (not given to this page, or gone) is empty and fails
// when read.
function statDisk(disk) {
  if (disk.size !== undefined) return;
  const [error, size, lastModified] = native.readFile(disk.path, 0, 0);
  disk.size = error === 0 ? size : 0;
  disk.lastModified = error === 0 ? lastModified : Date.now();
  disk.error = error;
}

// The bytes [offset, offset + size) of the file at |path| (raw), which must
// still be at least that long.
function readDisk(path, offset, size) {
  const out = new Uint8Array(size);
  let done = 0;
  do {
    const [error, fileSize, , buffer] =
        native.readFile(path, offset + done, Math.min(kReadChunk, size - done));
    if (error !== 0) throw fileError(error);
    if (fileSize < offset + size) throw fileError(-2);
    const piece = new Uint8Array(buffer);
    if (piece.length === 0 && done < size) throw fileError(-2);
    out.set(piece, done);
    done += piece.length;
  } while (done < size);
  return out;
}

class Blob {
  #bytes;
  #type;
  // A range of a file on disk: {path, offset, size}; #bytes is then null.
  #disk = null;

  constructor(blobParts = undefined, options = undefined) {
    if (blobParts === kFromBytes) {
      this.#bytes = options.bytes;
      this.#type = options.type;
      return;
    }
    if (blobParts === kFromDisk) {
      this.#bytes = null;
      this.#disk = options.disk;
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
          chunks.push(bytesOf(part));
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
    if (this.#disk === null) return this.#bytes.length;
    statDisk(this.#disk);
    return this.#disk.size;
  }

  get type() {
    return this.#type;
  }

  slice(start = undefined, end = undefined, contentType = undefined) {
    const size = this.size;
    const clamp = (value, fallback) => {
      if (value === undefined)
        return fallback;
      let n = Math.trunc(Number(value)) || 0;
      if (n < 0)
        n = Math.max(size + n, 0);
      return Math.min(n, size);
    };
    const from = clamp(start, 0);
    const to = Math.max(from, clamp(end, size));
    const type = contentType === undefined ? '' : normalizeType(contentType);
    if (this.#disk) {
      const {path, offset} = this.#disk;
      statDisk(this.#disk);
      return new Blob(kFromDisk,
                      {disk: {path, offset: offset + from, size: to - from,
                              error: this.#disk.error},
                       type});
    }
    return fromBytes(this.#bytes.subarray(from, to), type);
  }

  text() {
    try {
      return Promise.resolve(utf8Decode(bytesOf(this)));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  arrayBuffer() {
    try {
      return Promise.resolve(toArrayBuffer(bytesOf(this).slice()));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  stream() {
    return qv.webapis.streamOfBytes(bytesOf(this));
  }

  static {
    bytesOf = (blob) => {
      if (blob.#disk === null) return blob.#bytes;
      statDisk(blob.#disk);
      const {path, offset, size, error} = blob.#disk;
      if (error !== 0) throw fileError(error);
      if (size > 0) return readDisk(path, offset, size);
      // Nothing to read, but the file must still be there.
      const [now] = native.readFile(path, 0, 0);
      if (now !== 0) throw fileError(now);
      return new Uint8Array(0);
    };
    qv.webapis.diskOf = (blob) => blob.#disk;
    qv.webapis.isBlob = (value) =>
      typeof value === 'object' && value !== null && #bytes in value;
    fromBytes = (bytes, type) => new Blob(kFromBytes, {bytes, type});
    qv.webapis.brand(this);
    qv.webapis.enumerable(this,
                          ['size', 'type', 'slice', 'text', 'arrayBuffer',
                           'stream']);
  }
}

// The type of a file the engine makes from a path, by its extension.
const kTypes = {
  txt: 'text/plain', html: 'text/html', htm: 'text/html', css: 'text/css',
  js: 'text/javascript', mjs: 'text/javascript', json: 'application/json',
  xml: 'text/xml', csv: 'text/csv', md: 'text/markdown', png: 'image/png',
  jpg: 'image/jpeg', jpeg: 'image/jpeg', gif: 'image/gif',
  webp: 'image/webp', svg: 'image/svg+xml', ico: 'image/x-icon',
  pdf: 'application/pdf', zip: 'application/zip', wasm: 'application/wasm',
  mp3: 'audio/mpeg', wav: 'audio/wav', ogg: 'audio/ogg', mp4: 'video/mp4',
  webm: 'video/webm',
};
function typeForName(name) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : kTypes[name.slice(dot + 1).toLowerCase()] ?? '';
}
function lastComponent(path) {
  const trimmed = path.replace(/\/+$/, '');
  return trimmed.slice(trimmed.lastIndexOf('/') + 1);
}
class File extends Blob {
  #name;
  #lastModified;
  #path = '';
  #relativePath = '';

  constructor(fileBits, fileName, options = undefined) {
    if (fileBits === kFromDisk) {
      // A file the user chose: {path, raw, name} from the engine. Its size
      // and time are asked for when first needed (a folder may hold many).
      const {path, raw, name, relativePath} = fileName;
      const disk = {path: raw, offset: 0, size: undefined};
      super(kFromDisk, {disk, type: typeForName(name)});
      this.#name = name;
      this.#lastModified = null;
      this.#path = path;
      this.#relativePath = relativePath ?? '';
      return;
    }
    if (native.isQvDisabledFrame()) {
      throw new TypeError(
          'File constructor cannot be called in qvdisabled frame.');
    }
    requireArgs(arguments.length, 2, "Failed to construct 'File'");
    if (Array.isArray(fileBits)) {
      if (options !== undefined && options !== null &&
          typeof options !== 'object' && typeof options !== 'function') {
        throw new TypeError(
            "Failed to construct 'File': The 3rd argument is not of type " +
            'Object.');
      }
      super(fileBits, options ?? undefined);
      this.#name = toUSV(fileName);
      this.#lastModified = options?.lastModified === undefined ?
          Date.now() : Math.trunc(Number(options.lastModified)) || 0;
      return;
    }
    // File(path, name): a file on disk; an empty name takes the path's.
    const path = `${fileBits}`;
    const given = `${fileName}`;
    const name = given === '' ? lastComponent(path) : given;
    const disk = {path: rawPath(path), offset: 0, size: undefined};
    statDisk(disk);
    super(kFromDisk, {disk, type: typeForName(name)});
    this.#name = name;
    this.#lastModified = null;
    this.#path = path;
  }

  get name() {
    return this.#name;
  }

  get lastModified() {
    if (this.#lastModified === null) {
      const disk = qv.webapis.diskOf(this);
      statDisk(disk);
      this.#lastModified = disk.lastModified;
    }
    return this.#lastModified;
  }

  get lastModifiedDate() {
    return new Date(this.lastModified);
  }

  get webkitRelativePath() {
    return this.#relativePath;
  }

  // The file's path on this system; '' for a file made from parts.
  get path() {
    return this.#path;
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['name', 'lastModified', 'lastModifiedDate',
                                 'webkitRelativePath', 'path']);
    qv.webapis.isFile = (value) =>
      typeof value === 'object' && value !== null && #name in value;
    // A File for bytes the engine already has (form files, clones).
    // One part that is a Blob shares its bytes: no copy.
    qv.webapis.newFile = (bytes, name, type, lastModified) =>
      new File([fromBytes(bytes, '')], name, {type, lastModified});
    // A File for a path the user chose in a chooser (|raw|: its bytes).
    // A folder upload's files also know their path below the folder's
    // parent ("folder/sub/file.txt").
    qv.webapis.chosenFile = (path, name, raw, relativePath = '') =>
      new File(kFromDisk,
               {path, raw, name: name || lastComponent(path), relativePath});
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
