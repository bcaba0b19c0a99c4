// Values as text for the console: qv.inspect(value, options) and
// qv.formatConsoleArguments(args) (the Console standard's formatter:
// %s %d %i %f %o %O %c substitution, then the rest joined by spaces).
//
// Reading a page object must not run page code the developer did not ask
// for: accessors show as [Getter] instead of being called, and anything
// that throws while being looked at shows as <unprintable>.
'use strict';

const {
  getOwnPropertyNames, getOwnPropertySymbols, getOwnPropertyDescriptor,
  getPrototypeOf,
} = Object;
const { isArray } = Array;
const ObjectToString = Object.prototype.toString;
const FunctionToString = Function.prototype.toString;
const ErrorToString = Error.prototype.toString;
const DateToISOString = Date.prototype.toISOString;
const DateGetTime = Date.prototype.getTime;
const RegExpToString = RegExp.prototype.toString;
const MapEntries = Map.prototype.entries;
const MapSize = getOwnPropertyDescriptor(Map.prototype, 'size').get;
const SetValues = Set.prototype.values;
const SetSize = getOwnPropertyDescriptor(Set.prototype, 'size').get;
const SymbolToString = Symbol.prototype.toString;
const TypedArrayPrototype = getPrototypeOf(Uint8Array.prototype);
const TypedArrayLength =
    getOwnPropertyDescriptor(TypedArrayPrototype, 'length').get;
const TypedArrayName =
    getOwnPropertyDescriptor(TypedArrayPrototype, Symbol.toStringTag).get;
const ArrayBufferByteLength =
    getOwnPropertyDescriptor(ArrayBuffer.prototype, 'byteLength').get;
const StringReplace = String.prototype.replace;
const JSONStringify = JSON.stringify;
const call = (fn, self, ...args) => Reflect.apply(fn, self, args);

const kDefaultDepth = 2;
const kMaxItems = 100;
const kMaxStringInObject = 10000;
const kMaxAttributeValue = 200;
// One line while it fits; longer output breaks after each entry.
const kLineWidth = 72;

const ELEMENT_NODE = 1;
const ATTRIBUTE_NODE = 2;
const TEXT_NODE = 3;
const COMMENT_NODE = 8;
const DOCUMENT_NODE = 9;
const DOCUMENT_TYPE_NODE = 10;
const DOCUMENT_FRAGMENT_NODE = 11;

const isIdentifier = (key) => /^[A-Za-z_$][\w$]*$/.test(key);

// The engine's own state on page objects (the DOM's slots) is never shown.
const SymbolDescription =
    getOwnPropertyDescriptor(Symbol.prototype, 'description').get;
const isInternalKey = (key) => typeof key === 'symbol' &&
    `${call(SymbolDescription, key)}`.startsWith('qv-internal:');

const quote = (text) => {
  let quoted = call(JSONStringify, null, text);
  quoted = call(StringReplace, quoted.slice(1, -1), /\\"/g, '"');
  return `'${call(StringReplace, quoted, /'/g, "\\'")}'`;
};

const keyText = (key) => {
  if (typeof key === 'symbol') return `[${call(SymbolToString, key)}]`;
  return isIdentifier(key) ? key : quote(key);
};

const tag = (value) => call(ObjectToString, value).slice(8, -1);

const constructorName = (value) => {
  let proto = value;
  try {
    while ((proto = getPrototypeOf(proto)) !== null) {
      const descriptor = getOwnPropertyDescriptor(proto, 'constructor');
      if (descriptor && typeof descriptor.value === 'function' &&
          typeof descriptor.value.name === 'string' &&
          descriptor.value.name !== '') {
        return descriptor.value.name;
      }
    }
  } catch (e) { /* a proxy's trap threw */ }
  return null;
};

// Node state is read through the slots when this context's DOM made the
// node, else through its public properties.
const nodeType = (value) => {
  const s = qv.s;
  try {
    if (s && s.nodeType && typeof value[s.nodeType] === 'number')
      return value[s.nodeType];
    if (qv.global.Node && value instanceof qv.global.Node)
      return value.nodeType;
  } catch (e) { /* not a node */ }
  return 0;
};

const elementText = (element) => {
  const name = String(element.localName ?? element.nodeName).toLowerCase();
  let text = `<${name}`;
  let attributes = element.attributes;
  if (!attributes && typeof element.getAttributeNames === 'function') {
    attributes = element.getAttributeNames().map(
        (name) => ({ name, value: element.getAttribute(name) }));
  }
  const count = attributes ? attributes.length : 0;
  for (let i = 0; i < count; i++) {
    const attribute = attributes[i];
    let value = String(attribute.value);
    if (value.length > kMaxAttributeValue)
      value = `${value.slice(0, kMaxAttributeValue)}\u2026`;
    text += value === '' ? ` ${attribute.name}` :
        ` ${attribute.name}="${call(StringReplace, value, /"/g, '&quot;')}"`;
  }
  return `${text}>`;
};

const nodeText = (node, type) => {
  switch (type) {
    case ELEMENT_NODE: return elementText(node);
    case TEXT_NODE: return `#text ${quote(String(node.data))}`;
    case ATTRIBUTE_NODE: return `${node.name}="${node.value}"`;
    case COMMENT_NODE: return `<!--${node.data}-->`;
    case DOCUMENT_NODE: return `#document (${node.URL})`;
    case DOCUMENT_TYPE_NODE: return `<!DOCTYPE ${node.name}>`;
    case DOCUMENT_FRAGMENT_NODE: return '#document-fragment';
    default: return String(node.nodeName);
  }
};

const functionText = (fn) => {
  let source = '';
  try { source = call(FunctionToString, fn); } catch (e) { /* proxy */ }
  const name = typeof fn.name === 'string' && fn.name ? fn.name : '';
  if (/^class\b/.test(source)) return name ? `[class ${name}]` : '[class (anonymous)]';
  return name ? `[Function: ${name}]` : '[Function (anonymous)]';
};

const errorText = (error) => {
  try {
    const stack = error.stack;
    if (typeof stack === 'string' && stack) return stack;
  } catch (e) { /* a throwing getter */ }
  try { return call(ErrorToString, error); } catch (e) { return '[Error]'; }
};

// The prototypes of the engine's interfaces: the window's constructors when
// this file runs, before any page script, but JavaScript's own.
const languageConstructors = new Set([
  'Object', 'Function', 'Array', 'Number', 'Boolean', 'String', 'Symbol',
  'BigInt', 'Date', 'RegExp', 'Promise', 'Proxy', 'Map', 'Set', 'WeakMap',
  'WeakSet', 'WeakRef', 'FinalizationRegistry', 'ArrayBuffer',
  'SharedArrayBuffer', 'DataView', 'Error', 'EvalError', 'RangeError',
  'ReferenceError', 'SyntaxError', 'TypeError', 'URIError', 'AggregateError',
  'Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array',
  'Uint16Array', 'Int32Array', 'Uint32Array', 'Float32Array', 'Float64Array',
  'BigInt64Array', 'BigUint64Array',
]);
const enginePrototypes = new WeakSet();
for (const name of getOwnPropertyNames(qv.global)) {
  if (languageConstructors.has(name) || !/^[A-Z]/.test(name)) continue;
  const descriptor = getOwnPropertyDescriptor(qv.global, name);
  const prototype = typeof descriptor?.value === 'function' ?
      descriptor.value.prototype : undefined;
  if (prototype && typeof prototype === 'object')
    enginePrototypes.add(prototype);
}

const collectionNames = new Set(['NodeList', 'HTMLCollection',
  'NamedNodeMap', 'DOMTokenList', 'HTMLAllCollection', 'HTMLFormControlsCollection',
  'HTMLOptionsCollection', 'RadioNodeList', 'DOMStringList', 'FileList',
  'CSSStyleDeclaration', 'StyleSheetList', 'CSSRuleList', 'MediaList']);
const isCollection = (value) => {
  try {
    return collectionNames.has(constructorName(value)) &&
        typeof value.length === 'number' && typeof value.item === 'function';
  } catch (e) {
    return false;
  }
};

class Inspector {
  constructor(options) {
    this.depth = options?.depth ?? kDefaultDepth;
    this.seen = [];
  }

  value(value, level, top) {
    switch (typeof value) {
      case 'string':
        if (top) return value;
        return quote(value.length > kMaxStringInObject ?
            `${value.slice(0, kMaxStringInObject)}\u2026` : value);
      case 'number':
        return Object.is(value, -0) ? '-0' : String(value);
      case 'bigint': return `${value}n`;
      case 'symbol': return call(SymbolToString, value);
      case 'undefined': return 'undefined';
      case 'boolean': return String(value);
      case 'function':
        if (level > 0 || !this.hasOwnKeys(value)) return functionText(value);
        return this.object(value, level, functionText(value));
      default:
        if (value === null) return 'null';
        return this.object(value, level, null);
    }
  }

  hasOwnKeys(value) {
    try {
      return getOwnPropertyNames(value).some((key) =>
          !['length', 'name', 'prototype', 'arguments', 'caller']
              .includes(key)) ||
          getOwnPropertySymbols(value).length > 0;
    } catch (e) {
      return false;
    }
  }

  object(value, level, prefix) {
    try {
      if (value === qv.global) return 'Window';
      const type = nodeType(value);
      if (type) return nodeText(value, type);
      if (this.seen.includes(value)) return '[Circular]';
      const kind = tag(value);
      if (kind === 'Error' || value instanceof Error) {
        if (level > 0) return `[${call(ErrorToString, value)}]`;
        return errorText(value);
      }
      if (kind === 'Date') {
        return Number.isNaN(call(DateGetTime, value)) ? 'Invalid Date' :
            call(DateToISOString, value);
      }
      if (kind === 'RegExp') return call(RegExpToString, value);
      if (kind === 'Symbol' || kind === 'Number' || kind === 'String' ||
          kind === 'Boolean' || kind === 'BigInt') {
        return `[${kind}: ${this.value(value.valueOf(), level + 1, false)}]`;
      }
      if (kind === 'Promise') return 'Promise {}';
      if (kind === 'WeakMap' || kind === 'WeakSet' || kind === 'WeakRef')
        return `${kind} { <items unknown> }`;
      if (level > this.depth) {
        if (isArray(value)) return '[Array]';
        return `[${constructorName(value) ?? 'Object'}]`;
      }
      this.seen.push(value);
      try {
        return this.entries(value, level, prefix, kind);
      } finally {
        this.seen.pop();
      }
    } catch (e) {
      return '<unprintable>';
    }
  }

  entries(value, level, prefix, kind) {
    const parts = [];
    let open = '{';
    let close = '}';
    let head = prefix;
    const skip = new Set();
    const push = (text) => parts.push(text);
    let collection = false;

    if (isArray(value)) {
      open = '[';
      close = ']';
      const length = value.length;
      const name = constructorName(value);
      if (name && name !== 'Array') head = `${name}(${length})`;
      let holes = 0;
      const flushHoles = () => {
        if (holes) push(`<${holes} empty item${holes > 1 ? 's' : ''}>`);
        holes = 0;
      };
      const shown = Math.min(length, kMaxItems);
      for (let i = 0; i < shown; i++) {
        const descriptor = getOwnPropertyDescriptor(value, i);
        if (!descriptor) {
          holes++;
          continue;
        }
        flushHoles();
        push(this.property(descriptor, level));
      }
      flushHoles();
      if (length > shown) push(`... ${length - shown} more items`);
      for (let i = 0; i < length; i++) skip.add(String(i));
      skip.add('length');
    } else if (ArrayBuffer.isView(value) && TypedArrayName &&
               call(TypedArrayName, value) !== undefined) {
      open = '[';
      close = ']';
      const length = call(TypedArrayLength, value);
      head = `${call(TypedArrayName, value)}(${length})`;
      const shown = Math.min(length, kMaxItems);
      for (let i = 0; i < shown; i++) push(this.value(value[i], level + 1));
      if (length > shown) push(`... ${length - shown} more items`);
      for (let i = 0; i < length; i++) skip.add(String(i));
    } else if (isCollection(value)) {
      open = '[';
      close = ']';
      const length = value.length;
      head = `${constructorName(value) ?? kind}(${length})`;
      const shown = Math.min(length, kMaxItems);
      for (let i = 0; i < shown; i++) push(this.value(value.item(i), level + 1));
      if (length > shown) push(`... ${length - shown} more items`);
      for (let i = 0; i < length; i++) skip.add(String(i));
      collection = true;
    } else if (kind === 'ArrayBuffer') {
      head = `ArrayBuffer { byteLength: ${call(ArrayBufferByteLength, value)} }`;
      return head;
    } else if (kind === 'Map') {
      head = `Map(${call(MapSize, value)})`;
      let count = 0;
      for (const [key, item] of call(MapEntries, value)) {
        if (count++ >= kMaxItems) {
          push(`... ${call(MapSize, value) - kMaxItems} more items`);
          break;
        }
        push(`${this.value(key, level + 1)} => ${this.value(item, level + 1)}`);
      }
    } else if (kind === 'Set') {
      head = `Set(${call(SetSize, value)})`;
      let count = 0;
      for (const item of call(SetValues, value)) {
        if (count++ >= kMaxItems) {
          push(`... ${call(SetSize, value) - kMaxItems} more items`);
          break;
        }
        push(this.value(item, level + 1));
      }
    } else if (head === null) {
      const proto = getPrototypeOf(value);
      const name = constructorName(value);
      if (proto === null) head = '[Object: null prototype]';
      else if (name && name !== 'Object') head = name;
    }

    const keys = [...getOwnPropertyNames(value), ...getOwnPropertySymbols(value)];
    let count = 0;
    for (const key of keys) {
      if (typeof key === 'string' && skip.has(key)) continue;
      if (isInternalKey(key)) continue;
      const descriptor = getOwnPropertyDescriptor(value, key);
      if (!descriptor || !descriptor.enumerable) continue;
      if (count++ >= kMaxItems) {
        push('...');
        break;
      }
      skip.add(key);
      push(`${keyText(key)}: ${this.property(descriptor, level)}`);
    }
    // Objects of the engine's interfaces show their attributes (the
    // getters of the engine's prototypes; a page class's are never called).
    if (!collection) {
      for (let proto = getPrototypeOf(value);
           proto !== null && proto !== Object.prototype;
           proto = getPrototypeOf(proto)) {
        if (!enginePrototypes.has(proto)) continue;
        for (const key of getOwnPropertyNames(proto)) {
          if (skip.has(key) || count >= kMaxItems) continue;
          const descriptor = getOwnPropertyDescriptor(proto, key);
          if (!descriptor?.get) continue;
          skip.add(key);
          count++;
          let shown;
          try {
            shown = this.value(call(descriptor.get, value), level + 1);
          } catch (e) {
            shown = '<unprintable>';
          }
          push(`${keyText(key)}: ${shown}`);
        }
      }
    }

    const body = parts.length === 0 ? `${open}${close}` :
        this.join(parts, level, open, close);
    return head ? `${head} ${body}` : body;
  }

  property(descriptor, level) {
    if ('value' in descriptor) return this.value(descriptor.value, level + 1);
    if (descriptor.get && descriptor.set) return '[Getter/Setter]';
    return descriptor.get ? '[Getter]' : '[Setter]';
  }

  join(parts, level, open, close) {
    const line = `${open} ${parts.join(', ')} ${close}`;
    if (line.length <= kLineWidth && !line.includes('\n')) return line;
    const indent = '  '.repeat(level + 1);
    let lines = parts;
    // Many short entries (an array of numbers) share lines.
    if (parts.length > 6 && parts.every((part) => part.length <= 16)) {
      lines = [];
      let current = '';
      for (const part of parts) {
        if (current && current.length + part.length + 2 > kLineWidth) {
          lines.push(current);
          current = '';
        }
        current = current ? `${current}, ${part}` : part;
      }
      lines.push(current);
    }
    return `${open}\n${indent}${lines.join(`,\n${indent}`)}\n` +
        `${'  '.repeat(level)}${close}`;
  }
}

// options: depth (2), quoteStrings (a string itself is shown quoted, as
// inside objects).
qv.inspect = (value, options) =>
  new Inspector(options).value(value, 0, !options?.quoteStrings);

const asInteger = (value) => {
  if (typeof value === 'bigint') return `${value}n`;
  if (typeof value === 'symbol') return 'NaN';
  const number = parseInt(value, 10);
  return String(number);
};

const asFloat = (value) => {
  if (typeof value === 'symbol') return 'NaN';
  return String(parseFloat(value));
};

const asString = (value) => {
  if (typeof value === 'string') return value;
  if (typeof value === 'symbol') return call(SymbolToString, value);
  if (typeof value === 'bigint') return `${value}n`;
  if (value !== null && (typeof value === 'object' ||
                         typeof value === 'function')) {
    return qv.inspect(value, { depth: 0 });
  }
  return String(value);
};

qv.formatConsoleArguments = (args) => {
  if (args.length === 0) return '';
  const parts = [];
  let rest = 0;
  const first = args[0];
  if (typeof first === 'string' && args.length > 1 && first.includes('%')) {
    let next = 1;
    let text = '';
    let i = 0;
    while (i < first.length) {
      const c = first[i];
      if (c !== '%' || i + 1 >= first.length) {
        text += c;
        i++;
        continue;
      }
      const spec = first[i + 1];
      if (spec === '%') {
        text += '%';
        i += 2;
        continue;
      }
      if (!'sdifoOc'.includes(spec) || next >= args.length) {
        text += c;
        i++;
        continue;
      }
      const arg = args[next++];
      switch (spec) {
        case 's': text += asString(arg); break;
        case 'd': case 'i': text += asInteger(arg); break;
        case 'f': text += asFloat(arg); break;
        case 'o': text += qv.inspect(arg, { depth: 4 }); break;
        case 'O': text += qv.inspect(arg); break;
        case 'c': break;  // Styles do not apply to text.
      }
      i += 2;
    }
    parts.push(text);
    rest = next;
  } else {
    parts.push(qv.inspect(first));
    rest = 1;
  }
  for (let i = rest; i < args.length; i++) parts.push(qv.inspect(args[i]));
  return parts.join(' ');
};
