// MutationObserver: what each option records, delivery in a microtask,
// transient observers of removed subtrees, takeRecords and disconnect.

function box(html = '') {
  const el = document.createElement('div');
  el.innerHTML = html;
  document.body.appendChild(el);
  return el;
}

function summary(records) {
  return records.map((r) => {
    const names = (list) => Array.from(list, (n) => n.nodeName).join('+');
    switch (r.type) {
      case 'childList':
        return `childList ${r.target.nodeName} +${names(r.addedNodes)} -${names(r.removedNodes)}` +
            ` prev=${r.previousSibling?.nodeName ?? null} next=${r.nextSibling?.nodeName ?? null}`;
      case 'attributes':
        return `attributes ${r.attributeName} ns=${r.attributeNamespace} old=${r.oldValue}`;
      default:
        return `characterData old=${r.oldValue}`;
    }
  });
}

test('records per option, delivered together in one microtask', async () => {
  const el = box('<p>text</p><i></i>');
  const text = el.firstChild.firstChild;
  const calls = [];
  const observer = new MutationObserver((records, mo) => {
    assertEqual(mo, observer, 'the observer is the second argument');
    calls.push(summary(records));
  });
  observer.observe(el, {childList: true, attributes: true, attributeOldValue: true,
    characterData: true, characterDataOldValue: true, subtree: true});
  el.setAttribute('title', 'a');
  el.setAttribute('title', 'b');
  el.removeAttribute('title');
  text.data = 'new';
  const b = document.createElement('b');
  el.insertBefore(b, el.lastChild);
  el.removeChild(el.lastChild);
  el.setAttributeNS('urn:x', 'x:y', '1');
  assertEqual(calls.length, 0, 'nothing is delivered synchronously');
  await Promise.resolve();
  assertEqual(calls.length, 1, 'one callback for the batch');
  assertDeepEqual(calls[0], [
    'attributes title ns=null old=null',
    'attributes title ns=null old=a',
    'attributes title ns=null old=b',
    'characterData old=text',
    'childList DIV +B - prev=P next=I',
    'childList DIV + -I prev=B next=null',
    'attributes y ns=urn:x old=null',
  ]);
  observer.disconnect();
  el.remove();
});

test('options filter what is recorded', async () => {
  const el = box('<p id="p">x</p>');
  const p = el.firstChild;
  const seen = {};
  const observe = (name, options, target = el) => {
    seen[name] = [];
    new MutationObserver((records) => seen[name].push(...summary(records))).observe(target, options);
  };
  observe('noSubtree', {attributes: true});
  observe('filter', {attributeFilter: ['class'], subtree: true});
  observe('noOld', {attributes: true, subtree: true});
  observe('children', {childList: true});
  observe('data', {characterData: true, subtree: true});
  p.setAttribute('class', 'c');
  p.setAttribute('title', 't');
  el.setAttribute('class', 'd');
  p.firstChild.data = 'y';
  p.appendChild(document.createElement('b'));
  el.appendChild(document.createElement('i'));
  await Promise.resolve();
  assertDeepEqual(seen.noSubtree, ['attributes class ns=null old=null']);
  assertDeepEqual(seen.filter, ['attributes class ns=null old=null', 'attributes class ns=null old=null']);
  assertEqual(seen.noOld.length, 3);
  assert(seen.noOld.every((r) => r.endsWith('old=null')), 'no old values unless asked');
  assertDeepEqual(seen.children, ['childList DIV +I - prev=P next=null']);
  assertDeepEqual(seen.data, ['characterData old=null']);
  el.remove();
});

test('observe() checks its options', () => {
  const mo = new MutationObserver(() => {});
  const el = document.createElement('div');
  assertThrows(() => mo.observe(el, {}), 'TypeError');
  assertThrows(() => mo.observe(el, {childList: true, attributes: false, attributeOldValue: true}), 'TypeError');
  assertThrows(() => mo.observe(el, {attributes: false, attributeFilter: []}), 'TypeError');
  assertThrows(() => mo.observe(el, {characterData: false, characterDataOldValue: true}), 'TypeError');
  assertThrows(() => mo.observe({}, {childList: true}), 'TypeError');
  assertThrows(() => new MutationObserver(), 'TypeError');
  assertThrows(() => new MutationRecord(), 'TypeError');
  // attributeOldValue and attributeFilter imply attributes.
  mo.observe(el, {attributeOldValue: true});
  mo.observe(el, {characterDataOldValue: true});
  el.id = 'x';
  assertEqual(mo.takeRecords().length, 0, 're-observing replaced the options');
});

test('removed subtrees stay observed until delivery', async () => {
  const el = box('<section><p></p></section>');
  const section = el.firstChild;
  const p = section.firstChild;
  const log = [];
  const mo = new MutationObserver((records) => log.push(...summary(records)));
  mo.observe(el, {attributes: true, subtree: true});
  el.removeChild(section);
  p.setAttribute('a', '1');
  await Promise.resolve();
  assertDeepEqual(log, ['attributes a ns=null old=null'], 'seen through the transient observer');
  p.setAttribute('b', '1');
  await Promise.resolve();
  assertEqual(log.length, 1, 'transient observers end with the delivery');
  mo.disconnect();
  el.remove();
});

test('takeRecords, disconnect, re-entrancy and errors', async () => {
  const el = box();
  let calls = 0;
  const mo = new MutationObserver((records) => {
    calls++;
    if (calls === 1) el.setAttribute('second', '');  // Delivered in a later microtask.
  });
  mo.observe(el, {attributes: true});
  el.setAttribute('a', '');
  const taken = mo.takeRecords();
  assertEqual(taken.length, 1);
  assert(taken[0] instanceof MutationRecord, 'a MutationRecord');
  assertEqual(taken[0].target, el);
  await Promise.resolve();
  assertEqual(calls, 0, 'taken records are not delivered');
  el.setAttribute('b', '');
  await Promise.resolve();
  await Promise.resolve();
  assertEqual(calls, 2, 'a mutation made in the callback is delivered next');
  mo.disconnect();
  el.setAttribute('c', '');
  await Promise.resolve();
  assertEqual(calls, 2, 'nothing after disconnect');
  assertEqual(mo.takeRecords().length, 0);

  // One observer throwing does not stop another.
  const errors = [];
  // A capturing listener runs first at the window: keep the error from the
  // harness, which counts every uncaught error as a failure.
  const onError = (e) => {
    errors.push(e.message);
    e.preventDefault();
    e.stopImmediatePropagation();
  };
  window.addEventListener('error', onError, true);
  let second = 0;
  const bad = new MutationObserver(() => {
    throw new Error('observer failed');
  });
  const good = new MutationObserver(() => second++);
  bad.observe(el, {attributes: true});
  good.observe(el, {attributes: true});
  el.setAttribute('d', '');
  await new Promise((resolve) => setTimeout(resolve, 0));
  window.removeEventListener('error', onError, true);
  assertEqual(second, 1);
  assert(errors.some((m) => m.includes('observer failed')), `reported: ${errors}`);
  bad.disconnect();
  good.disconnect();
  el.remove();
});

test('innerHTML and textContent give one record each', async () => {
  const el = box('<i></i><b></b>');
  const log = [];
  const mo = new MutationObserver((records) => log.push(...summary(records)));
  mo.observe(el, {childList: true});
  el.innerHTML = '<p></p><p></p>';
  el.textContent = 'x';
  await Promise.resolve();
  assertDeepEqual(log, ['childList DIV +P+P -I+B prev=null next=null',
    'childList DIV +#text -P+P prev=null next=null']);
  mo.disconnect();
  el.remove();
});
