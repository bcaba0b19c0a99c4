// TextEncoder and TextDecoder: UTF-8 (with fatal, ignoreBOM and streaming),
// UTF-16LE/BE and windows-1252 (which the Encoding Standard gives the latin1
// and ascii labels). The UTF-8 helpers serve the other modules too.
'use strict';

const {toUSV, isBufferSource, bufferSourceBytes, requireArgs} = qv.webapis;

// Strings out of UTF-16 code units, in slices fromCharCode can take.
function unitsToString(units, length) {
  let out = '';
  for (let at = 0; at < length; at += 8192) {
    out += String.fromCharCode.apply(
        null, units.subarray(at, Math.min(length, at + 8192)));
  }
  return out;
}

function utf8Length(text) {
  let length = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x80) {
      length += 1;
    } else if (c < 0x800) {
      length += 2;
    } else if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length &&
               (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
      length += 4;
      i++;
    } else {
      length += 3;
    }
  }
  return length;
}

// Writes |text| as UTF-8 into |out| from |at|; lone surrogates become
// U+FFFD. Stops before a character that does not fit whole; answers
// [code units read, bytes written].
function utf8Write(text, out, at = 0) {
  const end = out.length;
  const start = at;
  let i = 0;
  for (; i < text.length; i++) {
    let c = text.charCodeAt(i);
    if (c < 0x80) {
      if (at >= end)
        break;
      out[at++] = c;
      continue;
    }
    if (c < 0x800) {
      if (at + 2 > end)
        break;
      out[at++] = 0xc0 | (c >> 6);
      out[at++] = 0x80 | (c & 0x3f);
      continue;
    }
    if (c >= 0xd800 && c <= 0xdfff) {
      const next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
      if (c <= 0xdbff && (next & 0xfc00) === 0xdc00) {
        if (at + 4 > end)
          break;
        c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
        out[at++] = 0xf0 | (c >> 18);
        out[at++] = 0x80 | ((c >> 12) & 0x3f);
        out[at++] = 0x80 | ((c >> 6) & 0x3f);
        out[at++] = 0x80 | (c & 0x3f);
        i++;
        continue;
      }
      c = 0xfffd;
    }
    if (at + 3 > end)
      break;
    out[at++] = 0xe0 | (c >> 12);
    out[at++] = 0x80 | ((c >> 6) & 0x3f);
    out[at++] = 0x80 | (c & 0x3f);
  }
  return [i, at - start];
}

function utf8Encode(text) {
  const out = new Uint8Array(utf8Length(text));
  utf8Write(text, out);
  return out;
}

function decodeFailed() {
  throw new TypeError('The encoded data was not valid.');
}

// The Encoding Standard's UTF-8 decoder, keeping a partial sequence
// between calls.
class Utf8Decoder {
  #fatal;
  #codePoint = 0;
  #needed = 0;
  #seen = 0;
  #lower = 0x80;
  #upper = 0xbf;

  constructor(fatal) {
    this.#fatal = fatal;
  }

  decode(bytes, flush) {
    const units = new Uint16Array(bytes.length * 2 + 2);
    let n = 0;
    const error = () => {
      if (this.#fatal) {
        this.#needed = 0;
        decodeFailed();
      }
      units[n++] = 0xfffd;
    };
    for (let i = 0; i < bytes.length; i++) {
      const b = bytes[i];
      if (this.#needed === 0) {
        if (b < 0x80) {
          units[n++] = b;
        } else if (b >= 0xc2 && b <= 0xdf) {
          this.#needed = 1;
          this.#codePoint = b & 0x1f;
        } else if (b >= 0xe0 && b <= 0xef) {
          if (b === 0xe0)
            this.#lower = 0xa0;
          if (b === 0xed)
            this.#upper = 0x9f;
          this.#needed = 2;
          this.#codePoint = b & 0xf;
        } else if (b >= 0xf0 && b <= 0xf4) {
          if (b === 0xf0)
            this.#lower = 0x90;
          if (b === 0xf4)
            this.#upper = 0x8f;
          this.#needed = 3;
          this.#codePoint = b & 0x7;
        } else {
          error();
        }
        continue;
      }
      if (b < this.#lower || b > this.#upper) {
        this.#codePoint = this.#needed = this.#seen = 0;
        this.#lower = 0x80;
        this.#upper = 0xbf;
        error();
        i--;  // The byte starts over.
        continue;
      }
      this.#lower = 0x80;
      this.#upper = 0xbf;
      this.#codePoint = (this.#codePoint << 6) | (b & 0x3f);
      if (++this.#seen !== this.#needed)
        continue;
      const cp = this.#codePoint;
      this.#codePoint = this.#needed = this.#seen = 0;
      if (cp < 0x10000) {
        units[n++] = cp;
      } else {
        units[n++] = 0xd800 + ((cp - 0x10000) >> 10);
        units[n++] = 0xdc00 + ((cp - 0x10000) & 0x3ff);
      }
    }
    if (flush && this.#needed) {
      this.#codePoint = this.#needed = this.#seen = 0;
      this.#lower = 0x80;
      this.#upper = 0xbf;
      error();
    }
    return unitsToString(units, n);
  }
}

class Utf16Decoder {
  #fatal;
  #bigEndian;
  #byte = -1;
  #lead = 0;

  constructor(fatal, bigEndian) {
    this.#fatal = fatal;
    this.#bigEndian = bigEndian;
  }

  decode(bytes, flush) {
    const units = new Uint16Array((bytes.length >> 1) + 4);
    let n = 0;
    const error = () => {
      if (this.#fatal) {
        this.#byte = -1;
        this.#lead = 0;
        decodeFailed();
      }
      units[n++] = 0xfffd;
    };
    for (let i = 0; i < bytes.length; i++) {
      if (this.#byte < 0) {
        this.#byte = bytes[i];
        continue;
      }
      const unit = this.#bigEndian ? (this.#byte << 8) | bytes[i]
                                   : (bytes[i] << 8) | this.#byte;
      this.#byte = -1;
      if (this.#lead) {
        const lead = this.#lead;
        this.#lead = 0;
        if (unit >= 0xdc00 && unit <= 0xdfff) {
          units[n++] = lead;
          units[n++] = unit;
          continue;
        }
        error();
      }
      if (unit >= 0xd800 && unit <= 0xdbff) {
        this.#lead = unit;
      } else if (unit >= 0xdc00 && unit <= 0xdfff) {
        error();
      } else {
        units[n++] = unit;
      }
    }
    if (flush && (this.#byte >= 0 || this.#lead)) {
      this.#byte = -1;
      this.#lead = 0;
      error();
    }
    return unitsToString(units, n);
  }
}

// windows-1252's bytes 0x80 to 0x9f; the rest are their own code points.
const k1252 = [
  0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021,
  0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
  0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
  0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178,
];

class Windows1252Decoder {
  decode(bytes) {
    const units = new Uint16Array(bytes.length);
    for (let i = 0; i < bytes.length; i++) {
      const b = bytes[i];
      units[i] = b >= 0x80 && b <= 0x9f ? k1252[b - 0x80] : b;
    }
    return unitsToString(units, bytes.length);
  }
}

const kLabels = new Map();
for (const [name, labels] of [
  ['utf-8', ['unicode-1-1-utf-8', 'unicode11utf8', 'unicode20utf8', 'utf-8',
             'utf8', 'x-unicode20utf8']],
  ['utf-16le', ['csunicode', 'iso-10646-ucs-2', 'ucs-2', 'unicode',
                'unicodefeff', 'utf-16', 'utf-16le']],
  ['utf-16be', ['unicodefffe', 'utf-16be']],
  ['windows-1252', ['ansi_x3.4-1968', 'ascii', 'cp1252', 'cp819',
                    'csisolatin1', 'ibm819', 'iso-8859-1', 'iso-ir-100',
                    'iso8859-1', 'iso88591', 'iso_8859-1',
                    'iso_8859-1:1987', 'l1', 'latin1', 'us-ascii',
                    'windows-1252', 'x-cp1252']],
]) {
  for (const label of labels)
    kLabels.set(label, name);
}

// The encoding a label names (case and surrounding white space ignored), or
// null.
function encodingForLabel(label) {
  return kLabels.get(`${label}`.replace(/^[\t\n\f\r ]+|[\t\n\f\r ]+$/g, '')
                         .toLowerCase()) ?? null;
}

function makeDecoder(encoding, fatal) {
  switch (encoding) {
    case 'utf-8':
      return new Utf8Decoder(fatal);
    case 'utf-16le':
      return new Utf16Decoder(fatal, false);
    case 'utf-16be':
      return new Utf16Decoder(fatal, true);
    default:
      return new Windows1252Decoder();
  }
}

const kBOMs = {'utf-8': '\uFEFF', 'utf-16le': '\uFEFF', 'utf-16be': '\uFEFF'};

// Decodes a whole body in |encoding| (a name from encodingForLabel), with
// the BOM sniffed first, as documents and responses are read.
function decodeBytes(bytes, encoding = 'utf-8') {
  if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb &&
      bytes[2] === 0xbf) {
    encoding = 'utf-8';
    bytes = bytes.subarray(3);
  } else if (bytes.length >= 2 && bytes[0] === 0xfe && bytes[1] === 0xff) {
    encoding = 'utf-16be';
    bytes = bytes.subarray(2);
  } else if (bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe) {
    encoding = 'utf-16le';
    bytes = bytes.subarray(2);
  }
  if (encoding === 'utf-8')
    return utf8Decode(bytes);
  return makeDecoder(encoding, false).decode(bytes, true);
}

// Whole texts go to V8's decoder; script decodes only what it cannot take.
const decodeUtf8Native = qv.native?.decodeUtf8;
function utf8Decode(bytes) {
  return decodeUtf8Native?.(bytes) ??
      new Utf8Decoder(false).decode(bytes, true);
}

let isEncoder;
function checkEncoder(value) {
  if (!isEncoder(value))
    throw new TypeError('Illegal invocation');
}

class TextEncoder {
  #brand = true;

  get encoding() {
    checkEncoder(this);
    return 'utf-8';
  }

  encode(input = '') {
    checkEncoder(this);
    return utf8Encode(toUSV(input));
  }

  encodeInto(source, destination) {
    checkEncoder(this);
    requireArgs(arguments.length, 2,
                "Failed to execute 'encodeInto' on 'TextEncoder'");
    if (!(destination instanceof Uint8Array)) {
      throw new TypeError(
          "Failed to execute 'encodeInto' on 'TextEncoder': parameter 2 is " +
          "not of type 'Uint8Array'.");
    }
    const [read, written] = utf8Write(toUSV(source), destination);
    return {read, written};
  }

  static {
    isEncoder = (value) =>
      typeof value === 'object' && value !== null && #brand in value;
    qv.webapis.brand(this);
  }
}

class TextDecoder {
  #encoding;
  #fatal;
  #ignoreBOM;
  #decoder = null;
  #bomSeen = false;

  constructor(label = 'utf-8', options = {}) {
    const encoding = encodingForLabel(label);
    if (encoding === null) {
      throw new RangeError(
          `Failed to construct 'TextDecoder': The encoding label provided ('${
              label}') is invalid.`);
    }
    if (options !== undefined && options !== null &&
        typeof options !== 'object' && typeof options !== 'function') {
      throw new TypeError(
          "Failed to construct 'TextDecoder': The provided value is not of " +
          "type 'TextDecoderOptions'.");
    }
    this.#encoding = encoding;
    this.#fatal = !!options?.fatal;
    this.#ignoreBOM = !!options?.ignoreBOM;
  }

  get encoding() {
    return this.#encoding;
  }

  get fatal() {
    return this.#fatal;
  }

  get ignoreBOM() {
    return this.#ignoreBOM;
  }

  decode(input, options = {}) {
    if (!(#encoding in this))
      throw new TypeError('Illegal invocation');
    let bytes;
    if (input === undefined || input === null) {
      bytes = new Uint8Array(0);
    } else if (isBufferSource(input)) {
      bytes = bufferSourceBytes(input);
    } else {
      throw new TypeError(
          "Failed to execute 'decode' on 'TextDecoder': The provided value " +
          "is not of type '(ArrayBuffer or ArrayBufferView)'.");
    }
    const stream = !!options?.stream;
    if (!this.#decoder) {
      this.#decoder = makeDecoder(this.#encoding, this.#fatal);
      this.#bomSeen = false;
    }
    let text;
    try {
      text = this.#decoder.decode(bytes, !stream);
    } catch (error) {
      this.#decoder = null;
      throw error;
    }
    if (!this.#bomSeen && text.length) {
      this.#bomSeen = true;
      if (!this.#ignoreBOM && text[0] === kBOMs[this.#encoding])
        text = text.slice(1);
    }
    if (!stream)
      this.#decoder = null;
    return text;
  }

  static {
    qv.webapis.brand(this);
  }
}

Object.assign(qv.webapis, {
  utf8Encode,
  utf8Decode,
  utf8Write,
  decodeBytes,
  encodingForLabel,
});
qv.expose('TextEncoder', TextEncoder);
qv.expose('TextDecoder', TextDecoder);
