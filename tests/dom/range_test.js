// Range, StaticRange, Selection, TreeWalker and NodeIterator.

function tree(html) {
  const el = document.createElement('div');
  el.innerHTML = html;
  document.body.appendChild(el);
  return el;
}

function describe(range) {
  const name = (n) => (n.nodeType === 3 ? `"${n.data}"` : n.nodeName.toLowerCase());
  return `${name(range.startContainer)}:${range.startOffset}-${name(range.endContainer)}:${range.endOffset}`;
}

test('boundary points, comparisons and errors', () => {
  const el = tree('<p>Hello <b>big</b> world</p><p>two</p>');
  const [p1, p2] = el.children;
  const hello = p1.firstChild;
  const r = document.createRange();
  assertEqual(describe(r), '#document:0-#document:0');
  assert(r.collapsed);
  r.setStart(hello, 2);
  r.setEnd(p2.firstChild, 1);
  assertEqual(describe(r), '"Hello ":2-"two":1');
  assertEqual(r.commonAncestorContainer, el);
  assertEqual(r.toString(), 'llo big worldt');
  r.setStart(p2, 1);
  assertEqual(describe(r), 'p:1-p:1', 'a start after the end collapses the range');
  r.setStartBefore(p1);
  r.setEndAfter(p1);
  assertEqual(describe(r), 'div:0-div:1');
  r.selectNodeContents(p1);
  assertEqual(describe(r), 'p:0-p:3');
  r.selectNode(p1.children[0]);
  assertEqual(describe(r), 'p:1-p:2');
  r.collapse(true);
  assertEqual(describe(r), 'p:1-p:1');
  assertThrows(() => r.setStart(hello, 99), 'IndexSizeError');
  assertThrows(() => r.setStartBefore(document), 'InvalidNodeTypeError');
  assertThrows(() => r.selectNodeContents(document.doctype ?? document.implementation.createDocumentType('html', '', '')), 'InvalidNodeTypeError');

  const a = document.createRange();
  const b = document.createRange();
  a.selectNodeContents(p1);
  b.selectNodeContents(p2);
  assertEqual(a.compareBoundaryPoints(Range.START_TO_START, b), -1);
  assertEqual(b.compareBoundaryPoints(Range.END_TO_END, a), 1);
  assertEqual(a.compareBoundaryPoints(Range.START_TO_END, a), 1);
  assertEqual(a.compareBoundaryPoints(Range.END_TO_START, a), -1);
  assertThrows(() => a.compareBoundaryPoints(7, b), 'NotSupportedError');
  const detached = document.createRange();
  detached.selectNodeContents(document.createElement('div'));
  assertThrows(() => a.compareBoundaryPoints(0, detached), 'WrongDocumentError');
  assertEqual(a.comparePoint(el, 0), -1);
  assertEqual(a.comparePoint(hello, 3), 0);
  assertEqual(a.comparePoint(p2, 0), 1);
  assertThrows(() => a.comparePoint(document.createElement('i'), 0), 'WrongDocumentError');
  assert(a.isPointInRange(p1.lastChild, 2));
  assert(!a.isPointInRange(p2, 0));
  assert(!a.isPointInRange(document.createElement('i'), 0));
  assert(a.intersectsNode(p1) && a.intersectsNode(el) && !a.intersectsNode(p2));
  const copy = a.cloneRange();
  assertEqual(describe(copy), describe(a));
  assert(copy !== a);
  const st = new StaticRange({startContainer: hello, startOffset: 1, endContainer: hello, endOffset: 99});
  assertEqual(st.endOffset, 99, 'static ranges are not checked');
  assert(st instanceof AbstractRange && !(st instanceof Range));
  assert(new Range() instanceof AbstractRange);
  el.remove();
});

test('delete, extract, clone, insert and surround', () => {
  const el = tree('<p>Hello <b>big</b> world</p><p>two</p>');
  const [p1, p2] = el.children;
  const r = document.createRange();
  r.setStart(p1.firstChild, 3);
  r.setEnd(p2.firstChild, 1);
  const clone = r.cloneContents();
  const holder = document.createElement('div');
  holder.appendChild(clone);
  assertEqual(holder.innerHTML, '<p>lo <b>big</b> world</p><p>t</p>');
  assertEqual(el.innerHTML, '<p>Hello <b>big</b> world</p><p>two</p>', 'cloning changes nothing');
  const extracted = r.extractContents();
  holder.textContent = '';
  holder.appendChild(extracted);
  assertEqual(holder.innerHTML, '<p>lo <b>big</b> world</p><p>t</p>');
  assertEqual(el.innerHTML, '<p>Hel</p><p>wo</p>');
  assertEqual(describe(r), 'div:1-div:1');

  el.innerHTML = '<p>abcdef</p>';
  const text = el.firstChild.firstChild;
  r.setStart(text, 1);
  r.setEnd(text, 4);
  r.deleteContents();
  assertEqual(el.innerHTML, '<p>aef</p>');
  assertEqual(describe(r), '"aef":1-"aef":1');
  r.insertNode(document.createElement('br'));
  assertEqual(el.innerHTML, '<p>a<br>ef</p>', 'insertNode splits text');
  assertEqual(describe(r), '"a":1-p:2');

  el.innerHTML = '<p>one two three</p>';
  const t = el.firstChild.firstChild;
  r.setStart(t, 4);
  r.setEnd(t, 7);
  r.surroundContents(document.createElement('em'));
  assertEqual(el.innerHTML, '<p>one <em>two</em> three</p>');
  assertEqual(describe(r), 'p:1-p:2');
  el.innerHTML = '<p>a<b>b</b></p><p>c</p>';
  r.setStart(el.firstChild.lastChild.firstChild, 0);
  r.setEnd(el.lastChild.firstChild, 1);
  assertThrows(() => r.surroundContents(document.createElement('i')), 'InvalidStateError');
  r.selectNodeContents(el);
  r.deleteContents();
  assertEqual(el.innerHTML, '');

  const frag = r.createContextualFragment('<td>cell</td><span>s</span>');
  assertEqual(frag.nodeType, 11);
  assertEqual(frag.firstChild.nodeValue, 'cell', 'parsed in the context of a div: no td');
  assertEqual(frag.lastChild.nodeName, 'SPAN');
  window.contextualRan = 0;
  r.selectNodeContents(el);
  const withScript = r.createContextualFragment('<p>x</p><script>window.contextualRan++;</script>');
  assertEqual(window.contextualRan, 0, 'not while parsing');
  el.appendChild(withScript);
  assertEqual(window.contextualRan, 1, 'its scripts run when inserted');
  const inner = document.createElement('div');
  inner.innerHTML = '<script>window.contextualRan++;</script>';
  el.appendChild(inner);
  assertEqual(window.contextualRan, 1, 'innerHTML scripts never run');
  el.remove();
});

test('live ranges follow mutations', () => {
  const el = tree('<i></i><b></b><u></u>');
  const [i, b, u] = el.children;
  const r = document.createRange();
  r.setStart(el, 1);
  r.setEnd(el, 3);
  el.insertBefore(document.createElement('s'), i);
  assertEqual(describe(r), 'div:2-div:4', 'insert before moves both points');
  el.appendChild(document.createElement('q'));
  assertEqual(describe(r), 'div:2-div:4', 'append after changes nothing');
  el.removeChild(b);
  assertEqual(describe(r), 'div:2-div:3');
  r.selectNodeContents(u);
  el.removeChild(u);
  assertEqual(describe(r), 'div:2-div:2', 'points in a removed node move to its parent');

  el.innerHTML = '<p>hello world</p>';
  const text = el.firstChild.firstChild;
  r.setStart(text, 2);
  r.setEnd(text, 8);
  text.replaceData(0, 1, 'HH');
  assertEqual(describe(r), '"HHello world":3-"HHello world":9');
  text.deleteData(2, 4);
  assertEqual(describe(r), '"HH world":2-"HH world":5');
  const rest = text.splitText(3);
  assertEqual(describe(r), '"HH ":2-"world":2', 'splitText moves the end');
  r.setEnd(el.firstChild, 1);
  text.splitText(1);
  assertEqual(r.endOffset, 2, 'a point after the split node moves on');
  el.firstChild.normalize();
  assertEqual(describe(r), '"HH world":2-"HH world":3', 'normalize joins the points');
  assert(rest !== null);
  el.remove();
});

test('selection', () => {
  const el = tree('<p>one</p><p>two</p>');
  const selection = window.getSelection();
  assertEqual(document.getSelection(), selection);
  selection.removeAllRanges();
  assertEqual(selection.rangeCount, 0);
  assertEqual(selection.type, 'None');
  assertThrows(() => selection.getRangeAt(0), 'IndexSizeError');
  const r = document.createRange();
  r.selectNodeContents(el);
  selection.addRange(r);
  assertEqual(selection.rangeCount, 1);
  assertEqual(selection.getRangeAt(0), r);
  assertEqual(selection.toString(), 'onetwo');
  assertEqual(selection.type, 'Range');
  assert(selection.containsNode(el.firstChild));
  selection.collapse(el.firstChild.firstChild, 1);
  assertEqual(selection.type, 'Caret');
  assert(selection.isCollapsed);
  assertEqual(selection.anchorNode, el.firstChild.firstChild);
  selection.extend(el.firstChild, 0);
  assertEqual(selection.direction, 'backward');
  assertEqual(selection.focusNode, el.firstChild);
  assertEqual(selection.anchorOffset, 1);
  assertEqual(selection.toString(), 'o');
  selection.selectAllChildren(el.lastChild);
  assertEqual(selection.toString(), 'two');
  selection.deleteFromDocument();
  assertEqual(el.innerHTML, '<p>one</p><p></p>');
  selection.removeAllRanges();
  el.remove();
});

test('tree walker and node iterator', () => {
  const el = tree('<p id="a">x<b id="b"></b></p><!--c--><p id="d"><i id="e"></i></p>');
  const names = (step) => {
    const out = [];
    for (let n = step(); n; n = step()) out.push(n.id || n.nodeName);
    return out.join(' ');
  };
  const walker = document.createTreeWalker(el, NodeFilter.SHOW_ELEMENT);
  assertEqual(walker.root, el);
  assertEqual(walker.whatToShow, 1);
  assertEqual(names(() => walker.nextNode()), 'a b d e');
  assertEqual(names(() => walker.previousNode()), 'd b a DIV', 'the root when accepted');
  assertEqual(walker.currentNode, el);
  assertEqual(walker.firstChild().id, 'a');
  assertEqual(walker.nextSibling().id, 'd');
  assertEqual(walker.lastChild().id, 'e');
  assertEqual(walker.parentNode().id, 'd');
  assertEqual(walker.previousSibling().id, 'a');
  const skipB = document.createTreeWalker(el, NodeFilter.SHOW_ALL,
      (n) => (n.nodeName === 'P' ? NodeFilter.FILTER_SKIP : NodeFilter.FILTER_ACCEPT));
  assertEqual(names(() => skipB.nextNode()), '#text b #comment e');
  const reject = document.createTreeWalker(el, NodeFilter.SHOW_ELEMENT,
      {acceptNode: (n) => (n.id === 'a' ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT)});
  assertEqual(names(() => reject.nextNode()), 'd e', 'a rejected node hides its subtree');

  const it = document.createNodeIterator(el, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_COMMENT);
  assertEqual(names(() => it.nextNode()), 'DIV a b #comment d e', 'the root first');
  assertEqual(it.referenceNode.id, 'e');
  assertEqual(it.previousNode().id, 'e');
  assertEqual(it.previousNode().id, 'd');
  assert(it.pointerBeforeReferenceNode);
  el.removeChild(document.getElementById('d'));
  assertEqual(it.referenceNode.nodeName, '#comment', 'removal moves the reference back');
  assertEqual(it.nextNode(), null);
  assertEqual(it.previousNode().nodeName, '#comment');

  let depth = 0;
  const nested = document.createNodeIterator(el, NodeFilter.SHOW_ALL, () => {
    depth++;
    return nested.nextNode() ? 1 : 1;
  });
  assertThrows(() => nested.nextNode(), 'InvalidStateError', 'a filter may not re-enter');
  assertEqual(depth, 1);
  const throwing = document.createTreeWalker(el, NodeFilter.SHOW_ALL, () => {
    throw new RangeError('filter');
  });
  assertThrows(() => throwing.nextNode(), 'RangeError');
  assertThrows(() => document.createTreeWalker(null), 'TypeError');
  assertThrows(() => new TreeWalker(), 'TypeError');
  assertEqual(NodeFilter.SHOW_ALL, 0xffffffff);
  el.remove();
});
