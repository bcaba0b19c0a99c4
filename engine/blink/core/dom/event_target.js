'use strict';
// EventTarget and the dispatch algorithm: capture, target, bubble, with the
// window as the parent of its document. Listener lists are copy-on-write
// arrays, so a dispatch walks the list it started with and adding or
// removing listeners meanwhile costs nothing there.
const s = qv.s;
const Event = qv.Event;
const CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3;

// Errors thrown by listeners and callbacks go to the page's error reporting
// (window "error" and onerror); what nobody handles reaches the console.
function reportException(error) {
  let message = 'Uncaught ';
  try {
    message += error instanceof Error || (error && typeof error === 'object' && 'message' in error)
        ? `${error.name || 'Error'}: ${error.message}` : String(error);
  } catch (e) {
    message += 'exception';
  }
  let url = '', line = 0, column = 0;
  try {
    const m = /\(?((?:[a-z][a-z0-9+.-]*:)?[^()\s]*?):(\d+):(\d+)\)?\s*$/m
        .exec(String(error?.stack ?? '').split('\n')[1] ?? '');
    if (m) { url = m[1]; line = +m[2]; column = +m[3]; }
  } catch (e) {}
  let handled = false;
  try {
    handled = qv.hooks.reportError?.(error, message, url, line, column) === true;
  } catch (e) {}
  if (!handled) {
    let text = message;
    try { if (error?.stack) text = 'Uncaught ' + error.stack; } catch (e) {}
    qv.native.console?.(3, text, url, line);
  }
}
qv.reportException = reportException;

// A click with a MouseEvent runs activation behaviour; core/events sets
// qv.MouseEvent.
qv.isActivationEvent = (event) => event[s.type] === 'click' &&
    qv.MouseEvent !== undefined && event instanceof qv.MouseEvent;

function flattenCapture(options) {
  if (typeof options === 'boolean') return options;
  if (options !== null && typeof options === 'object') return !!options.capture;
  return !!options;
}

const passiveByDefault = new Set(['touchstart', 'touchmove', 'wheel', 'mousewheel']);

function thisTarget(self) {
  return self === undefined || self === null ? qv.global : self;
}

function removeRecord(target, type, record) {
  record.removed = true;
  const map = target[s.listeners];
  const list = map?.get(type);
  if (list === undefined) return;
  const i = list.indexOf(record);
  if (i < 0) return;
  if (list.length === 1) {
    map.delete(type);
  } else {
    const copy = list.slice();
    copy.splice(i, 1);
    map.set(type, copy);
  }
}

class EventTarget {
  constructor() {
    this[s.listeners] = null;
  }

  addEventListener(type, callback, options = undefined) {
    const target = thisTarget(this);
    if (arguments.length < 2) {
      throw new TypeError(`Failed to execute 'addEventListener' on 'EventTarget': 2 arguments required, but only ${arguments.length} present.`);
    }
    if (callback === null || callback === undefined) return;
    if (typeof callback !== 'function' && typeof callback !== 'object') {
      throw new TypeError("Failed to execute 'addEventListener' on 'EventTarget': The callback provided as parameter 2 is not an object.");
    }
    type = String(type);
    let capture = false, once = false, passive = null, signal = null;
    if (options !== null && typeof options === 'object') {
      capture = !!options.capture;
      once = !!options.once;
      if (options.passive !== undefined) passive = !!options.passive;
      if (options.signal !== undefined) {
        signal = options.signal;
        if (signal === null || typeof signal !== 'object') {
          throw new TypeError("Failed to execute 'addEventListener' on 'EventTarget': member signal is not of type 'AbortSignal'.");
        }
      }
    } else {
      capture = !!options;
    }
    if (signal !== null && signal.aborted) return;
    if (passive === null) {
      passive = passiveByDefault.has(type) && (target === qv.global ||
          target[s.nodeType] === 9 || target === target[s.ownerDocument]?.documentElement ||
          target === target[s.ownerDocument]?.body);
    }
    let map = target[s.listeners];
    if (map === null || map === undefined) {
      map = new Map();
      target[s.listeners] = map;
    }
    const list = map.get(type);
    if (list !== undefined) {
      for (let i = 0; i < list.length; i++) {
        if (list[i].callback === callback && list[i].capture === capture) return;
      }
    }
    const record = {callback, capture, once, passive, removed: false};
    map.set(type, list === undefined ? [record] : [...list, record]);
    if (signal !== null) {
      EventTarget.prototype.addEventListener.call(signal, 'abort',
          () => removeRecord(target, type, record), {once: true});
    }
  }

  removeEventListener(type, callback, options = undefined) {
    const target = thisTarget(this);
    const map = target[s.listeners];
    if (map === null || map === undefined) return;
    type = String(type);
    const list = map.get(type);
    if (list === undefined) return;
    const capture = flattenCapture(options);
    for (let i = 0; i < list.length; i++) {
      const record = list[i];
      if (record.callback === callback && record.capture === capture) {
        removeRecord(target, type, record);
        return;
      }
    }
  }

  dispatchEvent(event) {
    const target = thisTarget(this);
    if (event === null || typeof event !== 'object' || event[s.initialized] === undefined) {
      throw new TypeError("Failed to execute 'dispatchEvent' on 'EventTarget': parameter 1 is not of type 'Event'.");
    }
    if (event[s.dispatching] || !event[s.initialized]) {
      throw new qv.DOMException(
          "Failed to execute 'dispatchEvent' on 'EventTarget': The event is already being dispatched.",
          'InvalidStateError');
    }
    event[s.isTrusted] = false;
    return dispatch(target, event, null);
  }
}
Object.defineProperty(EventTarget.prototype, Symbol.toStringTag,
                      {value: 'EventTarget', configurable: true});

function parentInPath(node, event) {
  const type = node[s.nodeType];
  if (type === undefined) return null;
  if (type === 9) return event[s.type] === 'load' ? null : node[s.defaultView];
  return node[s.parent];
}

// window.event: the event whose listener is running.
let currentEvent = undefined;
qv.currentEvent = () => currentEvent;

function invoke(target, event, phase) {
  const map = target[s.listeners];
  if (map === null || map === undefined) return;
  const list = map.get(event[s.type]);
  if (list === undefined) return;
  event[s.currentTarget] = target;
  const wantCapture = phase === CAPTURING_PHASE;
  for (let i = 0; i < list.length; i++) {
    const record = list[i];
    if (record.removed || record.capture !== wantCapture) continue;
    if (record.once) removeRecord(target, event[s.type], record);
    if (record.passive) event[s.inPassiveListener] = true;
    const saved = currentEvent;
    currentEvent = event;
    try {
      const callback = record.callback;
      if (typeof callback === 'function') {
        callback.call(target, event);
      } else {
        const handleEvent = callback.handleEvent;
        if (typeof handleEvent !== 'function') {
          throw new TypeError("The 'handleEvent' property of the event listener is not a function.");
        }
        handleEvent.call(callback, event);
      }
    } catch (error) {
      reportException(error);
    }
    currentEvent = saved;
    event[s.inPassiveListener] = false;
    if (event[s.stopImmediate]) return;
  }
}

// Dispatches `event` at `target`; `targetOverride` is what event.target
// shows (the window's load event reports the document).
function dispatch(target, event, targetOverride) {
  event[s.dispatching] = true;
  const path = [target];
  for (let p = parentInPath(target, event); p !== null && p !== undefined;
       p = parentInPath(p, event)) {
    path.push(p);
  }
  event[s.target] = targetOverride ?? target;
  event[s.path] = path;

  let activationTarget = null;
  if (event[s.type] === 'click' && qv.isActivationEvent(event)) {
    for (let i = 0; i < path.length; i++) {
      if (path[i][s.activationBehavior] !== undefined) {
        activationTarget = path[i];
        break;
      }
    }
    activationTarget?.[s.legacyPreActivation]?.(event);
  }

  for (let i = path.length - 1; i >= 0; i--) {
    if (event[s.stopPropagation]) break;
    event[s.eventPhase] = i === 0 ? AT_TARGET : CAPTURING_PHASE;
    invoke(path[i], event, CAPTURING_PHASE);
  }
  const bubbles = event[s.bubbles];
  for (let i = 0; i < path.length; i++) {
    if (event[s.stopPropagation]) break;
    if (i === 0) {
      event[s.eventPhase] = AT_TARGET;
    } else {
      if (!bubbles) break;
      event[s.eventPhase] = BUBBLING_PHASE;
    }
    invoke(path[i], event, BUBBLING_PHASE);
  }

  event[s.eventPhase] = 0;
  event[s.currentTarget] = null;
  event[s.path] = null;
  event[s.dispatching] = false;
  event[s.stopPropagation] = false;
  event[s.stopImmediate] = false;

  if (activationTarget !== null) {
    try {
      if (!event[s.canceled]) {
        activationTarget[s.activationBehavior](event);
      } else {
        activationTarget[s.legacyCanceledActivation]?.(event);
      }
    } catch (error) {
      qv.reportException(error);
    }
  }
  return !event[s.canceled];
}

// Fires a trusted event the engine made: `fire(target, 'load')`.
function fireEvent(target, type, init = undefined, Ctor = Event, targetOverride = null) {
  const event = new Ctor(type, init);
  event[s.isTrusted] = true;
  return dispatch(target, event, targetOverride);
}

qv.EventTarget = EventTarget;
qv.dispatch = dispatch;
qv.fireEvent = fireEvent;
qv.expose('EventTarget', EventTarget);

qv.hooks.dispatchEvent = function(target, type, init) {
  const name = init?.interface;
  const Ctor = typeof name === 'string' && typeof qv.global[name] === 'function'
      ? qv.global[name] : Event;
  return fireEvent(target, type, init ?? undefined, Ctor);
};
