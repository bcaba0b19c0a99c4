// FileReader: reads a Blob as text, an ArrayBuffer, a data: URL or a binary
// string, with loadstart, progress, load (or abort/error) and loadend, each
// from a task. A Blob of a file on disk is read when its progress is due;
// a file that cannot be read any more ends in "error".
'use strict';

const {domError, fire, queueTask, defineEventHandlers, blobBytes, isBlob,
       decodeBytes, encodingForLabel, base64Encode, toArrayBuffer,
       requireArgs} = qv.webapis;
const {EventTarget} = qv;

function progressEvent(type, loaded, total) {
  return qv.webapis.progressEvent(type, loaded, total, true);
}

function charsetOf(type) {
  const match = /;\s*charset=("?)([^";]+)\1/i.exec(type);
  return match ? encodingForLabel(match[2]) : null;
}

class FileReader extends EventTarget {
  #state = 0;
  #result = null;
  #error = null;
  #generation = 0;

  get readyState() {
    return this.#state;
  }

  get result() {
    return this.#result;
  }

  get error() {
    return this.#error;
  }

  #read(count, blob, kind, encoding, what) {
    requireArgs(count, 1, `Failed to execute '${what}' on 'FileReader'`);
    if (!isBlob(blob)) {
      throw new TypeError(
          `Failed to execute '${what}' on 'FileReader': parameter 1 is not ` +
          "of type 'Blob'.");
    }
    if (this.#state === 1) {
      throw domError('InvalidStateError',
                     `Failed to execute '${what}' on 'FileReader': The ` +
                         'object is already busy reading Blobs.');
    }
    this.#state = 1;
    this.#result = null;
    this.#error = null;
    const generation = ++this.#generation;
    const type = blob.type;
    const total = blob.size;
    queueTask(() => {
      if (generation !== this.#generation)
        return;
      fire(this, progressEvent('loadstart', 0, total));
      queueTask(() => {
        if (generation !== this.#generation)
          return;
        // A file on disk is read now; it may have gone or changed.
        let bytes;
        try {
          bytes = blobBytes(blob);
        } catch (error) {
          this.#state = 2;
          this.#error = error;
          fire(this, progressEvent('error', 0, total));
          if (this.#state !== 1)
            fire(this, progressEvent('loadend', 0, total));
          return;
        }
        fire(this, progressEvent('progress', bytes.length, bytes.length));
        if (generation !== this.#generation)
          return;
        this.#state = 2;
        this.#result = this.#package(bytes, kind, encoding, type);
        fire(this, progressEvent('load', bytes.length, bytes.length));
        if (this.#state !== 1)
          fire(this, progressEvent('loadend', bytes.length, bytes.length));
      });
    });
  }

  #package(bytes, kind, encoding, type) {
    switch (kind) {
      case 'text':
        return decodeBytes(
            bytes, (encoding !== undefined && encodingForLabel(encoding)) ||
                charsetOf(type) || 'utf-8');
      case 'arraybuffer':
        return toArrayBuffer(bytes.slice());
      case 'dataurl':
        return `data:${type || 'application/octet-stream'};base64,${
            base64Encode(bytes)}`;
      default: {
        let out = '';
        for (let at = 0; at < bytes.length; at += 8192)
          out += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
        return out;
      }
    }
  }

  readAsArrayBuffer(blob) {
    this.#read(arguments.length, blob, 'arraybuffer', undefined,
               'readAsArrayBuffer');
  }

  readAsBinaryString(blob) {
    this.#read(arguments.length, blob, 'binary', undefined, 'readAsBinaryString');
  }

  readAsText(blob, encoding = undefined) {
    this.#read(arguments.length, blob, 'text', encoding, 'readAsText');
  }

  readAsDataURL(blob) {
    this.#read(arguments.length, blob, 'dataurl', undefined, 'readAsDataURL');
  }

  abort() {
    if (this.#state !== 1) {
      this.#result = null;
      return;
    }
    this.#state = 2;
    this.#result = null;
    this.#generation++;
    fire(this, progressEvent('abort', 0, 0));
    if (this.#state !== 1)
      fire(this, progressEvent('loadend', 0, 0));
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'readyState', 'result', 'error', 'readAsArrayBuffer',
      'readAsBinaryString', 'readAsText', 'readAsDataURL', 'abort',
    ]);
    for (const [name, value] of [['EMPTY', 0], ['LOADING', 1], ['DONE', 2]]) {
      Object.defineProperty(this.prototype, name, {value, enumerable: true});
      Object.defineProperty(this, name, {value, enumerable: true});
    }
  }
}
defineEventHandlers(FileReader.prototype,
                    ['loadstart', 'progress', 'load', 'abort', 'error',
                     'loadend']);

qv.expose('FileReader', FileReader);
