'use strict';
// Window.prototype: the global object inherits EventTarget through it, so
// window listeners and the document's event path reach the window.
const s = qv.s;

class Window extends qv.EventTarget {
  constructor() {
    throw new TypeError('Illegal constructor');
  }
  get event() { return qv.currentEvent(); }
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
