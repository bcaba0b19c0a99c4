// Hooks the engine's C++ uses to read the DOM for the embedder
// (WebDocument, WebElement, a frame's owner attributes). The DOM's own
// accessors are captured here, before any page script, so a page that
// replaces them changes nothing the engine reads.
'use strict';

const { hooks } = qv;
const { getOwnPropertyDescriptor, getPrototypeOf } = Object;

// The accessor or method |name| on |proto| or up its chain, captured now.
const capture = (proto, name, kind) => {
  for (let p = proto; p; p = getPrototypeOf(p)) {
    const descriptor = getOwnPropertyDescriptor(p, name);
    if (descriptor) return descriptor[kind];
  }
  return undefined;
};

const element = qv.Element?.prototype;
const node = qv.Node?.prototype;
const documentProto = qv.Document?.prototype;
const call = (fn, self, ...args) => (fn ? fn.apply(self, args) : undefined);

const hasAttribute = capture(element, 'hasAttribute', 'value');
const getAttribute = capture(element, 'getAttribute', 'value');
const setAttribute = capture(element, 'setAttribute', 'value');
const tagName = capture(element, 'tagName', 'get');
const innerHTML = capture(element, 'innerHTML', 'get');
const textContent = capture(node, 'textContent', 'get');
const documentElement = capture(documentProto, 'documentElement', 'get');
const body = capture(documentProto, 'body', 'get');
const head = capture(documentProto, 'head', 'get');
const title = capture(documentProto, 'title', 'get');
const getElementById = capture(documentProto, 'getElementById', 'value');

Object.assign(hooks, {
  hasAttribute: (el, name) => Boolean(call(hasAttribute, el, name)),
  getAttribute: (el, name) => call(getAttribute, el, name) ?? null,
  setAttribute: (el, name, value) => call(setAttribute, el, name, value),
  tagName: (el) => call(tagName, el) ?? '',
  innerHTML: (el) => call(innerHTML, el) ?? '',
  textContent: (n) => call(textContent, n) ?? '',
  documentElement: (doc) => call(documentElement, doc) ?? null,
  body: (doc) => call(body, doc) ?? null,
  head: (doc) => call(head, doc) ?? null,
  title: (doc) => call(title, doc) ?? '',
  getElementById: (doc, id) => call(getElementById, doc, id) ?? null,
  // The frame moved within the page (location.hash, history): the
  // document's URL follows.
  setDocumentURL: (doc, url) => { doc[qv.s.url] = String(url); },
});

// iframe.contentWindow / contentDocument answer from natives: the access
// check then sees the script that asks (Node code reaches across origins,
// a page does not).
const iframe = qv.HTMLIFrameElement?.prototype;
if (iframe) {
  for (const [name, getter] of [['contentWindow', qv.native.iframeContentWindow],
                                ['contentDocument',
                                 qv.native.iframeContentDocument]]) {
    Object.defineProperty(getter, 'name', { value: `get ${name}` });
    Object.defineProperty(iframe, name, {
      get: getter,
      enumerable: true,
      configurable: true,
    });
  }
}
