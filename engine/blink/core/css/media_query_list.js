// window.matchMedia, MediaQueryList and MediaQueryListEvent. Queries are
// evaluated against the view: width and height from native.viewSize(), the
// resolution from native.devicePixelRatio(), a light colour scheme, no
// reduced motion, a fine pointer that can hover, a screen. `matches` is
// evaluated on each read; after the window's "resize" every list whose
// answer changed gets a "change" event.
'use strict';

const native = qv.native;
const kFontSize = 16;

function viewSize() {
  const size = native.viewSize ? native.viewSize() : [0, 0];
  return {width: size[0] ?? 0, height: size[1] ?? 0};
}
function pixelRatio() {
  return native.devicePixelRatio ? native.devicePixelRatio() : 1;
}

const kUnits = {px: 1, em: kFontSize, rem: kFontSize, ex: kFontSize / 2,
  ch: kFontSize / 2, in: 96, cm: 96 / 2.54, mm: 96 / 25.4, q: 96 / 101.6, pt: 96 / 72,
  pc: 16};

function length(text) {
  const m = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)([a-z]*)$/i.exec(text);
  if (!m) return null;
  const n = parseFloat(m[1]);
  const unit = m[2].toLowerCase();
  if (unit === '') return n === 0 ? 0 : null;
  if (unit === 'vw') return n * viewSize().width / 100;
  if (unit === 'vh') return n * viewSize().height / 100;
  return kUnits[unit] === undefined ? null : n * kUnits[unit];
}
function resolution(text) {
  const m = /^([+-]?(?:\d+\.?\d*|\.\d+))(dppx|x|dpi|dpcm)$/i.exec(text);
  if (!m) return null;
  const n = parseFloat(m[1]);
  const unit = m[2].toLowerCase();
  return unit === 'dpi' ? n / 96 : unit === 'dpcm' ? n * 2.54 / 96 : n;
}
function ratio(text) {
  const m = /^(\d+\.?\d*)\s*(?:\/\s*(\d+\.?\d*))?$/.exec(text);
  if (!m) return null;
  return parseFloat(m[1]) / (m[2] === undefined ? 1 : parseFloat(m[2]));
}

// Discrete features: the value this view has.
const kDiscrete = {
  'orientation': () => (viewSize().height >= viewSize().width ? 'portrait' : 'landscape'),
  'prefers-color-scheme': () => 'light',
  'prefers-reduced-motion': () => 'no-preference',
  'prefers-reduced-transparency': () => 'no-preference',
  'prefers-contrast': () => 'no-preference',
  'forced-colors': () => 'none',
  'inverted-colors': () => 'none',
  'hover': () => 'hover',
  'any-hover': () => 'hover',
  'pointer': () => 'fine',
  'any-pointer': () => 'fine',
  'scripting': () => 'enabled',
  'update': () => 'fast',
  'display-mode': () => 'browser',
  'overflow-block': () => 'scroll',
  'overflow-inline': () => 'scroll',
  'color-gamut': () => 'srgb',
  'dynamic-range': () => 'standard',
};
// Range features: [value of the view, parser of the query's value].
const kRange = {
  'width': [() => viewSize().width, length],
  'height': [() => viewSize().height, length],
  'device-width': [() => viewSize().width, length],
  'device-height': [() => viewSize().height, length],
  'aspect-ratio': [() => viewSize().width / (viewSize().height || 1), ratio],
  'device-aspect-ratio': [() => viewSize().width / (viewSize().height || 1), ratio],
  'resolution': [pixelRatio, resolution],
  '-webkit-device-pixel-ratio': [pixelRatio, (t) => (/^\d+\.?\d*$/.test(t) ? parseFloat(t) : null)],
  'color': [() => 8, (t) => (/^\d+$/.test(t) ? parseInt(t, 10) : null)],
  'color-index': [() => 0, (t) => (/^\d+$/.test(t) ? parseInt(t, 10) : null)],
  'monochrome': [() => 0, (t) => (/^\d+$/.test(t) ? parseInt(t, 10) : null)],
  'grid': [() => 0, (t) => (/^[01]$/.test(t) ? parseInt(t, 10) : null)],
};

const kMediaTypes = {all: true, screen: true, print: false, speech: false,
  tty: false, tv: false, projection: false, handheld: false, braille: false,
  embossed: false, aural: false};

class Invalid extends Error {}

function compare(actual, op, wanted) {
  switch (op) {
    case '=': return Math.abs(actual - wanted) < 1e-9;
    case '<': return actual < wanted;
    case '<=': return actual <= wanted + 1e-9;
    case '>': return actual > wanted;
    case '>=': return actual >= wanted - 1e-9;
  }
  throw new Invalid();
}

// One `( ... )` feature test.
function feature(text) {
  const t = text.trim().toLowerCase();
  // Range syntax: (width >= 600px), (400px <= width < 700px).
  const range = /^([^<>=]+?)\s*(<=|>=|<|>|=)\s*([^<>=]+?)(?:\s*(<=|>=|<|>|=)\s*([^<>=]+?))?$/.exec(t);
  if (range && !t.includes(':')) {
    const [, a, op1, b, op2, c] = range;
    const flip = {'<': '>', '>': '<', '<=': '>=', '>=': '<=', '=': '='};
    if (kRange[a]) {
      if (op2) throw new Invalid();
      const [value, parse] = kRange[a];
      const wanted = parse(b);
      if (wanted === null) throw new Invalid();
      return compare(value(), op1, wanted);
    }
    if (kRange[b]) {
      const [value, parse] = kRange[b];
      const first = parse(a);
      if (first === null) throw new Invalid();
      let result = compare(value(), flip[op1], first);
      if (op2) {
        const second = parse(c);
        if (second === null) throw new Invalid();
        result = result && compare(value(), op2, second);
      }
      return result;
    }
    throw new Invalid();
  }
  const colon = t.indexOf(':');
  const name = (colon < 0 ? t : t.slice(0, colon)).trim();
  const value = colon < 0 ? null : t.slice(colon + 1).trim();
  if (kDiscrete[name]) return value === null ? kDiscrete[name]() !== 'none' &&
      kDiscrete[name]() !== 'no-preference' : kDiscrete[name]() === value;
  let prefix = '';
  let base = name;
  const m = /^(min-|max-|-webkit-min-|-webkit-max-)(.*)$/.exec(name);
  if (m) {
    prefix = m[1].includes('min') ? 'min' : 'max';
    base = m[1].startsWith('-webkit-') ? '-webkit-' + m[2] : m[2];
  }
  const entry = kRange[base];
  if (!entry) throw new Invalid();  // Unknown features never match.
  const [actual, parse] = entry;
  if (value === null) {
    if (prefix) throw new Invalid();
    return actual() !== 0;
  }
  const wanted = parse(value);
  if (wanted === null) throw new Invalid();
  return compare(actual(), prefix === 'min' ? '>=' : prefix === 'max' ? '<=' : '=', wanted);
}

// A condition: features joined by and / or, with not and nesting.
function condition(text) {
  const parts = [];
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (/\s/.test(c)) {
      i++;
    } else if (c === '(') {
      let depth = 0;
      let j = i;
      for (; j < text.length; j++) {
        if (text[j] === '(') depth++;
        else if (text[j] === ')' && --depth === 0) break;
      }
      if (j >= text.length) throw new Invalid();
      parts.push({kind: 'group', text: text.slice(i + 1, j)});
      i = j + 1;
    } else {
      const word = /^[a-z]+/i.exec(text.slice(i))?.[0]?.toLowerCase();
      if (word !== 'and' && word !== 'or' && word !== 'not') throw new Invalid();
      parts.push({kind: word});
      i += word.length;
    }
  }
  const evalGroup = (group) => {
    const inner = group.text.trim();
    return inner.startsWith('(') || /^not\s/i.test(inner) ? condition(inner) : feature(inner);
  };
  let i = 0;
  let negate = false;
  if (parts[0]?.kind === 'not') {
    negate = true;
    i = 1;
  }
  if (parts[i]?.kind !== 'group') throw new Invalid();
  let result = evalGroup(parts[i++]);
  let joiner = null;
  while (i < parts.length) {
    const op = parts[i++].kind;
    if ((op !== 'and' && op !== 'or') || (joiner && joiner !== op) || negate) {
      throw new Invalid();
    }
    joiner = op;
    if (parts[i]?.kind !== 'group') throw new Invalid();
    const next = evalGroup(parts[i++]);
    result = op === 'and' ? result && next : result || next;
  }
  return negate ? !result : result;
}

// One query of a list: [not|only] type [and condition] | condition.
function query(text) {
  const t = text.trim();
  if (t === '') throw new Invalid();
  const m = /^(?:(not|only)\s+)?([a-z-]+)(?:\s+and\s+([\s\S]*))?$/i.exec(t);
  if (m && !t.startsWith('(')) {
    const [, modifier, type, rest] = m;
    const known = kMediaTypes[type.toLowerCase()];
    if (known === undefined && ['and', 'or', 'not', 'only'].includes(type.toLowerCase())) {
      throw new Invalid();
    }
    let result = !!known;
    if (rest !== undefined) result = result && condition(rest);
    return modifier?.toLowerCase() === 'not' ? !result : result;
  }
  return condition(t);
}

function splitList(text) {
  const out = [];
  let depth = 0;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    if (text[i] === '(') depth++;
    else if (text[i] === ')') depth--;
    else if (text[i] === ',' && depth === 0) {
      out.push(text.slice(start, i));
      start = i + 1;
    }
  }
  out.push(text.slice(start));
  return out;
}

// Whether a media query list matches; an empty list matches, a query that
// does not parse is "not all".
function evaluate(text) {
  if (text.trim() === '') return true;
  return splitList(text).some((q) => {
    try {
      return query(q);
    } catch (e) {
      if (e instanceof Invalid) return false;
      throw e;
    }
  });
}

const kConstruct = Symbol('construct');
const medias = new WeakMap();

class MediaQueryListEvent extends qv.Event {
  #media;
  #matches;

  constructor(type, init = {}) {
    if (arguments.length < 1) {
      throw new TypeError("Failed to construct 'MediaQueryListEvent': " +
          '1 argument required, but only 0 present.');
    }
    super(type, init);
    this.#media = String(init?.media ?? '');
    this.#matches = !!init?.matches;
  }
  get media() {
    return this.#media;
  }
  get matches() {
    return this.#matches;
  }
}

// Lists with their last answers, weakly: a list nobody holds is forgotten.
const watched = new Set();
const addListener = qv.EventTarget.prototype.addEventListener;
const dispatch = qv.EventTarget.prototype.dispatchEvent;

function reportChanges() {
  for (const ref of watched) {
    const entry = ref.deref();
    if (entry === undefined) {
      watched.delete(ref);
      continue;
    }
    const now = evaluate(entry.media);
    if (now === entry.matches) continue;
    entry.matches = now;
    const list = entry.list.deref();
    if (list === undefined) {
      watched.delete(ref);
      continue;
    }
    dispatch.call(list, new MediaQueryListEvent('change', {media: entry.media, matches: now}));
  }
}

// After the resize listeners of the page, as the rendering steps order
// them.
const queueMicrotask = typeof qv.global.queueMicrotask === 'function' ?
    qv.global.queueMicrotask.bind(qv.global) :
    ((then, resolved) => (fn) => then.call(resolved, fn))(
        Promise.prototype.then, Promise.resolve());
addListener.call(qv.global, 'resize', () => queueMicrotask(reportChanges));

class MediaQueryList extends qv.EventTarget {
  #onchange = null;
  #entry;

  constructor(token, media) {
    if (token !== kConstruct) throw new TypeError('Illegal constructor');
    super();
    medias.set(this, media);
    const entry = {media, matches: evaluate(media), list: new WeakRef(this)};
    // The entry lives as long as the list does.
    this.#entry = entry;
    watched.add(new WeakRef(entry));
  }
  get media() {
    return medias.get(this);
  }
  get matches() {
    return evaluate(medias.get(this));
  }
  // The old listener API: the same as "change" listeners.
  addListener(callback) {
    if (callback !== null) this.addEventListener('change', callback);
  }
  removeListener(callback) {
    if (callback !== null) this.removeEventListener('change', callback);
  }
  get onchange() {
    return this.#onchange;
  }
  set onchange(handler) {
    if (this.#onchange) this.removeEventListener('change', this.#onchange);
    this.#onchange = typeof handler === 'function' ? handler : null;
    if (this.#onchange) this.addEventListener('change', this.#onchange);
  }
}
Object.defineProperty(MediaQueryList.prototype, Symbol.toStringTag,
    {value: 'MediaQueryList', configurable: true});

function serializeMedia(text) {
  return splitList(text).map((q) => q.trim().replace(/\s+/g, ' ')).filter((q) => q)
      .join(', ');
}

for (const iface of [MediaQueryList]) qv.webidl?.(iface);
qv.media = {evaluate};
qv.webidl?.(MediaQueryListEvent);
qv.expose('MediaQueryList', MediaQueryList);
qv.expose('MediaQueryListEvent', MediaQueryListEvent);
qv.expose('matchMedia', function matchMedia(query) {
  if (arguments.length < 1) {
    throw new TypeError("Failed to execute 'matchMedia' on 'Window': " +
        '1 argument required, but only 0 present.');
  }
  return new MediaQueryList(kConstruct, serializeMedia(String(query)));
});
