// Notification: a page's desktop notification, an EventTarget over
// qv.native.notificationShow / notificationClose. "show" fires at most
// once; "close" or "error" end the notification (once; later reports are
// ignored). close() fires "close" from a task itself, since not every
// platform can take a shown notification back. While open, the native
// keeps the object alive.
'use strict';

const { native } = qv;
const { EventTarget, Event } = qv;
const dispatch = EventTarget.prototype.dispatchEvent;
// Events the object fires itself come from tasks of their own, in order
// with the manager's reports.
const postTask = native.postTask;
const { defineProperty, freeze } = Object;
const PromiseCtor = Promise;

const kState = Symbol('notification');
const DIRECTIONS = ['auto', 'ltr', 'rtl'];

const fire = (notification, type) => {
  const state = notification[kState];
  if (state.ended) return;
  if (type === 'show') {
    // A notification the platform shows again elsewhere (a failed toast
    // becoming a balloon) is still shown once for the page.
    if (state.shown) return;
    state.shown = true;
  }
  if (type === 'close' || type === 'error') state.ended = true;
  dispatch.call(notification, new Event(type));
};

class Notification extends EventTarget {
  constructor(title, options = undefined) {
    if (new.target === undefined) {
      throw new TypeError("Failed to construct 'Notification': Please use " +
          "the 'new' operator.");
    }
    if (arguments.length < 1) {
      throw new TypeError("Failed to construct 'Notification': 1 argument " +
          'required, but only 0 present.');
    }
    super();
    if (options !== undefined && options !== null &&
        typeof options !== 'object' && typeof options !== 'function') {
      throw new TypeError("Failed to construct 'Notification': parameter 2 " +
          "('options') is not an object.");
    }
    const read = (name, fallback) => {
      const value = options == null ? undefined : options[name];
      return value === undefined ? fallback : String(value);
    };
    const data = {
      title: String(title),
      dir: read('dir', 'auto'),
      lang: read('lang', ''),
      body: read('body', ''),
      tag: read('tag', ''),
      icon: read('icon', ''),
    };
    if (!DIRECTIONS.includes(data.dir)) {
      throw new TypeError("Failed to construct 'Notification': The " +
          `provided value '${data.dir}' is not a valid enum value of type ` +
          'NotificationDirection.');
    }
    if (data.icon) {
      const parsed = native.parseURL(data.icon, qv.global.document?.URL ??
          qv.global.location.href);
      data.icon = parsed ? parsed[0] : data.icon;
    }
    this[kState] = { data, id: 0, shown: false, ended: false };
    const id = native.notificationShow(data, (type) => fire(this, type));
    this[kState].id = id;
    if (!id) postTask(() => fire(this, 'error'));
  }

  get title() { return this[kState].data.title; }
  get dir() { return this[kState].data.dir; }
  get lang() { return this[kState].data.lang; }
  get body() { return this[kState].data.body; }
  get tag() { return this[kState].data.tag; }
  get icon() { return this[kState].data.icon; }

  close() {
    const state = this[kState];
    if (state.ended || state.closing) return;
    state.closing = true;
    if (state.id) native.notificationClose(state.id);
    postTask(() => fire(this, 'close'));
  }

  static get permission() { return native.notificationPermission(); }

  // The engine asks the user nothing: the answer is the standing
  // permission, given to the callback (when one was passed) and the
  // returned promise.
  static requestPermission(callback = undefined) {
    const answer = native.notificationPermission();
    const promise = PromiseCtor.resolve(answer);
    if (typeof callback === 'function') promise.then(callback);
    return promise;
  }
}

for (const type of ['show', 'click', 'close', 'error']) {
  const handlers = new WeakMap();
  const listeners = new WeakMap();
  defineProperty(Notification.prototype, `on${type}`, {
    get() { return handlers.get(this) ?? null; },
    set(value) {
      const handler = typeof value === 'function' ? value : null;
      if (!listeners.has(this)) {
        const listener = (event) => handlers.get(this)?.call(this, event);
        listeners.set(this, listener);
        EventTarget.prototype.addEventListener.call(this, type, listener);
      }
      handlers.set(this, handler);
    },
    enumerable: true,
    configurable: true,
  });
}

freeze(DIRECTIONS);
qv.Notification = Notification;
qv.expose('Notification', Notification);
