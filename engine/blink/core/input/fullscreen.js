// Full screen and pointer lock: element.requestFullscreen() needs the
// user's gesture (or a Node frame); the request goes to the browser, whose
// answer sets document.fullscreenElement and fires "fullscreenchange" (or
// "fullscreenerror"). The user's Escape or document.exitFullscreen() leave
// it. requestPointerLock() asks the browser to lock the mouse;
// "pointerlockchange" / "pointerlockerror" at the document tell the answer.
'use strict';

const s = qv.s;
const global = qv.global;
const native = qv.native;
if (typeof qv.Element !== 'function' || !s?.localName || !native.requestFullscreen)
  return;

const Element = qv.Element;
const Document = qv.Document ?? global.Document;
const { defineProperty } = Object;
const DOMException = qv.DOMException;
const gestureWarning = 'API can only be initiated by a user gesture.';

const state = {
  element: null,     // in full screen
  pending: null,     // asked for, no answer yet
  pendingPromises: [],
  exitPromises: [],
  lockElement: null,
  lockPending: null,
};

const fire = (target, type) => {
  qv.fireEvent(target, type, { bubbles: true, composed: true });
};
const later = (callback) => (native.postTask ?? ((f) => setTimeout(f, 0)))(callback);

function fullscreenError(element, reject, message) {
  later(() => {
    fire(element[s.connected] ? element : element[s.ownerDocument], 'fullscreenerror');
    reject(new TypeError(message));
  });
}

function requestFullscreen(options = undefined) {
  const element = this;
  return new Promise((resolve, reject) => {
    const document = element[s.ownerDocument];
    if (!element[s.connected] || document !== qv.document ||
        document[s.defaultView] !== global) {
      fullscreenError(element, reject, 'Document not active');
      return;
    }
    if (!qv.gestureAllowed(element)) {
      native.console(2, gestureWarning, document[s.url] ?? '', 0);
      fullscreenError(element, reject, 'Permissions check failed');
      return;
    }
    if (state.element === element) {
      resolve();
      return;
    }
    if (state.element !== null) {
      // Another element takes over the window's full screen at once.
      const old = state.element;
      state.element = element;
      fire(old, 'fullscreenchange');
      fire(element, 'fullscreenchange');
      resolve();
      return;
    }
    state.pending = element;
    state.pendingPromises.push({ resolve, reject });
    if (!native.requestFullscreen(true)) {
      state.pending = null;
      state.pendingPromises.pop();
      fullscreenError(element, reject, 'Permissions check failed');
    }
  });
}

function exitFullscreen() {
  return new Promise((resolve, reject) => {
    if (state.element === null && state.pending === null) {
      reject(new TypeError('Document not active'));
      return;
    }
    state.exitPromises.push({ resolve, reject });
    native.requestFullscreen(false);
  });
}

qv.hooks.fullscreenChanged = function(isFullscreen) {
  if (isFullscreen) {
    const element = state.pending;
    const promises = state.pendingPromises.splice(0);
    state.pending = null;
    if (element === null) return;
    state.element = element;
    fire(element[s.connected] ? element : element[s.ownerDocument], 'fullscreenchange');
    for (const p of promises) p.resolve();
    return;
  }
  const element = state.element;
  const pending = state.pending;
  const pendingPromises = state.pendingPromises.splice(0);
  const exits = state.exitPromises.splice(0);
  state.element = null;
  state.pending = null;
  if (element !== null) {
    fire(element[s.connected] ? element : element[s.ownerDocument], 'fullscreenchange');
  } else if (pending !== null) {
    fire(pending[s.connected] ? pending : pending[s.ownerDocument], 'fullscreenerror');
    for (const p of pendingPromises) p.reject(new TypeError('Fullscreen request denied'));
  }
  for (const p of exits) p.resolve();
};

const fullscreenElementOf = (document) =>
  document === qv.document && state.element?.[s.connected] ? state.element : null;

const define = (proto, name, value) => defineProperty(proto, name, {
  value, writable: true, enumerable: true, configurable: true,
});
const getter = (proto, name, get) => defineProperty(proto, name, {
  get, enumerable: true, configurable: true,
});

define(Element.prototype, 'requestFullscreen', requestFullscreen);
define(Element.prototype, 'webkitRequestFullscreen', requestFullscreen);
define(Element.prototype, 'webkitRequestFullScreen', requestFullscreen);
if (typeof Document === 'function') {
  define(Document.prototype, 'exitFullscreen', exitFullscreen);
  define(Document.prototype, 'webkitExitFullscreen', exitFullscreen);
  define(Document.prototype, 'webkitCancelFullScreen', exitFullscreen);
  getter(Document.prototype, 'fullscreenElement', function() { return fullscreenElementOf(this); });
  getter(Document.prototype, 'webkitFullscreenElement', function() { return fullscreenElementOf(this); });
  getter(Document.prototype, 'webkitCurrentFullScreenElement', function() { return fullscreenElementOf(this); });
  getter(Document.prototype, 'fullscreen', function() { return fullscreenElementOf(this) !== null; });
  getter(Document.prototype, 'webkitIsFullScreen', function() { return fullscreenElementOf(this) !== null; });
  getter(Document.prototype, 'fullscreenEnabled', function() { return this === qv.document; });
  getter(Document.prototype, 'webkitFullscreenEnabled', function() { return this === qv.document; });
}

// Pointer lock.
function requestPointerLock() {
  const element = this;
  const document = element[s.ownerDocument];
  if (!element[s.connected] || document !== qv.document) {
    later(() => qv.fireEvent(document, 'pointerlockerror', { bubbles: true }));
    return;
  }
  if (state.lockElement === element) return;
  if (state.lockElement !== null) {
    state.lockElement = element;
    later(() => qv.fireEvent(document, 'pointerlockchange', { bubbles: true }));
    return;
  }
  state.lockPending = element;
  if (!native.requestPointerLock()) {
    state.lockPending = null;
    later(() => qv.fireEvent(document, 'pointerlockerror', { bubbles: true }));
  }
}

qv.hooks.pointerLockChanged = function(locked) {
  const document = qv.document;
  if (locked) {
    if (state.lockPending === null) return;
    state.lockElement = state.lockPending;
    state.lockPending = null;
    qv.fireEvent(document, 'pointerlockchange', { bubbles: true });
    return;
  }
  const had = state.lockElement;
  const pending = state.lockPending;
  state.lockElement = null;
  state.lockPending = null;
  if (had !== null) qv.fireEvent(document, 'pointerlockchange', { bubbles: true });
  else if (pending !== null) qv.fireEvent(document, 'pointerlockerror', { bubbles: true });
};

define(Element.prototype, 'requestPointerLock', requestPointerLock);
if (typeof Document === 'function') {
  define(Document.prototype, 'exitPointerLock', function exitPointerLock() {
    if (this === qv.document && state.lockElement !== null) native.exitPointerLock();
  });
  getter(Document.prototype, 'pointerLockElement', function() {
    return this === qv.document && state.lockElement?.[s.connected] ? state.lockElement : null;
  });
}
