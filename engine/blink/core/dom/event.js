'use strict';
// Event and CustomEvent. Every field is a plain slot set in the
// constructor, so dispatch only writes properties of one stable shape.
const s = qv.s;
const now = qv.native.now;

const NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3;

class Event {
  constructor(type, eventInitDict = undefined) {
    if (arguments.length === 0) {
      throw new TypeError(
          "Failed to construct 'Event': 1 argument required, but only 0 present.");
    }
    if (eventInitDict !== undefined && eventInitDict !== null &&
        typeof eventInitDict !== 'object' && typeof eventInitDict !== 'function') {
      throw new TypeError(
          "Failed to construct 'Event': The provided value is not of type 'EventInit'.");
    }
    const init = eventInitDict ?? null;
    this[s.type] = typeof type === 'string' ? type : String(type);
    this[s.target] = null;
    this[s.currentTarget] = null;
    this[s.eventPhase] = NONE;
    this[s.bubbles] = init !== null && !!init.bubbles;
    this[s.cancelable] = init !== null && !!init.cancelable;
    this[s.composed] = init !== null && !!init.composed;
    this[s.canceled] = false;
    this[s.stopPropagation] = false;
    this[s.stopImmediate] = false;
    this[s.inPassiveListener] = false;
    this[s.isTrusted] = false;
    this[s.timeStamp] = now();
    this[s.dispatching] = false;
    this[s.initialized] = true;
    this[s.path] = null;
  }

  get type() { return this[s.type]; }
  get target() { return this[s.target]; }
  get srcElement() { return this[s.target]; }
  get currentTarget() { return this[s.currentTarget]; }
  get eventPhase() { return this[s.eventPhase]; }
  get bubbles() { return this[s.bubbles]; }
  get cancelable() { return this[s.cancelable]; }
  get composed() { return this[s.composed]; }
  get defaultPrevented() { return this[s.canceled]; }
  get isTrusted() { return this[s.isTrusted]; }
  get timeStamp() { return this[s.timeStamp]; }

  composedPath() {
    const path = this[s.path];
    return path === null ? [] : path.slice();
  }

  stopPropagation() { this[s.stopPropagation] = true; }
  stopImmediatePropagation() {
    this[s.stopPropagation] = true;
    this[s.stopImmediate] = true;
  }
  get cancelBubble() { return this[s.stopPropagation]; }
  set cancelBubble(value) { if (value) this[s.stopPropagation] = true; }

  preventDefault() {
    if (this[s.cancelable] && !this[s.inPassiveListener]) this[s.canceled] = true;
  }
  get returnValue() { return !this[s.canceled]; }
  set returnValue(value) {
    if (!value && this[s.cancelable] && !this[s.inPassiveListener]) {
      this[s.canceled] = true;
    }
  }

  initEvent(type, bubbles = false, cancelable = false) {
    if (arguments.length === 0) {
      throw new TypeError(
          "Failed to execute 'initEvent' on 'Event': 1 argument required, but only 0 present.");
    }
    if (this[s.dispatching]) return;
    this[s.initialized] = true;
    this[s.stopPropagation] = false;
    this[s.stopImmediate] = false;
    this[s.canceled] = false;
    this[s.isTrusted] = false;
    this[s.target] = null;
    this[s.type] = String(type);
    this[s.bubbles] = !!bubbles;
    this[s.cancelable] = !!cancelable;
  }
}

const phases = {NONE, CAPTURING_PHASE, AT_TARGET, BUBBLING_PHASE};
for (const [name, value] of Object.entries(phases)) {
  const desc = {value, enumerable: true};
  Object.defineProperty(Event, name, desc);
  Object.defineProperty(Event.prototype, name, desc);
}
Object.defineProperty(Event.prototype, Symbol.toStringTag,
                      {value: 'Event', configurable: true});

class CustomEvent extends Event {
  constructor(type, eventInitDict = undefined) {
    if (arguments.length === 0) {
      throw new TypeError(
          "Failed to construct 'CustomEvent': 1 argument required, but only 0 present.");
    }
    super(type, eventInitDict);
    const detail = eventInitDict?.detail;
    this[s.detail] = detail === undefined ? null : detail;
  }
  get detail() { return this[s.detail]; }
  initCustomEvent(type, bubbles = false, cancelable = false, detail = null) {
    if (this[s.dispatching]) return;
    this.initEvent(type, bubbles, cancelable);
    this[s.detail] = detail;
  }
}
Object.defineProperty(CustomEvent.prototype, Symbol.toStringTag,
                      {value: 'CustomEvent', configurable: true});

qv.Event = Event;
qv.CustomEvent = CustomEvent;
qv.expose('Event', Event);
qv.expose('CustomEvent', CustomEvent);
