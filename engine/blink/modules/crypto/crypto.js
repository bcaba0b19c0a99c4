// crypto.getRandomValues and crypto.randomUUID from the engine's
// cryptographic random source (there is no crypto.subtle).
'use strict';

const {domError, requireArgs} = qv.webapis;
const fillRandom = qv.native.fillRandom;
const typedArrayTag = Object.getOwnPropertyDescriptor(
    Object.getPrototypeOf(Uint8Array.prototype), Symbol.toStringTag).get;
const kIntegerArrays = new Set([
  'Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array', 'Uint16Array',
  'Int32Array', 'Uint32Array', 'BigInt64Array', 'BigUint64Array',
]);

function getRandomValues(array) {
  if (!ArrayBuffer.isView(array)) {
    throw new TypeError(
        "Failed to execute 'getRandomValues' on 'Crypto': parameter 1 is not " +
        "of type 'ArrayBufferView'.");
  }
  const kind = Reflect.apply(typedArrayTag, array, []) ?? 'DataView';
  if (!kIntegerArrays.has(kind)) {
    throw domError('TypeMismatchError',
                   "Failed to execute 'getRandomValues' on 'Crypto': The " +
                       "provided ArrayBufferView is of type '" + kind +
                       "', which is not an integer array type.");
  }
  if (array.byteLength > 65536) {
    throw domError('QuotaExceededError',
                   "Failed to execute 'getRandomValues' on 'Crypto': The " +
                       "ArrayBufferView's byte length (" + array.byteLength +
                       ') exceeds the number of bytes of entropy available ' +
                       'via this API (65536).');
  }
  fillRandom(new Uint8Array(array.buffer, array.byteOffset, array.byteLength));
  return array;
}

function randomUUID() {
  const bytes = new Uint8Array(16);
  fillRandom(bytes);
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  let hex = '';
  for (const b of bytes)
    hex += (b < 16 ? '0' : '') + b.toString(16);
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${
      hex.slice(16, 20)}-${hex.slice(20)}`;
}

let crypto;

class Crypto {
  constructor(key) {
    if (key !== kKey)
      throw new TypeError('Illegal constructor');
  }

  getRandomValues(array) {
    if (this !== crypto)
      throw new TypeError('Illegal invocation');
    requireArgs(arguments.length, 1,
                "Failed to execute 'getRandomValues' on 'Crypto'");
    return getRandomValues(array);
  }

  randomUUID() {
    if (this !== crypto)
      throw new TypeError('Illegal invocation');
    return randomUUID();
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, ['getRandomValues', 'randomUUID']);
  }
}
const kKey = Symbol('Crypto');
crypto = new Crypto(kKey);

qv.webapis.randomUUID = randomUUID;
qv.expose('Crypto', Crypto);
Object.defineProperty(qv.global, 'crypto', {
  get() {
    return crypto;
  },
  enumerable: true,
  configurable: true,
});
