// Event handlers (HTML "Event handlers"): the on<type> IDL attributes of
// elements, documents and windows, and the content attributes
// (<button onclick="...">, <body onload>) compiled when first needed into
// functions whose scope is the element, its form owner and its document.
// A handler is one listener in the target's list, placed where the first
// non-null value was set; changing the value keeps that place, null
// removes it. A handler answering false cancels the event; the window's
// onerror gets (message, source, lineno, colno, error) and cancels by
// answering true.
'use strict';

const s = qv.s;
const global = qv.global;
if (typeof qv.EventTarget !== 'function' || !s?.listeners) return;

const PageFunction = Function;
const { defineProperty } = Object;
const handlersKey = Symbol('eventHandlers');

const globalHandlerTypes = [
  'abort', 'animationcancel', 'animationend', 'animationiteration',
  'animationstart', 'auxclick', 'beforeinput', 'beforetoggle', 'blur',
  'cancel', 'canplay', 'canplaythrough', 'change', 'click', 'close',
  'contextlost', 'contextmenu', 'contextrestored', 'cuechange', 'dblclick',
  'drag', 'dragend', 'dragenter', 'dragleave', 'dragover', 'dragstart',
  'drop', 'durationchange', 'emptied', 'ended', 'error', 'focus', 'focusin',
  'focusout', 'formdata', 'gotpointercapture', 'input', 'invalid',
  'keydown', 'keypress', 'keyup', 'load', 'loadeddata', 'loadedmetadata',
  'loadstart', 'lostpointercapture', 'mousedown', 'mouseenter',
  'mouseleave', 'mousemove', 'mouseout', 'mouseover', 'mouseup',
  'pause', 'play', 'playing', 'pointercancel', 'pointerdown',
  'pointerenter', 'pointerleave', 'pointermove', 'pointerout',
  'pointerover', 'pointerup', 'progress', 'ratechange', 'reset', 'resize',
  'scroll', 'scrollend', 'securitypolicyviolation', 'seeked', 'seeking',
  'select', 'selectionchange', 'selectstart', 'slotchange', 'stalled',
  'submit', 'suspend', 'timeupdate', 'toggle', 'touchcancel', 'touchend',
  'touchmove', 'touchstart', 'transitioncancel', 'transitionend',
  'transitionrun', 'transitionstart', 'volumechange', 'waiting',
  'webkitanimationend', 'webkitanimationiteration', 'webkitanimationstart',
  'webkittransitionend', 'wheel',
];
const windowHandlerTypes = [
  'afterprint', 'beforeprint', 'beforeunload', 'hashchange',
  'languagechange', 'message', 'messageerror', 'offline', 'online',
  'pagehide', 'pageshow', 'popstate', 'rejectionhandled', 'storage',
  'unhandledrejection', 'unload',
];
const documentAndElementHandlerTypes = ['copy', 'cut', 'paste'];
const documentOnlyHandlerTypes = ['readystatechange', 'visibilitychange'];
// <body> and <frameset> handlers of these name the window's.
const windowReflectingTypes = new Set([
  ...windowHandlerTypes, 'blur', 'error', 'focus', 'load', 'resize',
  'scroll',
]);

const isWindow = (target) => target === global;

const stateOf = (target, type, create) => {
  let map = target[handlersKey];
  if (map === undefined) {
    if (!create) return undefined;
    map = new Map();
    defineProperty(target, handlersKey, { value: map });
  }
  let state = map.get(type);
  if (state === undefined && create) {
    state = { value: null, source: null, scope: null, record: null };
    map.set(type, state);
  }
  return state;
};

const addRecord = (target, type, record) => {
  let map = target[s.listeners];
  if (map === null || map === undefined) {
    map = new Map();
    target[s.listeners] = map;
  }
  const list = map.get(type);
  map.set(type, list === undefined ? [record] : [...list, record]);
};

const removeRecord = (target, type, record) => {
  record.removed = true;
  const map = target[s.listeners];
  const list = map?.get(type);
  if (list === undefined) return;
  const rest = list.filter((entry) => entry !== record);
  if (rest.length) map.set(type, rest);
  else map.delete(type);
};

// The form owner, when the forms code gives elements one.
const formOf = (element) => {
  try {
    const form = element.form;
    return form !== null && typeof form === 'object' ? form : null;
  } catch (e) {
    return null;
  }
};

// Compiles a content attribute's text; a syntax error is reported and
// leaves the handler null.
const compile = (target, type, state) => {
  const scope = state.scope;
  const source = state.source;
  state.source = null;
  const isErrorOfWindow = type === 'error' && isWindow(target);
  const params = isErrorOfWindow ? 'event, source, lineno, colno, error' :
      'event';
  const ownerDocument = scope[s.ownerDocument] ?? scope;
  const form = scope === ownerDocument ? null : formOf(scope);
  try {
    const factory = new PageFunction('document', 'form', 'element',
        'with (document) with (form) with (element) ' +
        `return function on${type}(${params}) {\n${source}\n};`);
    // Without a form owner the form's scope is empty.
    state.value = factory(ownerDocument, form ?? Object.create(null), scope);
  } catch (error) {
    state.value = null;
    qv.reportException?.(error);
  }
  return state.value;
};

const currentValue = (target, type) => {
  const state = stateOf(target, type, false);
  if (state === undefined) return null;
  if (state.source !== null) return compile(target, type, state);
  return state.value;
};

const processEvent = function(target, type, event) {
  const callback = currentValue(target, type);
  if (typeof callback !== 'function') return;
  const ErrorEvent = qv.ErrorEvent;
  if (type === 'error' && isWindow(target) && ErrorEvent &&
      event instanceof ErrorEvent) {
    const result = callback.call(target, event.message, event.filename,
                                 event.lineno, event.colno, event.error);
    if (result === true) event.preventDefault();
    return;
  }
  const result = callback.call(target, event);
  const BeforeUnloadEvent = qv.BeforeUnloadEvent;
  if (type === 'beforeunload' && BeforeUnloadEvent &&
      event instanceof BeforeUnloadEvent) {
    if (result !== undefined && result !== null) {
      event.preventDefault();
      if (event.returnValue === '') event.returnValue = `${result}`;
    }
    return;
  }
  if (result === false) event.preventDefault();
};

const activate = (target, type, state) => {
  if (state.record !== null) return;
  const record = {
    callback: (event) => processEvent(target, type, event),
    capture: false, once: false, passive: false, removed: false,
  };
  state.record = record;
  addRecord(target, type, record);
};

const deactivate = (target, type, state) => {
  state.value = null;
  state.source = null;
  if (state.record !== null) removeRecord(target, type, state.record);
  state.record = null;
};

const setHandler = (target, type, value) => {
  const state = stateOf(target, type, true);
  // [LegacyTreatNonObjectAsNull]: anything but an object is null.
  if (value === null || (typeof value !== 'object' &&
                         typeof value !== 'function')) {
    deactivate(target, type, state);
    return;
  }
  state.value = value;
  state.source = null;
  activate(target, type, state);
};

const setContentHandler = (target, type, source, scope) => {
  const state = stateOf(target, type, true);
  if (source === null) {
    deactivate(target, type, state);
    return;
  }
  state.value = null;
  state.source = `${source}`;
  state.scope = scope;
  activate(target, type, state);
};

// The target an element's handler of |type| lives on: the window for
// <body>'s and <frameset>'s window handlers.
const isBodyLike = (element) => {
  const name = element[s.localName];
  return (name === 'body' || name === 'frameset') &&
      element[s.namespace] === qv.HTML_NS;
};
const handlerTarget = (element, type) => {
  if (windowReflectingTypes.has(type) && isBodyLike(element)) {
    const document = element[s.ownerDocument];
    const view = document?.[s.defaultView];
    // Only the body of a document with a window reflects it (or the body
    // the parser is making, not in the tree yet).
    const body = document?.body;
    const isBody = body === element ||
        ((body === null || body === undefined) && element[s.parent] === null);
    return view && isBody ? view : null;
  }
  return element;
};

const defineHandlers = (proto, types, targetOf) => {
  for (const type of types) {
    defineProperty(proto, `on${type}`, {
      get() {
        const target = targetOf(this, type);
        return target ? currentValue(target, type) : null;
      },
      set(value) {
        const target = targetOf(this, type);
        if (target) setHandler(target, type, value);
      },
      enumerable: true,
      configurable: true,
    });
  }
};

const self = (target) => (target === undefined || target === null ? global :
    target);
const elementTypes = [...globalHandlerTypes, ...documentAndElementHandlerTypes];

const iface = (name) => qv[name] ?? global[name];
for (const Interface of [iface('HTMLElement'), iface('SVGElement'),
                         iface('MathMLElement')]) {
  if (typeof Interface === 'function')
    defineHandlers(Interface.prototype, elementTypes, (e) => e);
}
for (const Interface of [iface('HTMLBodyElement'),
                         iface('HTMLFrameSetElement')]) {
  if (typeof Interface !== 'function') continue;
  defineHandlers(Interface.prototype, [...windowReflectingTypes],
                 handlerTarget);
}
if (typeof qv.Document === 'function') {
  defineHandlers(qv.Document.prototype,
                 [...elementTypes, ...documentOnlyHandlerTypes], (d) => d);
}
defineHandlers(typeof qv.Window === 'function' ? qv.Window.prototype : global,
               [...globalHandlerTypes, ...windowHandlerTypes], self);

// Content attributes: on<type> attributes of HTML, SVG and MathML elements
// whose type is a handler of the element.
const contentTypes = new Set(elementTypes);
const onAttributeChanged = (element, localName, value, namespace) => {
  if (namespace !== null || !localName.startsWith('on')) return;
  const type = localName.slice(2);
  if (!contentTypes.has(type) && !(windowReflectingTypes.has(type) &&
                                    isBodyLike(element))) {
    return;
  }
  const target = handlerTarget(element, type);
  if (target) setContentHandler(target, type, value, element);
};
qv.eventHandlerAttributeChanged = onAttributeChanged;

// Attributes the parser or cloning put on an element directly.
qv.attributesAdded = (element) => {
  const attrs = element[s.attrs];
  for (let i = 0; i < attrs.length; i++) {
    const attribute = attrs[i];
    const name = attribute[s.localName];
    if (name.charCodeAt(0) === 111 && name.charCodeAt(1) === 110) {  // "on"
      onAttributeChanged(element, name, attribute[s.value],
                         attribute[s.namespace]);
    }
  }
};

// Every element interface's attribute-change steps run this first.
const wrapped = new WeakSet();
const wrapSteps = (proto) => {
  if (!proto || wrapped.has(proto)) return;
  wrapped.add(proto);
  const own = Object.getOwnPropertyDescriptor(proto, s.attributeChanged);
  const steps = own?.value;
  defineProperty(proto, s.attributeChanged, {
    value(localName, oldValue, value, namespace) {
      onAttributeChanged(this, localName, value, namespace);
      if (typeof steps === 'function')
        return steps.call(this, localName, oldValue, value, namespace);
      // No steps of its own: the inherited ones, if any.
      const inherited = Object.getPrototypeOf(proto)?.[s.attributeChanged];
      if (typeof inherited === 'function' && inherited !== this[s.attributeChanged])
        return inherited.call(this, localName, oldValue, value, namespace);
      return undefined;
    },
    writable: true,
    configurable: true,
  });
};
const Element = qv.Element;
if (typeof Element === 'function') {
  wrapSteps(Element.prototype);
  for (const name of Object.getOwnPropertyNames(global)) {
    const descriptor = Object.getOwnPropertyDescriptor(global, name);
    const value = descriptor?.value;
    if (typeof value === 'function' && value.prototype instanceof Element &&
        Object.prototype.hasOwnProperty.call(value.prototype,
                                             s.attributeChanged)) {
      wrapSteps(value.prototype);
    }
  }
}
