// navigator.plugins and navigator.mimeTypes from the browser's plug-in
// list (PluginArray, Plugin, MimeTypeArray, MimeType), read when a page
// first asks and again on plugins.refresh(); javaEnabled() is false.
'use strict';

const {native, global} = qv;
const navigator = global.navigator;
const illegal = () => new TypeError('Illegal constructor');
const key = Symbol('plugins');

function defineIndexed(target, items, nameOf) {
  items.forEach((item, i) => {
    Object.defineProperty(target, i, {value: item, enumerable: true});
  });
  for (const item of items) {
    const name = nameOf(item);
    if (name && !(name in target))
      Object.defineProperty(target, name, {value: item});
  }
}

class MimeType {
  constructor() { throw illegal(); }
  get type() { return this[key].type; }
  get description() { return this[key].description; }
  get suffixes() { return this[key].suffixes; }
  get enabledPlugin() { return this[key].plugin; }
}

class Plugin {
  constructor() { throw illegal(); }
  get name() { return this[key].name; }
  get description() { return this[key].description; }
  get filename() { return this[key].filename; }
  get version() { return this[key].version; }
  get length() { return this[key].types.length; }
  item(index) { return this[key].types[index >>> 0] ?? null; }
  namedItem(name) {
    return this[key].types.find((t) => t.type === `${name}`) ?? null;
  }
}

class MimeTypeArray {
  constructor() { throw illegal(); }
  get length() { return this[key].length; }
  item(index) { return this[key][index >>> 0] ?? null; }
  namedItem(name) {
    return this[key].find((t) => t.type === `${name}`) ?? null;
  }
}

class PluginArray {
  constructor() { throw illegal(); }
  get length() { return this[key].length; }
  item(index) { return this[key][index >>> 0] ?? null; }
  namedItem(name) {
    return this[key].find((p) => p.name === `${name}`) ?? null;
  }
  refresh() { lists = null; read(true); }
}

for (const [C, tag] of [[MimeType, 'MimeType'], [Plugin, 'Plugin'],
                        [MimeTypeArray, 'MimeTypeArray'],
                        [PluginArray, 'PluginArray']]) {
  Object.defineProperty(C.prototype, Symbol.toStringTag,
                        {value: tag, configurable: true});
  qv.expose(tag, C);
}
for (const C of [Plugin, MimeTypeArray, PluginArray]) {
  C.prototype[Symbol.iterator] = function* () {
    for (let i = 0; i < this.length; i++) yield this.item(i);
  };
}

let lists = null;

function make(C, state) {
  const object = Object.create(C.prototype);
  object[key] = state;
  return object;
}

function read(refresh = false) {
  if (lists) return lists;
  let entries = [];
  try {
    entries = JSON.parse(native.pluginList(refresh));
  } catch {
    entries = [];
  }
  const plugins = [];
  const mimeTypes = [];
  for (const entry of Array.isArray(entries) ? entries : []) {
    const state = {
      name: `${entry.name ?? ''}`,
      description: `${entry.description ?? ''}`,
      filename: `${entry.path ?? ''}`.split('/').pop(),
      version: `${entry.version ?? ''}`,
      types: [],
    };
    const plugin = make(Plugin, state);
    for (const t of entry.mime_types ?? []) {
      const mime = make(MimeType, {
        type: `${t.type ?? ''}`,
        description: `${t.description ?? ''}`,
        suffixes: (t.extensions ?? []).join(','),
        plugin,
      });
      state.types.push(mime);
      if (!mimeTypes.some((m) => m.type === mime.type)) mimeTypes.push(mime);
    }
    defineIndexed(plugin, state.types, (m) => m.type);
    plugins.push(plugin);
  }
  const pluginArray = make(PluginArray, plugins);
  defineIndexed(pluginArray, plugins, (p) => p.name);
  const mimeTypeArray = make(MimeTypeArray, mimeTypes);
  defineIndexed(mimeTypeArray, mimeTypes, (m) => m.type);
  lists = {plugins: pluginArray, mimeTypes: mimeTypeArray, entries};
  return lists;
}

// The plug-in for |type| (an <embed> or <object> looks one up), or null.
qv.pluginForType = (type) => {
  const entries = read().entries;
  for (const entry of Array.isArray(entries) ? entries : []) {
    if ((entry.mime_types ?? []).some((t) => t.type === type)) return entry;
  }
  return null;
};

if (navigator && typeof navigator === 'object') {
  const target = Object.getPrototypeOf(navigator) !== Object.prototype ?
      Object.getPrototypeOf(navigator) : navigator;
  const define = (name, value) => {
    if (Object.getOwnPropertyDescriptor(target, name)) return;
    Object.defineProperty(target, name, {
      ...value, enumerable: true, configurable: true,
    });
  };
  define('plugins', {get: () => read().plugins});
  define('mimeTypes', {get: () => read().mimeTypes});
  define('javaEnabled', {value: () => false, writable: true});
}
