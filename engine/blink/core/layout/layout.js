// Layout for scripts: the source layout reads (`qv.hooks.layoutSource`),
// element geometry (`qv.layout.box`), hit testing
// (`qv.layout.elementFromPoint`) and computed values
// (`qv.computedStyle`), all from the engine's layout of the document
// (natives in bindings/native_layout.cc). The layout is kept until the DOM
// changes: after each layout source the mutation points are watched, and
// the first change tells the engine its layout is stale.
'use strict';

const s = qv.s;
const native = qv.native;
const watch = qv.mutation.layoutWatch;
const kHtml = qv.HTML_NS;
// Deeper elements are not laid out (layout recurses over the tree).
const kMaxDepth = 200;

// The elements of the last layout source, by their number.
let nodes = [];
let numbers = new Map();

watch.changed = () => native.layoutInvalidate();

const kVoid = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img',
  'input', 'link', 'meta', 'source', 'track', 'wbr']);
const kRawText = new Set(['style', 'xmp', 'noscript']);
const kLeftOut = new Set(['script', 'template']);
// What layout reads from the engine alone, never from the page.
const kOwnAttributes = new Set(['qv-node', 'qv-frame', 'qv-canvas']);
// Shown without their content: a frame's document, a canvas's bitmap.
const kReplaced = new Set(['iframe', 'canvas']);
// Names that cannot break out of the tag they are written in.
const kSafeName = /^[^\s"'>/=<]+$/;

function escapeText(text) {
  return /[&<>]/.test(text) ?
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;') : text;
}
function escapeAttr(text) {
  return /[&<>"]/.test(text) ?
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;') : text;
}

function openTag(el, name, number) {
  let tag = '<' + name;
  for (const a of el[s.attrs]) {
    const attrName = a[s.qualifiedName];
    if (!kSafeName.test(attrName) || kOwnAttributes.has(attrName)) continue;
    tag += ' ' + attrName + '="' + escapeAttr(a[s.value]) + '"';
  }
  tag += ' qv-node="' + number + '"';
  if (name === 'iframe') tag += ' qv-frame="' + qv.frameIdOf(el) + '"';
  if (name === 'canvas') {
    const surface = qv.canvasSurfaceId?.(el) ?? 0;
    if (surface > 0) tag += ' qv-canvas="' + surface + '"';
  }
  return tag + '>';
}

// The document as HTML whose elements carry their numbers; the numbers
// map back to the elements until the next source.
function layoutSource(doc) {
  nodes = [];
  numbers = new Map();
  const root = doc.documentElement;
  const parts = [];
  const add = (el, name) => {
    const number = nodes.length;
    nodes.push(el);
    numbers.set(el, number);
    parts.push(openTag(el, name, number));
  };
  const write = (el, depth) => {
    const name = el[s.localName];
    if (kLeftOut.has(name) || depth > kMaxDepth || !kSafeName.test(name)) return;
    add(el, name);
    if (kReplaced.has(name)) {
      parts.push('</' + name + '>');
      return;
    }
    if (kVoid.has(name)) return;
    if (kRawText.has(name) && el[s.namespace] === kHtml) {
      let text = '';
      for (let c = el[s.firstChild]; c !== null; c = c[s.next]) {
        const t = c[s.nodeType];
        if (t === 3 || t === 4) text += c[s.data];
      }
      parts.push(text.replace(/<\/(?=[a-z])/gi, '<\\/'), '</' + name + '>');
      return;
    }
    let afterBreak = false;
    for (let c = el[s.firstChild]; c !== null; c = c[s.next]) {
      const t = c[s.nodeType];
      if (t === 1) {
        const isBreak = c[s.localName] === 'br';
        // An empty line between two breaks: litehtml gives it a height
        // only with something on it.
        if (isBreak && afterBreak) parts.push('\u200b');
        afterBreak = isBreak;
        write(c, depth + 1);
      } else if (t === 3 || t === 4) {
        afterBreak = false;
        parts.push(escapeText(c[s.data]));
      }
    }
    parts.push('</' + name + '>');
  };
  // kMaxDepth bounds the recursion.
  if (root !== null) write(root, 1);
  watch.armed = true;
  qv.mutation.refresh();
  return parts.join('');
}
qv.hooks.layoutSource = layoutSource;

// The number of |el| in a layout that is current.
function numberOf(el) {
  if (el[s.ownerDocument] !== qv.document) return undefined;
  if (!watch.armed) native.layoutEnsure();
  return numbers.get(el);
}

function box(el) {
  const n = numberOf(el);
  if (n === undefined) return null;
  const a = native.layoutBox(n);
  if (a === null) return null;
  const [x, y, width, height, , , clientWidth, clientHeight, clientLeft,
    clientTop, scrollWidth, scrollHeight, parentNumber, naturalWidth,
    naturalHeight] = a;
  const rects = [];
  for (let i = 15; i + 3 < a.length; i += 4) {
    rects.push({x: a[i], y: a[i + 1], width: a[i + 2], height: a[i + 3]});
  }
  const offsetParent = parentNumber >= 0 ? nodes[parentNumber] ?? null : null;
  let offsetLeft = x, offsetTop = y;
  if (offsetParent !== null && offsetParent[s.localName] !== 'body') {
    const p = native.layoutBox(parentNumber);
    if (p !== null) {
      offsetLeft = x - p[0] - p[8];
      offsetTop = y - p[1] - p[9];
    }
  }
  const result = {x, y, width, height, offsetLeft, offsetTop, offsetWidth: width,
    offsetHeight: height, offsetParent, clientLeft, clientTop, clientWidth,
    clientHeight, scrollWidth, scrollHeight, scrollLeft: 0, scrollTop: 0, rects,
    naturalWidth, naturalHeight};
  if (el === qv.document.documentElement) {
    // The root's client area is the viewport.
    const [vw, vh] = native.layoutViewport();
    result.clientWidth = vw;
    result.clientHeight = vh;
    result.scrollWidth = Math.max(vw, scrollWidth);
    result.scrollHeight = Math.max(vh, scrollHeight);
  }
  return result;
}

function elementFromPoint(doc, x, y) {
  x = Number(x);
  y = Number(y);
  if (doc !== qv.document || !Number.isFinite(x) || !Number.isFinite(y)) return null;
  if (!watch.armed) native.layoutEnsure();
  const n = native.layoutNodeAt(x, y);
  return n >= 0 ? nodes[n] ?? null : null;
}

function elementsFromPoint(doc, x, y) {
  const out = [];
  for (let e = elementFromPoint(doc, x, y); e !== null && e[s.nodeType] === 1; e = e[s.parent]) {
    out.push(e);
  }
  return out;
}

// What the layout source says of an element changed without a mutation
// (a canvas got a new bitmap).
function sourceChanged() {
  if (!watch.armed) return;
  watch.armed = false;
  qv.mutation.refresh();
  native.layoutInvalidate();
}

Object.assign(qv.layout, {box, elementFromPoint, elementsFromPoint, sourceChanged});

// Computed values: the engine's own where layout knows them, the
// stand-in's (core/css/computed_style.js) for the rest.
const standIn = qv.computedStyle;
const color = qv.cssColor;
qv.computedStyle = (element, pseudoElement) => {
  const base = standIn(element, pseudoElement);
  if (pseudoElement !== null || base.length === 0) return base;
  const n = numberOf(element);
  const flat = n === undefined ? null : native.layoutStyle(n);
  if (flat === null) return base;
  const values = new Map(base);
  for (let i = 0; i + 1 < flat.length; i += 2) values.set(flat[i], flat[i + 1]);
  const current = values.get('color');
  return [...values].map(([name, value]) => {
    if (value === 'currentcolor' || value === 'currentColor') value = current;
    return [name, color.isColorProperty(name) ? color.computed(value) : value];
  });
};
