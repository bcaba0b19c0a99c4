// The event interfaces beyond Event and CustomEvent, each with its init
// dictionary (UI Events, HTML, Pointer Events, CSS animations and
// transitions, XMLHttpRequest's ProgressEvent), the legacy init*Event
// methods and document.createEvent's interface names.
'use strict';

const global = qv.global;
const Event = qv.Event ?? global.Event;
const s = qv.s;
const { defineProperty } = Object;

// Web IDL conversions of dictionary members.
const toBoolean = (value) => !!value;
const toDouble = (value, interfaceName, member) => {
  const number = Number(value);
  if (!Number.isFinite(number)) {
    throw new TypeError(`Failed to construct '${interfaceName}': The ` +
        `provided double value for '${member}' is non-finite.`);
  }
  return number;
};
const toUnrestrictedDouble = (value) => Number(value);
const toLong = (value) => Number(value) | 0;
const toUnsignedLong = (value) => Number(value) >>> 0;
const toUnsignedLongLong = (value) => {
  const number = Math.trunc(Number(value));
  return Number.isFinite(number) && number > 0 ? number : 0;
};
const toDOMString = (value) => `${value}`;
const toNullableDOMString = (value) => (value === null ? null : `${value}`);
const toAny = (value) => value;

const isWindow = (value) => {
  if (value === global) return true;
  if (value === null || typeof value !== 'object') return false;
  try {
    return Object.prototype.toString.call(value) === '[object Window]';
  } catch (e) {
    // Only another origin's window refuses to be looked at.
    return true;
  }
};
const isEventTarget = (value) => value !== null && typeof value === 'object' &&
    typeof value.addEventListener === 'function';

// A nullable object member of one kind.
const nullableOf = (check, typeName) => (value, interfaceName, member) => {
  if (value === null || value === undefined) return null;
  if (!check(value)) {
    throw new TypeError(`Failed to construct '${interfaceName}': Failed to ` +
        `read the '${member}' property from '${interfaceName}Init': The ` +
        `provided value is not of type '${typeName}'.`);
  }
  return value;
};
const toWindow = nullableOf(isWindow, 'Window');
const toEventTarget = nullableOf(isEventTarget, 'EventTarget');
const toObject = nullableOf((v) => typeof v === 'object' ||
                                   typeof v === 'function', 'object');
const toSequence = (value, interfaceName, member) => {
  if (value === undefined || value === null) return [];
  if (typeof value[Symbol.iterator] !== 'function') {
    throw new TypeError(`Failed to construct '${interfaceName}': The ` +
        `'${member}' member is not iterable.`);
  }
  return Object.freeze([...value]);
};

const checkInit = (init, interfaceName) => {
  if (init !== undefined && init !== null && typeof init !== 'object' &&
      typeof init !== 'function') {
    throw new TypeError(`Failed to construct '${interfaceName}': The ` +
        `provided value is not of type '${interfaceName}Init'.`);
  }
};

// Each interface's own state lives under one symbol, a plain object of its
// members, so that subclasses share one shape (not enumerable: it is no
// member a page sees).
const fields = Symbol('eventFields');
const fieldsOf = (event) => {
  let own = event[fields];
  if (own === undefined) {
    own = Object.create(null);
    defineProperty(event, fields, { value: own });
  }
  return own;
};

// Defines `name` extending `Parent` with `members`: [member, convert,
// default] in dictionary order. Getters read the fields.
const defineEvent = (name, Parent, members, extra = {}) => {
  const EventClass = {
    [name]: class extends Parent {
      constructor(type, init = undefined) {
        if (arguments.length === 0) {
          throw new TypeError(`Failed to construct '${name}': 1 argument ` +
              'required, but only 0 present.');
        }
        checkInit(init, name);
        super(type, init);
        const own = fieldsOf(this);
        for (const [member, convert, fallback] of members) {
          const value = init === undefined || init === null ?
              undefined : init[member];
          if (value === undefined && extra.required?.includes(member)) {
            throw new TypeError(`Failed to construct '${name}': required ` +
                `member ${member} is undefined.`);
          }
          own[member] = value === undefined ?
              (typeof fallback === 'function' ? fallback() : fallback) :
              convert(value, name, member);
        }
      }
    },
  }[name];
  for (const [member] of members) {
    if (extra.hidden?.includes(member)) continue;
    defineProperty(EventClass.prototype, member, {
      get() { return this[fields]?.[member]; },
      enumerable: true,
      configurable: true,
    });
  }
  defineProperty(EventClass.prototype, Symbol.toStringTag,
                 { value: name, configurable: true });
  qv[name] = EventClass;
  qv.expose(name, EventClass);
  return EventClass;
};

// The legacy init method: sets the type and flags through initEvent, then
// the listed members in argument order; ignored while dispatching.
const defineInit = (EventClass, method, names, converts) => {
  defineProperty(EventClass.prototype, method, {
    value: function(type, bubbles = false, cancelable = false, ...rest) {
      if (arguments.length === 0) {
        throw new TypeError(`Failed to execute '${method}' on ` +
            `'${EventClass.name}': 1 argument required, but only 0 present.`);
      }
      if (s && this[s.dispatching]) return;
      this.initEvent(type, bubbles, cancelable);
      const own = this[fields];
      names.forEach((member, i) => {
        const value = rest[i];
        own[member] = converts[i](value, EventClass.name, member);
      });
    },
    writable: true,
    enumerable: true,
    configurable: true,
  });
};

const keep = (fallback) => (value) => (value === undefined ? fallback : value);

// UI Events.
const UIEvent = defineEvent('UIEvent', Event, [
  ['view', toWindow, null],
  ['detail', toLong, 0],
  ['which', toUnsignedLong, 0],
]);
defineInit(UIEvent, 'initUIEvent', ['view', 'detail'],
           [(v) => (v === undefined ? null : v), (v) => toLong(v ?? 0)]);

const modifierMembers = [
  ['ctrlKey', toBoolean, false], ['shiftKey', toBoolean, false],
  ['altKey', toBoolean, false], ['metaKey', toBoolean, false],
  ['modifierAltGraph', toBoolean, false], ['modifierCapsLock', toBoolean, false],
  ['modifierFn', toBoolean, false], ['modifierFnLock', toBoolean, false],
  ['modifierHyper', toBoolean, false], ['modifierNumLock', toBoolean, false],
  ['modifierScrollLock', toBoolean, false], ['modifierSuper', toBoolean, false],
  ['modifierSymbol', toBoolean, false], ['modifierSymbolLock', toBoolean, false],
];
const modifierHidden = modifierMembers.map(([name]) => name)
    .filter((name) => name.startsWith('modifier'));
const modifierKeys = {
  Control: 'ctrlKey', Shift: 'shiftKey', Alt: 'altKey', Meta: 'metaKey',
  AltGraph: 'modifierAltGraph', CapsLock: 'modifierCapsLock',
  Fn: 'modifierFn', FnLock: 'modifierFnLock', Hyper: 'modifierHyper',
  NumLock: 'modifierNumLock', ScrollLock: 'modifierScrollLock',
  Super: 'modifierSuper', Symbol: 'modifierSymbol',
  SymbolLock: 'modifierSymbolLock', Accel: 'ctrlKey', OS: 'metaKey',
};
function getModifierState(keyArg) {
  if (arguments.length === 0) {
    throw new TypeError("Failed to execute 'getModifierState': 1 argument " +
        'required, but only 0 present.');
  }
  const member = modifierKeys[`${keyArg}`];
  return member !== undefined && !!this[fields]?.[member];
}

const FocusEvent = defineEvent('FocusEvent', UIEvent, [
  ['relatedTarget', toEventTarget, null],
]);

const MouseEvent = defineEvent('MouseEvent', UIEvent, [
  ...modifierMembers,
  ['screenX', toDouble, 0], ['screenY', toDouble, 0],
  ['clientX', toDouble, 0], ['clientY', toDouble, 0],
  ['button', (v) => (Number(v) << 16) >> 16, 0],
  ['buttons', (v) => Number(v) & 0xffff, 0],
  ['relatedTarget', toEventTarget, null],
  ['movementX', toDouble, 0], ['movementY', toDouble, 0],
], { hidden: modifierHidden });
for (const [name, get] of Object.entries({
  pageX() { return this.clientX; },
  pageY() { return this.clientY; },
  x() { return this.clientX; },
  y() { return this.clientY; },
  offsetX() { return this.clientX; },
  offsetY() { return this.clientY; },
})) {
  defineProperty(MouseEvent.prototype, name,
                 { get, enumerable: true, configurable: true });
}
defineProperty(MouseEvent.prototype, 'getModifierState', {
  value: getModifierState, writable: true, enumerable: true,
  configurable: true,
});
defineInit(MouseEvent, 'initMouseEvent',
           ['view', 'detail', 'screenX', 'screenY', 'clientX', 'clientY',
            'ctrlKey', 'altKey', 'shiftKey', 'metaKey', 'button',
            'relatedTarget'],
           [keep(null), (v) => toLong(v ?? 0), (v) => Number(v ?? 0),
            (v) => Number(v ?? 0), (v) => Number(v ?? 0),
            (v) => Number(v ?? 0), toBoolean, toBoolean, toBoolean,
            toBoolean, (v) => (Number(v ?? 0) << 16) >> 16, keep(null)]);

const WheelEvent = defineEvent('WheelEvent', MouseEvent, [
  ['deltaX', toDouble, 0], ['deltaY', toDouble, 0], ['deltaZ', toDouble, 0],
  ['deltaMode', toUnsignedLong, 0],
]);
for (const [name, value] of Object.entries(
    { DOM_DELTA_PIXEL: 0, DOM_DELTA_LINE: 1, DOM_DELTA_PAGE: 2 })) {
  defineProperty(WheelEvent, name, { value, enumerable: true });
  defineProperty(WheelEvent.prototype, name, { value, enumerable: true });
}

defineEvent('PointerEvent', MouseEvent, [
  ['pointerId', toLong, 0], ['width', toDouble, 1], ['height', toDouble, 1],
  ['pressure', (v) => Number(v), 0], ['tangentialPressure', Number, 0],
  ['tiltX', toLong, 0], ['tiltY', toLong, 0], ['twist', toLong, 0],
  ['altitudeAngle', Number, Math.PI / 2], ['azimuthAngle', Number, 0],
  ['pointerType', toDOMString, ''], ['isPrimary', toBoolean, false],
]);

const KeyboardEvent = defineEvent('KeyboardEvent', UIEvent, [
  ['key', toDOMString, ''], ['code', toDOMString, ''],
  ['location', toUnsignedLong, 0],
  ...modifierMembers,
  ['repeat', toBoolean, false], ['isComposing', toBoolean, false],
  ['charCode', toUnsignedLong, 0], ['keyCode', toUnsignedLong, 0],
], { hidden: modifierHidden });
for (const [name, value] of Object.entries({
  DOM_KEY_LOCATION_STANDARD: 0, DOM_KEY_LOCATION_LEFT: 1,
  DOM_KEY_LOCATION_RIGHT: 2, DOM_KEY_LOCATION_NUMPAD: 3,
})) {
  defineProperty(KeyboardEvent, name, { value, enumerable: true });
  defineProperty(KeyboardEvent.prototype, name, { value, enumerable: true });
}
defineProperty(KeyboardEvent.prototype, 'getModifierState', {
  value: getModifierState, writable: true, enumerable: true,
  configurable: true,
});
defineInit(KeyboardEvent, 'initKeyboardEvent',
           ['view', 'key', 'location', 'ctrlKey', 'altKey', 'shiftKey',
            'metaKey'],
           [keep(null), (v) => `${v ?? ''}`, (v) => toUnsignedLong(v ?? 0),
            toBoolean, toBoolean, toBoolean, toBoolean]);

defineEvent('InputEvent', UIEvent, [
  ['data', toNullableDOMString, null], ['isComposing', toBoolean, false],
  ['inputType', toDOMString, ''], ['dataTransfer', toObject, null],
  ['targetRanges', toSequence, () => Object.freeze([])],
], { hidden: ['targetRanges'] });
defineProperty(qv.InputEvent.prototype, 'getTargetRanges', {
  value() { return [...(this[fields]?.targetRanges ?? [])]; },
  writable: true, enumerable: true, configurable: true,
});

const CompositionEvent = defineEvent('CompositionEvent', UIEvent, [
  ['data', toDOMString, ''],
]);
defineInit(CompositionEvent, 'initCompositionEvent', ['view', 'data'],
           [keep(null), (v) => `${v ?? ''}`]);

// HTML.
defineEvent('ErrorEvent', Event, [
  ['message', toDOMString, ''], ['filename', toDOMString, ''],
  ['lineno', toUnsignedLong, 0], ['colno', toUnsignedLong, 0],
  ['error', toAny, undefined],
]);

defineEvent('PromiseRejectionEvent', Event, [
  ['promise', toObject, undefined], ['reason', toAny, undefined],
], { required: ['promise'] });

defineEvent('PopStateEvent', Event, [['state', toAny, null]]);
defineEvent('HashChangeEvent', Event, [
  ['oldURL', toDOMString, ''], ['newURL', toDOMString, ''],
]);
defineEvent('PageTransitionEvent', Event, [['persisted', toBoolean, false]]);

// returnValue is Event's legacy flag on other events; here it is the text
// a page sets to ask for a confirmation.
const BeforeUnloadEvent = defineEvent('BeforeUnloadEvent', Event, []);
defineProperty(BeforeUnloadEvent.prototype, 'returnValue', {
  get() { return this[fields]?.returnValue ?? ''; },
  set(value) {
    const own = fieldsOf(this);
    own.returnValue = `${value}`;
    if (own.returnValue !== '') this.preventDefault();
  },
  enumerable: true,
  configurable: true,
});

if (typeof qv.ProgressEvent !== 'function') {
  defineEvent('ProgressEvent', Event, [
    ['lengthComputable', toBoolean, false],
    ['loaded', toUnsignedLongLong, 0], ['total', toUnsignedLongLong, 0],
  ]);
}

const MessageEvent = defineEvent('MessageEvent', Event, [
  ['data', toAny, null], ['origin', toDOMString, ''],
  ['lastEventId', toDOMString, ''], ['source', toObject, null],
  ['ports', toSequence, () => Object.freeze([])],
]);
defineInit(MessageEvent, 'initMessageEvent',
           ['data', 'origin', 'lastEventId', 'source', 'ports'],
           [keep(null), (v) => `${v ?? ''}`, (v) => `${v ?? ''}`, keep(null),
            (v) => Object.freeze([...(v ?? [])])]);

const StorageEvent = defineEvent('StorageEvent', Event, [
  ['key', toNullableDOMString, null], ['oldValue', toNullableDOMString, null],
  ['newValue', toNullableDOMString, null], ['url', toDOMString, ''],
  ['storageArea', toObject, null],
]);
defineInit(StorageEvent, 'initStorageEvent',
           ['key', 'oldValue', 'newValue', 'url', 'storageArea'],
           [(v) => (v == null ? null : `${v}`), (v) => (v == null ? null : `${v}`),
            (v) => (v == null ? null : `${v}`), (v) => `${v ?? ''}`,
            keep(null)]);

defineEvent('SubmitEvent', Event, [['submitter', toObject, null]]);
defineEvent('ToggleEvent', Event, [
  ['oldState', toDOMString, ''], ['newState', toDOMString, ''],
]);
defineEvent('FormDataEvent', Event, [['formData', toObject, null]]);

// CSS animations and transitions: constructible, fired by nobody yet.
defineEvent('AnimationEvent', Event, [
  ['animationName', toDOMString, ''], ['elapsedTime', toDouble, 0],
  ['pseudoElement', toDOMString, ''],
]);
defineEvent('TransitionEvent', Event, [
  ['propertyName', toDOMString, ''], ['elapsedTime', toDouble, 0],
  ['pseudoElement', toDOMString, ''],
]);

// document.createEvent(interface): the DOM Standard's table of legacy
// names, case-insensitive; the event is made uninitialised-looking (an
// empty type) until its init method runs.
const legacyNames = {
  beforeunloadevent: 'BeforeUnloadEvent', compositionevent: 'CompositionEvent',
  customevent: 'CustomEvent', devicemotionevent: null,
  deviceorientationevent: null, dragevent: 'MouseEvent', event: 'Event',
  events: 'Event', focusevent: 'FocusEvent', hashchangeevent: 'HashChangeEvent',
  htmlevents: 'Event', keyboardevent: 'KeyboardEvent',
  messageevent: 'MessageEvent', mouseevent: 'MouseEvent',
  mouseevents: 'MouseEvent', storageevent: 'StorageEvent',
  svgevents: 'Event', textevent: 'CompositionEvent', touchevent: null,
  uievent: 'UIEvent', uievents: 'UIEvent', popstateevent: 'PopStateEvent',
  pagetransitionevent: 'PageTransitionEvent', progressevent: 'ProgressEvent',
  errorevent: 'ErrorEvent', wheelevent: 'WheelEvent',
  inputevent: 'InputEvent', submitevent: 'SubmitEvent',
};

qv.createEvent = (interfaceName) => {
  const name = legacyNames[`${interfaceName}`.toLowerCase()];
  const EventClass = name ? (qv[name] ?? global[name]) : undefined;
  if (typeof EventClass !== 'function') {
    const message = "Failed to execute 'createEvent' on 'Document': The " +
        `provided event type ('${interfaceName}') is invalid.`;
    const DOMException = qv.DOMException ?? global.DOMException;
    if (typeof DOMException === 'function')
      throw new DOMException(message, 'NotSupportedError');
    const error = new Error(message);
    error.name = 'NotSupportedError';
    throw error;
  }
  const init = name === 'PromiseRejectionEvent' ? { promise: null } : undefined;
  const event = new EventClass('', init);
  if (s?.initialized) event[s.initialized] = false;
  return event;
};

// The DOM core may define it already, from the same table.
const documentPrototype = (qv.Document ?? global.Document)?.prototype;
if (documentPrototype &&
    !Object.prototype.hasOwnProperty.call(documentPrototype, 'createEvent')) {
  defineProperty(documentPrototype, 'createEvent', {
    value: function createEvent(interfaceName) {
      if (arguments.length === 0) {
        throw new TypeError("Failed to execute 'createEvent' on 'Document': " +
            '1 argument required, but only 0 present.');
      }
      return qv.createEvent(interfaceName);
    },
    writable: true,
    enumerable: true,
    configurable: true,
  });
}
