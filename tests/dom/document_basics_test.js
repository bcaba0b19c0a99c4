// The document as scripts see it after a page load: reads, changes and the
// errors the DOM raises (what the engine's C++ DOM was tested for before
// the DOM moved into JavaScript). Selectors have their own table.

const fixture = () => {
  const main = document.createElement('div');
  main.id = 'main';
  main.className = 'box big';
  main.innerHTML = '<p class=item data-k=v>one</p><p class=item>two</p>' +
      '<ul><li>a</li><li class=item>b</li></ul>';
  const tail = document.createElement('span');
  tail.id = 'tail';
  tail.textContent = 'tail';
  const holder = document.createElement('section');
  holder.append(main, tail);
  document.body.appendChild(holder);
  return { holder, main, tail, ul: main.getElementsByTagName('ul')[0] };
};

test('reads', () => {
  const { holder, main, tail, ul } = fixture();
  try {
    const cases = [
      [document.title, 'dom'],
      [document.URL, location.href],
      [document.readyState === 'interactive' ||
       document.readyState === 'complete', true],
      [document.documentElement.tagName + document.head.tagName +
       document.body.tagName, 'HTMLHEADBODY'],
      [document.getElementById('main').className, 'box big'],
      [document.getElementById('nope'), null],
      [holder.getElementsByTagName('p').length, 2],
      [document.getElementsByClassName('box big').length, 1],
      [main.children.length, 3],
      [holder.childNodes.length, 2],
      [holder.firstChild.id, 'main'],
      [tail.parentNode === holder, true],
      [tail.firstChild.nodeType, 3],
      [tail.firstChild.nodeName, '#text'],
      [holder.ownerDocument === document, true],
      [document.defaultView === window && window.document === document, true],
      [document.getElementById('main') === main, true],
      [document.body instanceof HTMLElement && document.body instanceof Node,
       true],
      [ul.innerHTML, '<li>a</li><li class="item">b</li>'],
      [tail.outerHTML, '<span id="tail">tail</span>'],
    ];
    cases.forEach(([actual, expected], i) =>
      assertEqual(actual, expected, `case ${i}`));
  } finally {
    holder.remove();
  }
});

test('changes', () => {
  const { holder, ul, tail } = fixture();
  try {
    const d = document.createElement('DIV');
    d.id = 'new';
    d.appendChild(document.createTextNode('x<y'));
    holder.appendChild(d);
    assertEqual(document.getElementById('new').innerHTML, 'x&lt;y');
    assertEqual(d.tagName + ' ' + d.localName, 'DIV div');
    holder.insertBefore(tail, holder.firstChild);
    assertEqual(holder.firstChild.id, 'tail');
    assert(holder.removeChild(tail) === tail && tail.parentNode === null);
    ul.innerHTML = '<li>1</li><li>2</li><li>3</li>';
    assertEqual(ul.children.length, 3);
    ul.innerHTML = '<script>window.ranFromInnerHTML = true</script>';
    assertEqual(typeof window.ranFromInnerHTML, 'undefined',
                'scripts from innerHTML do not run');
    ul.textContent = 'plain <b>';
    assertEqual(ul.innerHTML, 'plain &lt;b&gt;');
    ul.setAttribute('data-x', '1');
    assertEqual(ul.getAttribute('data-x') + ul.hasAttribute('DATA-X'), '1true');
    ul.removeAttribute('data-x');
    assertEqual(ul.getAttribute('data-x'), null);
    assertEqual(ul.getAttribute('missing'), null);
    ul.className = 'a b';
    assertEqual(ul.getAttribute('class'), 'a b');
    assertEqual(ul.getAttributeNames().join(), 'class');
    const copy = ul.cloneNode(true);
    assert(copy !== ul && copy.outerHTML === ul.outerHTML);
    assert(holder.contains(ul) && !holder.contains(tail));
    const b = document.createElement('b');
    assertEqual(ul.replaceChild(b, ul.firstChild).nodeName +
                ul.firstChild.tagName, '#textB');
  } finally {
    holder.remove();
  }
});

test('title changes reach the window', async () => {
  const before = document.title;
  document.title = 'Renamed';
  assertEqual(document.title, 'Renamed');
  assertEqual(document.getElementsByTagName('title')[0].textContent,
              'Renamed');
  document.title = before;
});

test('the DOM refuses bad calls', () => {
  const cases = [
    [() => document.body.appendChild(document.documentElement),
     'HierarchyRequestError'],
    [() => document.body.removeChild(document.createElement('i')),
     'NotFoundError'],
    [() => document.body.insertBefore(document.createElement('i'),
                                      document.createElement('b')),
     'NotFoundError'],
    [() => document.body.appendChild('text'), 'TypeError'],
    [() => document.body.appendChild(null), 'TypeError'],
    [() => document.createTextNode('x').appendChild(
        document.createElement('b')), 'HierarchyRequestError'],
    [() => document.createElement('<bad>'), 'InvalidCharacterError'],
    [() => document.body.setAttribute('a b', 1), 'InvalidCharacterError'],
    [() => new Node(), 'TypeError'],
  ];
  cases.forEach(([fn, name], i) => assertThrows(fn, name, `case ${i}`));
});

test('nodes of a frame\'s document move into this one', async () => {
  const frame = document.createElement('iframe');
  document.body.appendChild(frame);
  try {
    const inner = frame.contentDocument;
    assert(inner, 'an about:blank frame has a document at once');
    const p = inner.createElement('p');
    p.textContent = 'from the frame';
    inner.body.appendChild(p);
    document.body.appendChild(p);
    assertEqual(p.ownerDocument, document);
    assertEqual(inner.body.childNodes.length, 0);
    p.remove();
  } finally {
    frame.remove();
  }
});
