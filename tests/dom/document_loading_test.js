// The load sequence: scripts (blocking, async, defer, inserted), their
// events, readyState, DOMContentLoaded, load, and child frames.
'use strict';

function frameLoaded(iframe) {
  return new Promise((resolve) => iframe.addEventListener('load', resolve, {once: true}));
}

async function loadFrame(src) {
  const iframe = document.createElement('iframe');
  const loaded = frameLoaded(iframe);
  iframe.src = src;
  document.body.appendChild(iframe);
  await loaded;
  return iframe;
}

test('scripts run in document order; async and defer as the standard says', async () => {
  const iframe = await loadFrame('fixtures/script_order.html');
  try {
    const log = Array.from(iframe.contentWindow.log);  // an array of this realm
    const racing = ['async', 'dynamic', 'dynamic-load-event', 'child-frame-script'];
    const ordered = log.filter((entry) => !racing.includes(entry));
    assertDeepEqual(ordered, [
      'microtask',
      'blocking:loading:order_blocking.js',
      'inline:null:SCRIPT',
      'error:missing_script.js',
      'after-throw',
      'inserted-inline:true',
      'body-end:loading',
      'rs:interactive',
      'defer1:interactive',
      'defer2:object',
      'DCL:true',
      'DCL-at-window',
      'rs:complete',
      'load:true:complete',
    ]);
    const load = log.indexOf('load:true:complete');
    for (const entry of racing) {
      const at = log.indexOf(entry);
      assert(at >= 0 && at < load, `${entry} ran before load: ${log}`);
    }
    assert(log.indexOf('dynamic') < log.indexOf('dynamic-load-event'));
    assertEqual(iframe.contentDocument.currentScript, null);
    assertEqual(iframe.contentDocument.readyState, 'complete');
  } finally {
    iframe.remove();
  }
});

test('scripts inserted later run once when connected, in order when not async', async () => {
  const ran = [];
  window.__inserted = (name) => ran.push(name);
  const make = (name, async) => {
    const s = document.createElement('script');
    s.src = 'data:text/javascript,__inserted(' + encodeURIComponent(JSON.stringify(name)) + ')';
    if (!async) s.async = false;
    return s;
  };
  const done = new Promise((resolve) => { window.__insertedDone = resolve; });
  const scripts = [make('a', false), make('b', false), make('c', false)];
  for (const s of scripts) document.head.appendChild(s);
  const last = document.createElement('script');
  last.src = 'data:text/javascript,__insertedDone()';
  last.async = false;
  document.head.appendChild(last);
  await done;
  assertDeepEqual(ran, ['a', 'b', 'c']);
  document.head.appendChild(scripts[0]);
  const inline = document.createElement('script');
  inline.text = '__inserted("inline")';
  document.body.appendChild(inline);
  document.body.appendChild(inline);
  const detached = document.createElement('script');
  detached.text = '__inserted("detached")';
  const holder = document.createElement('div');
  holder.appendChild(detached);
  const later = document.createElement('script');
  document.body.appendChild(later);
  later.textContent = '__inserted("text-later")';
  const errored = new Promise((resolve) => {
    const bad = document.createElement('script');
    bad.addEventListener('error', () => resolve('error'));
    bad.src = 'fixtures/no_such_script.js';
    document.body.appendChild(bad);
  });
  assertEqual(await errored, 'error');
  assertDeepEqual(ran, ['a', 'b', 'c', 'inline', 'text-later'],
                  'moved and detached scripts do not run');
  for (const s of [...scripts, last, inline, later]) s.remove();
});

test('a child frame attaches when connected and detaches when removed', async () => {
  const iframe = await loadFrame('fixtures/child_frame.html');
  const win = iframe.contentWindow;
  assert(win !== null && win !== window);
  assertEqual(iframe.contentDocument.getElementById('child-para').textContent, 'in the child');
  assertEqual(iframe.contentDocument.title, 'child');
  assertEqual(win.frameElement, iframe);
  iframe.remove();
  assertEqual(iframe.contentWindow, null);
  assertEqual(iframe.contentDocument, null);
  const blank = document.createElement('iframe');
  const loaded = frameLoaded(blank);
  document.body.appendChild(blank);
  await loaded;
  assertEqual(blank.contentDocument.body !== undefined, true, 'about:blank has a document');
  const navigated = frameLoaded(blank);
  blank.src = 'fixtures/child_frame.html';
  await navigated;
  assertEqual(blank.contentDocument.title, 'child');
  blank.remove();
});

test('nodes from a child frame are adopted with this document\'s prototypes', async () => {
  const iframe = await loadFrame('fixtures/child_frame.html');
  try {
    const childDoc = iframe.contentDocument;
    const para = childDoc.getElementById('child-para');
    assert(!(para instanceof HTMLElement), 'the child frame has its own interfaces');
    document.body.appendChild(para);
    assertEqual(para.ownerDocument, document);
    assert(para instanceof HTMLParagraphElement, 'adopted into this context');
    assertEqual(childDoc.getElementById('child-para'), null);
    const made = childDoc.createElement('span');
    para.appendChild(made);
    assert(made instanceof HTMLSpanElement);
    para.remove();
  } finally {
    iframe.remove();
  }
});

test('the window\'s document finished loading before the tables ran', () => {
  assertEqual(document.readyState, 'complete');
  assertEqual(document.currentScript, null);
  assertEqual(document.defaultView, window);
});
