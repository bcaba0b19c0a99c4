'use strict';
// The simple HTML element interfaces and their reflected attributes.
const s = qv.s;
const HTML_NS = qv.HTML_NS;
const {reflect, defineElement, HTMLElement} = qv;
const {crossOrigin, referrerPolicy} = qv.reflectTypes;
const getAttr = qv.getAttr;

function define(names, Class, members = null) {
  if (members !== null) reflect(Class, members);
  for (const name of [].concat(names)) defineElement(name, Class);
  return Class;
}

define('html', class HTMLHtmlElement extends HTMLElement {}, {version: 'string'});
define('head', class HTMLHeadElement extends HTMLElement {});
define('body', class HTMLBodyElement extends HTMLElement {}, {
  text: 'string', link: 'string', vLink: ['string', 'vlink'], aLink: ['string', 'alink'],
  bgColor: ['string', 'bgcolor'], background: 'string',
});
define('title', class HTMLTitleElement extends HTMLElement {
  get text() { return qv.childText(this); }
  set text(value) { this.textContent = value; }
  [s.childrenChanged]() { if (this[s.connected]) qv.titleMayHaveChanged(this[s.ownerDocument]); }
  [s.connectedSteps]() { qv.titleMayHaveChanged(this[s.ownerDocument]); }
  [s.disconnectedSteps]() { qv.titleMayHaveChanged(this[s.ownerDocument]); }
});
define('meta', class HTMLMetaElement extends HTMLElement {}, {
  name: 'string', httpEquiv: ['string', 'http-equiv'], content: 'string', media: 'string',
  scheme: 'string',
});
define('base', class HTMLBaseElement extends HTMLElement {
  get href() {
    const doc = this[s.ownerDocument];
    const v = getAttr(this, 'href') ?? '';
    const parsed = qv.parseURL(v, doc[s.url]);
    return parsed === null ? v : parsed[0];
  }
  set href(v) { qv.setAttr(this, 'href', String(v)); }
  [s.connectedSteps]() { this[s.ownerDocument][s.baseVersion]++; }
  [s.disconnectedSteps]() { this[s.ownerDocument][s.baseVersion]++; }
  [s.attributeChanged](localName) {
    if (localName === 'href') this[s.ownerDocument][s.baseVersion]++;
  }
  [s.adoptedSteps](doc) { doc[s.baseVersion]++; }
}, {target: 'string'});
define('link', class HTMLLinkElement extends HTMLElement {
  get sheet() { return this[s.sheet] ?? null; }
}, {
  href: 'url', rel: 'string', relList: ['tokens', 'rel', ['alternate', 'dns-prefetch', 'icon',
    'manifest', 'modulepreload', 'next', 'pingback', 'preconnect', 'prefetch', 'preload',
    'search', 'stylesheet']],
  media: 'string', hreflang: 'string', type: 'string', as: 'string', crossOrigin,
  sizes: ['tokens', 'sizes'], integrity: 'string', disabled: 'bool', referrerPolicy,
  charset: 'string', rev: 'string', target: 'string', imageSrcset: ['string', 'imagesrcset'],
  imageSizes: ['string', 'imagesizes'], fetchPriority: ['string', 'fetchpriority'],
});
define('style', class HTMLStyleElement extends HTMLElement {
  get sheet() { return this[s.sheet] ?? null; }
}, {media: 'string', type: 'string', disabled: 'bool'});
define('div', class HTMLDivElement extends HTMLElement {}, {align: 'string'});
define('span', class HTMLSpanElement extends HTMLElement {});
define('p', class HTMLParagraphElement extends HTMLElement {}, {align: 'string'});
define(['h1', 'h2', 'h3', 'h4', 'h5', 'h6'], class HTMLHeadingElement extends HTMLElement {},
       {align: 'string'});
define(['pre', 'listing', 'xmp'], class HTMLPreElement extends HTMLElement {}, {width: 'long'});
define(['blockquote', 'q'], class HTMLQuoteElement extends HTMLElement {}, {cite: 'url'});
define('br', class HTMLBRElement extends HTMLElement {}, {clear: 'string'});
define('hr', class HTMLHRElement extends HTMLElement {}, {
  align: 'string', color: 'string', noShade: ['bool', 'noshade'], size: 'string', width: 'string',
});
define('ul', class HTMLUListElement extends HTMLElement {}, {compact: 'bool', type: 'string'});
define('ol', class HTMLOListElement extends HTMLElement {}, {
  reversed: 'bool', start: ['long', 'start', 1], type: 'string', compact: 'bool',
});
define('li', class HTMLLIElement extends HTMLElement {}, {value: 'long', type: 'string'});
define('dl', class HTMLDListElement extends HTMLElement {}, {compact: 'bool'});
define(['menu'], class HTMLMenuElement extends HTMLElement {}, {compact: 'bool'});
define(['dir'], class HTMLDirectoryElement extends HTMLElement {}, {compact: 'bool'});
define(['ins', 'del'], class HTMLModElement extends HTMLElement {}, {cite: 'url', dateTime: ['string', 'datetime']});
define('time', class HTMLTimeElement extends HTMLElement {}, {dateTime: ['string', 'datetime']});
define('data', class HTMLDataElement extends HTMLElement {}, {value: 'string'});
define('font', class HTMLFontElement extends HTMLElement {}, {color: 'string', face: 'string', size: 'string'});
define('details', class HTMLDetailsElement extends HTMLElement {}, {open: 'bool', name: 'string'});
define('dialog', class HTMLDialogElement extends HTMLElement {
  get returnValue() { return this[s.value] ?? ''; }
  set returnValue(v) { this[s.value] = String(v); }
  show() { qv.setAttr(this, 'open', ''); }
  showModal() {
    if (getAttr(this, 'open') !== null) {
      throw new qv.DOMException('The element already has an open attribute.', 'InvalidStateError');
    }
    qv.setAttr(this, 'open', '');
  }
  close(returnValue = undefined) {
    if (getAttr(this, 'open') === null) return;
    qv.removeAttr(this, 'open');
    if (returnValue !== undefined) this[s.value] = String(returnValue);
    qv.fireEvent(this, 'close');
  }
}, {open: 'bool'});
define('map', class HTMLMapElement extends HTMLElement {
  get areas() { return qv.liveCollection(this, (el) => el[s.localName] === 'area' && el[s.namespace] === HTML_NS); }
}, {name: 'string'});
define('param', class HTMLParamElement extends HTMLElement {}, {
  name: 'string', value: 'string', type: 'string', valueType: ['string', 'valuetype'],
});
define('embed', class HTMLEmbedElement extends HTMLElement {
  getSVGDocument() { return null; }
}, {src: 'url', type: 'string', width: 'string', height: 'string', align: 'string', name: 'string'});
define('object', class HTMLObjectElement extends HTMLElement {
  get contentDocument() { return null; }
  get contentWindow() { return null; }
  getSVGDocument() { return null; }
  get form() { return null; }
}, {
  data: 'url', type: 'string', name: 'string', useMap: ['string', 'usemap'], width: 'string',
  height: 'string', align: 'string', archive: 'string', code: 'string', declare: 'bool',
  hspace: 'ulong', standby: 'string', vspace: 'ulong', codeBase: ['url', 'codebase'],
  codeType: ['string', 'codetype'], border: 'string',
});
define('track', class HTMLTrackElement extends HTMLElement {
  get readyState() { return 0; }
  get track() { return null; }
}, {
  kind: ['enum', 'kind', {keywords: ['subtitles', 'captions', 'descriptions', 'chapters', 'metadata'],
    missing: 'subtitles', invalid: 'metadata'}],
  src: 'url', srclang: 'string', label: 'string', default: 'bool',
});
define('source', class HTMLSourceElement extends HTMLElement {}, {
  src: 'url', type: 'string', srcset: 'string', sizes: 'string', media: 'string',
  width: 'ulong', height: 'ulong',
});
define('picture', class HTMLPictureElement extends HTMLElement {});
define('slot', class HTMLSlotElement extends HTMLElement {
  assignedNodes(options = undefined) { return []; }
  assignedElements(options = undefined) { return []; }
  assign(...nodes) {}
}, {name: 'string'});
define('canvas', class HTMLCanvasElement extends HTMLElement {
  getContext(contextId, options = undefined) { return null; }
  toDataURL(type = undefined, quality = undefined) { return 'data:,'; }
  toBlob(callback, type = undefined, quality = undefined) {
    if (typeof callback !== 'function') {
      throw new TypeError("Failed to execute 'toBlob' on 'HTMLCanvasElement': The callback provided as parameter 1 is not a function.");
    }
    Promise.resolve().then(() => callback(null));
  }
  transferControlToOffscreen() {
    throw new qv.DOMException('OffscreenCanvas is not supported.', 'NotSupportedError');
  }
}, {width: ['ulong', 'width', 300], height: ['ulong', 'height', 150]});
define(['frameset'], class HTMLFrameSetElement extends HTMLElement {}, {cols: 'string', rows: 'string'});
define(['marquee'], class HTMLMarqueeElement extends HTMLElement {
  start() {}
  stop() {}
}, {behavior: 'string', bgColor: ['string', 'bgcolor'], direction: 'string', height: 'string',
    hspace: 'ulong', loop: ['long', 'loop', -1], scrollAmount: ['ulong', 'scrollamount', 6],
    scrollDelay: ['ulong', 'scrolldelay', 85], trueSpeed: ['bool', 'truespeed'],
    vspace: 'ulong', width: 'string'});

// Images.
class HTMLImageElement extends HTMLElement {
  get naturalWidth() { return qv.layout.box(this)?.naturalWidth ?? 0; }
  get naturalHeight() { return qv.layout.box(this)?.naturalHeight ?? 0; }
  get width() {
    const n = qv.parseInteger(getAttr(this, 'width') ?? '');
    return n === null || n < 0 ? (qv.layout.box(this)?.width ?? 0) : n;
  }
  set width(v) { qv.setAttr(this, 'width', String(Number(v) >>> 0)); }
  get height() {
    const n = qv.parseInteger(getAttr(this, 'height') ?? '');
    return n === null || n < 0 ? (qv.layout.box(this)?.height ?? 0) : n;
  }
  set height(v) { qv.setAttr(this, 'height', String(Number(v) >>> 0)); }
  get complete() { return true; }
  get currentSrc() { return this.src; }
  get x() { return qv.layout.box(this)?.x ?? 0; }
  get y() { return qv.layout.box(this)?.y ?? 0; }
  decode() { return Promise.resolve(); }
}
define('img', HTMLImageElement, {
  alt: 'string', src: 'url', srcset: 'string', sizes: 'string', crossOrigin,
  useMap: ['string', 'usemap'], isMap: ['bool', 'ismap'], referrerPolicy,
  decoding: ['enum', 'decoding', {keywords: ['sync', 'async', 'auto'], missing: 'auto', invalid: 'auto'}],
  loading: ['enum', 'loading', {keywords: ['lazy', 'eager'], missing: 'eager', invalid: 'eager'}],
  fetchPriority: ['string', 'fetchpriority'], name: 'string', lowsrc: 'url', align: 'string',
  hspace: 'ulong', vspace: 'ulong', longDesc: ['url', 'longdesc'], border: 'string',
});

// Image(width, height): the legacy factory function.
function Image(width = undefined, height = undefined) {
  if (new.target === undefined) {
    throw new TypeError("Failed to construct 'Image': Please use the 'new' operator, this DOM object constructor cannot be called as a function.");
  }
  const img = qv.createElementInternal(qv.document, 'img', HTML_NS, null);
  if (width !== undefined) img.width = width;
  if (height !== undefined) img.height = height;
  return img;
}
Image.prototype = HTMLImageElement.prototype;
qv.expose('Image', Image);

// Links: HTMLAnchorElement and HTMLAreaElement share the URL parts.
const urlParts = ['href', 'protocol', 'username', 'password', 'host', 'hostname', 'port',
  'pathname', 'search', 'hash', 'origin'];
function linkURL(el) {
  const v = getAttr(el, 'href');
  if (v === null) return null;
  return qv.parseURL(v, qv.documentBaseURL(el[s.ownerDocument]));
}
function defineURLParts(Class) {
  urlParts.forEach((part, i) => {
    const desc = {
      get() {
        const parsed = linkURL(this);
        if (parsed === null) return part === 'href' ? (getAttr(this, 'href') ?? '') : '';
        return parsed[i];
      },
      enumerable: true,
      configurable: true,
    };
    if (part !== 'origin') {
      desc.set = function(v) {
        if (part === 'href') {
          qv.setAttr(this, 'href', String(v));
          return;
        }
        const parsed = linkURL(this);
        const URLClass = qv.URL ?? qv.global.URL;
        if (parsed === null || typeof URLClass !== 'function') return;
        const url = new URLClass(parsed[0]);
        url[part] = v;
        qv.setAttr(this, 'href', url.href);
      };
    }
    Object.defineProperty(Class.prototype, part, desc);
  });
  Class.prototype.toString = function() { return this.href; };
}

class HTMLAnchorElement extends HTMLElement {
  get text() { return this.textContent; }
  set text(v) { this.textContent = v; }
}
defineURLParts(HTMLAnchorElement);
define('a', HTMLAnchorElement, {
  target: 'string', download: 'string', ping: 'string', rel: 'string',
  relList: ['tokens', 'rel', ['noreferrer', 'noopener', 'opener']], hreflang: 'string',
  type: 'string', referrerPolicy, coords: 'string', charset: 'string', name: 'string',
  rev: 'string', shape: 'string',
});
class HTMLAreaElement extends HTMLElement {}
defineURLParts(HTMLAreaElement);
define('area', HTMLAreaElement, {
  alt: 'string', coords: 'string', shape: 'string', target: 'string', download: 'string',
  ping: 'string', rel: 'string', relList: ['tokens', 'rel', ['noreferrer', 'noopener', 'opener']],
  referrerPolicy, noHref: ['bool', 'nohref'],
});
