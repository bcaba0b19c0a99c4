'use strict';
// Window.prototype: the global object inherits EventTarget through it, so
// window listeners and the document's event path reach the window.
const s = qv.s;

class Window extends qv.EventTarget {
  constructor() {
    throw new TypeError('Illegal constructor');
  }
  get event() { return qv.currentEvent(); }
  // [Replaceable]: a page's assignment makes an own property (React's
  // development build saves and restores window.event).
  set event(value) {
    Object.defineProperty(this ?? qv.global, 'event',
                          {value, writable: true, enumerable: true, configurable: true});
  }
}
qv.webidl(Window);
qv.Window = Window;
qv.expose('Window', Window);
Object.setPrototypeOf(qv.global, Window.prototype);

if (Object.getOwnPropertyDescriptor(qv.global, 'document') === undefined) {
  Object.defineProperty(qv.global, 'document', {
    get() { return qv.document ?? null; },
    enumerable: true,
    configurable: true,
  });
}
