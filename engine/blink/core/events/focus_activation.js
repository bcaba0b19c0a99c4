// Focus and activation: focus() / blur() with the focus events in order
// (blur, focusout at the old element, then focus, focusin at the new one),
// document.activeElement and hasFocus(), and click() with the element's
// activation behaviour (links follow their href; other elements get theirs
// through qv.activation.define, e.g. the forms code for checkboxes, radio
// buttons and submit buttons).
'use strict';

const s = qv.s;
const global = qv.global;
const native = qv.native;
if (typeof qv.Element !== 'function' || !s?.localName) return;

const iface = (name) => qv[name] ?? global[name];
const HTMLElement = iface('HTMLElement');
const SVGElement = iface('SVGElement');
const Document = iface('Document');
const { defineProperty } = Object;
const focusedKey = Symbol('focusedElement');
const clickingKey = Symbol('clickInProgress');
// Engine state on page objects stays out of their enumerable keys.
const setHidden = (object, key, value) => {
  defineProperty(object, key, { value, writable: true, configurable: true });
};

const attr = (element, name) => {
  for (const attribute of element[s.attrs] ?? []) {
    if (attribute[s.namespace] === null && attribute[s.localName] === name)
      return attribute[s.value];
  }
  return null;
};
const isHTML = (element) => element[s.namespace] === qv.HTML_NS;

const hasValidTabIndex = (element) => {
  const value = attr(element, 'tabindex');
  return value !== null && /^\s*[-+]?\d+\s*$/.test(value);
};

const isEditingHost = (element) => {
  const value = attr(element, 'contenteditable');
  return value !== null && value.toLowerCase() !== 'false';
};

// The focusable areas this engine knows: no rendering, so nothing is
// hidden by style.
const isFocusable = (element) => {
  if (!element[s.connected]) return false;
  if (hasValidTabIndex(element) || isEditingHost(element)) return true;
  if (!isHTML(element)) return false;
  switch (element[s.localName]) {
    case 'a': case 'area':
      return attr(element, 'href') !== null;
    case 'input':
      return attr(element, 'disabled') === null &&
          (attr(element, 'type') ?? '').toLowerCase() !== 'hidden';
    case 'button': case 'select': case 'textarea':
      return attr(element, 'disabled') === null;
    case 'iframe': case 'summary':
      return true;
    default:
      return false;
  }
};

const windowOf = (document) => document?.[s.defaultView] ?? null;
const focusedIn = (document) => {
  const element = document[focusedKey] ?? null;
  if (element !== null &&
      (!element[s.connected] || element[s.ownerDocument] !== document)) {
    setHidden(document, focusedKey, null);
    return null;
  }
  return element;
};
// :focus and :focus-within ask it (core/css/selector_states.js).
qv.focusedElement = focusedIn;

const fireFocusEvent = (target, type, relatedTarget) => {
  const FocusEvent = qv.FocusEvent;
  qv.fireEvent(target, type, {
    bubbles: type === 'focusin' || type === 'focusout',
    composed: true,
    relatedTarget,
    view: windowOf(target[s.ownerDocument]),
  }, FocusEvent);
};

const focusElement = (element) => {
  if (!isFocusable(element)) return;
  const document = element[s.ownerDocument];
  const old = focusedIn(document);
  if (old === element) return;
  if (old !== null) {
    setHidden(document, focusedKey, null);
    fireFocusEvent(old, 'blur', element);
    fireFocusEvent(old, 'focusout', element);
  }
  // A listener may have moved focus or removed the element meanwhile.
  if (!element[s.connected] || focusedIn(document) !== null) return;
  setHidden(document, focusedKey, element);
  fireFocusEvent(element, 'focus', old);
  if (document[focusedKey] === element)
    fireFocusEvent(element, 'focusin', old);
};

const blurElement = (element) => {
  const document = element[s.ownerDocument];
  if (focusedIn(document) !== element) return;
  setHidden(document, focusedKey, null);
  fireFocusEvent(element, 'blur', null);
  fireFocusEvent(element, 'focusout', null);
};

const isDisabledControl = (element) => isHTML(element) &&
    ['button', 'input', 'select', 'textarea', 'fieldset']
        .includes(element[s.localName]) && attr(element, 'disabled') !== null;

function click() {
  if (isDisabledControl(this) || this[clickingKey]) return;
  setHidden(this, clickingKey, true);
  try {
    const MouseEvent = qv.MouseEvent;
    const event = new MouseEvent('click', {
      bubbles: true, cancelable: true, composed: true,
      view: windowOf(this[s.ownerDocument]), detail: 1,
    });
    qv.dispatch(this, event, null);
  } finally {
    setHidden(this, clickingKey, false);
  }
}

const methods = {
  focus() { focusElement(this); },
  blur() { blurElement(this); },
  click,
};
for (const Interface of [HTMLElement, SVGElement]) {
  if (typeof Interface !== 'function') continue;
  for (const [name, value] of Object.entries(methods)) {
    if (name === 'click' && Interface === SVGElement) continue;
    defineProperty(Interface.prototype, name, {
      value, writable: true, enumerable: true, configurable: true,
    });
  }
}

if (typeof Document === 'function') {
  defineProperty(Document.prototype, 'activeElement', {
    get() {
      const focused = focusedIn(this);
      if (focused !== null) return focused;
      return this.body ?? this.documentElement ?? null;
    },
    enumerable: true,
    configurable: true,
  });
  defineProperty(Document.prototype, 'hasFocus', {
    value: function hasFocus() {
      const view = windowOf(this);
      return view !== null && windowFocused;
    },
    writable: true,
    enumerable: true,
    configurable: true,
  });
}

// The window has the system focus until the engine says otherwise (its
// "blur" and "focus" events at the window).
let windowFocused = true;
global.addEventListener('blur', (event) => {
  if (event.target === global && event.isTrusted) windowFocused = false;
}, true);
global.addEventListener('focus', (event) => {
  if (event.target === global && event.isTrusted) windowFocused = true;
}, true);

// Activation behaviour, set per interface: `behavior(event)` runs after a
// click's dispatch unless it was cancelled; `pre(event)` before it and
// `canceled(event)` instead of it (checkbox toggling and untoggling).
qv.activation = {
  define(Interface, behavior, { pre, canceled } = {}) {
    const proto = Interface.prototype;
    defineProperty(proto, s.activationBehavior,
                   { value: behavior, writable: true, configurable: true });
    if (pre) {
      defineProperty(proto, s.legacyPreActivation,
                     { value: pre, writable: true, configurable: true });
    }
    if (canceled) {
      defineProperty(proto, s.legacyCanceledActivation,
                     { value: canceled, writable: true, configurable: true });
    }
  },
  isFocusable,
  focus: focusElement,
};

// Links: following the hyperlink goes through the browser as a navigation.
function followHyperlink(event) {
  const href = attr(this, 'href');
  if (href === null || !this[s.connected]) return;
  const url = qv.resolveURL ? qv.resolveURL(this, href) : href;
  if (url === null) return;
  const target = attr(this, 'target') ?? '';
  if (/^javascript:/i.test(url)) {
    // Runs in this page (other targets are other pages: left alone).
    if (target === '' || target.toLowerCase() === '_self') {
      let source = url.slice('javascript:'.length);
      try { source = decodeURIComponent(source); } catch (e) { /* as is */ }
      native.runScript(source, this[s.ownerDocument][s.url] ?? '', 1);
    }
    return;
  }
  native.navigate?.({
    url, method: 'GET', body: null, contentType: '', target, replace: false,
  });
}
for (const name of ['HTMLAnchorElement', 'HTMLAreaElement']) {
  const Interface = iface(name);
  if (typeof Interface === 'function' &&
      Interface.prototype[s.activationBehavior] === undefined) {
    qv.activation.define(Interface, followHyperlink);
  }
}
