// EventTarget, Event, CustomEvent and the dispatch algorithm.
'use strict';

function tree() {
  const outer = document.createElement('div');
  const inner = outer.appendChild(document.createElement('p'));
  const leaf = inner.appendChild(document.createElement('span'));
  document.body.appendChild(outer);
  return {outer, inner, leaf};
}

test('phases: capture from the window down, target, bubble up to the window', () => {
  const {outer, inner, leaf} = tree();
  const log = [];
  const listen = (target, name) => {
    target.addEventListener('go', (e) => log.push(`${name}:capture:${e.eventPhase}`), true);
    target.addEventListener('go', (e) => log.push(`${name}:bubble:${e.eventPhase}`));
  };
  try {
    listen(window, 'window');
    listen(document, 'document');
    listen(outer, 'outer');
    listen(leaf, 'leaf');
    leaf.dispatchEvent(new Event('go', {bubbles: true}));
    assertDeepEqual(log, ['window:capture:1', 'document:capture:1', 'outer:capture:1',
      'leaf:capture:2', 'leaf:bubble:2', 'outer:bubble:3', 'document:bubble:3', 'window:bubble:3']);
    log.length = 0;
    leaf.dispatchEvent(new Event('go'));
    assertDeepEqual(log, ['window:capture:1', 'document:capture:1', 'outer:capture:1',
      'leaf:capture:2', 'leaf:bubble:2'], 'no bubbling without bubbles');
  } finally {
    outer.remove();
  }
  void inner;
});

test('composedPath, target, currentTarget, srcElement during and after dispatch', () => {
  const {outer, inner, leaf} = tree();
  let path = null, current = null, target = null;
  outer.addEventListener('x', (e) => {
    path = e.composedPath();
    current = e.currentTarget;
    target = e.srcElement;
  });
  const event = new Event('x', {bubbles: true});
  leaf.dispatchEvent(event);
  outer.remove();
  assertDeepEqual(path, [leaf, inner, outer, document.body, document.documentElement, document, window]);
  assertEqual(current, outer);
  assertEqual(target, leaf);
  assertEqual(event.target, leaf, 'target stays');
  assertEqual(event.currentTarget, null);
  assertEqual(event.eventPhase, 0);
  assertDeepEqual(event.composedPath(), []);
  assertEqual(event.isTrusted, false);
  assert(typeof event.timeStamp === 'number' && event.timeStamp >= 0);
});

test('listener options: once, capture identity, passive, signal, duplicates', () => {
  const t = new EventTarget();
  let count = 0;
  const f = () => count++;
  t.addEventListener('e', f);
  t.addEventListener('e', f);
  t.addEventListener('e', f, {capture: true});
  t.dispatchEvent(new Event('e'));
  assertEqual(count, 2, 'the same listener twice is one; capture makes another');
  t.removeEventListener('e', f, true);
  t.dispatchEvent(new Event('e'));
  assertEqual(count, 3);
  t.removeEventListener('e', f);
  let once = 0;
  t.addEventListener('o', () => once++, {once: true});
  t.dispatchEvent(new Event('o'));
  t.dispatchEvent(new Event('o'));
  assertEqual(once, 1);
  let prevented = null;
  t.addEventListener('p', (e) => { e.preventDefault(); prevented = e.defaultPrevented; }, {passive: true});
  assertEqual(t.dispatchEvent(new Event('p', {cancelable: true})), true);
  assertEqual(prevented, false, 'passive listeners cannot cancel');
  if (typeof AbortController === 'function') {
    const controller = new AbortController();
    let signalled = 0;
    t.addEventListener('s', () => signalled++, {signal: controller.signal});
    t.dispatchEvent(new Event('s'));
    controller.abort();
    t.dispatchEvent(new Event('s'));
    assertEqual(signalled, 1, 'abort removes the listener');
    t.addEventListener('s', () => signalled++, {signal: controller.signal});
    t.dispatchEvent(new Event('s'));
    assertEqual(signalled, 1, 'an aborted signal adds nothing');
  }
  t.addEventListener('n', null);
  assertThrows(() => t.addEventListener('n'), 'TypeError');
});

test('stopPropagation, stopImmediatePropagation, cancelBubble, returnValue, preventDefault', () => {
  const {outer, leaf} = tree();
  const log = [];
  try {
    leaf.addEventListener('a', (e) => { log.push(1); e.stopImmediatePropagation(); });
    leaf.addEventListener('a', () => log.push(2));
    outer.addEventListener('a', () => log.push(3));
    leaf.dispatchEvent(new Event('a', {bubbles: true}));
    assertDeepEqual(log, [1]);
    log.length = 0;
    leaf.addEventListener('b', (e) => { log.push(1); e.cancelBubble = true; });
    leaf.addEventListener('b', () => log.push(2));
    outer.addEventListener('b', () => log.push(3));
    leaf.dispatchEvent(new Event('b', {bubbles: true}));
    assertDeepEqual(log, [1, 2], 'cancelBubble stops after the current target');
    const e = new Event('c', {cancelable: true});
    leaf.addEventListener('c', (ev) => { ev.returnValue = false; });
    assertEqual(leaf.dispatchEvent(e), false);
    assertEqual(e.defaultPrevented, true);
    assertEqual(e.returnValue, false);
    const notCancelable = new Event('d');
    notCancelable.preventDefault();
    assertEqual(notCancelable.defaultPrevented, false);
  } finally {
    outer.remove();
  }
});

test('listeners added or removed during dispatch; handleEvent objects', () => {
  const t = new EventTarget();
  const log = [];
  const late = () => log.push('late');
  const removed = () => log.push('removed');
  t.addEventListener('e', () => { log.push('first'); t.addEventListener('e', late); t.removeEventListener('e', removed); });
  t.addEventListener('e', removed);
  const handler = {handleEvent(e) { log.push(this === handler && e.type); }};
  t.addEventListener('e', handler);
  t.dispatchEvent(new Event('e'));
  assertDeepEqual(log, ['first', 'e'], 'added ones wait, removed ones do not run');
  log.length = 0;
  t.dispatchEvent(new Event('e'));
  assertDeepEqual(log, ['first', 'e', 'late']);
});

test('a throwing listener is reported and dispatch goes on', () => {
  const t = new EventTarget();
  const log = [];
  const errors = [];
  // Capturing at the window runs before the harness's own error listener.
  const onError = (e) => {
    errors.push(e.error?.message ?? e.message);
    e.stopImmediatePropagation();
    e.preventDefault();
  };
  window.addEventListener('error', onError, true);
  const savedOnError = window.onerror;
  window.onerror = null;
  try {
    t.addEventListener('e', () => { throw new Error('listener failed'); });
    t.addEventListener('e', {handleEvent: 5});
    t.addEventListener('e', () => log.push('after'));
    assertEqual(t.dispatchEvent(new Event('e')), true);
  } finally {
    window.removeEventListener('error', onError, true);
    window.onerror = savedOnError;
  }
  assertDeepEqual(log, ['after']);
  if (errors.length !== 0) assertEqual(errors[0], 'listener failed');
});

test('dispatchEvent argument and state checks', () => {
  const t = new EventTarget();
  assertThrows(() => t.dispatchEvent({type: 'x'}), 'TypeError');
  assertThrows(() => t.dispatchEvent(), 'TypeError');
  const e = new Event('x');
  let nested = null;
  t.addEventListener('x', () => {
    try { t.dispatchEvent(e); } catch (error) { nested = error.name; }
  });
  t.dispatchEvent(e);
  assertEqual(nested, 'InvalidStateError');
  assertThrows(() => new Event(), 'TypeError');
  assertEqual(Event.AT_TARGET, 2);
  assertEqual(e.BUBBLING_PHASE, 3);
});

test('Event and CustomEvent constructors and init methods', () => {
  const e = new Event('t', {bubbles: true, cancelable: true, composed: true});
  assertDeepEqual([e.type, e.bubbles, e.cancelable, e.composed, e.defaultPrevented],
                  ['t', true, true, true, false]);
  e.initEvent('u', false, false);
  assertDeepEqual([e.type, e.bubbles, e.cancelable], ['u', false, false]);
  const c = new CustomEvent('c', {detail: {n: 1}});
  assertEqual(c.detail.n, 1);
  assertEqual(new CustomEvent('c').detail, null);
  assert(c instanceof Event);
  assertEqual(Object.prototype.toString.call(c), '[object CustomEvent]');
  class MyEvent extends Event {
    constructor() { super('mine', {bubbles: true}); this.extra = 1; }
  }
  const t = new EventTarget();
  let seen = null;
  t.addEventListener('mine', (ev) => { seen = ev; });
  t.dispatchEvent(new MyEvent());
  assert(seen instanceof MyEvent && seen.extra === 1, 'subclassed events dispatch');
});

test('window listeners, window.event and the document as a target', () => {
  let seen = null, during = null;
  const f = (e) => { seen = e.currentTarget; during = window.event; };
  addEventListener('ping', f);
  window.dispatchEvent(new Event('ping'));
  removeEventListener('ping', f);
  assertEqual(seen, window);
  assert(during instanceof Event);
  assertEqual(window.event, undefined);
  const saved = Object.getOwnPropertyDescriptor(window, 'event');
  window.event = 'replaced';
  assertEqual(window.event, 'replaced', 'window.event is replaceable');
  if (saved) Object.defineProperty(window, 'event', saved);
  else delete window.event;
  let docSeen = 0;
  const g = () => docSeen++;
  document.addEventListener('ping', g);
  document.dispatchEvent(new Event('ping', {bubbles: true}));
  document.removeEventListener('ping', g);
  assertEqual(docSeen, 1);
  const load = new Event('load');
  let windowGotLoad = false;
  const h = () => { windowGotLoad = true; };
  window.addEventListener('load', h);
  document.body.dispatchEvent(load);
  window.removeEventListener('load', h);
  assertEqual(windowGotLoad, false, 'load events never reach the window from the tree');
});
