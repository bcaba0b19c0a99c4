// The HTML parser under innerHTML and the document: names, foreign
// content, fragments in their context, serialization back, and trees too
// deep or too large for a naive builder.

test('markup round-trips through innerHTML', () => {
  const div = document.createElement('div');
  const cases = [
    ['<p class="a&quot;b">x &lt; y<br>z</p>',
     '<p class="a&quot;b">x &lt; y<br>z</p>'],
    ['<script>if (a < b) {}</script><!--c-->',
     '<script>if (a < b) {}</script><!--c-->'],
    ['<b>1</b>2<td>dropped</td>', '<b>1</b>2dropped'],
    ['<svg viewBox="0 0 1 1"><foreignObject></foreignObject></svg>',
     '<svg viewBox="0 0 1 1"><foreignObject></foreignObject></svg>'],
    ['<p>a<p>b', '<p>a</p><p>b</p>'],
    ['&amp;&nbsp;&lt;', '&amp;&nbsp;&lt;'],
  ];
  for (const [markup, expected] of cases) {
    div.innerHTML = markup;
    assertEqual(div.innerHTML, expected, markup);
  }
});

test('foreign content gets its namespaces', () => {
  const div = document.createElement('div');
  div.innerHTML = '<svg><use xlink:href="#a"/></svg><math><mi>x</mi></math>';
  const [svg, math] = div.children;
  assertEqual(svg.namespaceURI, 'http://www.w3.org/2000/svg');
  assertEqual(math.namespaceURI, 'http://www.w3.org/1998/Math/MathML');
  const use = svg.firstChild;
  assertEqual(use.getAttribute('xlink:href'), '#a');
  assert(svg instanceof SVGElement, 'SVGElement interface');
});

test('fragments parse in their context', () => {
  const table = document.createElement('table');
  table.innerHTML = '<tr><td>1</td></tr>';
  assertEqual(table.getElementsByTagName('td').length, 1);
  const template = document.createElement('template');
  template.innerHTML = '<b>x</b>';
  assertEqual(template.childNodes.length, 0);
  assertEqual(template.content.firstChild.tagName, 'B');
});

test('deep trees and huge attributes do not break the page', () => {
  const div = document.createElement('div');
  div.innerHTML = '<i>'.repeat(20000) + 'deep';
  let depth = 0;
  for (let n = div.firstChild; n && n.nodeType === 1; n = n.firstChild)
    depth++;
  assert(depth > 1000, `depth ${depth}`);
  const value = 'v'.repeat(1 << 20);
  div.innerHTML = `<p title="${value}">x</p>`;
  assertEqual(div.firstChild.title.length, value.length);
});
