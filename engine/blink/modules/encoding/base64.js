// atob and btoa (forgiving base64), and the base64 of bytes for data: URLs.
'use strict';

const {domError, requireArgs} = qv.webapis;
const kAlphabet =
    'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const kValues = new Int16Array(128).fill(-1);
for (let i = 0; i < 64; i++)
  kValues[kAlphabet.charCodeAt(i)] = i;

function encodeBytes(bytes) {
  let out = '';
  let chunk = '';
  let i = 0;
  for (; i + 2 < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    chunk += kAlphabet[n >> 18] + kAlphabet[(n >> 12) & 63] +
        kAlphabet[(n >> 6) & 63] + kAlphabet[n & 63];
    if (chunk.length > 8192) {
      out += chunk;
      chunk = '';
    }
  }
  out += chunk;
  if (i + 1 === bytes.length) {
    const n = bytes[i] << 16;
    out += `${kAlphabet[n >> 18]}${kAlphabet[(n >> 12) & 63]}==`;
  } else if (i + 2 === bytes.length) {
    const n = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += `${kAlphabet[n >> 18]}${kAlphabet[(n >> 12) & 63]}${
        kAlphabet[(n >> 6) & 63]}=`;
  }
  return out;
}

// The bytes of forgiving-base64 text, or null when it is not base64.
function decodeToBytes(text) {
  text = text.replace(/[\t\n\f\r ]+/g, '');
  if (text.length % 4 === 0)
    text = text.replace(/==?$/, '');
  if (text.length % 4 === 1)
    return null;
  const out = new Uint8Array((text.length * 3) >> 2);
  let buffer = 0;
  let bits = 0;
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    const value = c < 128 ? kValues[c] : -1;
    if (value < 0)
      return null;
    buffer = (buffer << 6) | value;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[n++] = (buffer >> bits) & 0xff;
    }
  }
  return out.subarray(0, n);
}

function btoa(data) {
  requireArgs(arguments.length, 1, "Failed to execute 'btoa' on 'Window'");
  const text = `${data}`;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c > 0xff) {
      throw domError('InvalidCharacterError',
                     "Failed to execute 'btoa' on 'Window': The string to " +
                         'be encoded contains characters outside of the ' +
                         'Latin1 range.');
    }
    bytes[i] = c;
  }
  return encodeBytes(bytes);
}

function atob(data) {
  requireArgs(arguments.length, 1, "Failed to execute 'atob' on 'Window'");
  const bytes = decodeToBytes(`${data}`);
  if (bytes === null) {
    throw domError('InvalidCharacterError',
                   "Failed to execute 'atob' on 'Window': The string to be " +
                       'decoded is not correctly encoded.');
  }
  let out = '';
  for (let at = 0; at < bytes.length; at += 8192)
    out += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  return out;
}

qv.webapis.base64Encode = encodeBytes;
qv.webapis.base64Decode = decodeToBytes;
qv.expose('atob', atob);
qv.expose('btoa', btoa);
