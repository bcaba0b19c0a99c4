// FormData: an ordered list of entries whose values are strings or Files,
// and its multipart/form-data encoding.
'use strict';

const {toUSV, requireArgs, isBlob, isFile, blobBytes, newFile, utf8Encode,
       concatBytes, pairIterator} = qv.webapis;

function entryValue(value, filename, count, what) {
  if (!isBlob(value)) {
    if (count > 2) {
      throw new TypeError(
          `${what}: parameter 2 is not of type 'Blob'.`);
    }
    return toUSV(value);
  }
  if (isFile(value) && filename === undefined)
    return value;
  return newFile(blobBytes(value),
                 filename !== undefined ? toUSV(filename) :
                 isFile(value)          ? value.name :
                                          'blob',
                 value.type, isFile(value) ? value.lastModified : Date.now());
}

let entriesOf;

class FormData {
  #entries = [];

  constructor(form = undefined, submitter = undefined) {
    if (form === undefined)
      return;
    const HTMLFormElement = qv.HTMLFormElement;
    if (!HTMLFormElement || !(form instanceof HTMLFormElement)) {
      throw new TypeError(
          "Failed to construct 'FormData': parameter 1 is not of type " +
          "'HTMLFormElement'.");
    }
    const build = qv.forms?.constructEntryList;
    if (!build) {
      throw qv.webapis.domError(
          'NotSupportedError',
          "Failed to construct 'FormData': forms cannot be read yet.");
    }
    const list = build(form, submitter ?? null);
    if (list === null) {
      throw qv.webapis.domError(
          'InvalidStateError',
          "Failed to construct 'FormData': The form is already being " +
          'submitted.');
    }
    this.#entries = list.map(([name, value]) => [name, value]);
  }

  append(name, value, filename = undefined) {
    const what = "Failed to execute 'append' on 'FormData'";
    requireArgs(arguments.length, 2, what);
    this.#entries.push(
        [toUSV(name), entryValue(value, filename, arguments.length, what)]);
  }

  delete(name) {
    requireArgs(arguments.length, 1, "Failed to execute 'delete' on 'FormData'");
    name = toUSV(name);
    this.#entries = this.#entries.filter((entry) => entry[0] !== name);
  }

  get(name) {
    requireArgs(arguments.length, 1, "Failed to execute 'get' on 'FormData'");
    name = toUSV(name);
    const entry = this.#entries.find((entry) => entry[0] === name);
    return entry ? entry[1] : null;
  }

  getAll(name) {
    requireArgs(arguments.length, 1, "Failed to execute 'getAll' on 'FormData'");
    name = toUSV(name);
    return this.#entries.filter((entry) => entry[0] === name)
        .map((entry) => entry[1]);
  }

  has(name) {
    requireArgs(arguments.length, 1, "Failed to execute 'has' on 'FormData'");
    name = toUSV(name);
    return this.#entries.some((entry) => entry[0] === name);
  }

  set(name, value, filename = undefined) {
    const what = "Failed to execute 'set' on 'FormData'";
    requireArgs(arguments.length, 2, what);
    name = toUSV(name);
    const entry = [name, entryValue(value, filename, arguments.length, what)];
    const at = this.#entries.findIndex((e) => e[0] === name);
    if (at < 0) {
      this.#entries.push(entry);
      return;
    }
    this.#entries[at] = entry;
    this.#entries = this.#entries.filter((e, i) => i <= at || e[0] !== name);
  }

  forEach(callback, thisArg = undefined) {
    if (typeof callback !== 'function') {
      throw new TypeError(
          "Failed to execute 'forEach' on 'FormData': The callback provided " +
          'as parameter 1 is not a function.');
    }
    for (let i = 0; i < this.#entries.length; i++) {
      const [name, value] = this.#entries[i];
      Reflect.apply(callback, thisArg, [value, name, this]);
    }
  }

  keys() {
    return pairIterator('FormData', 'key', () => this.#entries);
  }

  values() {
    return pairIterator('FormData', 'value', () => this.#entries);
  }

  entries() {
    return pairIterator('FormData', 'key+value', () => this.#entries);
  }

  static {
    entriesOf = (formData) => formData.#entries;
    qv.webapis.isFormData = (value) =>
      typeof value === 'object' && value !== null && #entries in value;
    qv.webapis.newFormData = (entries) => {
      const formData = new FormData();
      formData.#entries = entries;
      return formData;
    };
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'append', 'delete', 'get', 'getAll', 'has', 'set', 'forEach', 'keys',
      'values', 'entries',
    ]);
    Object.defineProperty(this.prototype, Symbol.iterator, {
      value: this.prototype.entries, writable: true, configurable: true,
    });
  }
}

const escapeName = (text) =>
  text.replace(/\n/g, '%0A').replace(/\r/g, '%0D').replace(/"/g, '%22');
const crlf = (text) => text.replace(/\r\n|\r|\n/g, '\r\n');

// The multipart/form-data body of |entries| ([name, string or File]) and
// its boundary.
function encodeMultipart(entries) {
  const random = new Uint8Array(12);
  qv.native.fillRandom(random);
  let boundary = '----qvFormBoundary';
  for (const b of random)
    boundary += 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'[b % 62];
  const chunks = [];
  for (const [name, value] of entries) {
    let head = `--${boundary}\r\nContent-Disposition: form-data; name="${
        escapeName(crlf(name))}"`;
    if (typeof value === 'string') {
      chunks.push(utf8Encode(`${head}\r\n\r\n`), utf8Encode(crlf(value)));
    } else {
      head += `; filename="${escapeName(value.name)}"\r\nContent-Type: ${
          value.type || 'application/octet-stream'}\r\n\r\n`;
      chunks.push(utf8Encode(head), blobBytes(value));
    }
    chunks.push(utf8Encode('\r\n'));
  }
  chunks.push(utf8Encode(`--${boundary}--\r\n`));
  return {bytes: concatBytes(chunks), boundary};
}

Object.assign(qv.webapis, {
  FormData,
  formDataEntries: entriesOf,
  encodeMultipart,
});
qv.expose('FormData', FormData);
