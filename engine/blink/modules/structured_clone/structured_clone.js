// structuredClone, written over the page's own objects. It is done here
// rather than with V8's serializer because the DOM's nodes and the web
// APIs are JavaScript objects: the serializer would copy them as plain
// objects, while the standard clones Blob, File and DOMException and refuses
// every other platform object (DataCloneError).
'use strict';

const {domError, isArrayBuffer, isBlob, isFile, blobBytes, newBlob, newFile,
       requireArgs} = qv.webapis;
const {DOMException} = qv;
const {global} = qv;

const getter = (proto, name) =>
  Object.getOwnPropertyDescriptor(proto, name).get;
const typedArrayTag =
    getter(Object.getPrototypeOf(Uint8Array.prototype), Symbol.toStringTag);
const dataViewLength = getter(DataView.prototype, 'byteLength');
const mapSize = getter(Map.prototype, 'size');
const setSize = getter(Set.prototype, 'size');
const regExpSource = getter(RegExp.prototype, 'source');
const regExpFlags = getter(RegExp.prototype, 'flags');
const weakMapHas = WeakMap.prototype.has;
const weakSetHas = WeakSet.prototype.has;
const toStringTag = Object.prototype.toString;
const abSlice = ArrayBuffer.prototype.slice;

// Answers fn's result, or |none| when |value| lacks the internal slot.
function probe(fn, value, none = undefined) {
  try {
    return Reflect.apply(fn, value, []);
  } catch {
    return none;
  }
}

const kTypedArrays = {
  Int8Array, Uint8Array, Uint8ClampedArray, Int16Array, Uint16Array,
  Int32Array, Uint32Array, Float32Array, Float64Array, BigInt64Array,
  BigUint64Array,
};
const kErrors = {
  Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError,
  URIError,
};
const kLanguageGlobals = new Set([
  'Object', 'Function', 'Array', 'Number', 'Boolean', 'String', 'Symbol',
  'Date', 'Promise', 'RegExp', 'Error', 'AggregateError', 'EvalError',
  'RangeError', 'ReferenceError', 'SyntaxError', 'TypeError', 'URIError',
  'ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Map', 'Set', 'WeakMap',
  'WeakSet', 'WeakRef', 'FinalizationRegistry', 'BigInt', 'Proxy',
  ...Object.keys(kTypedArrays),
]);

const functionToString = Function.prototype.toString;
const isNativeFunction = (fn) =>
  /\{\s*\[native code\]\s*\}$/.test(Reflect.apply(functionToString, fn, []));

// Prototypes of the interfaces the page sees (installed as WebIDL does, not
// enumerable, or made by the engine in C++): an object that inherits from
// one is a platform object.
let interfacePrototypes = null;
function isPlatformObject(value) {
  if (value instanceof qv.EventTarget || (qv.Event && value instanceof qv.Event))
    return true;
  if (!interfacePrototypes) {
    interfacePrototypes = new Set();
    for (const name of Object.getOwnPropertyNames(global)) {
      if (kLanguageGlobals.has(name))
        continue;
      const desc = Object.getOwnPropertyDescriptor(global, name);
      if (!desc || typeof desc.value !== 'function' ||
          desc.enumerable && !isNativeFunction(desc.value))
        continue;
      const proto = desc.value.prototype;
      if (typeof proto === 'object' && proto !== null &&
          proto !== Object.prototype)
        interfacePrototypes.add(proto);
    }
  }
  if (value === global)
    return true;
  for (let p = Object.getPrototypeOf(value); p; p = Object.getPrototypeOf(p)) {
    if (interfacePrototypes.has(p))
      return true;
  }
  return false;
}

function cannotClone(value) {
  let text;
  try {
    text = typeof value === 'function' || typeof value === 'symbol' ?
        String(value) : `#<${value?.constructor?.name || 'Object'}>`;
  } catch {
    text = 'The value';
  }
  return domError('DataCloneError', `${text} could not be cloned.`);
}

function cloneValue(value, memory) {
  const type = typeof value;
  if (type === 'symbol' || type === 'function')
    throw cannotClone(value);
  if (type !== 'object' || value === null)
    return value;
  const seen = memory.get(value);
  if (seen !== undefined)
    return seen;

  let out;
  const remember = (copy) => {
    memory.set(value, copy);
    return copy;
  };

  if (isArrayBuffer(value))
    return remember(Reflect.apply(abSlice, value, []));
  if (ArrayBuffer.isView(value)) {
    const kind = Reflect.apply(typedArrayTag, value, []);
    const buffer = cloneValue(value.buffer, memory);
    if (kind === undefined) {
      return remember(new DataView(buffer, value.byteOffset,
                                   probe(dataViewLength, value)));
    }
    return remember(
        new kTypedArrays[kind](buffer, value.byteOffset, value.length));
  }
  if (Array.isArray(value)) {
    out = remember(new Array(value.length));
    for (const key of Object.keys(value))
      out[key] = cloneValue(value[key], memory);
    return out;
  }
  const date = probe(Date.prototype.getTime, value);
  if (date !== undefined)
    return remember(new Date(date));
  if (value !== RegExp.prototype) {
    const source = probe(regExpSource, value);
    if (source !== undefined)
      return remember(new RegExp(source, Reflect.apply(regExpFlags, value, [])));
  }
  for (const [Wrapper, valueOf] of [[Boolean, Boolean.prototype.valueOf],
                                    [Number, Number.prototype.valueOf],
                                    [String, String.prototype.valueOf],
                                    [BigInt, BigInt.prototype.valueOf]]) {
    const primitive = probe(valueOf, value);
    if (primitive !== undefined)
      return remember(Object(Wrapper === BigInt ? primitive :
                                                  Wrapper(primitive)));
  }
  if (probe(mapSize, value) !== undefined) {
    out = remember(new Map());
    const entries = [...Map.prototype.entries.call(value)];
    for (const [k, v] of entries)
      out.set(cloneValue(k, memory), cloneValue(v, memory));
    return out;
  }
  if (probe(setSize, value) !== undefined) {
    out = remember(new Set());
    const items = [...Set.prototype.values.call(value)];
    for (const item of items)
      out.add(cloneValue(item, memory));
    return out;
  }
  if (isBlob(value)) {
    if (isFile(value)) {
      return remember(newFile(blobBytes(value), value.name, value.type,
                              value.lastModified));
    }
    return remember(newBlob(blobBytes(value), value.type));
  }
  if (value instanceof DOMException)
    return remember(new DOMException(value.message, value.name));
  if (probe(() => Reflect.apply(weakMapHas, value, [{}])) !== undefined ||
      probe(() => Reflect.apply(weakSetHas, value, [{}])) !== undefined)
    throw cannotClone(value);
  const tag = Reflect.apply(toStringTag, value, []);
  if (tag === '[object Error]') {
    const name = `${value.name}`;
    const Ctor = Object.hasOwn(kErrors, name) ? kErrors[name] : Error;
    const message = Object.getOwnPropertyDescriptor(value, 'message');
    out = remember(new Ctor(message ? `${message.value}` : undefined));
    if (!message)
      delete out.message;
    const stack = value.stack;
    if (typeof stack === 'string') {
      Object.defineProperty(out, 'stack', {value: stack, writable: true,
                                           configurable: true});
    }
    return out;
  }
  if (tag === '[object Promise]' || tag === '[object WeakRef]' ||
      isPlatformObject(value))
    throw cannotClone(value);
  out = remember({});
  for (const key of Object.keys(value))
    out[key] = cloneValue(value[key], memory);
  return out;
}

function structuredClone(value, options = undefined) {
  requireArgs(arguments.length, 1,
              "Failed to execute 'structuredClone' on 'Window'");
  if (options !== undefined && options !== null) {
    const transfer = options.transfer;
    if (transfer !== undefined) {
      const seen = new Set();
      for (const item of transfer) {
        if (!isArrayBuffer(item)) {
          throw domError('DataCloneError',
                         "Failed to execute 'structuredClone' on 'Window': " +
                             'Value at index 0 does not have a transferable ' +
                             'type.');
        }
        if (seen.has(item)) {
          throw domError('DataCloneError',
                         "Failed to execute 'structuredClone' on 'Window': " +
                             'ArrayBuffer at index 1 is a duplicate of an ' +
                             'earlier ArrayBuffer.');
        }
        seen.add(item);
      }
    }
  }
  return cloneValue(value, new Map());
}

qv.webapis.structuredClone = (value) => cloneValue(value, new Map());
qv.expose('structuredClone', structuredClone);
