'use strict';
// Import maps (<script type="importmap">) and the resolution of module
// specifiers: URL-like specifiers against the referrer's base URL, bare ones
// only through the document's import map (else a TypeError, or Node's
// loader in Node pages: core/script/module_loader.js decides).
const native = qv.native;

function parse(input, base) {
  const parsed = native.parseURL(String(input), base ?? undefined);
  return parsed === null ? null : parsed[0];
}

// "/x", "./x", "../x" against the base; otherwise only absolute URLs.
function parseURLLike(specifier, base) {
  if (specifier.startsWith('/') || specifier.startsWith('./') || specifier.startsWith('../')) {
    return parse(specifier, base);
  }
  return parse(specifier, undefined);
}

const specialSchemes = new Set(['ftp:', 'file:', 'http:', 'https:', 'ws:', 'wss:']);
const isSpecial = (url) => specialSchemes.has(url.slice(0, url.indexOf(':') + 1));

function warn(text) {
  native.console?.(2, `Import map: ${text}`, '', 0);
}

// A specifier map as a list of [key, address | null], longest keys first.
function sortAndNormalize(map, base) {
  const out = [];
  for (const key of Object.keys(map)) {
    if (key === '') {
      warn('an empty specifier key is ignored.');
      continue;
    }
    const normalizedKey = parseURLLike(key, base) ?? key;
    const value = map[key];
    let address = null;
    if (typeof value !== 'string') {
      warn(`the address of "${key}" is not a string.`);
    } else {
      address = parseURLLike(value, base);
      if (address === null) warn(`the address "${value}" of "${key}" is not a URL.`);
      else if (key.endsWith('/') && !address.endsWith('/')) {
        warn(`"${key}" maps to "${value}", which does not end with "/".`);
        address = null;
      }
    }
    out.push([normalizedKey, address]);
  }
  return out.sort((a, b) => (a[0] < b[0] ? 1 : a[0] > b[0] ? -1 : 0));
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// Parses an import map's text: {imports, scopes}. Throws the TypeError (or
// SyntaxError) the page sees for a map that is not one.
function parseImportMap(text, base) {
  const json = JSON.parse(text);
  if (!isObject(json)) throw new TypeError('An import map must be a JSON object.');
  const result = {imports: [], scopes: []};
  if ('imports' in json) {
    if (!isObject(json.imports)) throw new TypeError('The "imports" of an import map must be an object.');
    result.imports = sortAndNormalize(json.imports, base);
  }
  if ('scopes' in json) {
    if (!isObject(json.scopes)) throw new TypeError('The "scopes" of an import map must be an object.');
    for (const prefix of Object.keys(json.scopes)) {
      const map = json.scopes[prefix];
      if (!isObject(map)) throw new TypeError(`The scope "${prefix}" of an import map must be an object.`);
      const scope = parse(prefix, base);
      if (scope === null) {
        warn(`the scope "${prefix}" is not a URL.`);
        continue;
      }
      result.scopes.push([scope, sortAndNormalize(map, base)]);
    }
    result.scopes.sort((a, b) => (a[0] < b[0] ? 1 : a[0] > b[0] ? -1 : 0));
  }
  for (const key of Object.keys(json)) {
    if (key !== 'imports' && key !== 'scopes' && key !== 'integrity') warn(`unknown key "${key}".`);
  }
  return result;
}

function blocked(specifier) {
  return new TypeError(`Failed to resolve module specifier "${specifier}": the import map blocks it.`);
}

function resolveImportsMatch(normalized, asURL, map) {
  for (const [key, address] of map) {
    if (key === normalized) {
      if (address === null) throw blocked(normalized);
      return address;
    }
    if (key.endsWith('/') && normalized.startsWith(key) && (asURL === null || isSpecial(asURL))) {
      if (address === null) throw blocked(normalized);
      const url = parse(normalized.slice(key.length), address);
      if (url === null || !url.startsWith(address)) throw blocked(normalized);
      return url;
    }
  }
  return null;
}

// The document's import map: maps registered later add what the earlier
// ones do not define (the first definition of a specifier wins).
class ImportMap {
  constructor() {
    this.imports = [];
    this.scopes = [];
  }

  merge(map) {
    const add = (into, entries) => {
      const have = new Set(into.map((e) => e[0]));
      for (const e of entries) if (!have.has(e[0])) into.push(e);
      into.sort((a, b) => (a[0] < b[0] ? 1 : a[0] > b[0] ? -1 : 0));
    };
    add(this.imports, map.imports);
    for (const [prefix, entries] of map.scopes) {
      const scope = this.scopes.find((e) => e[0] === prefix);
      if (scope === undefined) this.scopes.push([prefix, entries]);
      else add(scope[1], entries);
    }
    this.scopes.sort((a, b) => (a[0] < b[0] ? 1 : a[0] > b[0] ? -1 : 0));
  }

  // The URL `specifier` names for a module whose base URL is `base`, or
  // null for a bare specifier the map does not know.
  resolve(specifier, base) {
    const asURL = parseURLLike(specifier, base);
    const normalized = asURL ?? specifier;
    for (const [prefix, map] of this.scopes) {
      if (prefix === base || (prefix.endsWith('/') && base.startsWith(prefix))) {
        const url = resolveImportsMatch(normalized, asURL, map);
        if (url !== null) return url;
      }
    }
    return resolveImportsMatch(normalized, asURL, this.imports) ?? asURL;
  }
}

qv.importMaps = {parseImportMap, ImportMap, parseURLLike};
