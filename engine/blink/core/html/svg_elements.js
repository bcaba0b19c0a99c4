'use strict';
// SVG element interfaces (enough for libraries to create, test and style
// SVG; geometry answers zeros until layout exists) and MathMLElement.
const s = qv.s;
const SVG_NS = qv.SVG_NS;

class SVGAnimatedString {
  constructor() { throw new TypeError('Illegal constructor'); }
  get baseVal() { return qv.getAttr(this[s.element], this[s.attrName]) ?? ''; }
  set baseVal(v) { qv.setAttr(this[s.element], this[s.attrName], String(v)); }
  get animVal() { return this.baseVal; }
}
function animatedString(el, attrName) {
  const a = Object.create(SVGAnimatedString.prototype);
  a[s.element] = el;
  a[s.attrName] = attrName;
  return a;
}

class SVGElement extends qv.Element {
  get className() { return animatedString(this, 'class'); }
  set className(v) {}
  get ownerSVGElement() {
    for (let p = this[s.parent]; p !== null && p[s.nodeType] === 1; p = p[s.parent]) {
      if (p[s.localName] === 'svg' && p[s.namespace] === SVG_NS) return p;
    }
    return null;
  }
  get viewportElement() { return this.ownerSVGElement; }
  get tabIndex() { return qv.parseInteger(qv.getAttr(this, 'tabindex') ?? '') ?? -1; }
  set tabIndex(v) { qv.setAttr(this, 'tabindex', String(Number(v) | 0)); }
}
qv.reflect(SVGElement, {nonce: 'string', autofocus: 'bool'});
Object.defineProperty(SVGElement.prototype, 'dataset', {...qv.datasetDescriptor, enumerable: true});

class SVGGraphicsElement extends SVGElement {
  getBBox(options = undefined) {
    const b = qv.layout.box(this);
    return new qv.DOMRect(b?.x ?? 0, b?.y ?? 0, b?.width ?? 0, b?.height ?? 0);
  }
  getCTM() { return null; }
  getScreenCTM() { return null; }
}
class SVGGeometryElement extends SVGGraphicsElement {
  getTotalLength() { return 0; }
  isPointInFill() { return false; }
  isPointInStroke() { return false; }
}
class SVGSVGElement extends SVGGraphicsElement {
  createSVGRect() { return new qv.DOMRect(); }
  getElementById(id) {
    id = String(id);
    for (let n = this[s.firstChild]; n !== null; n = qv.tree.following(n, this)) {
      if (n[s.nodeType] === 1 && qv.getAttr(n, 'id') === id) return n;
    }
    return null;
  }
  suspendRedraw() { return 0; }
  unsuspendRedraw() {}
  unsuspendRedrawAll() {}
  forceRedraw() {}
  pauseAnimations() {}
  unpauseAnimations() {}
  animationsPaused() { return false; }
  getCurrentTime() { return 0; }
  setCurrentTime() {}
}
class SVGTextContentElement extends SVGGraphicsElement {
  getNumberOfChars() { return this.textContent.length; }
  getComputedTextLength() { return 0; }
}
class SVGTextPositioningElement extends SVGTextContentElement {}
class SVGGradientElement extends SVGElement {}

const interfaces = {
  svg: SVGSVGElement,
  g: class SVGGElement extends SVGGraphicsElement {},
  defs: class SVGDefsElement extends SVGGraphicsElement {},
  use: class SVGUseElement extends SVGGraphicsElement {
    get href() { return animatedString(this, 'href'); }
  },
  image: class SVGImageElement extends SVGGraphicsElement {
    get href() { return animatedString(this, 'href'); }
  },
  a: class SVGAElement extends SVGGraphicsElement {
    get href() { return animatedString(this, 'href'); }
    get target() { return animatedString(this, 'target'); }
  },
  switch: class SVGSwitchElement extends SVGGraphicsElement {},
  foreignObject: class SVGForeignObjectElement extends SVGGraphicsElement {},
  path: class SVGPathElement extends SVGGeometryElement {},
  rect: class SVGRectElement extends SVGGeometryElement {},
  circle: class SVGCircleElement extends SVGGeometryElement {},
  ellipse: class SVGEllipseElement extends SVGGeometryElement {},
  line: class SVGLineElement extends SVGGeometryElement {},
  polyline: class SVGPolylineElement extends SVGGeometryElement {},
  polygon: class SVGPolygonElement extends SVGGeometryElement {},
  text: class SVGTextElement extends SVGTextPositioningElement {},
  tspan: class SVGTSpanElement extends SVGTextPositioningElement {},
  textPath: class SVGTextPathElement extends SVGTextContentElement {},
  symbol: class SVGSymbolElement extends SVGElement {},
  title: class SVGTitleElement extends SVGElement {},
  desc: class SVGDescElement extends SVGElement {},
  metadata: class SVGMetadataElement extends SVGElement {},
  linearGradient: class SVGLinearGradientElement extends SVGGradientElement {},
  radialGradient: class SVGRadialGradientElement extends SVGGradientElement {},
  stop: class SVGStopElement extends SVGElement {},
  clipPath: class SVGClipPathElement extends SVGElement {},
  mask: class SVGMaskElement extends SVGElement {},
  pattern: class SVGPatternElement extends SVGElement {},
  marker: class SVGMarkerElement extends SVGElement {},
  filter: class SVGFilterElement extends SVGElement {},
  style: class SVGStyleElement extends SVGElement {},
  script: class SVGScriptElement extends SVGElement {},
  view: class SVGViewElement extends SVGElement {},
};

for (const C of [SVGAnimatedString, SVGElement, SVGGraphicsElement, SVGGeometryElement,
                 SVGTextContentElement, SVGTextPositioningElement, SVGGradientElement]) {
  qv.webidl(C);
  qv.expose(C.name, C);
  qv[C.name] = C;
}
for (const [name, C] of Object.entries(interfaces)) qv.defineElement(name, C, SVG_NS);

class MathMLElement extends qv.Element {}
qv.MathMLElement = MathMLElement;
Object.defineProperty(MathMLElement.prototype, 'dataset', {...qv.datasetDescriptor, enumerable: true});
qv.webidl(MathMLElement);
qv.expose('MathMLElement', MathMLElement);
