// Event interfaces and their init dictionaries, legacy createEvent and
// init*Event, error and rejection reporting at the window, and
// requestAnimationFrame.

// [interface, init, {member: expected}, parent interface]
const interfaceCases = [
  ['UIEvent', {detail: 3, view: window}, {detail: 3, view: window, which: 0}, 'Event'],
  ['FocusEvent', {relatedTarget: window}, {relatedTarget: window, detail: 0}, 'UIEvent'],
  ['MouseEvent', {clientX: 5, clientY: 6, button: 2, buttons: 3, shiftKey: true},
   {clientX: 5, clientY: 6, pageX: 5, x: 5, button: 2, buttons: 3, shiftKey: true,
    ctrlKey: false, relatedTarget: null, screenX: 0}, 'UIEvent'],
  ['PointerEvent', {pointerId: 7, pointerType: 'pen', isPrimary: true},
   {pointerId: 7, pointerType: 'pen', isPrimary: true, width: 1, height: 1,
    pressure: 0}, 'MouseEvent'],
  ['WheelEvent', {deltaY: 120, deltaMode: 1}, {deltaY: 120, deltaX: 0, deltaMode: 1,
   DOM_DELTA_LINE: 1}, 'MouseEvent'],
  ['KeyboardEvent', {key: 'Enter', code: 'Enter', location: 3, repeat: true,
   keyCode: 13}, {key: 'Enter', code: 'Enter', location: 3, repeat: true,
   keyCode: 13, isComposing: false, DOM_KEY_LOCATION_NUMPAD: 3}, 'UIEvent'],
  ['InputEvent', {data: 'a', inputType: 'insertText'},
   {data: 'a', inputType: 'insertText', isComposing: false, dataTransfer: null}, 'UIEvent'],
  ['CompositionEvent', {data: 'k'}, {data: 'k'}, 'UIEvent'],
  ['ErrorEvent', {message: 'm', filename: 'f', lineno: 3, colno: 4, error: 5},
   {message: 'm', filename: 'f', lineno: 3, colno: 4, error: 5}, 'Event'],
  ['PopStateEvent', {state: {a: 1}}, {}, 'Event'],
  ['HashChangeEvent', {oldURL: 'a', newURL: 'b'}, {oldURL: 'a', newURL: 'b'}, 'Event'],
  ['PageTransitionEvent', {persisted: 1}, {persisted: true}, 'Event'],
  ['ProgressEvent', {lengthComputable: true, loaded: 5, total: 10},
   {lengthComputable: true, loaded: 5, total: 10}, 'Event'],
  ['MessageEvent', {data: 'd', origin: 'o', lastEventId: 'l'},
   {data: 'd', origin: 'o', lastEventId: 'l', source: null}, 'Event'],
  ['StorageEvent', {key: 'k', newValue: 'n', url: 'u'},
   {key: 'k', newValue: 'n', oldValue: null, url: 'u', storageArea: null}, 'Event'],
  ['SubmitEvent', {}, {submitter: null}, 'Event'],
  ['ToggleEvent', {oldState: 'closed', newState: 'open'},
   {oldState: 'closed', newState: 'open'}, 'Event'],
  ['AnimationEvent', {animationName: 'spin', elapsedTime: 1.5},
   {animationName: 'spin', elapsedTime: 1.5, pseudoElement: ''}, 'Event'],
  ['TransitionEvent', {propertyName: 'width'},
   {propertyName: 'width', elapsedTime: 0}, 'Event'],
  ['BeforeUnloadEvent', undefined, {returnValue: ''}, 'Event'],
];

test('event interfaces take their init dictionaries', () => {
  for (const [name, init, expected, parent] of interfaceCases) {
    const Interface = window[name];
    assertEqual(typeof Interface, 'function', name);
    const event = new Interface('x', init === undefined ? undefined :
        Object.assign({bubbles: true}, init));
    assert(event instanceof window[parent], `${name} extends ${parent}`);
    assert(event instanceof Event, `${name} is an Event`);
    assertEqual(event.type, 'x', name);
    assertEqual(Object.prototype.toString.call(event), `[object ${name}]`);
    for (const [member, value] of Object.entries(expected))
      assertEqual(event[member], value, `${name}.${member}`);
    if (init !== undefined) assertEqual(event.bubbles, true, `${name}.bubbles`);
    assertThrows(() => new Interface(), 'TypeError', `${name}()`);
    assertThrows(() => Interface('x'), 'TypeError', `${name} without new`);
  }
  assertDeepEqual(new PopStateEvent('p', {state: {a: 1}}).state, {a: 1});
  assertEqual(new PopStateEvent('p').state, null);
});

test('init dictionaries are converted as Web IDL says', () => {
  assertThrows(() => new UIEvent('x', {view: {}}), 'TypeError', 'view');
  assertThrows(() => new MouseEvent('x', {relatedTarget: 5}), 'TypeError');
  assertThrows(() => new MouseEvent('x', {clientX: NaN}), 'TypeError');
  assertThrows(() => new UIEvent('x', 5), 'TypeError', 'not a dictionary');
  assertThrows(() => new PromiseRejectionEvent('x', {}), 'TypeError',
               'promise is required');
  const e = new MouseEvent('x', {button: 65537, detail: '4', ctrlKey: 'yes'});
  assertEqual(e.button, 1);
  assertEqual(e.detail, 4);
  assertEqual(e.ctrlKey, true);
  assertEqual(new KeyboardEvent('k', {key: 5}).key, '5');
  assertEqual(new InputEvent('i', {data: null}).data, null);
  const p = Promise.resolve();
  const rejection = new PromiseRejectionEvent('r', {promise: p, reason: 1});
  assertEqual(rejection.promise, p);
  assertEqual(rejection.reason, 1);
});

test('getModifierState reads the modifier members', () => {
  const e = new KeyboardEvent('keydown', {ctrlKey: true, modifierCapsLock: true});
  const cases = [['Control', true], ['Accel', true], ['CapsLock', true],
                 ['Shift', false], ['NumLock', false], ['Unknown', false]];
  for (const [key, state] of cases)
    assertEqual(e.getModifierState(key), state, key);
  assertEqual('modifierCapsLock' in e, false, 'not an attribute');
  assertEqual(new MouseEvent('m', {altKey: true}).getModifierState('Alt'), true);
});

test('createEvent maps the legacy names', () => {
  const names = [['Events', Event], ['HTMLEvents', Event], ['UIEvents', UIEvent],
                 ['mouseevents', MouseEvent], ['KeyboardEvent', KeyboardEvent],
                 ['CustomEvent', CustomEvent], ['MessageEvent', MessageEvent],
                 ['TextEvent', CompositionEvent], ['FocusEvent', FocusEvent],
                 ['StorageEvent', StorageEvent]];
  for (const [name, Interface] of names) {
    const event = document.createEvent(name);
    assertEqual(Object.getPrototypeOf(event), Interface.prototype, name);
    assertEqual(event.type, '', name);
  }
  assertThrows(() => document.createEvent('NoSuchEvent'), 'NotSupportedError');
});

// initEvent (and so every init*Event) comes with the DOM core's Event.
const hasInitEvent = typeof Event.prototype.initEvent === 'function';
(hasInitEvent ? test : () => {})('init*Event methods set the members', () => {

  const mouse = document.createEvent('MouseEvents');
  mouse.initMouseEvent('click', true, true, window, 2, 10, 20, 30, 40,
                       true, false, true, false, 1, null);
  assertDeepEqual([mouse.type, mouse.bubbles, mouse.cancelable, mouse.detail,
                   mouse.screenX, mouse.clientY, mouse.ctrlKey, mouse.shiftKey,
                   mouse.button],
                  ['click', true, true, 2, 10, 40, true, true, 1]);
  const ui = document.createEvent('UIEvents');
  ui.initUIEvent('resize', false, false, window, 7);
  assertDeepEqual([ui.type, ui.view, ui.detail], ['resize', window, 7]);
  const key = document.createEvent('KeyboardEvent');
  key.initKeyboardEvent('keyup', true, false, window, 'q', 1, true);
  assertDeepEqual([key.key, key.location, key.ctrlKey], ['q', 1, true]);
  const message = document.createEvent('MessageEvent');
  message.initMessageEvent('message', false, false, 'data', 'origin', 'id');
  assertDeepEqual([message.data, message.origin, message.lastEventId],
                  ['data', 'origin', 'id']);
});

test('an initialised event dispatches with its interface', () => {
  const seen = [];
  const listener = (e) => seen.push([e.constructor.name, e.key]);
  window.addEventListener('qv-key', listener);
  window.dispatchEvent(new KeyboardEvent('qv-key', {key: 'z'}));
  window.removeEventListener('qv-key', listener);
  assertDeepEqual(seen, [['KeyboardEvent', 'z']]);
});

// Uncaught errors and rejections go to the window before the harness sees
// them (its listeners are added earlier, in the bubble phase).
const capture = (type, handle) => {
  const seen = [];
  const listener = (event) => {
    seen.push(event);
    event.stopImmediatePropagation();
    if (handle) event.preventDefault();
  };
  window.addEventListener(type, listener, true);
  return {seen, done: () => window.removeEventListener(type, listener, true)};
};
const nextTask = (ms = 0) => new Promise((resolve) => setTimeout(resolve, ms));

test('an uncaught error fires an ErrorEvent at the window', async () => {
  const errors = capture('error', true);
  const thrown = new RangeError('from a timer');
  setTimeout(() => { throw thrown; }, 0);
  await nextTask(20);
  errors.done();
  assertEqual(errors.seen.length, 1);
  const event = errors.seen[0];
  assert(event instanceof ErrorEvent, 'an ErrorEvent');
  assertEqual(event.error, thrown);
  assert(event.message.includes('from a timer'), event.message);
  assert(event.filename.endsWith('events_test.js'), event.filename);
  assert(event.lineno > 0, 'a line');
  assertEqual(event.cancelable, true);
  assertEqual(event.target, window);
});

test('reportError reports as if uncaught', () => {
  const errors = capture('error', true);
  const error = new Error('reported');
  reportError(error);
  errors.done();
  assertEqual(errors.seen.length, 1);
  assertEqual(errors.seen[0].error, error);
  assertThrows(() => reportError(), 'TypeError');
});

test('unhandled rejections fire unhandledrejection, late handlers rejectionhandled', async () => {
  const unhandled = capture('unhandledrejection', true);
  const handled = capture('rejectionhandled', false);
  const reason = new Error('nobody caught this');
  const promise = Promise.reject(reason);
  // Handled before the microtasks end: never reported.
  Promise.reject(new Error('caught at once')).catch(() => {});
  await nextTask(20);
  assertEqual(unhandled.seen.length, 1);
  assertEqual(unhandled.seen[0].promise, promise);
  assertEqual(unhandled.seen[0].reason, reason);
  assert(unhandled.seen[0] instanceof PromiseRejectionEvent, 'interface');
  promise.catch(() => {});
  await nextTask(20);
  unhandled.done();
  handled.done();
  assertEqual(handled.seen.length, 1);
  assertEqual(handled.seen[0].promise, promise);
  assertEqual(handled.seen[0].reason, reason);
});

test('requestAnimationFrame: one timestamp per frame, about 60 per second', async () => {
  const times = [];
  const cancelled = [];
  await new Promise((resolve) => {
    requestAnimationFrame((t) => times.push(t));
    const id = requestAnimationFrame(() => cancelled.push('ran'));
    requestAnimationFrame((t) => { times.push(t); resolve(); });
    cancelAnimationFrame(id);
  });
  assertDeepEqual(cancelled, []);
  assertEqual(times[0], times[1], 'same frame, same time');
  assert(typeof times[0] === 'number' && times[0] > 0, 'a DOMHighResTimeStamp');

  const frames = [];
  const start = Date.now();
  await new Promise((resolve) => {
    const step = (t) => {
      frames.push(t);
      if (frames.length < 12) requestAnimationFrame(step);
      else resolve();
    };
    requestAnimationFrame(step);
  });
  const perFrame = (Date.now() - start) / frames.length;
  assert(perFrame > 10 && perFrame < 40, `${perFrame} ms per frame`);
  for (let i = 1; i < frames.length; i++)
    assert(frames[i] > frames[i - 1], 'times increase');
  assertThrows(() => requestAnimationFrame(5), 'TypeError');
  assert(requestAnimationFrame(() => {}) > 0, 'a handle');
});

test('a throwing frame callback is reported and later ones run', async () => {
  const errors = capture('error', true);
  const ran = [];
  await new Promise((resolve) => {
    requestAnimationFrame(() => { throw new Error('frame'); });
    requestAnimationFrame(() => { ran.push(1); resolve(); });
  });
  errors.done();
  assertDeepEqual(ran, [1]);
  assertEqual(errors.seen.length, 1);
  assertEqual(errors.seen[0].error.message, 'frame');
});

// Event handlers.

const fixture = (html) => {
  const holder = document.createElement('div');
  holder.innerHTML = html;
  document.body.appendChild(holder);
  return holder;
};

test('on<type> IDL attributes: one listener, placed where first set', () => {
  const target = document.createElement('div');
  const order = [];
  target.addEventListener('click', () => order.push('first'));
  target.onclick = () => order.push('handler 1');
  target.addEventListener('click', () => order.push('last'));
  target.onclick = () => order.push('handler 2');  // keeps its place
  target.dispatchEvent(new MouseEvent('click'));
  assertDeepEqual(order, ['first', 'handler 2', 'last']);
  order.length = 0;
  target.onclick = null;
  target.onclick = () => order.push('again');  // a new place: the end
  target.dispatchEvent(new MouseEvent('click'));
  assertDeepEqual(order, ['first', 'last', 'again']);
  target.onclick = 5;  // not an object: null
  assertEqual(target.onclick, null);
  for (const [object, name] of [[document.createElement('span'), 'oninput'],
                                [document, 'onreadystatechange'],
                                [window, 'onpopstate'],
                                [window, 'onunhandledrejection'],
                                [document.createElementNS('http://www.w3.org/2000/svg', 'rect'), 'onclick']]) {
    assert(name in object, name);
    assertEqual(object[name], null, name);
  }
  assert(!('onpopstate' in document.createElement('div')), 'window only');
});

test('returning false cancels; a throwing handler is reported', () => {
  const errors = capture('error', true);
  const target = document.createElement('div');
  target.onclick = () => false;
  const event = new MouseEvent('click', {cancelable: true});
  target.dispatchEvent(event);
  assertEqual(event.defaultPrevented, true);
  target.onclick = () => 0;
  const other = new MouseEvent('click', {cancelable: true});
  target.dispatchEvent(other);
  assertEqual(other.defaultPrevented, false);
  target.onclick = () => { throw new Error('in handler'); };
  target.dispatchEvent(new MouseEvent('click'));
  errors.done();
  assertEqual(errors.seen.length, 1);
  assertEqual(errors.seen[0].error.message, 'in handler');
});

test('content attributes compile lazily with the element, form and document in scope', () => {
  const holder = fixture('<form id="f"><button type="button" id="b" onclick="window.qvSeen = ' +
      '[this.id, typeof event, id, typeof createElement, URL === document.URL]; ' +
      'return false">x</button></form>');
  try {
    const button = holder.querySelector('#b');
    assertEqual(typeof button.onclick, 'function');
    assertEqual(button.onclick.name, 'onclick');
    const event = new MouseEvent('click', {cancelable: true});
    button.dispatchEvent(event);
    assertEqual(event.defaultPrevented, true);
    assertEqual(window.qvSeen[0], 'b');
    assertEqual(window.qvSeen[1], 'object');
    assertEqual(window.qvSeen[4], true);
    assertEqual(window.qvSeen[2], 'b', 'the element in scope');
    assertEqual(window.qvSeen[3], 'function', 'the document in scope');
    button.setAttribute('onclick', 'window.qvSeen = "changed"');
    button.dispatchEvent(new MouseEvent('click'));
    assertEqual(window.qvSeen, 'changed');
    button.removeAttribute('onclick');
    assertEqual(button.onclick, null);
    button.onclick = () => { window.qvSeen = 'idl'; };
    assertEqual(button.getAttribute('onclick'), null, 'IDL does not write the attribute');
  } finally {
    holder.remove();
    delete window.qvSeen;
  }
});

test('a content attribute that does not compile is reported and gives null', () => {
  const errors = capture('error', true);
  const element = document.createElement('div');
  element.setAttribute('onclick', 'this is not javascript');
  assertEqual(element.onclick, null);
  errors.done();
  assertEqual(errors.seen.length, 1);
  assertEqual(errors.seen[0].error.name, 'SyntaxError');
});

// In a frame of its own: the harness listens for the page's errors.
const withFrame = async (fn) => {
  const frame = document.createElement('iframe');
  document.body.appendChild(frame);
  try {
    await nextTask(20);
    return await fn(frame.contentWindow);
  } finally {
    frame.remove();
  }
};

test('window.onerror gets five arguments; true suppresses the error', async () => {
  await withFrame(async (w) => {
    const calls = [];
    const bubbling = [];
    w.onerror = (message, source, lineno, colno, error) => {
      calls.push([typeof message, typeof source, lineno > 0, colno >= 0, error]);
      return true;
    };
    w.addEventListener('error', (e) => bubbling.push(e.defaultPrevented));
    const thrown = new Error('for onerror');
    w.setTimeout(() => { throw thrown; }, 0);
    await nextTask(30);
    assertEqual(calls.length, 1);
    assertDeepEqual(calls[0].slice(0, 4), ['string', 'string', true, true]);
    assertEqual(calls[0][4], thrown);
    assertDeepEqual(bubbling, [true], 'cancelled by answering true');
  });
});

test('<body onload> and friends are the window\'s handlers', () => {
  const body = document.body;
  const saved = window.onresize;
  body.setAttribute('onresize', 'window.qvResized = event.type');
  try {
    assertEqual(typeof window.onresize, 'function');
    assertEqual(body.onresize, window.onresize);
    window.dispatchEvent(new Event('resize'));
    assertEqual(window.qvResized, 'resize');
  } finally {
    body.removeAttribute('onresize');
    window.onresize = saved;
    delete window.qvResized;
  }
  const detached = document.createElement('body');
  detached.onload = () => {};
  assertEqual(detached.onload, null, 'only the document body reflects the window');
});

// Focus and activation.

test('focus() and blur() fire blur, focusout, focus, focusin in order', () => {
  const holder = fixture('<input id="one"><button id="two">b</button><div id="plain"></div>' +
      '<div id="tab" tabindex="0"></div><span id="edit" contenteditable></span>' +
      '<a id="link" href="#x">a</a><a id="nolink">a</a><input id="off" disabled>' +
      '<input id="hidden" type="hidden">');
  try {
    const one = holder.querySelector('#one');
    const two = holder.querySelector('#two');
    const log = [];
    for (const element of [one, two]) {
      for (const type of ['focus', 'blur', 'focusin', 'focusout']) {
        element.addEventListener(type, (e) => log.push(
            `${type}:${e.target.id}:${e.relatedTarget ? e.relatedTarget.id : '-'}:` +
            `${e.bubbles}:${e instanceof FocusEvent}`));
      }
    }
    one.focus();
    assertEqual(document.activeElement, one);
    two.focus();
    assertEqual(document.activeElement, two);
    two.focus();  // already focused: nothing
    two.blur();
    assertEqual(document.activeElement, document.body);
    assertDeepEqual(log, [
      'focus:one:-:false:true', 'focusin:one:-:true:true',
      'blur:one:two:false:true', 'focusout:one:two:true:true',
      'focus:two:one:false:true', 'focusin:two:one:true:true',
      'blur:two:-:false:true', 'focusout:two:-:true:true',
    ]);
    const focusable = [['tab', true], ['edit', true], ['link', true],
                       ['plain', false], ['nolink', false], ['off', false],
                       ['hidden', false]];
    for (const [id, expected] of focusable) {
      const element = holder.querySelector(`#${id}`);
      element.focus();
      assertEqual(document.activeElement === element, expected, id);
      document.activeElement.blur?.();
    }
    one.focus();
    holder.remove();
    assertEqual(document.activeElement, document.body, 'removed: focus leaves');
    assertEqual(typeof document.hasFocus(), 'boolean');
  } finally {
    holder.remove();
  }
});

test('click() dispatches a synthetic click that bubbles and can be cancelled', () => {
  const holder = fixture('<div id="outer"><span id="inner">x</span></div><button disabled id="off">b</button>');
  try {
    const seen = [];
    holder.addEventListener('click', (e) => seen.push([e.target.id, e.isTrusted,
        e instanceof MouseEvent, e.bubbles, e.cancelable, e.detail]));
    holder.querySelector('#inner').click();
    holder.querySelector('#off').click();  // disabled controls do nothing
    assertDeepEqual(seen, [['inner', false, true, true, true, 1]]);
  } finally {
    holder.remove();
  }
});

test('a link follows its href on click() unless the click is cancelled', async () => {
  await withFrame(async (w) => {
    const link = w.document.createElement('a');
    link.href = '#second';
    w.document.body.appendChild(link);
    const cancel = (e) => e.preventDefault();
    link.addEventListener('click', cancel);
    link.click();
    await nextTask(50);
    assertEqual(w.location.hash, '', 'cancelled');
    link.removeEventListener('click', cancel);
    link.click();
    await nextTask(200);
    assertEqual(w.location.hash, '#second', 'followed');
    // javascript: links run in their page and navigate nowhere.
    link.href = 'javascript:window.qvRan%20=%20location.hash';
    link.click();
    await nextTask(50);
    assertEqual(w.qvRan, '#second');
    assertEqual(w.location.hash, '#second');
  });
});

test('queueMicrotask runs callbacks before the next task', async () => {
  const order = [];
  setTimeout(() => order.push('task'), 0);
  queueMicrotask(() => order.push('microtask'));
  assertThrows(() => queueMicrotask(5), 'TypeError');
  await nextTask(10);
  assertDeepEqual(order, ['microtask', 'task']);
});

test('parsed content attributes: <body onload>, <body onerror>, onclick', async () => {
  const iframe = document.createElement('iframe');
  const loaded = new Promise((resolve) => iframe.addEventListener('load', resolve));
  iframe.src = 'fixtures/event_handlers.html';
  document.body.appendChild(iframe);
  try {
    await loaded;
    await nextTask(30);
    const w = iframe.contentWindow;
    const event = new w.MouseEvent('click', {cancelable: true});
    w.document.getElementById('b').dispatchEvent(event);
    assertEqual(event.defaultPrevented, true, 'false cancels');
    // The timer's error and the load event may come in either order.
    assertDeepEqual(Array.from(w.log).sort(), [
      'body onerror string in the frame',
      'body onload load true',
      'button b',
      'onload is the window\'s: true',
    ]);
  } finally {
    iframe.remove();
  }
});
