// <canvas> with its 2D context: the bitmap is a native cairo surface (by
// id, bindings/native_canvas.cc) that page painting shows; the context's
// state (styles, line and text settings, the transform, its save/restore
// stack) is kept here and handed to the surface before each drawing; paths
// are lists of commands the surface replays. Pixels read back
// (getImageData, toDataURL, toBlob) need the canvas to be origin-clean:
// drawing an image or canvas of another origin taints it, except in a Node
// frame.
'use strict';

const s = qv.s;
const global = qv.global;
const native = qv.native;
if (typeof qv.Element !== 'function' || !s?.localName || !native.canvasCreate) return;

const HTMLCanvasElement = global.HTMLCanvasElement;
const HTMLImageElement = global.HTMLImageElement;
if (typeof HTMLCanvasElement !== 'function') return;
const DOMException = qv.DOMException;
const { defineProperty } = Object;
const surfaces = new FinalizationRegistry((id) => native.canvasRelease(id));
const canvasKey = Symbol('canvasState');
// The engine's own members of paths and contexts.
const pathOf = Symbol('path');
const matrixOf = Symbol('pathMatrix');
const resetKey = Symbol('resetState');
const patternKey = Symbol('pattern');
const taintedExport = 'Tainted canvases may not be exported.';
const taintedRead = 'The canvas has been tainted by cross-origin data.';

const attr = (element, name) => {
  for (const attribute of element[s.attrs] ?? []) {
    if (attribute[s.namespace] === null && attribute[s.localName] === name)
      return attribute[s.value];
  }
  return null;
};
// A dimension attribute: a valid non-negative integer, else the default.
const dimension = (element, name, fallback) => {
  const value = attr(element, name);
  if (value === null) return fallback;
  const m = /^[\t\n\f\r ]*\+?(\d+)/.exec(value);
  if (!m) return fallback;
  const n = Number(m[1]);
  return n <= 0x7fffffff ? n : fallback;
};

// --- Colours: CSS colour text to [r, g, b, a] in 0..1.
const colorCache = new Map();
function parseColor(text) {
  const key = String(text);
  if (colorCache.has(key)) return colorCache.get(key);
  const rgb = qv.cssColor?.computed(key.trim());
  const m = /^rgba?\((\d+), (\d+), (\d+)(?:, ([\d.e-]+))?\)$/.exec(rgb ?? '');
  const result = m ? [m[1] / 255, m[2] / 255, m[3] / 255, m[4] === undefined ? 1 : Number(m[4])] : null;
  // The serialization the style getters answer, made once.
  if (result !== null) result.text = serializeColor(result);
  if (colorCache.size > 256) colorCache.clear();
  colorCache.set(key, result);
  return result;
}
function serializeColor(c) {
  const [r, g, b] = c.slice(0, 3).map((v) => Math.round(v * 255));
  if (c[3] === 1) return '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
  return `rgba(${r}, ${g}, ${b}, ${Number(c[3].toFixed(3)) === 0 ? 0 : c[3]})`;
}

// --- Fonts: the CSS font shorthand (style, weight, size, family).
function parseFont(text) {
  const m = /^\s*((?:(?:normal|italic|oblique|bold|bolder|lighter|[1-9]00|small-caps)\s+)*)([\d.]+)(px|pt|em|rem|%)(?:\s*\/\s*[^\s]+)?\s+(.+?)\s*$/i.exec(text);
  if (!m) return null;
  const words = m[1].toLowerCase().split(/\s+/).filter(Boolean);
  let size = Number(m[2]);
  const unit = m[3].toLowerCase();
  if (unit === 'pt') size = size * 4 / 3;
  else if (unit === 'em' || unit === 'rem') size *= 16;
  else if (unit === '%') size = size * 16 / 100;
  const family = m[4].split(',')[0].trim().replace(/^["']|["']$/g, '');
  const bold = words.some((w) => w === 'bold' || w === 'bolder' || Number(w) >= 600);
  const italic = words.some((w) => w === 'italic' || w === 'oblique');
  return { size, family, bold, italic };
}

const compositeOps = ['source-over', 'copy', 'destination-over', 'source-in', 'source-out',
  'source-atop', 'destination-in', 'destination-out', 'destination-atop', 'xor', 'lighter',
  'multiply', 'screen', 'overlay', 'darken', 'lighten', 'color-dodge', 'color-burn',
  'hard-light', 'soft-light', 'difference', 'exclusion', 'hue', 'saturation', 'color',
  'luminosity'];
const lineCaps = ['butt', 'round', 'square'];
const lineJoins = ['miter', 'round', 'bevel'];
const textAligns = { start: 0, left: 0, center: 1, end: 2, right: 2 };
const textBaselines = ['alphabetic', 'top', 'middle', 'bottom', 'hanging', 'ideographic'];

const finite = (...values) => values.every((v) => Number.isFinite(v));

// --- Paths: commands as numbers (see BuildPath in native_canvas.cc).
class PathData {
  constructor() { this.ops = []; this.matrix = null; this.last = null; }
  withMatrix(m) {
    const same = this.matrix !== null && this.matrix.every((v, i) => v === m[i]);
    if (!same) {
      this.ops.push(7, ...m);
      this.matrix = m.slice();
    }
  }
  add(m, op, ...args) {
    if (!finite(...args)) return;
    this.withMatrix(m);
    this.ops.push(op, ...args);
  }
  addPath(other, m) {
    // Another path's commands, under |m| on top of their own matrices.
    const ops = other.ops;
    for (let i = 0; i < ops.length;) {
      const op = ops[i];
      const n = [2, 2, 6, 4, 6, 4, 0, 6, 8, 5][op] ?? 0;
      if (op === 7) {
        this.ops.push(7, ...multiply(m, ops.slice(i + 1, i + 7)));
        this.matrix = null;
      } else {
        this.ops.push(...ops.slice(i, i + 1 + n));
      }
      i += 1 + n;
    }
    this.matrix = null;
  }
  array() { return new Float64Array(this.ops); }
}

function multiply(a, b) {
  return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
    a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
    a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]];
}
const identity = () => [1, 0, 0, 1, 0, 0];

const pathMethods = {
  moveTo(x, y) { this[pathOf]().add(this[matrixOf](), 0, +x, +y); },
  lineTo(x, y) { this[pathOf]().add(this[matrixOf](), 1, +x, +y); },
  bezierCurveTo(a, b, c, d, e, f) { this[pathOf]().add(this[matrixOf](), 2, +a, +b, +c, +d, +e, +f); },
  quadraticCurveTo(a, b, c, d) { this[pathOf]().add(this[matrixOf](), 3, +a, +b, +c, +d); },
  arc(x, y, r, start, end, ccw = false) {
    if (!finite(+x, +y, +r, +start, +end)) return;
    if (+r < 0) throw new DOMException(`The radius provided (${r}) is negative.`, 'IndexSizeError');
    this[pathOf]().add(this[matrixOf](), 4, +x, +y, +r, +start, +end, ccw ? 1 : 0);
  },
  ellipse(x, y, rx, ry, rotation, start, end, ccw = false) {
    if (!finite(+x, +y, +rx, +ry, +rotation, +start, +end)) return;
    if (+rx < 0) throw new DOMException(`The major-axis radius provided (${rx}) is negative.`, 'IndexSizeError');
    if (+ry < 0) throw new DOMException(`The minor-axis radius provided (${ry}) is negative.`, 'IndexSizeError');
    this[pathOf]().add(this[matrixOf](), 8, +x, +y, +rx, +ry, +rotation, +start, +end, ccw ? 1 : 0);
  },
  arcTo(x1, y1, x2, y2, r) {
    if (!finite(+x1, +y1, +x2, +y2, +r)) return;
    if (+r < 0) throw new DOMException(`The radius provided (${r}) is negative.`, 'IndexSizeError');
    this[pathOf]().add(this[matrixOf](), 9, +x1, +y1, +x2, +y2, +r);
  },
  rect(x, y, w, h) { this[pathOf]().add(this[matrixOf](), 5, +x, +y, +w, +h); },
  roundRect(x, y, w, h, radii = 0) {
    // Corners of one radius (the first given).
    const r = Math.max(0, Math.min(Number([].concat(radii)[0]) || 0, Math.abs(w) / 2, Math.abs(h) / 2));
    if (!finite(+x, +y, +w, +h)) return;
    if (r === 0) { this.rect(x, y, w, h); return; }
    this.moveTo(x + r, y);
    this.arcTo(x + w, y, x + w, y + h, r);
    this.arcTo(x + w, y + h, x, y + h, r);
    this.arcTo(x, y + h, x, y, r);
    this.arcTo(x, y, x + w, y, r);
    this.closePath();
  },
  closePath() { const p = this[pathOf](); p.withMatrix(this[matrixOf]()); p.ops.push(6); },
};

class Path2D {
  #data = new PathData();
  constructor(path = undefined) {
    if (path instanceof Path2D) this.#data.addPath(path.#data, identity());
  }
  [pathOf]() { return this.#data; }
  [matrixOf]() { return identity(); }
  addPath(path, transform = undefined) {
    if (!(path instanceof Path2D)) {
      throw new TypeError("Failed to execute 'addPath' on 'Path2D': parameter 1 is not of type 'Path2D'.");
    }
    const m = transform ? [transform.a ?? 1, transform.b ?? 0, transform.c ?? 0,
      transform.d ?? 1, transform.e ?? 0, transform.f ?? 0] : identity();
    this.#data.addPath(path.#data, m);
  }
  static dataOf(path) { return path.#data; }
}
for (const [name, value] of Object.entries(pathMethods)) {
  defineProperty(Path2D.prototype, name, { value, writable: true, enumerable: true, configurable: true });
}

class ImageData {
  #width; #height; #data;
  constructor(a, b, c = undefined, settings = undefined) {
    if (a instanceof Uint8ClampedArray) {
      const length = a.length;
      if (length === 0 || length % 4 !== 0) {
        throw new DOMException('The input data has zero elements, or its length is not a multiple of 4.', 'InvalidStateError');
      }
      const w = Number(b) >>> 0;
      if (w === 0) throw new DOMException('The source width is zero or not a number.', 'IndexSizeError');
      if ((length / 4) % w !== 0) {
        throw new DOMException('The input data length is not a multiple of (4 * width).', 'IndexSizeError');
      }
      const h = length / 4 / w;
      if (c !== undefined && (Number(c) >>> 0) !== h) {
        throw new DOMException('The input data length is not equal to (4 * width * height).', 'IndexSizeError');
      }
      this.#width = w; this.#height = h; this.#data = a;
      return;
    }
    const w = Number(a) >>> 0;
    const h = Number(b) >>> 0;
    if (w === 0) throw new DOMException('The source width is 0.', 'IndexSizeError');
    if (h === 0) throw new DOMException('The source height is 0.', 'IndexSizeError');
    if (w * h * 4 > 0x7fffffff) throw new RangeError('Out of memory at ImageData creation');
    this.#width = w; this.#height = h; this.#data = new Uint8ClampedArray(w * h * 4);
  }
  get width() { return this.#width; }
  get height() { return this.#height; }
  get data() { return this.#data; }
  get colorSpace() { return 'srgb'; }
}

// The canvas's bitmap: its surface and whether it is origin-clean.
function canvasState(canvas) {
  let state = canvas[canvasKey];
  if (!state) {
    state = { id: 0, width: -1, height: -1, clean: true, context: null, token: {}, sized: false };
    defineProperty(canvas, canvasKey, { value: state, writable: true, configurable: true });
  }
  return state;
}
// Makes the surface for the current size; 0 when the size is refused.
function ensureSurface(canvas) {
  const state = canvasState(canvas);
  // Valid until a dimension attribute changes.
  if (state.sized) return state.id;
  state.sized = true;
  const w = dimension(canvas, 'width', 300);
  const h = dimension(canvas, 'height', 150);
  if (state.width === w && state.height === h) return state.id;
  if (state.id) {
    surfaces.unregister(state.token);
    native.canvasRelease(state.id);
  }
  state.width = w;
  state.height = h;
  state.id = native.canvasCreate(w, h);
  state.token = {};
  if (state.id) surfaces.register(canvas, state.id, state.token);
  state.context?.[resetKey]();
  return state.id;
}

const stateFields = () => ({
  fill: [0, 0, 0, 1], fillText: '#000000', stroke: [0, 0, 0, 1], strokeText: '#000000',
  fillObject: null, strokeObject: null,
  lineWidth: 1, lineCap: 0, lineJoin: 0, miterLimit: 10, globalAlpha: 1, composite: 0,
  matrix: identity(), font: { size: 10, family: 'sans-serif', bold: false, italic: false },
  fontText: '10px sans-serif', textAlign: 'start', textBaseline: 'alphabetic', direction: 'inherit',
  dash: [], dashOffset: 0, shadowColor: 'rgba(0, 0, 0, 0)', shadowBlur: 0,
  shadowOffsetX: 0, shadowOffsetY: 0, imageSmoothingEnabled: true,
  imageSmoothingQuality: 'low', filter: 'none',
});

class CanvasRenderingContext2D {
  #canvas; #state = stateFields(); #stack = []; #path = new PathData(); #dirty = true;
  // Only the fill colour changed since the surface last heard the state.
  #fillDirty = false;
  #strokeDirty = false;
  #numbers = new Float64Array(26);
  constructor(key, canvas) {
    if (key !== canvasKey) throw new TypeError('Illegal constructor');
    this.#canvas = canvas;
  }
  get canvas() { return this.#canvas; }
  [pathOf]() { return this.#path; }
  [matrixOf]() { return this.#state.matrix; }
  [resetKey]() {
    this.#state = stateFields();
    this.#stack = [];
    this.#path = new PathData();
    this.#dirty = true;
    this.#fillDirty = true;
    this.#strokeDirty = true;
  }
  #id() {
    const id = ensureSurface(this.#canvas);
    if (id && this.#dirty) {
      const st = this.#state;
      const n = this.#numbers;
      n.set(st.fill, 0); n.set(st.stroke, 4);
      n[8] = st.lineWidth; n[9] = st.lineCap; n[10] = st.lineJoin; n[11] = st.miterLimit;
      n[12] = st.globalAlpha; n[13] = st.composite; n.set(st.matrix, 14);
      n[20] = st.font.size; n[21] = st.font.bold ? 1 : 0; n[22] = st.font.italic ? 1 : 0;
      n[23] = textAligns[st.textAlign] ?? 0; n[24] = textBaselines.indexOf(st.textBaseline);
      n[25] = st.dashOffset;
      native.canvasSetState(id, n, st.font.family, st.dash.length ? new Float64Array(st.dash) : null);
      this.#dirty = false;
    }
    if (id && this.#fillDirty) {
      const st = this.#state;
      if (st.fillObject !== null) {
        st.fillObject[patternKey](id, false);
      } else {
        native.canvasSetFill(id, st.fill[0], st.fill[1], st.fill[2], st.fill[3]);
      }
      this.#fillDirty = false;
    }
    if (id && this.#strokeDirty) {
      const object = this.#state.strokeObject;
      if (object !== null) object[patternKey](id, true);
      else native.canvasSetPattern(id, true, 0, null, 0);
      this.#strokeDirty = false;
    }
    return id;
  }
  #set(name, value) { this.#state[name] = value; this.#dirty = true; }

  save() {
    const st = this.#state;
    this.#stack.push({ ...st, matrix: st.matrix.slice(), dash: st.dash.slice() });
    const id = this.#id();
    if (id) native.canvasSave(id);
  }
  restore() {
    if (this.#stack.length === 0) return;
    this.#state = this.#stack.pop();
    this.#dirty = true;
    this.#fillDirty = true;
    this.#strokeDirty = true;
    const id = ensureSurface(this.#canvas);
    if (id) native.canvasRestore(id);
  }
  reset() {
    const id = ensureSurface(this.#canvas);
    for (let i = this.#stack.length; i > 0; i--) if (id) native.canvasRestore(id);
    this[resetKey]();
    if (id) {
      native.canvasResetClip(id);
      native.canvasClearRect(id, 0, 0, this.#canvas.width, this.#canvas.height);
    }
  }
  isContextLost() { return false; }
  getContextAttributes() {
    return { alpha: true, colorSpace: 'srgb', desynchronized: false, willReadFrequently: false };
  }

  // Transforms.
  scale(x, y) { if (finite(+x, +y)) this.#set('matrix', multiply(this.#state.matrix, [+x, 0, 0, +y, 0, 0])); }
  rotate(a) {
    if (!finite(+a)) return;
    const c = Math.cos(a), sn = Math.sin(a);
    this.#set('matrix', multiply(this.#state.matrix, [c, sn, -sn, c, 0, 0]));
  }
  translate(x, y) { if (finite(+x, +y)) this.#set('matrix', multiply(this.#state.matrix, [1, 0, 0, 1, +x, +y])); }
  transform(a, b, c, d, e, f) {
    if (finite(+a, +b, +c, +d, +e, +f)) this.#set('matrix', multiply(this.#state.matrix, [+a, +b, +c, +d, +e, +f]));
  }
  setTransform(a = undefined, b, c, d, e, f) {
    if (a !== null && typeof a === 'object') {
      const m = [a.a ?? a.m11 ?? 1, a.b ?? a.m12 ?? 0, a.c ?? a.m21 ?? 0, a.d ?? a.m22 ?? 1,
        a.e ?? a.m41 ?? 0, a.f ?? a.m42 ?? 0].map(Number);
      if (finite(...m)) this.#set('matrix', m);
      return;
    }
    if (a === undefined) { this.#set('matrix', identity()); return; }
    if (finite(+a, +b, +c, +d, +e, +f)) this.#set('matrix', [+a, +b, +c, +d, +e, +f]);
  }
  resetTransform() { this.#set('matrix', identity()); }
  getTransform() {
    const [a, b, c, d, e, f] = this.#state.matrix;
    const DOMMatrix = global.DOMMatrix;
    return typeof DOMMatrix === 'function' ? new DOMMatrix([a, b, c, d, e, f])
      : { a, b, c, d, e, f, is2D: true };
  }

  // Styles.
  get fillStyle() { return this.#state.fillObject ?? this.#state.fillText; }
  set fillStyle(v) {
    if (v instanceof CanvasGradient || v instanceof CanvasPattern) {
      // Gradients and patterns paint with their first colour.
      this.#state.fillObject = v;
      this.#fillDirty = true;
      return;
    }
    const c = parseColor(v);
    if (c === null) return;
    const st = this.#state;
    if (st.fill === c && st.fillObject === null) return;
    st.fill = c; st.fillText = c.text; st.fillObject = null;
    this.#fillDirty = true;
  }
  get strokeStyle() { return this.#state.strokeObject ?? this.#state.strokeText; }
  set strokeStyle(v) {
    if (v instanceof CanvasGradient || v instanceof CanvasPattern) {
      this.#state.strokeObject = v;
      this.#strokeDirty = true;
      return;
    }
    const c = parseColor(v);
    if (c === null) return;
    this.#set('stroke', c); this.#set('strokeText', c.text);
    if (this.#state.strokeObject !== null) {
      this.#state.strokeObject = null;
      this.#strokeDirty = true;
    }
  }
  get globalAlpha() { return this.#state.globalAlpha; }
  set globalAlpha(v) { v = +v; if (finite(v) && v >= 0 && v <= 1) this.#set('globalAlpha', v); }
  get globalCompositeOperation() { return compositeOps[this.#state.composite]; }
  set globalCompositeOperation(v) {
    const i = compositeOps.indexOf(String(v));
    if (i >= 0) this.#set('composite', i);
  }
  get lineWidth() { return this.#state.lineWidth; }
  set lineWidth(v) { v = +v; if (finite(v) && v > 0) this.#set('lineWidth', v); }
  get lineCap() { return lineCaps[this.#state.lineCap]; }
  set lineCap(v) { const i = lineCaps.indexOf(String(v)); if (i >= 0) this.#set('lineCap', i); }
  get lineJoin() { return lineJoins[this.#state.lineJoin]; }
  set lineJoin(v) { const i = lineJoins.indexOf(String(v)); if (i >= 0) this.#set('lineJoin', i); }
  get miterLimit() { return this.#state.miterLimit; }
  set miterLimit(v) { v = +v; if (finite(v) && v > 0) this.#set('miterLimit', v); }
  get lineDashOffset() { return this.#state.dashOffset; }
  set lineDashOffset(v) { v = +v; if (finite(v)) this.#set('dashOffset', v); }
  setLineDash(segments) {
    const list = [...segments].map(Number);
    if (!list.every((v) => finite(v) && v >= 0)) return;
    this.#set('dash', list.length % 2 ? [...list, ...list] : list);
  }
  getLineDash() { return this.#state.dash.slice(); }
  get font() { return this.#state.fontText; }
  set font(v) {
    const f = parseFont(String(v));
    if (f === null) return;
    this.#set('font', f);
    this.#set('fontText', `${f.italic ? 'italic ' : ''}${f.bold ? 'bold ' : ''}${f.size}px ${f.family}`);
  }
  get textAlign() { return this.#state.textAlign; }
  set textAlign(v) { if (String(v) in textAligns) this.#set('textAlign', String(v)); }
  get textBaseline() { return this.#state.textBaseline; }
  set textBaseline(v) { if (textBaselines.includes(String(v))) this.#set('textBaseline', String(v)); }
  get direction() { return this.#state.direction; }
  set direction(v) { if (['ltr', 'rtl', 'inherit'].includes(String(v))) this.#state.direction = String(v); }
  // Shadows and filters are kept but not drawn.
  get shadowColor() { return this.#state.shadowColor; }
  set shadowColor(v) { const c = parseColor(v); if (c) this.#state.shadowColor = serializeColor(c); }
  get shadowBlur() { return this.#state.shadowBlur; }
  set shadowBlur(v) { v = +v; if (finite(v) && v >= 0) this.#state.shadowBlur = v; }
  get shadowOffsetX() { return this.#state.shadowOffsetX; }
  set shadowOffsetX(v) { v = +v; if (finite(v)) this.#state.shadowOffsetX = v; }
  get shadowOffsetY() { return this.#state.shadowOffsetY; }
  set shadowOffsetY(v) { v = +v; if (finite(v)) this.#state.shadowOffsetY = v; }
  get imageSmoothingEnabled() { return this.#state.imageSmoothingEnabled; }
  set imageSmoothingEnabled(v) { this.#state.imageSmoothingEnabled = !!v; }
  get imageSmoothingQuality() { return this.#state.imageSmoothingQuality; }
  set imageSmoothingQuality(v) { if (['low', 'medium', 'high'].includes(String(v))) this.#state.imageSmoothingQuality = String(v); }
  get filter() { return this.#state.filter; }
  set filter(v) { this.#state.filter = String(v); }
  createLinearGradient(x0, y0, x1, y1) {
    const values = [x0, y0, x1, y1].map(Number);
    if (!finite(...values)) throw new TypeError("Failed to execute 'createLinearGradient' on 'CanvasRenderingContext2D': The provided double value is non-finite.");
    return new CanvasGradient(canvasKey, 1, values);
  }
  createRadialGradient(x0, y0, r0, x1, y1, r1) {
    const values = [x0, y0, r0, x1, y1, r1].map(Number);
    if (!finite(...values)) throw new TypeError("Failed to execute 'createRadialGradient' on 'CanvasRenderingContext2D': The provided double value is non-finite.");
    if (values[2] < 0 || values[5] < 0) {
      throw new DOMException(`The ${values[2] < 0 ? 'r0' : 'r1'} provided is less than 0.`, 'IndexSizeError');
    }
    return new CanvasGradient(canvasKey, 2, values);
  }
  // Conic gradients paint their first colour stop.
  createConicGradient(angle, x, y) { return new CanvasGradient(canvasKey, 0, []); }
  createPattern(image, repetition) {
    const mode = repetition === null || repetition === '' ? 'repeat' : String(repetition);
    if (!['repeat', 'repeat-x', 'repeat-y', 'no-repeat'].includes(mode)) {
      throw new DOMException(`The provided type ('${mode}') is not one of 'repeat', 'no-repeat', 'repeat-x', or 'repeat-y'.`, 'SyntaxError');
    }
    const source = sourceOf(image, this.#canvas);
    if (source === null) return null;
    if (!source.clean) canvasState(this.#canvas).clean = false;
    return new CanvasPattern(canvasKey, source.id, mode);
  }

  // Rectangles.
  clearRect(x, y, w, h) { if (finite(+x, +y, +w, +h)) { const id = this.#id(); if (id) native.canvasClearRect(id, +x, +y, +w, +h); } }
  fillRect(x, y, w, h) {
    x = +x; y = +y; w = +w; h = +h;
    if (!Number.isFinite(x + y + w + h)) return;
    const id = this.#id();
    if (id) native.canvasFillRect(id, x, y, w, h);
  }
  strokeRect(x, y, w, h) { if (finite(+x, +y, +w, +h)) { const id = this.#id(); if (id) native.canvasStrokeRect(id, +x, +y, +w, +h); } }

  // Paths.
  beginPath() { this.#path = new PathData(); }
  #pathArg(path) {
    if (path instanceof Path2D) return Path2D.dataOf(path).array();
    return this.#path.array();
  }
  #ruleArg(a, b) {
    const rule = a instanceof Path2D ? b : a;
    return rule === 'evenodd';
  }
  fill(a = undefined, b = undefined) { const id = this.#id(); if (id) native.canvasFill(id, this.#pathArg(a), this.#ruleArg(a, b)); }
  stroke(path = undefined) { const id = this.#id(); if (id) native.canvasStroke(id, this.#pathArg(path)); }
  clip(a = undefined, b = undefined) { const id = this.#id(); if (id) native.canvasClip(id, this.#pathArg(a), this.#ruleArg(a, b)); }
  isPointInPath(a, b, c = undefined, d = undefined) {
    const path = a instanceof Path2D ? a : undefined;
    const [x, y, rule] = path ? [b, c, d] : [a, b, c];
    if (!finite(+x, +y)) return false;
    const id = this.#id();
    return !!id && native.canvasIsPointInPath(id, this.#pathArg(path), +x, +y, rule === 'evenodd', false);
  }
  isPointInStroke(a, b, c = undefined) {
    const path = a instanceof Path2D ? a : undefined;
    const [x, y] = path ? [b, c] : [a, b];
    if (!finite(+x, +y)) return false;
    const id = this.#id();
    return !!id && native.canvasIsPointInPath(id, this.#pathArg(path), +x, +y, false, true);
  }

  // Text.
  fillText(text, x, y, maxWidth = undefined) { this.#text(text, x, y, maxWidth, false); }
  strokeText(text, x, y, maxWidth = undefined) { this.#text(text, x, y, maxWidth, true); }
  #text(text, x, y, maxWidth, stroke) {
    if (!finite(+x, +y) || (maxWidth !== undefined && !(+maxWidth > 0))) return;
    const id = this.#id();
    if (!id) return;
    const rtl = this.#state.direction === 'rtl';
    native.canvasText(id, String(text).replace(/[\t\n\f\r]/g, ' '), +x, +y,
                      maxWidth === undefined ? 0 : +maxWidth, stroke, rtl);
  }
  measureText(text) {
    this.#id();
    const state = canvasState(this.#canvas);
    const probe = state.id || (ensureSurface(this.#canvas));
    const [width, ascent, descent] = probe
      ? native.canvasMeasureText(probe, String(text)) : [0, 0, 0];
    return new TextMetrics(canvasKey, width, ascent, descent);
  }

  // Images.
  drawImage(image, ...args) {
    const source = sourceOf(image, this.#canvas);
    if (source === null) return;
    let sx = 0, sy = 0, sw = source.width, sh = source.height, dx, dy, dw, dh;
    if (args.length === 2) {
      [dx, dy] = args.map(Number); dw = sw; dh = sh;
    } else if (args.length === 4) {
      [dx, dy, dw, dh] = args.map(Number);
    } else if (args.length === 8) {
      [sx, sy, sw, sh, dx, dy, dw, dh] = args.map(Number);
    } else {
      throw new TypeError(`Failed to execute 'drawImage' on 'CanvasRenderingContext2D': Valid arities are: [3, 5, 9], but ${args.length + 1} arguments provided.`);
    }
    if (!finite(sx, sy, sw, sh, dx, dy, dw, dh)) return;
    if (!source.clean) canvasState(this.#canvas).clean = false;
    if (!source.id) return;
    const id = this.#id();
    if (id) native.canvasDrawImage(id, source.id, sx, sy, sw, sh, dx, dy, dw, dh);
  }

  // Pixels.
  createImageData(a, b = undefined, settings = undefined) {
    if (a instanceof ImageData) return new ImageData(a.width, a.height);
    const w = Math.abs(Math.trunc(+a));
    const h = Math.abs(Math.trunc(+b));
    if (!w) throw new DOMException('The source width is 0.', 'IndexSizeError');
    if (!h) throw new DOMException('The source height is 0.', 'IndexSizeError');
    return new ImageData(w, h);
  }
  getImageData(x, y, w, h, settings = undefined) {
    [x, y, w, h] = [x, y, w, h].map((v) => Math.trunc(Number(v)));
    if (!finite(x, y, w, h)) throw new TypeError("Failed to execute 'getImageData' on 'CanvasRenderingContext2D': The provided double value is non-finite.");
    if (w === 0) throw new DOMException('The source width is 0.', 'IndexSizeError');
    if (h === 0) throw new DOMException('The source height is 0.', 'IndexSizeError');
    if (!canvasState(this.#canvas).clean && !qv.inNodeFrame(this.#canvas)) {
      throw new DOMException(taintedRead, 'SecurityError');
    }
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    const image = new ImageData(w, h);
    const id = this.#id();
    if (id) native.canvasGetImageData(id, x, y, w, h, image.data);
    return image;
  }
  putImageData(image, dx, dy, dirtyX = 0, dirtyY = 0, dirtyWidth = undefined, dirtyHeight = undefined) {
    if (!(image instanceof ImageData)) {
      throw new TypeError("Failed to execute 'putImageData' on 'CanvasRenderingContext2D': parameter 1 is not of type 'ImageData'.");
    }
    let values = [dx, dy, dirtyX, dirtyY, dirtyWidth ?? image.width, dirtyHeight ?? image.height].map(Number);
    if (!finite(...values)) return;
    values = values.map(Math.trunc);
    let [x, y, rx, ry, rw, rh] = values;
    if (rw < 0) { rx += rw; rw = -rw; }
    if (rh < 0) { ry += rh; rh = -rh; }
    const id = ensureSurface(this.#canvas);
    if (id) native.canvasPutImageData(id, image.data, image.width, image.height, x, y, rx, ry, rw, rh);
  }
}
for (const [name, value] of Object.entries(pathMethods)) {
  defineProperty(CanvasRenderingContext2D.prototype, name, { value, writable: true, enumerable: true, configurable: true });
}

class CanvasGradient {
  #stops = []; #kind; #values;
  constructor(key, kind, values) {
    if (key !== canvasKey) throw new TypeError('Illegal constructor');
    this.#kind = kind;
    this.#values = values;
  }
  [patternKey](id, stroke) {
    const stops = this.#stops.length ? this.#stops : [[0, [0, 0, 0, 0]]];
    if (this.#kind === 0) {
      // Painted with its first stop's colour.
      native.canvasSetPattern(id, stroke, 1, new Float64Array(
          [0, 0, 1, 0, 0, ...stops[0][1], 1, ...stops[0][1]]), 0);
      return;
    }
    const numbers = [...this.#values];
    for (const [offset, c] of stops) numbers.push(offset, ...c);
    native.canvasSetPattern(id, stroke, this.#kind, new Float64Array(numbers), 0);
  }
  addColorStop(offset, color) {
    offset = +offset;
    if (!(offset >= 0 && offset <= 1)) {
      throw new DOMException(`The provided value (${offset}) is outside the range (0.0, 1.0).`, 'IndexSizeError');
    }
    const c = parseColor(color);
    if (c === null) {
      throw new DOMException(`The value provided ('${color}') could not be parsed as a color.`, 'SyntaxError');
    }
    this.#stops.push([offset, c]);
    // Stops keep their order of addition among equal offsets.
    this.#stops.sort((a, b) => a[0] - b[0]);
  }
}
class CanvasPattern {
  #source; #mode;
  constructor(key, source, mode) {
    if (key !== canvasKey) throw new TypeError('Illegal constructor');
    this.#source = source;
    this.#mode = mode;
  }
  [patternKey](id, stroke) {
    const m = this.#mode;
    native.canvasSetPattern(id, stroke, 3, new Float64Array(
        [m === 'repeat' || m === 'repeat-x' ? 1 : 0, m === 'repeat' || m === 'repeat-y' ? 1 : 0]),
        this.#source);
  }
  setTransform(transform = undefined) {}
}
class TextMetrics {
  #width; #ascent; #descent;
  constructor(key, width, ascent, descent) {
    if (key !== canvasKey) throw new TypeError('Illegal constructor');
    this.#width = width; this.#ascent = ascent; this.#descent = descent;
  }
  get width() { return this.#width; }
  get actualBoundingBoxLeft() { return 0; }
  get actualBoundingBoxRight() { return this.#width; }
  get actualBoundingBoxAscent() { return this.#ascent; }
  get actualBoundingBoxDescent() { return this.#descent; }
  get fontBoundingBoxAscent() { return this.#ascent; }
  get fontBoundingBoxDescent() { return this.#descent; }
}

// What drawImage may draw: {id, width, height, clean}, or null to draw
// nothing (an image still loading). Throws for a broken image and for a
// canvas without pixels.
function sourceOf(image, destination) {
  if (image instanceof HTMLImageElement) {
    const data = qv.imageData?.(image) ?? null;
    if (data === null || data.status === 'loading') return null;
    if (data.status === 'broken') {
      throw new DOMException("Failed to execute 'drawImage' on 'CanvasRenderingContext2D': The HTMLImageElement provided is in the 'broken' state.", 'InvalidStateError');
    }
    return { id: data.id, width: data.width, height: data.height, clean: data.clean };
  }
  if (image instanceof HTMLCanvasElement) {
    const id = ensureSurface(image);
    const state = canvasState(image);
    if (state.width === 0 || state.height === 0) {
      throw new DOMException("Failed to execute 'drawImage' on 'CanvasRenderingContext2D': The image argument is a canvas element with a width or height of 0.", 'InvalidStateError');
    }
    return { id, width: state.width, height: state.height, clean: state.clean };
  }
  if (image instanceof ImageBitmapLike) return null;
  throw new TypeError("Failed to execute 'drawImage' on 'CanvasRenderingContext2D': The provided value is not of type '(CSSImageValue or HTMLCanvasElement or HTMLImageElement or HTMLVideoElement or ImageBitmap or OffscreenCanvas or SVGImageElement or VideoFrame)'.");
}
// Video frames have no pixels here: drawing one draws nothing.
const ImageBitmapLike = global.HTMLVideoElement ?? class {};

// --- The element.
const canvasProto = HTMLCanvasElement.prototype;
const define = (name, value) => defineProperty(canvasProto, name, {
  value, writable: true, enumerable: true, configurable: true,
});
define('getContext', function getContext(contextId, options = undefined) {
  if (arguments.length === 0) {
    throw new TypeError("Failed to execute 'getContext' on 'HTMLCanvasElement': 1 argument required, but only 0 present.");
  }
  const state = canvasState(this);
  if (String(contextId) !== '2d') return null;
  if (state.context === null) {
    state.context = new CanvasRenderingContext2D(canvasKey, this);
    ensureSurface(this);
  }
  return state.context;
});

function exportAllowed(canvas, method) {
  if (!canvasState(canvas).clean && !qv.inNodeFrame(canvas)) {
    throw new DOMException(taintedExport, 'SecurityError');
  }
}
define('toDataURL', function toDataURL(type = undefined, quality = undefined) {
  exportAllowed(this, 'toDataURL');
  const state = canvasState(this);
  const id = ensureSurface(this);
  if (!id || state.width === 0 || state.height === 0) return 'data:,';
  const kind = String(type ?? 'image/png').toLowerCase();
  return native.canvasToDataURL(id, kind, typeof quality === 'number' ? quality : -1);
});
define('toBlob', function toBlob(callback, type = undefined, quality = undefined) {
  if (typeof callback !== 'function') {
    throw new TypeError("Failed to execute 'toBlob' on 'HTMLCanvasElement': The callback provided as parameter 1 is not a function.");
  }
  exportAllowed(this, 'toBlob');
  const url = this.toDataURL(type, quality);
  const later = native.postTask ?? ((f) => setTimeout(f, 0));
  later(() => {
    if (url === 'data:,') { callback(null); return; }
    const comma = url.indexOf(',');
    const mime = url.slice(5, url.indexOf(';'));
    const text = atob(url.slice(comma + 1));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    callback(new global.Blob([bytes], { type: mime }));
  });
});
// Setting either dimension gives a new, cleared bitmap and state, even to
// the value it had.
function resetBitmap(canvas) {
  const state = canvas[canvasKey];
  if (!state) return;
  state.sized = false;
  if (state.id || state.context) {
    state.width = -1;
    ensureSurface(canvas);
  }
}
const previousChanged = canvasProto[s.attributeChanged];
defineProperty(canvasProto, s.attributeChanged, {
  value(localName, oldValue, value, namespace) {
    previousChanged?.call(this, localName, oldValue, value, namespace);
    if (namespace === null && (localName === 'width' || localName === 'height'))
      resetBitmap(this);
  },
  writable: true, configurable: true,
});
for (const name of ['width', 'height']) {
  const { get, set } = Object.getOwnPropertyDescriptor(canvasProto, name);
  defineProperty(canvasProto, name, {
    get,
    set(value) {
      const before = attr(this, name);
      set.call(this, value);
      if (attr(this, name) === before) resetBitmap(this);
    },
    enumerable: true, configurable: true,
  });
}

// Painting reads the pixels of a canvas by its surface id.
qv.canvasSurfaceId = (element) => (element instanceof HTMLCanvasElement
  ? canvasState(element).id : 0);

for (const [name, Class] of Object.entries({
  CanvasRenderingContext2D, Path2D, ImageData, CanvasGradient, CanvasPattern, TextMetrics,
})) {
  qv.webidl?.(Class);
  qv.expose(name, Class);
}
