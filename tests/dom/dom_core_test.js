// The DOM core: interfaces and prototypes, the tree and its exceptions,
// collections, attributes, serialization, cloning and adoption, deep trees.
'use strict';

const HTML = 'http://www.w3.org/1999/xhtml';
const SVG = 'http://www.w3.org/2000/svg';
const MATHML = 'http://www.w3.org/1998/Math/MathML';
const el = (html) => {
  const t = document.createElement('template');
  t.innerHTML = html;
  const node = document.importNode(t.content, true).firstChild;
  node.remove();
  return node;
};

test('interfaces: prototypes and instanceof', () => {
  const cases = [
    [() => document, [HTMLDocument, Document, Node, EventTarget]],
    [() => document.createElement('div'), [HTMLDivElement, HTMLElement, Element, Node]],
    [() => document.createElement('foo-bar'), [HTMLElement]],
    [() => document.createElement('foo'), [HTMLUnknownElement, HTMLElement]],
    [() => document.createElement('a'), [HTMLAnchorElement]],
    [() => document.createElement('td'), [HTMLTableCellElement]],
    [() => document.createElementNS(SVG, 'svg'), [SVGSVGElement, SVGGraphicsElement, SVGElement, Element]],
    [() => document.createElementNS(SVG, 'path'), [SVGPathElement, SVGGeometryElement]],
    [() => document.createElementNS(SVG, 'unknownthing'), [SVGElement]],
    [() => document.createElementNS(MATHML, 'mi'), [MathMLElement, Element]],
    [() => document.createElementNS('urn:x', 'x:y'), [Element]],
    [() => document.createTextNode('t'), [Text, CharacterData, Node]],
    [() => document.createComment('c'), [Comment, CharacterData]],
    [() => document.createDocumentFragment(), [DocumentFragment, Node]],
    [() => document.createAttribute('a'), [Attr, Node]],
    [() => document.implementation.createDocument(null, 'r'), [XMLDocument, Document]],
    [() => document.implementation.createDocumentType('html', '', ''), [DocumentType, Node]],
    [() => new Text('x'), [Text]],
    [() => new Comment('x'), [Comment]],
    [() => new DocumentFragment(), [DocumentFragment]],
    [() => new Document(), [Document]],
    [() => window, [Window, EventTarget]],
  ];
  for (const [make, classes] of cases) {
    const node = make();
    for (const C of classes) assert(node instanceof C, `${make} instanceof ${C.name}`);
  }
  for (const C of [Node, Element, HTMLElement, CharacterData, HTMLDivElement, Attr, Window]) {
    assertThrows(() => new C(), 'TypeError', `new ${C.name}()`);
  }
  assertEqual(Object.prototype.toString.call(document.body), '[object HTMLBodyElement]');
  assertEqual(new Text('x').ownerDocument, document);
  assert(!Object.getOwnPropertyNames(window).includes('qv'));
  assertDeepEqual(Object.keys(document.createElement('div')), [], 'no own enumerable state');
  assert('appendChild' in Object.assign({}, Object.fromEntries(
      Object.entries(Object.getOwnPropertyDescriptors(Node.prototype)).filter(([, d]) => d.enumerable))),
      'IDL members are enumerable');
});

test('Node constants, nodeName, nodeValue and textContent per node type', () => {
  assertEqual(Node.ELEMENT_NODE, 1);
  assertEqual(document.DOCUMENT_POSITION_CONTAINED_BY, 16);
  const pi = document.implementation.createDocument(null, null).createProcessingInstruction('xml-stylesheet', 'href="a"');
  const cases = [
    [document.createElement('div'), 1, 'DIV', null],
    [document.createElementNS(SVG, 'foreignObject'), 1, 'foreignObject', null],
    [document.createAttribute('id'), 2, 'id', ''],
    [document.createTextNode('t'), 3, '#text', 't'],
    [pi, 7, 'xml-stylesheet', 'href="a"'],
    [document.createComment('c'), 8, '#comment', 'c'],
    [document, 9, '#document', null],
    [document.doctype, 10, 'html', null],
    [document.createDocumentFragment(), 11, '#document-fragment', null],
  ];
  for (const [node, type, name, value] of cases) {
    assertEqual(node.nodeType, type, name);
    assertEqual(node.nodeName, name);
    assertEqual(node.nodeValue, value, name + ' nodeValue');
  }
  const d = el('<div>a<b>b<i>c</i></b><!--x-->d</div>');
  assertEqual(d.textContent, 'abcd');
  d.textContent = 'new';
  assertEqual(d.childNodes.length, 1);
  d.textContent = '';
  assertEqual(d.firstChild, null);
  assertEqual(document.textContent, null);
  const t = document.createTextNode('abc');
  t.nodeValue = null;
  assertEqual(t.data, '');
});

test('pre-insertion validity and the exceptions of the mutation methods', () => {
  const div = document.createElement('div');
  const child = document.createElement('span');
  div.appendChild(child);
  const doc = document.implementation.createHTMLDocument('');
  const cases = [
    ['into a text node', () => document.createTextNode('x').appendChild(div), 'HierarchyRequestError'],
    ['an ancestor into its descendant', () => child.appendChild(div), 'HierarchyRequestError'],
    ['itself', () => div.appendChild(div), 'HierarchyRequestError'],
    ['a document', () => div.appendChild(doc), 'HierarchyRequestError'],
    ['an attribute', () => div.appendChild(document.createAttribute('a')), 'HierarchyRequestError'],
    ['a second root element', () => doc.appendChild(doc.createElement('x')), 'HierarchyRequestError'],
    ['text into a document', () => doc.appendChild(doc.createTextNode('x')), 'HierarchyRequestError'],
    ['a doctype into an element', () => div.appendChild(document.implementation.createDocumentType('x', '', '')), 'HierarchyRequestError'],
    ['a second doctype', () => doc.insertBefore(doc.implementation.createDocumentType('x', '', ''), doc.doctype), 'HierarchyRequestError'],
    ['a doctype after the root', () => { const d = document.implementation.createDocument(null, 'r'); d.appendChild(d.implementation.createDocumentType('x', '', '')); }, 'HierarchyRequestError'],
    ['before a foreign child', () => div.insertBefore(document.createElement('a'), document.createElement('b')), 'NotFoundError'],
    ['removing a non-child', () => div.removeChild(document.createElement('b')), 'NotFoundError'],
    ['replacing a non-child', () => div.replaceChild(document.createElement('a'), document.createElement('b')), 'NotFoundError'],
    ['a fragment with two elements into a document', () => {
      const d = document.implementation.createDocument(null, null);
      const f = d.createDocumentFragment();
      f.append(d.createElement('a'), d.createElement('b'));
      d.appendChild(f);
    }, 'HierarchyRequestError'],
    ['not a node', () => div.appendChild({}), 'TypeError'],
    ['insertBefore with one argument', () => div.insertBefore(document.createElement('a')), 'TypeError'],
  ];
  for (const [name, fn, error] of cases) {
    const e = assertThrows(fn, error, name);
    if (error !== 'TypeError') assert(e instanceof DOMException, name + ' is a DOMException');
  }
  const e = assertThrows(() => child.appendChild(div), 'HierarchyRequestError');
  assertEqual(e.code, 3);
  assertEqual(DOMException.HIERARCHY_REQUEST_ERR, 3);
  assert(e instanceof Error);
  assertEqual(div.firstChild, child, 'a failed insertion changes nothing');
  const replaced = doc.replaceChild(doc.createElement('html'), doc.documentElement);
  assertEqual(replaced.localName, 'html', 'replacing the root element is allowed');
});

test('tree mutation: insertBefore, replaceChild, fragments and the ChildNode/ParentNode mixins', () => {
  const names = (n) => Array.from(n.childNodes, (c) => c.nodeType === 1 ? c.localName : c.data).join(',');
  const p = el('<p><a></a><b></b><c></c></p>');
  const [a, b, c] = p.children;
  p.insertBefore(c, a);
  assertEqual(names(p), 'c,a,b');
  p.insertBefore(a, a);
  assertEqual(names(p), 'c,a,b', 'inserting before itself');
  assertEqual(p.replaceChild(a, b), b);
  assertEqual(names(p), 'c,a');
  const f = document.createDocumentFragment();
  f.append('x', b, 'y');
  p.insertBefore(f, a);
  assertEqual(names(p), 'c,x,b,y,a');
  assertEqual(f.childNodes.length, 0, 'the fragment is emptied');
  b.before('1', c);
  b.after(c, '2');
  assertEqual(names(p), 'x,1,b,c,2,y,a');
  c.replaceWith('r', c, 's');
  assertEqual(names(p), 'x,1,b,r,c,s,2,y,a');
  p.prepend('first');
  p.append('last');
  assertEqual(p.firstChild.data + p.lastChild.data, 'firstlast');
  p.replaceChildren(a, 'z');
  assertEqual(names(p), 'a,z');
  a.remove();
  a.remove();
  assertEqual(names(p), 'z');
  assertEqual(a.parentNode, null);
  p.replaceChildren();
  assertEqual(p.childNodes.length, 0);
  const q = el('<div>t<a></a>u<b></b><c></c>v</div>');
  assertEqual(q.firstElementChild.localName, 'a');
  assertEqual(q.lastElementChild.localName, 'c');
  assertEqual(q.childElementCount, 3);
  assertEqual(q.children[1].previousElementSibling.localName, 'a');
  assertEqual(q.children[1].nextElementSibling.localName, 'c');
  assertEqual(q.firstChild.nextElementSibling.localName, 'a');
  assertEqual(q.parentElement, null);
  assertEqual(q.firstElementChild.parentElement, q);
});

test('live HTMLCollection and NodeList versus static querySelectorAll', () => {
  const d = el('<div><p class="x"></p><p></p></div>');
  document.body.appendChild(d);
  try {
    const children = d.children;
    const childNodes = d.childNodes;
    const byTag = d.getElementsByTagName('p');
    const byClass = document.getElementsByClassName('x');
    const classBefore = byClass.length;
    assertEqual(children, d.children, 'children is the same object');
    assertEqual(childNodes, d.childNodes, 'childNodes is the same object');
    assert(childNodes instanceof NodeList && children instanceof HTMLCollection);
    d.appendChild(document.createElement('p')).className = 'x';
    d.appendChild(document.createTextNode('t'));
    assertEqual(children.length, 3);
    assertEqual(childNodes.length, 4);
    assertEqual(byTag.length, 3);
    assertEqual(byClass.length, classBefore + 1);
    assertEqual(childNodes[3].data, 't');
    assertEqual(childNodes[9], undefined);
    assertEqual(children.item(9), null);
    assertDeepEqual(Array.from(children, (e) => e.className), ['x', '', 'x']);
    assertDeepEqual([...childNodes].length, 4);
    d.firstChild.id = 'named';
    assertEqual(children.named, d.firstChild, 'named property');
    assertEqual(children.namedItem('named'), d.firstChild);
    assert('0' in children && !('5' in children));
    assertDeepEqual(Object.keys(children).slice(0, 3), ['0', '1', '2']);
    d.removeChild(d.firstChild);
    assertEqual(children.length, 2);
    assertEqual(byTag[0].className, '');
    const list = d.querySelectorAll('p');
    assert(list instanceof NodeList);
    d.appendChild(document.createElement('p'));
    assertEqual(list.length, 2, 'querySelectorAll is static');
    assertEqual(d.querySelectorAll('p').length, 3);
  } finally {
    d.remove();
  }
});

test('getElementById follows mutations; other lookups', () => {
  const d = el('<div id="idtest"><span id="dup"></span><b id="dup"></b></div>');
  assertEqual(document.getElementById('idtest'), null, 'not connected');
  document.body.appendChild(d);
  try {
    assertEqual(document.getElementById('idtest'), d);
    assertEqual(document.getElementById('dup').localName, 'span', 'first in tree order');
    d.insertBefore(d.lastChild, d.firstChild);
    assertEqual(document.getElementById('dup').localName, 'b', 'order follows moves');
    d.firstChild.removeAttribute('id');
    assertEqual(document.getElementById('dup').localName, 'span');
    d.id = 'renamed';
    assertEqual(document.getElementById('idtest'), null);
    assertEqual(document.getElementById('renamed'), d);
    const f = document.createDocumentFragment();
    f.append(el('<i id="infrag"></i>'));
    assertEqual(f.getElementById('infrag').localName, 'i');
    d.innerHTML = '<a name="n1"></a><form name="n1"></form><img src="x.png"><a href="#">l</a><script></script>';
    assertEqual(document.getElementsByName('n1').length, 2);
    assert(document.images.length >= 1 && document.forms.length >= 1);
    assert(Array.from(document.links).some((a) => a.parentNode === d));
    assert(Array.from(document.anchors).some((a) => a.parentNode === d));
    assert(document.scripts.length >= 1);
  } finally {
    d.remove();
  }
  assertEqual(document.getElementById('renamed'), null, 'removed elements leave the map');
});

test('attributes: NS variants, toggleAttribute, Attr nodes, NamedNodeMap', () => {
  const d = document.createElement('div');
  d.setAttribute('DATA-X', '1');
  assertEqual(d.getAttribute('data-x'), '1', 'HTML names are lowercased');
  d.setAttributeNS('urn:a', 'p:local', 'v');
  assertEqual(d.getAttributeNS('urn:a', 'local'), 'v');
  assertEqual(d.getAttribute('p:local'), 'v');
  assert(d.hasAttributeNS('urn:a', 'local'));
  assertDeepEqual(d.getAttributeNames(), ['data-x', 'p:local']);
  assertEqual(d.attributes.length, 2);
  assertEqual(d.attributes[0].name, 'data-x');
  assertEqual(d.attributes['data-x'].value, '1');
  assertEqual(d.attributes.getNamedItemNS('urn:a', 'local').prefix, 'p');
  assertEqual(d.toggleAttribute('hidden'), true);
  assertEqual(d.toggleAttribute('hidden', true), true);
  assertEqual(d.toggleAttribute('hidden'), false);
  assertEqual(d.hasAttribute('hidden'), false);
  const attr = document.createAttribute('title');
  attr.value = 't';
  assertEqual(d.setAttributeNode(attr), null);
  assertEqual(d.title, 't');
  assertEqual(attr.ownerElement, d);
  attr.value = 'changed';
  assertEqual(d.getAttribute('title'), 'changed');
  assertThrows(() => document.createElement('p').setAttributeNode(attr), 'InUseAttributeError');
  assertEqual(d.removeAttributeNode(attr), attr);
  assertEqual(attr.ownerElement, null);
  assertThrows(() => d.removeAttributeNode(attr), 'NotFoundError');
  d.removeAttributeNS('urn:a', 'local');
  assertEqual(d.attributes.length, 1);
  assertThrows(() => d.attributes.removeNamedItem('nope'), 'NotFoundError');
  const cases = [
    [() => d.setAttribute('1bad', 'x'), 'InvalidCharacterError'],
    [() => d.setAttribute('a b', 'x'), 'InvalidCharacterError'],
    [() => d.toggleAttribute(''), 'InvalidCharacterError'],
    [() => d.setAttributeNS(null, 'p:x', 'x'), 'NamespaceError'],
    [() => d.setAttributeNS('urn:a', 'xml:x', 'x'), 'NamespaceError'],
    [() => d.setAttributeNS('urn:a', 'xmlns', 'x'), 'NamespaceError'],
    [() => d.setAttributeNS('urn:a', 'a:b:c', 'x'), 'InvalidCharacterError'],
  ];
  for (const [fn, name] of cases) assertThrows(fn, name, String(fn));
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', '0 0 1 1');
  assertEqual(svg.getAttribute('viewbox'), null, 'foreign names keep their case');
  assertEqual(svg.getAttribute('viewBox'), '0 0 1 1');
});

test('id, className, slot, classList and dataset reflect attributes', () => {
  const d = document.createElement('div');
  d.id = 'i';
  d.className = 'a  b';
  d.slot = 's';
  assertEqual(d.outerHTML, '<div id="i" class="a  b" slot="s"></div>');
  const list = d.classList;
  assert(list instanceof DOMTokenList);
  assertEqual(list, d.classList);
  assertEqual(list.length, 2);
  list.add('c', 'a');
  assertEqual(d.className, 'a b c');
  list.remove('a');
  assertEqual(list.toggle('b'), false);
  assertEqual(list.toggle('d', true), true);
  assertEqual(list.replace('c', 'e'), true);
  assertEqual(d.className, 'e d');
  assertEqual(list.contains('e'), true);
  assertEqual(list.item(1), 'd');
  assertDeepEqual([...list], ['e', 'd']);
  assertEqual(String(list), 'e d');
  assertThrows(() => list.add(''), 'SyntaxError');
  assertThrows(() => list.add('a b'), 'InvalidCharacterError');
  const e = document.createElement('span');
  e.classList.remove('x');
  assertEqual(e.hasAttribute('class'), false, 'remove on no attribute adds none');
  d.dataset.fooBar = 'baz';
  assertEqual(d.getAttribute('data-foo-bar'), 'baz');
  d.setAttribute('data-x-y', '1');
  assertEqual(d.dataset.xY, '1');
  assertDeepEqual(Object.keys(d.dataset), ['fooBar', 'xY']);
  assert('fooBar' in d.dataset);
  delete d.dataset.fooBar;
  assertEqual(d.hasAttribute('data-foo-bar'), false);
  assertThrows(() => { d.dataset['a-b'] = 1; }, 'SyntaxError');
  const a = document.createElement('a');
  a.rel = 'noopener next';
  assertEqual(a.relList.length, 2);
  assertEqual(a.relList.supports('noopener'), true);
});

test('createElement and createElementNS names and namespaces', () => {
  const cases = [
    [() => document.createElement('DiV'), HTML, null, 'div', 'DIV'],
    [() => document.createElementNS(HTML, 'DiV'), HTML, null, 'DiV', 'DIV'],
    [() => document.createElementNS(SVG, 'svg:rect'), SVG, 'svg', 'rect', 'svg:rect'],
    [() => document.createElementNS(null, 'plain'), null, null, 'plain', 'plain'],
    [() => document.createElementNS('', 'plain'), null, null, 'plain', 'plain'],
    [() => document.implementation.createDocument(null, null).createElement('Mixed'), null, null, 'Mixed', 'Mixed'],
  ];
  for (const [make, ns, prefix, localName, tagName] of cases) {
    const e = make();
    assertEqual(e.namespaceURI, ns, String(make));
    assertEqual(e.prefix, prefix);
    assertEqual(e.localName, localName);
    assertEqual(e.tagName, tagName, String(make));
  }
  const errors = [
    [() => document.createElement(''), 'InvalidCharacterError'],
    [() => document.createElement('<a>'), 'InvalidCharacterError'],
    [() => document.createElement('1a'), 'InvalidCharacterError'],
    [() => document.createElementNS(null, 'a:b'), 'NamespaceError'],
    [() => document.createElementNS(SVG, ':b'), 'InvalidCharacterError'],
    [() => document.createElementNS('urn:x', 'xmlns:b'), 'NamespaceError'],
    [() => document.createCDATASection('x'), 'NotSupportedError'],
    [() => document.createProcessingInstruction('x', '?>'), 'InvalidCharacterError'],
    [() => document.createProcessingInstruction('1x', 'd'), 'InvalidCharacterError'],
    [() => document.createEvent('NoSuchEvent'), 'NotSupportedError'],
  ];
  for (const [fn, name] of errors) assertThrows(fn, name, String(fn));
  assertEqual(document.createElement('x-élan').localName, 'x-élan', 'non-ASCII names are valid');
  const xml = document.implementation.createDocument(null, 'r');
  assertEqual(xml.createCDATASection('a]b').nodeType, 4);
});

test('serialization: escaping, void elements, raw text, templates, foreign elements', () => {
  const cases = [
    ['<p title="a&quot;b&amp;c">x &amp; &lt;y&gt; \u00a0</p>', '<p title="a&quot;b&amp;c">x &amp; &lt;y&gt; &nbsp;</p>'],
    ['<br><img src="a.png"><input>', '<br><img src="a.png"><input>'],
    ['<p>a<br>b</p>', '<p>a<br>b</p>'],
    ['<style>a > b { x: "&" }</style>', '<style>a > b { x: "&" }</style>'],
    ['<script>if (a < b && c) {}</script>', '<script>if (a < b && c) {}</script>'],
    ['<template><b>in</b></template>', '<template><b>in</b></template>'],
    ['<svg viewBox="0 0 1 1"><foreignObject><p>x</p></foreignObject><path d="M0"/></svg>', '<svg viewBox="0 0 1 1"><foreignObject><p>x</p></foreignObject><path d="M0"></path></svg>'],
    ['<svg><a xlink:href="#x">t</a></svg>', '<svg><a xlink:href="#x">t</a></svg>'],
    ['<math><mi>x</mi></math>', '<math><mi>x</mi></math>'],
    ['<!--c--><p>x</p>', '<!--c--><p>x</p>'],
    ['<table><tr><td>1</td></tr></table>', '<table><tbody><tr><td>1</td></tr></tbody></table>'],
  ];
  for (const [input, expected] of cases) {
    const d = document.createElement('div');
    d.innerHTML = input;
    assertEqual(d.innerHTML, expected, input);
    const again = document.createElement('div');
    again.innerHTML = d.innerHTML;
    assert(again.isEqualNode(d), 'round trip of ' + input);
  }
  const svgLink = document.createElement('div');
  svgLink.innerHTML = '<svg><a xlink:href="#x"></a></svg>';
  assertEqual(svgLink.firstChild.firstChild.getAttributeNS('http://www.w3.org/1999/xlink', 'href'), '#x',
              'xlink attributes get their namespace');
  const p = document.createElement('p');
  p.appendChild(document.createTextNode('<&>'));
  assertEqual(p.outerHTML, '<p>&lt;&amp;&gt;</p>');
  const t = document.createElement('template');
  t.innerHTML = '<span>a</span>';
  assertEqual(t.childNodes.length, 0, 'template children go to content');
  assertEqual(t.content.firstChild.localName, 'span');
  assert(t.content.ownerDocument !== document, 'contents live in an inert document');
  const clone = t.cloneNode(true);
  assertEqual(clone.content.firstChild.outerHTML, '<span>a</span>', 'cloning copies contents');
  const xml = document.implementation.createDocument(null, 'root');
  xml.documentElement.appendChild(xml.createElement('child'));
  assertEqual(new XMLSerializer().serializeToString(xml), '<root><child/></root>');
});

test('innerHTML, outerHTML and insertAdjacent* setters', () => {
  const host = document.createElement('div');
  host.innerHTML = '<p>1</p>';
  const p = host.firstChild;
  p.outerHTML = '<i>a</i><b>b</b>';
  assertEqual(host.innerHTML, '<i>a</i><b>b</b>');
  assertEqual(p.parentNode, null);
  const b = host.lastChild;
  b.insertAdjacentHTML('beforebegin', '<u>0</u>');
  b.insertAdjacentHTML('afterend', '<s>2</s>');
  b.insertAdjacentHTML('afterbegin', 'x');
  b.insertAdjacentHTML('beforeend', 'y');
  assertEqual(host.innerHTML, '<i>a</i><u>0</u><b>xby</b><s>2</s>');
  b.insertAdjacentText('beforeend', '<');
  assertEqual(b.lastChild.data, '<');
  assertEqual(b.insertAdjacentElement('afterbegin', document.createElement('em')).localName, 'em');
  assertThrows(() => b.insertAdjacentHTML('middle', 'x'), 'SyntaxError');
  const orphan = document.createElement('div');
  assertThrows(() => orphan.insertAdjacentHTML('beforebegin', 'x'), 'NoModificationAllowedError');
  assertEqual(orphan.insertAdjacentElement('afterend', document.createElement('p')), null);
  orphan.outerHTML = '<p></p>';
  assertEqual(orphan.outerHTML, '<div></div>', 'outerHTML of a parentless node does nothing');
  assertThrows(() => { document.documentElement.outerHTML = '<html></html>'; }, 'NoModificationAllowedError');
  const row = document.createElement('tr');
  row.innerHTML = '<td>1</td><td>2</td>';
  assertEqual(row.cells.length, 2, 'the context element decides the parsing');
  const svg = document.createElementNS(SVG, 'svg');
  svg.innerHTML = '<circle/><foreignObject><p>x</p></foreignObject>';
  assertEqual(svg.firstChild.namespaceURI, SVG, 'an svg context parses SVG');
  assertEqual(svg.lastChild.firstChild.namespaceURI, HTML);
  assertEqual(svg.innerHTML, '<circle></circle><foreignObject><p>x</p></foreignObject>');
  host.innerHTML = '<script>window.__innerScriptRan = true<\/script>';
  document.body.appendChild(host);
  host.remove();
  assertEqual(window.__innerScriptRan, undefined, 'innerHTML scripts never run');
});

test('cloneNode, importNode, adoptNode', () => {
  const d = el('<div id="c" class="k"><p>t<b>x</b></p><!--c--></div>');
  const shallow = d.cloneNode();
  assertEqual(shallow.outerHTML, '<div id="c" class="k"></div>');
  const deep = d.cloneNode(true);
  assertEqual(deep.outerHTML, d.outerHTML);
  assert(deep.isEqualNode(d) && !deep.isSameNode(d));
  deep.firstChild.firstChild.data = 'changed';
  assertEqual(deep.isEqualNode(d), false);
  const other = document.implementation.createHTMLDocument('other');
  const imported = other.importNode(d, true);
  assertEqual(imported.ownerDocument, other);
  assertEqual(d.ownerDocument, document, 'import leaves the original');
  assertEqual(imported.firstChild.firstChild.ownerDocument, other);
  const adopted = other.adoptNode(d);
  assertEqual(adopted, d);
  assertEqual(d.ownerDocument, other);
  assertEqual(d.attributes[0].ownerDocument, other);
  assertEqual(d.firstChild.lastChild.ownerDocument, other, 'descendants are adopted');
  other.body.appendChild(d);
  document.body.appendChild(d);
  assertEqual(d.ownerDocument, document, 'insertion adopts');
  d.remove();
  assertThrows(() => document.adoptNode(other), 'NotSupportedError');
  assertThrows(() => document.importNode(other), 'NotSupportedError');
  const docClone = other.cloneNode(true);
  assertEqual(docClone.title, 'other');
  assert(docClone.body !== other.body && docClone instanceof Document);
});

test('contains, compareDocumentPosition, getRootNode, isConnected', () => {
  const d = el('<div><a><b></b></a><c></c></div>');
  const [a, c] = d.children;
  const b = a.firstChild;
  const P = Node;
  const cases = [
    [d, a, P.DOCUMENT_POSITION_CONTAINED_BY | P.DOCUMENT_POSITION_FOLLOWING],
    [a, d, P.DOCUMENT_POSITION_CONTAINS | P.DOCUMENT_POSITION_PRECEDING],
    [b, c, P.DOCUMENT_POSITION_FOLLOWING],
    [c, b, P.DOCUMENT_POSITION_PRECEDING],
    [a, a, 0],
  ];
  for (const [x, y, expected] of cases) assertEqual(x.compareDocumentPosition(y), expected);
  const loose = document.createElement('x');
  const pos = a.compareDocumentPosition(loose);
  assert(pos & P.DOCUMENT_POSITION_DISCONNECTED && pos & P.DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC);
  assertEqual(loose.compareDocumentPosition(a) & 6, pos & 6 ^ 6, 'disconnected order is consistent');
  d.setAttribute('x', '1');
  d.setAttribute('y', '1');
  const [ax, ay] = d.attributes;
  assertEqual(ax.compareDocumentPosition(ay), P.DOCUMENT_POSITION_IMPLEMENTATION_SPECIFIC | P.DOCUMENT_POSITION_FOLLOWING);
  assertEqual(d.compareDocumentPosition(ax), P.DOCUMENT_POSITION_CONTAINED_BY | P.DOCUMENT_POSITION_FOLLOWING);
  assert(d.contains(b) && d.contains(d) && !b.contains(d) && !d.contains(null));
  assertEqual(b.getRootNode(), d);
  assertEqual(b.isConnected, false);
  document.body.appendChild(d);
  assertEqual(b.isConnected, true);
  assertEqual(b.getRootNode(), document);
  d.remove();
  assertEqual(b.isConnected, false);
});

test('CharacterData and Text: offsets, splitText, wholeText, normalize', () => {
  const t = document.createTextNode('hello');
  t.appendData('!');
  t.insertData(0, '>');
  t.deleteData(1, 1);
  t.replaceData(0, 1, '<');
  assertEqual(t.data, '<ello!');
  assertEqual(t.substringData(1, 3), 'ell');
  assertEqual(t.length, 6);
  assertThrows(() => t.substringData(7, 1), 'IndexSizeError');
  assertThrows(() => t.insertData(99, 'x'), 'IndexSizeError');
  const p = document.createElement('p');
  p.append('ab', 'cd');
  const tail = p.firstChild.splitText(1);
  assertEqual(p.childNodes.length, 3);
  assertEqual(tail.data, 'b');
  assertEqual(tail.wholeText, 'abcd');
  p.appendChild(document.createTextNode(''));
  p.insertBefore(document.createElement('i'), p.lastChild).append('x', 'y');
  p.normalize();
  assertEqual(p.childNodes.length, 2, 'adjacent texts merge, empty ones go');
  assertEqual(p.firstChild.data, 'abcd');
  assertEqual(p.lastChild.childNodes.length, 1);
  assertEqual('\ud83d\ude00'.length, document.createTextNode('\ud83d\ude00').length, 'UTF-16 units');
});

test('Document: head, body, title, metadata, DOMImplementation', () => {
  assertEqual(document.documentElement.localName, 'html');
  assertEqual(document.head.localName, 'head');
  assertEqual(document.body.localName, 'body');
  assertEqual(document.doctype.name, 'html');
  assertEqual(document.compatMode, 'CSS1Compat');
  assertEqual(document.characterSet, 'UTF-8');
  assertEqual(document.contentType, 'text/html');
  assertEqual(document.URL, location.href);
  assertEqual(document.documentURI, document.URL);
  assertEqual(document.defaultView, window);
  assertEqual(document.readyState, 'complete');
  assertEqual(document.hidden, false);
  assertEqual(document.visibilityState, 'visible');
  assert(/^\d\d\/\d\d\/\d{4} \d\d:\d\d:\d\d$/.test(document.lastModified));
  assertEqual(typeof document.cookie, 'string');
  const saved = document.title;
  document.title = '  a   b ';
  assertEqual(document.title, 'a b');
  document.title = saved;
  const doc = document.implementation.createHTMLDocument('T');
  assertEqual(doc.title, 'T');
  assertEqual(doc.defaultView, null);
  assertEqual(doc.readyState, 'complete');
  assertEqual(doc.documentElement.outerHTML, '<html><head><title>T</title></head><body></body></html>');
  const noTitle = document.implementation.createHTMLDocument();
  assertEqual(noTitle.head.childNodes.length, 0);
  noTitle.title = 'set';
  assertEqual(noTitle.head.firstChild.textContent, 'set');
  const newBody = noTitle.createElement('body');
  noTitle.body = newBody;
  assertEqual(noTitle.body, newBody);
  assertThrows(() => { noTitle.body = noTitle.createElement('div'); }, 'HierarchyRequestError');
  const xml = document.implementation.createDocument(SVG, 'svg',
      document.implementation.createDocumentType('svg', '-//W3C//DTD SVG 1.1//EN', ''));
  assertEqual(xml.contentType, 'image/svg+xml');
  assertEqual(xml.documentElement.namespaceURI, SVG);
  assertEqual(xml.doctype.publicId, '-//W3C//DTD SVG 1.1//EN');
  assertEqual(new Document().contentType, 'application/xml');
  assertThrows(() => document.implementation.createDocumentType('a b', '', ''), 'InvalidCharacterError');
});

test('document.createEvent names the legacy interfaces', () => {
  for (const [name, C] of [['Event', Event], ['Events', Event], ['HTMLEvents', Event],
                           ['CustomEvent', CustomEvent], ['customevent', CustomEvent]]) {
    const e = document.createEvent(name);
    assert(e instanceof C, name);
    assertEqual(e.type, '');
  }
  const e = document.createEvent('CustomEvent');
  assertThrows(() => document.dispatchEvent(e), 'InvalidStateError', 'not initialized');
  e.initCustomEvent('c', true, true, 5);
  let seen = null;
  document.addEventListener('c', (ev) => { seen = ev.detail; }, {once: true});
  assertEqual(document.dispatchEvent(e), true);
  assertEqual(seen, 5);
});

test('HTML elements reflect their attributes', () => {
  const make = (html) => el(html);
  const cases = [
    [make('<a href="/p?q=1#h">x</a>'), (a) => [a.pathname, a.search, a.hash, a.href === new URL('/p?q=1#h', document.baseURI).href]],
    // (complete: the image is still loading.)
    [make('<img src="i.png" alt="A" width="10">'), (i) => [i.src.endsWith('/i.png'), i.alt, i.width, i.complete]],
    [make('<script src="s.js" async defer type="module"></script>'), (s) => [s.src.endsWith('/s.js'), s.async, s.defer, s.type]],
    [make('<ol start="3" reversed></ol>'), (o) => [o.start, o.reversed]],
    [make('<ol></ol>'), (o) => [o.start]],
    [make('<td colspan="0" rowspan="70000"></td>'), (t) => [t.colSpan, t.rowSpan]],
    [make('<div dir="RTL" hidden tabindex="4" title="t" lang="en"></div>'), (d) => [d.dir, d.hidden, d.tabIndex, d.title, d.lang]],
    [make('<div dir="sideways"></div>'), (d) => [d.dir, d.tabIndex, d.draggable]],
    [make('<a href="x" draggable="false"></a>'), (a) => [a.tabIndex, a.draggable]],
    [make('<img>'), (i) => [i.draggable, i.crossOrigin]],
    [make('<img crossorigin="nonsense">'), (i) => [i.crossOrigin]],
    [make('<canvas></canvas>'), (c) => [c.width, c.height, c.getContext('webgl')]],
    [make('<iframe name="f" sandbox="allow-scripts"></iframe>'), (f) => [f.name, f.sandbox.contains('allow-scripts'), f.contentDocument]],
    [make('<meta http-equiv="refresh" content="0">'), (m) => [m.httpEquiv, m.content]],
    [make('<link rel="stylesheet" href="s.css">'), (l) => [l.relList.contains('stylesheet'), l.href.endsWith('/s.css')]],
    [make('<video poster="p.png" width="4"></video>'), (v) => [v.width, v.paused, v.poster.endsWith('/p.png'), v.canPlayType('video/mp4')]],
    [make('<q cite="c.html"></q>'), (q) => [q.cite.endsWith('/c.html')]],
    [make('<li value="7"></li>'), (l) => [l.value]],
  ];
  const expected = [
    ['/p', '?q=1', '#h', true], [true, 'A', 10, false], [true, true, true, 'module'],
    [3, true], [1], [1, 65534], ['rtl', true, 4, 't', 'en'], ['', -1, false], [0, false],
    [true, null], ['anonymous'], [300, 150, null], ['f', true, null], ['refresh', '0'],
    [true, true], [4, true, true, ''], [true], [7],
  ];
  cases.forEach(([node, read], i) => assertDeepEqual(read(node), expected[i], node.outerHTML));
  const d = document.createElement('div');
  d.hidden = true;
  d.tabIndex = 2;
  d.dir = 'ltr';
  assertEqual(d.outerHTML, '<div hidden="" tabindex="2" dir="ltr"></div>');
  d.hidden = false;
  assertEqual(d.hasAttribute('hidden'), false);
  const s = document.createElement('script');
  assertEqual(s.async, true, 'inserted scripts are async by default');
  s.async = false;
  assertEqual(s.async, false);
  const img = new Image(3, 4);
  assert(img instanceof HTMLImageElement);
  assertEqual(img.outerHTML, '<img width="3" height="4">');
  assertEqual(new Audio('a.mp3').getAttribute('src'), 'a.mp3');
});

test('HTMLElement text and geometry until layout', () => {
  const d = el('<div>a<br>b<script>x</script><p>c</p></div>');
  assertEqual(d.innerText, 'a\nbc');
  d.innerText = 'one\ntwo';
  assertEqual(d.innerHTML, 'one<br>two');
  const r = d.getBoundingClientRect();
  assert(r instanceof DOMRect && r instanceof DOMRectReadOnly);
  assertDeepEqual([r.x, r.y, r.width, r.height, r.top, r.right, r.bottom, r.left], [0, 0, 0, 0, 0, 0, 0, 0]);
  assertEqual(d.getClientRects().length, 0);
  for (const name of ['offsetWidth', 'offsetHeight', 'offsetTop', 'offsetLeft', 'clientWidth',
                      'clientHeight', 'scrollWidth', 'scrollHeight', 'scrollTop']) {
    assertEqual(d[name], 0, name);
  }
  assertEqual(d.offsetParent, null);
  d.scrollIntoView();
  d.scrollTo(0, 0);
  const rect = new DOMRect(1, 2, -3, 4);
  assertDeepEqual([rect.left, rect.right, rect.top, rect.bottom], [-2, 1, 2, 6]);
  assertDeepEqual(rect.toJSON(), {x: 1, y: 2, width: -3, height: 4, top: 2, right: 1, bottom: 6, left: -2});
});

test('tables: rows, sections, cells', () => {
  const t = document.createElement('table');
  const r1 = t.insertRow();
  r1.insertCell().textContent = 'a';
  r1.insertCell(0).textContent = 'b';
  t.createTHead().insertRow().insertCell();
  t.createTFoot();
  t.createCaption().textContent = 'cap';
  assertEqual(t.outerHTML, '<table><caption>cap</caption><thead><tr><td></td></tr></thead>' +
      '<tbody><tr><td>b</td><td>a</td></tr></tbody><tfoot></tfoot></table>');
  assertEqual(t.rows.length, 2);
  assertEqual(t.rows[0].parentNode, t.tHead, 'head rows first');
  assertEqual(r1.rowIndex, 1);
  assertEqual(r1.sectionRowIndex, 0);
  assertEqual(r1.cells[1].cellIndex, 1);
  assertEqual(t.tBodies.length, 1);
  assertThrows(() => t.insertRow(5), 'IndexSizeError');
  t.deleteRow(-1);
  assertEqual(t.rows.length, 1);
  t.deleteTHead();
  t.deleteCaption();
  assertEqual(t.rows.length, 0);
});

test('deep trees and huge attributes do not overflow the stack', () => {
  const depth = 100000;
  const root = document.createElement('div');
  let n = root;
  for (let i = 0; i < depth; i++) n = n.appendChild(document.createElement('i'));
  n.textContent = 'bottom';
  n.setAttribute('data-big', 'x'.repeat(1 << 22));
  assertEqual(root.textContent, 'bottom');
  const html = root.innerHTML;
  assertEqual(html.length, depth * 7 + 'bottom'.length + (1 << 22) + ' data-big=""'.length);
  const copy = root.cloneNode(true);
  assert(copy.isEqualNode(root));
  assertEqual(root.getElementsByTagName('i').length, depth);
  assert(root.contains(n));
  assertEqual(root.compareDocumentPosition(n), 20);
  document.body.appendChild(root);
  assertEqual(n.getRootNode(), document);
  root.remove();
  assertEqual(n.isConnected, false);
  const parsed = document.createElement('div');
  parsed.innerHTML = '<b>'.repeat(5000) + 'x';
  assertEqual(parsed.textContent, 'x');
  root.normalize();
  root.textContent = '';
  assertEqual(root.firstChild, null);
});

test('lookupNamespaceURI, lookupPrefix, isDefaultNamespace', () => {
  const xml = document.implementation.createDocument('urn:root', 'r:root');
  const root = xml.documentElement;
  root.setAttributeNS('http://www.w3.org/2000/xmlns/', 'xmlns:p', 'urn:p');
  const child = root.appendChild(xml.createElementNS('urn:default', 'c'));
  assertEqual(root.lookupNamespaceURI('r'), 'urn:root');
  assertEqual(child.lookupNamespaceURI('p'), 'urn:p');
  assertEqual(child.lookupNamespaceURI(null), 'urn:default');
  assertEqual(child.lookupPrefix('urn:p'), 'p');
  assertEqual(child.isDefaultNamespace('urn:default'), true);
  assertEqual(document.body.lookupNamespaceURI(null), HTML);
  assertEqual(document.createTextNode('t').lookupNamespaceURI('x'), null);
});

test('DOMParser parses without running scripts', () => {
  const doc = new DOMParser().parseFromString(
      '<!doctype html><title>P</title><p id="x">a</p><script>window.__parsedRan = 1<\/script>', 'text/html');
  assertEqual(doc.title, 'P');
  assertEqual(doc.getElementById('x').textContent, 'a');
  assertEqual(window.__parsedRan, undefined);
  assertEqual(doc.defaultView, null);
  const quirks = new DOMParser().parseFromString('<p>x', 'text/html');
  assertEqual(quirks.compatMode, 'BackCompat');
  assertThrows(() => new DOMParser().parseFromString('x', 'text/plain'), 'TypeError');
});

test('XML: DOMParser, not well-formed input, innerHTML in XML documents', () => {
  const xml = new DOMParser().parseFromString(
      '<?xml version="1.0"?><!DOCTYPE r SYSTEM "r.dtd"><r xmlns="urn:r" xmlns:p="urn:p" ' +
      'a="1 &amp; 2" p:b="x"><p:c>t&lt;<![CDATA[<raw>]]></p:c><!--k--><?pi data?><e/></r>',
      'application/xml');
  assert(xml instanceof XMLDocument);
  const r = xml.documentElement;
  assertDeepEqual([xml.contentType, xml.doctype.systemId, r.namespaceURI, r.getAttribute('a'),
                   r.getAttributeNS('urn:p', 'b'), r.firstChild.namespaceURI, r.firstChild.textContent,
                   r.childNodes.length, r.firstChild.lastChild.nodeType],
                  ['application/xml', 'r.dtd', 'urn:r', '1 & 2', 'x', 'urn:p', 't<<raw>', 4, 4]);
  assertEqual(new XMLSerializer().serializeToString(r.lastChild), '<e xmlns="urn:r"/>');
  const svg = new DOMParser().parseFromString(
      '<svg xmlns="http://www.w3.org/2000/svg"><circle r="1"/></svg>', 'image/svg+xml');
  assert(svg.documentElement.firstChild instanceof SVGCircleElement);
  const xhtml = new DOMParser().parseFromString(
      '<html xmlns="http://www.w3.org/1999/xhtml"><body><p id="x">a</p></body></html>',
      'application/xhtml+xml');
  assert(xhtml.getElementById('x') instanceof HTMLParagraphElement);
  for (const bad of ['<r><a></b></r>', '<r>&nope;</r>', '<r/><s/>', '', '<p:r/>', '<r a="1" a="2"/>',
                     '<r>a & b</r>', '<r a=1/>']) {
    const doc = new DOMParser().parseFromString(bad, 'text/xml');
    assertEqual(doc.documentElement.localName, 'parsererror', bad);
  }
  const host = new DOMParser().parseFromString('<r xmlns:x="urn:x"/>', 'application/xml').documentElement;
  host.innerHTML = '<x:d>1</x:d><e/>';
  assertEqual(host.firstChild.namespaceURI, 'urn:x', 'the context\'s prefixes stay in force');
  assertEqual(host.innerHTML, '<x:d xmlns:x="urn:x">1</x:d><e/>');
  assertThrows(() => { host.innerHTML = '<unclosed>'; }, 'SyntaxError');
  assertEqual(host.childNodes.length, 2, 'a failed parse changes nothing');
  let deep = '';
  for (let i = 0; i < 20000; i++) deep += '<a>';
  for (let i = 0; i < 20000; i++) deep += '</a>';
  assertEqual(new DOMParser().parseFromString(deep, 'application/xml').getElementsByTagName('a').length, 20000);
});
