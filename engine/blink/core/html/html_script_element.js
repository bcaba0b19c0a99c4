'use strict';
// <script>: the element. Preparing and running scripts is the loader's
// (core/html/document_loader.js: qv.prepareScript).
const s = qv.s;
const {reflect, defineElement, HTMLElement} = qv;

class HTMLScriptElement extends HTMLElement {
  constructor() {
    super();
    this[s.alreadyStarted] = false;
    this[s.parserInserted] = false;
    this[s.forceAsync] = true;
  }
  static supports(type) { return type === 'classic' || type === 'module' || type === 'importmap'; }
  get async() { return this[s.forceAsync] || qv.getAttr(this, 'async') !== null; }
  set async(value) {
    this[s.forceAsync] = false;
    if (value) qv.setAttr(this, 'async', '');
    else qv.removeAttr(this, 'async');
  }
  get text() { return qv.childText(this); }
  set text(value) { this.textContent = value; }

  [s.postConnectedSteps]() {
    if (!this[s.parserInserted]) qv.prepareScript(this, false);
  }
  [s.childrenChanged]() {
    if (this[s.connected] && !this[s.parserInserted] && !this[s.alreadyStarted]) {
      qv.prepareScript(this, false);
    }
  }
  [s.attributeChanged](localName, oldValue, value, namespace) {
    if (localName === 'src' && namespace === null && oldValue === null && value !== null &&
        this[s.connected] && !this[s.parserInserted] && !this[s.alreadyStarted]) {
      qv.prepareScript(this, false);
    }
  }
  [s.cloneSteps](copy) { copy[s.alreadyStarted] = this[s.alreadyStarted]; }
}
reflect(HTMLScriptElement, {
  src: 'url', type: 'string', noModule: ['bool', 'nomodule'], charset: 'string',
  defer: 'bool', crossOrigin: qv.reflectTypes.crossOrigin, integrity: 'string',
  referrerPolicy: qv.reflectTypes.referrerPolicy, event: 'string', htmlFor: ['string', 'for'],
  fetchPriority: ['string', 'fetchpriority'], blocking: 'string',
});
defineElement('script', HTMLScriptElement);
