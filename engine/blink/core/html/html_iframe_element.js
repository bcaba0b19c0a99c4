'use strict';
// <iframe>: a child frame is attached through the frame's natives while the
// element is connected to the window's document, and detached when it is
// removed (core/html/document_loader.js keeps the load delay).
const s = qv.s;
const {reflect, defineElement, HTMLElement} = qv;
const native = qv.native;

class HTMLIFrameElement extends HTMLElement {
  constructor() {
    super();
    this[s.frameId] = 0;
    this[s.delaying] = false;
  }
  get contentWindow() {
    const id = qv.frameIdOf(this);
    return id === 0 ? null : native.frameWindow(id) ?? null;
  }
  get contentDocument() {
    try {
      return this.contentWindow?.document ?? null;
    } catch (e) {
      return null;  // another origin's document
    }
  }
  getSVGDocument() { return null; }
  [s.postConnectedSteps]() { qv.attachFrame(this); }
  [s.disconnectedSteps]() { qv.detachFrame(this); }
  [s.attributeChanged](localName, oldValue, value, namespace) {
    const id = qv.frameIdOf(this);
    if (localName === 'src' && namespace === null && id !== 0) {
      native.navigateFrame(id, value === null ? 'about:blank' : (qv.resolveURL(this, value) ?? 'about:blank'));
    }
  }
}
reflect(HTMLIFrameElement, {
  src: 'url', srcdoc: 'string', name: 'string', allow: 'string',
  allowFullscreen: ['bool', 'allowfullscreen'], width: 'string',
  // The system's frame attributes (the frame reads them from its owner).
  qvUserAgent: ['string', 'qvuseragent'], qvdisable: 'bool', qvfaketop: 'bool',
  height: 'string',
  referrerPolicy: qv.reflectTypes.referrerPolicy,
  loading: ['enum', 'loading', {keywords: ['lazy', 'eager'], missing: 'eager', invalid: 'eager'}],
  sandbox: ['tokens', 'sandbox', ['allow-downloads', 'allow-forms', 'allow-modals',
    'allow-orientation-lock', 'allow-pointer-lock', 'allow-popups',
    'allow-popups-to-escape-sandbox', 'allow-presentation', 'allow-same-origin',
    'allow-scripts', 'allow-top-navigation', 'allow-top-navigation-by-user-activation',
    'allow-top-navigation-to-custom-protocols']],
  align: 'string', scrolling: 'string', frameBorder: ['string', 'frameborder'],
  longDesc: ['url', 'longdesc'], marginHeight: ['string', 'marginheight'],
  marginWidth: ['string', 'marginwidth'],
});
defineElement('iframe', HTMLIFrameElement);
