// Frames, navigations and the window as the engine drives them: iframe
// documents and load events, the window's frame accessors, links and form
// submissions into a named frame, fragment navigations, Notification.

const waitFor = (target, type) => new Promise((resolve) => {
  target.addEventListener(type, resolve, { once: true });
});

const blankFrame = async (name) => {
  const frame = document.createElement('iframe');
  if (name) frame.name = name;
  const loaded = waitFor(frame, 'load');
  document.body.appendChild(frame);
  await loaded;
  return frame;
};

test('an about:blank iframe has its document at once and fires load', async () => {
  const frame = document.createElement('iframe');
  const loaded = waitFor(frame, 'load');
  document.body.appendChild(frame);
  try {
    const doc = frame.contentDocument;
    assert(doc, 'contentDocument');
    assertEqual(doc.URL, 'about:blank');
    assert(doc.body, 'the empty document has a body');
    assertEqual(frame.contentWindow, window.frames[window.frames.length - 1]);
    assertEqual(frame.contentWindow.frameElement, frame);
    assertEqual(frame.contentWindow.parent, window);
    assertEqual(frame.contentWindow.top, window.top);
    const event = await loaded;
    assertEqual(event.target, frame);
    assert(event.isTrusted, 'load is trusted');
  } finally {
    frame.remove();
  }
  assertEqual(frame.contentWindow, null, 'a removed iframe has no window');
  assertEqual(frame.contentDocument, null);
});

test('frame script runs in its own window', async () => {
  const frame = await blankFrame();
  try {
    const win = frame.contentWindow;
    win.eval('var fromFrame = document.createElement("p"); ' +
             'document.body.appendChild(fromFrame); var n = 41 + 1;');
    assertEqual(win.n, 42);
    assert(win.Node !== Node, 'each window has its own interfaces');
    assert(win.fromFrame instanceof win.HTMLElement);
    assert(!(win.fromFrame instanceof HTMLElement));
    assertEqual(frame.contentDocument.body.lastChild, win.fromFrame);
  } finally {
    frame.remove();
  }
});

test('a link targeting a named frame loads there', async () => {
  const frame = await blankFrame('target-frame');
  const link = document.createElement('a');
  link.href = 'harness.js?linked';
  link.target = 'target-frame';
  document.body.appendChild(link);
  try {
    const loaded = waitFor(frame, 'load');
    link.click();
    await loaded;
    assertEqual(frame.contentDocument.URL, new URL('harness.js?linked',
                                                   location.href).href);
  } finally {
    link.remove();
    frame.remove();
  }
});

test('changing iframe.src navigates its frame', async () => {
  const frame = await blankFrame();
  try {
    const loaded = waitFor(frame, 'load');
    frame.src = 'harness.js?second';
    await loaded;
    assert(frame.contentDocument.URL.endsWith('/harness.js?second'),
           frame.contentDocument.URL);
  } finally {
    frame.remove();
  }
});

test('a fragment navigation stays in the page', async () => {
  const before = location.href;
  const changed = waitFor(window, 'hashchange');
  location.hash = '#frag-one';
  assertEqual(document.URL, before.split('#')[0] + '#frag-one');
  const event = await changed;
  assertEqual(event.newURL, document.URL);
  assertEqual(event.oldURL, before);
  assert(event instanceof HashChangeEvent);
  location.hash = '';
});

test('Notification is an EventTarget with the standard shape', async () => {
  assert(Notification.prototype instanceof EventTarget);
  assertThrows(() => Notification('x'), 'TypeError');
  assertThrows(() => new Notification(), 'TypeError');
  assertThrows(() => new Notification('x', { dir: 'up' }), 'TypeError');
  assert(['granted', 'denied', 'default'].includes(Notification.permission));
  const answer = await Notification.requestPermission();
  assertEqual(answer, Notification.permission);
  const n = new Notification('title', { body: 'body', tag: 't', icon: 'i.png' });
  assertEqual(n.title + '|' + n.body + '|' + n.tag, 'title|body|t');
  assert(n.icon.endsWith('/i.png'), n.icon);
  // Shown or refused, it ends once: close() fires "close" itself.
  const ended = new Promise((resolve) => {
    n.onclose = () => resolve('close');
    n.onerror = () => resolve('error');
  });
  n.close();
  const how = await ended;
  assert(how === 'close' || how === 'error', how);
});
