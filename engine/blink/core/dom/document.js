'use strict';
// Document (HTMLDocument, XMLDocument), DocumentType, DocumentFragment and
// DOMImplementation.
const s = qv.s;
const cons = qv.construction;
const tree = qv.tree;
const {byTagName, byTagNameNS, byClassName} = qv.collectionsByName;
const HTML_NS = qv.HTML_NS;
const native = qv.native;

function isHTMLElement(n, localName) {
  return n[s.nodeType] === 1 && n[s.localName] === localName && n[s.namespace] === HTML_NS;
}

function firstElementChild(node) {
  for (let c = node[s.firstChild]; c !== null; c = c[s.next]) if (c[s.nodeType] === 1) return c;
  return null;
}

function findDescendant(root, accept) {
  for (let n = root[s.firstChild]; n !== null; n = tree.following(n, root)) {
    if (n[s.nodeType] === 1 && accept(n)) return n;
  }
  return null;
}

function stripAndCollapse(text) {
  return text.replace(/[\t\n\f\r ]+/g, ' ').replace(/^ | $/g, '');
}

function titleElementOf(doc) {
  const root = firstElementChild(doc);
  if (root === null) return null;
  if (root[s.namespace] === qv.SVG_NS && root[s.localName] === 'svg') {
    for (let c = root[s.firstChild]; c !== null; c = c[s.next]) {
      if (c[s.nodeType] === 1 && c[s.localName] === 'title' && c[s.namespace] === qv.SVG_NS) return c;
    }
    return null;
  }
  return findDescendant(doc, (el) => el[s.localName] === 'title' && el[s.namespace] === HTML_NS);
}

function documentTitle(doc) {
  const el = titleElementOf(doc);
  return el === null ? '' : stripAndCollapse(qv.childText(el));
}

// Tells the frame when the title of the window's document changed.
// While the title setter works (a new <title>, its text replaced) the
// steps in between are not the page's title: only the end is told.
let titleChangesHeld = false;
qv.titleMayHaveChanged = function(doc) {
  if (titleChangesHeld || doc[s.defaultView] === null || doc !== qv.document) return;
  const title = documentTitle(doc);
  if (title === doc[s.titleSent]) return;
  doc[s.titleSent] = title;
  native.titleChanged?.(title);
};

function parseURL(input, base) {
  return native.parseURL(String(input), base ?? undefined);
}
qv.parseURL = parseURL;

// The document's base URL: its first <base href>, else its URL. Cached
// until a <base> element comes, goes or changes (s.baseVersion) or the URL
// changes.
qv.documentBaseURL = function(doc) {
  const cache = doc[s.baseCache];
  if (cache !== null && cache[0] === doc[s.baseVersion] && cache[2] === doc[s.url]) return cache[1];
  const fallback = doc[s.url];
  let base = fallback;
  const el = findDescendant(doc, (e) => isHTMLElement(e, 'base') && qv.getAttr(e, 'href') !== null);
  if (el !== null) {
    const parsed = parseURL(qv.getAttr(el, 'href'), fallback);
    if (parsed !== null) base = parsed[0];
  }
  doc[s.baseCache] = [doc[s.baseVersion], base, fallback];
  return base;
};

// Resolves `url` against the base URL of `node`'s document: the parsed
// href, or null when it does not parse.
qv.resolveURL = function(node, url) {
  const parsed = parseURL(url, qv.documentBaseURL(node[s.ownerDocument]));
  return parsed === null ? null : parsed[0];
};

function pad(n) { return String(n).padStart(2, '0'); }

const eventInterfaces = {
  beforeunloadevent: 'BeforeUnloadEvent', compositionevent: 'CompositionEvent',
  customevent: 'CustomEvent', devicemotionevent: 'DeviceMotionEvent',
  deviceorientationevent: 'DeviceOrientationEvent', dragevent: 'DragEvent',
  event: 'Event', events: 'Event', focusevent: 'FocusEvent',
  hashchangeevent: 'HashChangeEvent', htmlevents: 'Event',
  keyboardevent: 'KeyboardEvent', messageevent: 'MessageEvent',
  mouseevent: 'MouseEvent', mouseevents: 'MouseEvent', storageevent: 'StorageEvent',
  svgevents: 'Event', textevent: 'CompositionEvent', touchevent: 'TouchEvent',
  uievent: 'UIEvent', uievents: 'UIEvent', errorevent: 'ErrorEvent',
  popstateevent: 'PopStateEvent', progressevent: 'ProgressEvent',
  inputevent: 'InputEvent', wheelevent: 'WheelEvent',
};

class Document extends qv.Node {
  constructor() {
    super();
    this[s.ownerDocument] = this;
    this[s.connected] = true;
    this[s.url] = 'about:blank';
    this[s.contentType] = 'application/xml';
    this[s.readyState] = 'complete';
    this[s.idMap] = new Map();
    this[s.version] = 0;
    this[s.isHTML] = false;
    this[s.defaultView] = null;
    this[s.realm] = qv.realm;
    this[s.templateDocument] = null;
    this[s.implementation] = null;
    this[s.currentScript] = null;
    this[s.compatMode] = 'CSS1Compat';
    this[s.baseCache] = null;
    this[s.baseVersion] = 0;
    this[s.titleSent] = '';
    this[s.loader] = null;
    this[s.referrer] = '';
    this[s.characterSet] = 'UTF-8';
  }

  get implementation() {
    let impl = this[s.implementation];
    if (impl === null) {
      impl = Object.create(DOMImplementation.prototype);
      impl[s.ownerDocument] = this;
      this[s.implementation] = impl;
    }
    return impl;
  }
  get URL() { return this[s.url]; }
  get documentURI() { return this[s.url]; }
  get compatMode() { return this[s.compatMode]; }
  get characterSet() { return this[s.characterSet]; }
  get charset() { return this[s.characterSet]; }
  get inputEncoding() { return this[s.characterSet]; }
  get contentType() { return this[s.contentType]; }
  get doctype() {
    for (let c = this[s.firstChild]; c !== null; c = c[s.next]) if (c[s.nodeType] === 10) return c;
    return null;
  }
  get documentElement() { return firstElementChild(this); }
  get referrer() { return this[s.referrer]; }
  get readyState() { return this[s.readyState]; }
  get defaultView() { return this[s.defaultView]; }
  get currentScript() { return this[s.currentScript]; }
  get hidden() { return false; }
  get visibilityState() { return 'visible'; }
  get lastModified() {
    const d = new Date();
    return `${pad(d.getMonth() + 1)}/${pad(d.getDate())}/${d.getFullYear()} ` +
        `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
  }
  get domain() {
    const parsed = parseURL(this[s.url]);
    return parsed === null ? '' : parsed[5];
  }
  get location() {
    return this[s.defaultView] === null ? null : this[s.defaultView].location;
  }
  set location(value) {
    if (this[s.defaultView] !== null) this[s.defaultView].location = value;
  }
  get cookie() {
    if (this[s.defaultView] === null) return '';
    return native.cookie();
  }
  set cookie(value) {
    if (this[s.defaultView] === null) return;
    native.setCookie(String(value));
  }
  get dir() { return this.documentElement?.dir ?? ''; }
  set dir(value) { const de = this.documentElement; if (de !== null && 'dir' in de) de.dir = value; }

  get head() {
    const html = this.documentElement;
    if (html === null || !isHTMLElement(html, 'html')) return null;
    for (let c = html[s.firstChild]; c !== null; c = c[s.next]) if (isHTMLElement(c, 'head')) return c;
    return null;
  }
  get body() {
    const html = this.documentElement;
    if (html === null || !isHTMLElement(html, 'html')) return null;
    for (let c = html[s.firstChild]; c !== null; c = c[s.next]) {
      if (isHTMLElement(c, 'body') || isHTMLElement(c, 'frameset')) return c;
    }
    return null;
  }
  set body(value) {
    if (value === null || typeof value !== 'object' ||
        !(isHTMLElement(value, 'body') || isHTMLElement(value, 'frameset'))) {
      throw new qv.DOMException("Failed to set the 'body' property on 'Document': The new body element is of type '" +
          (value?.tagName ?? String(value)) + "'. It must be either a 'BODY' or 'FRAMESET' element.",
          'HierarchyRequestError');
    }
    const old = this.body;
    if (old === value) return;
    if (old !== null) {
      tree.replace(old, value, old[s.parent]);
      return;
    }
    const html = this.documentElement;
    if (html === null) {
      throw new qv.DOMException('The document has no document element.', 'HierarchyRequestError');
    }
    tree.preInsert(value, html, null);
  }
  get title() { return documentTitle(this); }
  set title(value) {
    value = String(value);
    const root = this.documentElement;
    if (root === null) return;
    let el = titleElementOf(this);
    titleChangesHeld = true;
    try {
      if (el === null) {
        if (root[s.namespace] === qv.SVG_NS) {
          el = qv.createElementInternal(this, 'title', qv.SVG_NS, null);
          tree.preInsert(el, root, root[s.firstChild]);
        } else {
          const head = this.head;
          if (head === null) return;
          el = qv.createElementInternal(this, 'title', HTML_NS, null);
          tree.preInsert(el, head, null);
        }
      }
      el.textContent = value;
    } finally {
      titleChangesHeld = false;
    }
    qv.titleMayHaveChanged(this);
  }

  getElementById(elementId) { return qv.idMapGet(this, String(elementId)); }
  getElementsByTagName(qualifiedName) { return byTagName(this, qualifiedName); }
  getElementsByTagNameNS(namespace, localName) { return byTagNameNS(this, namespace, localName); }
  getElementsByClassName(classNames) { return byClassName(this, classNames); }
  getElementsByName(elementName) {
    const name = String(elementName);
    return qv.liveNodeList(this, (el) => el[s.namespace] === HTML_NS && qv.getAttr(el, 'name') === name);
  }
  get forms() { return qv.cachedCollection(this, 'forms', () => qv.liveCollection(this, (el) => isHTMLElement(el, 'form'))); }
  get images() { return qv.cachedCollection(this, 'images', () => qv.liveCollection(this, (el) => isHTMLElement(el, 'img'))); }
  get embeds() { return qv.cachedCollection(this, 'embeds', () => qv.liveCollection(this, (el) => isHTMLElement(el, 'embed'))); }
  get plugins() { return this.embeds; }
  get scripts() { return qv.cachedCollection(this, 'scripts', () => qv.liveCollection(this, (el) => isHTMLElement(el, 'script'))); }
  get links() {
    return qv.cachedCollection(this, 'links', () => qv.liveCollection(this, (el) =>
        (isHTMLElement(el, 'a') || isHTMLElement(el, 'area')) && qv.getAttr(el, 'href') !== null));
  }
  get anchors() {
    return qv.cachedCollection(this, 'anchors', () => qv.liveCollection(this, (el) =>
        isHTMLElement(el, 'a') && qv.getAttr(el, 'name') !== null));
  }

  createElement(localName, options = undefined) {
    localName = String(localName);
    qv.checkName(localName, 'tag name');
    if (this[s.isHTML]) localName = qv.asciiLower(localName);
    const ns = this[s.isHTML] || this[s.contentType] === 'application/xhtml+xml' ? HTML_NS : null;
    return qv.createElementInternal(this, localName, ns, null);
  }
  createElementNS(namespace, qualifiedName, options = undefined) {
    const [ns, prefix, localName] = qv.validateAndExtract(namespace, qualifiedName);
    return qv.createElementInternal(this, localName, ns, prefix);
  }
  createDocumentFragment() { return createFragment(this); }
  createTextNode(data) { return qv.createText(this, String(data)); }
  createCDATASection(data) {
    if (this[s.isHTML]) {
      throw new qv.DOMException('This operation is not supported for HTML documents.', 'NotSupportedError');
    }
    data = String(data);
    if (data.includes(']]>')) {
      throw new qv.DOMException("The data provided contains ']]>'.", 'InvalidCharacterError');
    }
    return qv.createCharacterData(qv.CDATASection, this, data);
  }
  createComment(data) { return qv.createCharacterData(qv.Comment, this, String(data)); }
  createProcessingInstruction(target, data) {
    target = String(target);
    data = String(data);
    qv.checkName(target, 'target');
    if (data.includes('?>')) {
      throw new qv.DOMException("The data provided contains '?>'.", 'InvalidCharacterError');
    }
    const pi = qv.createCharacterData(qv.ProcessingInstruction, this, data);
    pi[s.target] = target;
    return pi;
  }
  createAttribute(localName) {
    localName = String(localName);
    qv.checkName(localName, 'attribute name');
    if (this[s.isHTML]) localName = qv.asciiLower(localName);
    return qv.createAttr(this, localName, null, null, '', null);
  }
  createAttributeNS(namespace, qualifiedName) {
    const [ns, prefix, localName] = qv.validateAndExtract(namespace, qualifiedName);
    return qv.createAttr(this, localName, ns, prefix, '', null);
  }
  createEvent(interfaceName) {
    const name = eventInterfaces[qv.asciiLower(String(interfaceName))];
    const Ctor = name === undefined ? undefined : (qv[name] ?? qv.global[name]);
    if (typeof Ctor !== 'function') {
      throw new qv.DOMException(`The provided event type ('${interfaceName}') is invalid.`, 'NotSupportedError');
    }
    const event = new Ctor('');
    event[s.initialized] = false;
    event[s.timeStamp] = native.now();
    return event;
  }
  createRange() {
    if (typeof qv.createRange !== 'function') {
      throw new qv.DOMException('Ranges are not available.', 'NotSupportedError');
    }
    return qv.createRange(this);
  }
  importNode(node, deep = false) {
    if (node === null || typeof node !== 'object' || node[s.nodeType] === undefined) {
      throw new TypeError("Failed to execute 'importNode' on 'Document': parameter 1 is not of type 'Node'.");
    }
    if (node[s.nodeType] === 9) {
      throw new qv.DOMException("Failed to execute 'importNode' on 'Document': The node provided is a document, which may not be imported.", 'NotSupportedError');
    }
    return qv.cloneNode(node, this, !!deep);
  }
  adoptNode(node) {
    if (node === null || typeof node !== 'object' || node[s.nodeType] === undefined) {
      throw new TypeError("Failed to execute 'adoptNode' on 'Document': parameter 1 is not of type 'Node'.");
    }
    if (node[s.nodeType] === 9) {
      throw new qv.DOMException("Failed to execute 'adoptNode' on 'Document': The node provided is a document, which may not be adopted.", 'NotSupportedError');
    }
    tree.adopt(node, this);
    return node;
  }
  elementFromPoint(x, y) { return qv.layout.elementFromPoint?.(this, x, y) ?? null; }
  elementsFromPoint(x, y) { return qv.layout.elementsFromPoint?.(this, x, y) ?? []; }
  captureEvents() {}
  releaseEvents() {}
  execCommand() { return false; }
  queryCommandSupported() { return false; }
  queryCommandEnabled() { return false; }
}
Document.prototype[s.nodeType] = 9;
qv.mixins.apply(Document, qv.mixins.ParentNode);

class HTMLDocument extends Document {}
class XMLDocument extends Document {}

class DocumentType extends qv.Node {
  constructor() {
    super();
    this[s.name] = '';
    this[s.publicId] = '';
    this[s.systemId] = '';
  }
  get name() { return this[s.name]; }
  get publicId() { return this[s.publicId]; }
  get systemId() { return this[s.systemId]; }
}
DocumentType.prototype[s.nodeType] = 10;
qv.mixins.apply(DocumentType, qv.mixins.ChildNode);

class DocumentFragment extends qv.Node {
  constructor() {
    super();
    this[s.host] = null;
  }
  getElementById(elementId) {
    const id = String(elementId);
    return findDescendant(this, (el) => qv.getAttr(el, 'id') === id);
  }
}
DocumentFragment.prototype[s.nodeType] = 11;
qv.mixins.apply(DocumentFragment, qv.mixins.ParentNode);

function createFragment(doc) {
  cons.document = doc;
  return new DocumentFragment();
}

function createDocumentTypeNode(doc, name, publicId, systemId) {
  cons.document = doc;
  const dt = new DocumentType();
  dt[s.name] = name;
  dt[s.publicId] = publicId;
  dt[s.systemId] = systemId;
  return dt;
}

// A new document of the kind of `doc` (HTML or XML).
function newDocument(html, contentType, url) {
  const doc = html ? new HTMLDocument() : new XMLDocument();
  doc[s.isHTML] = html;
  doc[s.contentType] = contentType;
  doc[s.url] = url;
  return doc;
}
qv.newDocumentObject = newDocument;

qv.cloneDocumentShell = function(doc) {
  const copy = doc[s.isHTML] ? new HTMLDocument() : Object.getPrototypeOf(doc) === Document.prototype ? new Document() : new XMLDocument();
  copy[s.isHTML] = doc[s.isHTML];
  copy[s.contentType] = doc[s.contentType];
  copy[s.url] = doc[s.url];
  copy[s.compatMode] = doc[s.compatMode];
  copy[s.characterSet] = doc[s.characterSet];
  return copy;
};

// The inert document that owns template contents.
qv.templateDocumentOf = function(doc) {
  let t = doc[s.templateDocument];
  if (t === null) {
    if (doc[s.defaultView] === null && doc[s.isTemplateDocument] === true) return doc;
    t = newDocument(doc[s.isHTML], doc[s.contentType], 'about:blank');
    t[s.isTemplateDocument] = true;
    doc[s.templateDocument] = t;
  }
  return t;
};

class DOMImplementation {
  constructor() { throw new TypeError('Illegal constructor'); }
  createDocumentType(qualifiedName, publicId, systemId) {
    qualifiedName = String(qualifiedName);
    qv.validateAndExtract(qv.HTML_NS, qualifiedName);
    return createDocumentTypeNode(this[s.ownerDocument], qualifiedName, String(publicId), String(systemId));
  }
  createDocument(namespace, qualifiedName, doctype = null) {
    namespace = namespace === '' || namespace === undefined ? null : namespace;
    const contentType = namespace === HTML_NS ? 'application/xhtml+xml'
        : namespace === qv.SVG_NS ? 'image/svg+xml' : 'application/xml';
    const doc = newDocument(false, contentType, 'about:blank');
    let element = null;
    qualifiedName = qualifiedName === null ? '' : String(qualifiedName);
    if (qualifiedName !== '') element = doc.createElementNS(namespace, qualifiedName);
    if (doctype !== null && doctype !== undefined) tree.preInsert(doctype, doc, null);
    if (element !== null) tree.preInsert(element, doc, null);
    return doc;
  }
  createHTMLDocument(title = undefined) {
    const doc = newDocument(true, 'text/html', 'about:blank');
    tree.preInsert(createDocumentTypeNode(doc, 'html', '', ''), doc, null);
    const html = qv.createElementInternal(doc, 'html', HTML_NS, null);
    tree.preInsert(html, doc, null);
    const head = qv.createElementInternal(doc, 'head', HTML_NS, null);
    tree.preInsert(head, html, null);
    if (title !== undefined) {
      const t = qv.createElementInternal(doc, 'title', HTML_NS, null);
      tree.preInsert(t, head, null);
      tree.preInsert(qv.createText(doc, String(title)), t, null);
    }
    tree.preInsert(qv.createElementInternal(doc, 'body', HTML_NS, null), html, null);
    return doc;
  }
  hasFeature() { return true; }
}

qv.Document = Document;
qv.HTMLDocument = HTMLDocument;
qv.XMLDocument = XMLDocument;
qv.DocumentType = DocumentType;
qv.DocumentFragment = DocumentFragment;
qv.DOMImplementation = DOMImplementation;
qv.createFragment = createFragment;
qv.createDocumentTypeNode = createDocumentTypeNode;
qv.documentTitle = documentTitle;
for (const C of [Document, HTMLDocument, XMLDocument, DocumentType, DocumentFragment, DOMImplementation]) {
  qv.webidl(C);
  qv.expose(C.name, C);
}
