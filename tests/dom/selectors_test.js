// Selectors: a fixture document, a table of selector -> ids of the matching
// descendants of #fx in tree order, invalid selectors, and the DOM entry
// points (querySelector(All), matches, closest) around them.

const kFixture = `
<div id="a" class="foo bar" title="hello world" lang="en-US" data-x="Value">
  <p id="a1" class="foo">one</p>
  <p id="a2" lang="fr">two <span id="a2s" class="baz">s</span></p>
  <p id="a3" class="bar"></p>
  <span id="a4" class="foo-bar" hreflang="EN"></span>
</div>
<ul id="list"><li id="l1">1</li><li id="l2" class="odd">2</li><li id="l3">3</li><li id="l4">4</li><li id="l5">5</li><li id="l6"><!-- c --></li></ul>
<form id="f">
  <input id="i1" type="text" required placeholder="x">
  <input id="i2" type="checkbox" checked>
  <input id="i3" type="radio" name="r" disabled>
  <input id="i4" type="radio" name="r">
  <input id="i5" readonly value="v">
  <fieldset id="fs" disabled><legend id="lg"><input id="i6"></legend><input id="i7"><button id="b1">b</button></fieldset>
  <select id="sel"><option id="o1">1</option><option id="o2" selected>2</option><optgroup id="og" disabled><option id="o3">3</option></optgroup></select>
  <textarea id="ta"></textarea>
  <button id="b2">go</button>
</form>
<a id="lnk" href="#x">link</a><a id="anch" name="n">anchor</a>
<svg id="svg"><rect id="rect" class="r"></rect><a id="svga" xlink:href="#q"></a></svg>
<div id="edit" contenteditable=""><em id="em">e</em></div>
<div id="esc" class="a:b 1x"></div>`;

function fixture() {
  let fx = document.getElementById('fx');
  if (!fx) {
    fx = document.createElement('div');
    fx.id = 'fx';
    fx.innerHTML = kFixture;
    document.body.appendChild(fx);
  }
  return fx;
}

function ids(list) {
  return Array.from(list, (e) => e.id).join(' ');
}

const kMatches = [
  // Types and namespaces.
  ['p', 'a1 a2 a3'],
  ['P', 'a1 a2 a3'],
  ['rect', 'rect'],
  ['RECT', ''],
  ['*|rect', 'rect'],
  ['|rect', ''],
  ['*|*.r', 'rect'],
  ['svg > *', 'rect svga'],
  // Ids and classes.
  ['#a1', 'a1'],
  ['.foo', 'a a1'],
  ['.foo.bar', 'a'],
  ['.foo-bar', 'a4'],
  ['.FOO', ''],
  ['#a.foo.bar', 'a'],
  // Combinators.
  ['div.foo > p.foo', 'a1'],
  ['#a > p', 'a1 a2 a3'],
  ['#a span', 'a2s a4'],
  ['#a > span', 'a4'],
  ['#a1 + p', 'a2'],
  ['#a1 ~ *', 'a2 a3 a4'],
  ['#a1 ~ p + span', 'a4'],
  ['div  >  p\t.baz', 'a2s'],
  ['#fx > div p span', 'a2s'],
  ['p, #l1, p', 'a1 a2 a3 l1'],
  // Attributes.
  ['[title]', 'a'],
  ['[TITLE]', 'a'],
  ['[title="hello world"]', 'a'],
  ['[title=\'hello world\']', 'a'],
  ['[ title = "hello world" ]', 'a'],
  ['[title=hello]', ''],
  ['[title~=world]', 'a'],
  ['[title~="hello world"]', ''],
  ['[title~=""]', ''],
  ['[lang|=en]', 'a'],
  ['[lang|=en-US]', 'a'],
  ['[lang|=e]', ''],
  ['[title^=hel]', 'a'],
  ['[title^=""]', ''],
  ['[title$=orld]', 'a'],
  ['[title$=""]', ''],
  ['[title*="o w"]', 'a'],
  ['[title*=""]', ''],
  ['[data-x=value]', ''],
  ['[data-x=value i]', 'a'],
  ['[data-x="value"i]', 'a'],
  ['[data-x=Value s]', 'a'],
  ['[hreflang=en]', 'a4'],
  ['[type=CHECKBOX]', 'i2'],
  ['[href]', 'lnk'],
  ['[*|href]', 'lnk svga'],
  ['[|href]', 'lnk'],
  ['[class="a:b 1x"]', 'esc'],
  // Escapes.
  ['.a\\:b', 'esc'],
  ['.\\31 x', 'esc'],
  ['.\\31x', 'esc'],
  ['#\\61 1', 'a1'],
  ['#a\\31', 'a1'],
  ['[title="hello\\20world"]', 'a'],
  ['[title="hel\\\nlo world"]', 'a'],
  ['\\70', 'a1 a2 a3'],
  // Structure.
  ['li:first-child', 'l1'],
  ['li:last-child', 'l6'],
  ['span:only-child', 'a2s'],
  ['li:nth-child(2n+1)', 'l1 l3 l5'],
  ['li:nth-child( 2n + 1 )', 'l1 l3 l5'],
  ['li:nth-child(odd)', 'l1 l3 l5'],
  ['li:nth-child(EVEN)', 'l2 l4 l6'],
  ['li:nth-child(-n+2)', 'l1 l2'],
  ['li:nth-child(3)', 'l3'],
  ['li:nth-child(+3)', 'l3'],
  ['li:nth-child(0)', ''],
  ['li:nth-child(n+5)', 'l5 l6'],
  ['li:nth-child(2n-1)', 'l1 l3 l5'],
  ['li:nth-child(n)', 'l1 l2 l3 l4 l5 l6'],
  ['li:nth-last-child(2)', 'l5'],
  ['li:nth-last-child(-n+2)', 'l5 l6'],
  ['li:nth-child(1 of .odd)', 'l2'],
  ['li:nth-child(2n of .odd)', ''],
  ['p:nth-of-type(2)', 'a2'],
  ['#a > :nth-last-of-type(1)', 'a3 a4'],
  ['#a > :first-of-type', 'a1 a4'],
  ['#a > :last-of-type', 'a3 a4'],
  ['span:only-of-type', 'a2s a4'],
  ['p:empty', 'a3'],
  ['li:empty', 'l6'],
  // Logical.
  ['#a > :not(p)', 'a4'],
  ['#a > :not(p, .foo-bar)', ''],
  ['p:not(.foo):not(#a3)', 'a2'],
  ['#a > :not(:not(.foo))', 'a1'],
  [':is(#a1, #l1)', 'a1 l1'],
  [':where(#a1)', 'a1'],
  [':is(#a1, :bogus)', 'a1'],
  [':is(div > p).foo', 'a1'],
  ['p:has(span)', 'a2'],
  ['div:has(> .foo-bar)', 'a'],
  ['p:has(+ p.bar)', 'a2'],
  ['li:has(~ .odd)', 'l1'],
  ['#fx > :has(li.odd, .baz)', 'a list'],
  ['div:is(:has(> p.foo))', 'a'],
  [':not('.repeat(30) + 'p' + ')'.repeat(30), 'a1 a2 a3'],
  // Links, forms, language.
  [':link', 'lnk svga'],
  ['a:any-link', 'lnk svga'],
  [':visited', ''],
  [':hover', ''],
  [':checked', 'i2 o2'],
  [':disabled', 'i3 fs i7 b1 og o3'],
  [':enabled', 'i1 i2 i4 i5 i6 sel o1 o2 ta b2'],
  [':required', 'i1'],
  [':optional', 'i2 i3 i4 i5 i6 i7 sel ta'],
  [':read-write', 'i1 i6 ta edit em'],
  ['input:read-only', 'i2 i3 i4 i5 i7'],
  [':placeholder-shown', 'i1'],
  [':default', 'i2 b1 o2'],
  [':indeterminate', 'i3 i4'],
  [':lang(en)', 'a a1 a3 a4'],
  [':lang(fr)', 'a2 a2s'],
  [':lang("en-US")', 'a a1 a3 a4'],
  // Pseudo-elements parse but never match.
  ['::before', ''],
  ['p::after', ''],
  ['p:before', ''],
  ['p::first-line, #a1', 'a1'],
  // Comments.
  ['p/* x */.foo', 'a1'],
  ['#a /* x */ > span', 'a4'],
];

test('selector table', () => {
  const fx = fixture();
  const failures = [];
  for (const [selector, expected] of kMatches) {
    let got;
    try {
      got = ids(fx.querySelectorAll(selector));
    } catch (e) {
      got = `threw ${e.name}`;
    }
    if (got !== expected) failures.push(`'${selector}': got '${got}', expected '${expected}'`);
  }
  assertEqual(failures.join('; '), '', 'mismatches');
});

test('matches, closest and querySelector agree with the table', () => {
  const fx = fixture();
  for (const [selector, expected] of kMatches) {
    const want = expected ? expected.split(' ') : [];
    const all = fx.getElementsByTagName('*');
    for (const el of Array.from(all)) {
      assertEqual(el.matches(selector), want.includes(el.id), `${el.id}.matches('${selector}')`);
    }
    assertEqual(fx.querySelector(selector)?.id ?? '', want[0] ?? '', `querySelector('${selector}')`);
  }
  const em = document.getElementById('em');
  assertEqual(em.closest('div').id, 'edit');
  assertEqual(em.closest('em').id, 'em');
  assertEqual(em.closest('#fx > div').id, 'edit');
  assertEqual(em.closest('ul'), null);
  assert(em.webkitMatchesSelector('#edit > em'), 'webkitMatchesSelector');
});

const kInvalid = [
  '', ' ', '[', ']', '[]', 'div[', '[a=]', '[a=b c]', '[*]', '[a|=b i x]',
  '[a="b', 'a,', ',a', 'a,,b', 'a >', '> a', 'a + + b', 'a!', 'a)', '(a',
  ':bogus', '::bogus', ':nth-child(2n+)', ':nth-child(- n)', ':nth-child',
  ':nth-child()', ':nth-of-type(1 of p)', ':not()', ':not(:bogus)', ':has()',
  ':has(:bogus)', ':lang()', '#1a', '.1a', '.', '#', 'div:not(::before)',
  '::before p', '::after.x', 'svg|rect', 'a|', ':is(', '[a=b]]', 'p:first',
  ':contains(x)', 'div:hover:', '..a', '#a#', '*=a', '[a~]', '[a!=b]',
  ':has(:has(p))', ':has(::before)', ':not('.repeat(200) + 'p' + ')'.repeat(200),
];

test('invalid selectors throw a SyntaxError naming the selector', () => {
  const fx = fixture();
  for (const selector of kInvalid) {
    for (const call of [() => fx.querySelectorAll(selector), () => fx.querySelector(selector),
      () => document.querySelector(selector), () => fx.matches(selector),
      () => fx.closest(selector)]) {
      const error = assertThrows(call, 'SyntaxError', `'${selector}'`);
      if (error) {
        assertEqual(error.message, `'${selector}' is not a valid selector.`);
        assert(error instanceof DOMException, 'a DOMException');
        assertEqual(error.code, 12);
      }
    }
  }
  // A valid selector text after an invalid one is unaffected by the cache.
  assertEqual(fx.querySelector('#a1').id, 'a1');
});

test('queries on documents, fragments and detached trees', () => {
  fixture();
  assertDeepEqual(Array.from(document.querySelectorAll(':root')), [document.documentElement]);
  assertEqual(document.querySelector(':scope'), document.documentElement, ':scope of a document');
  assertEqual(document.querySelector('body > #fx').id, 'fx');
  const a = document.getElementById('a');
  assertEqual(ids(a.querySelectorAll(':scope > p')), 'a1 a2 a3');
  assertEqual(ids(a.querySelectorAll('div p')), 'a1 a2 a3', 'ancestors outside the root count');
  assertEqual(ids(a.querySelectorAll('#a')), '', 'the root itself is not a result');
  assert(a.matches(':scope'), ':scope in matches');

  const frag = document.createDocumentFragment();
  const div = document.createElement('div');
  div.innerHTML = '<b id="x1" class="k"></b><i><b id="x2" class="k"></b></i>';
  frag.appendChild(div);
  assertEqual(ids(frag.querySelectorAll('.k')), 'x1 x2');
  assertEqual(ids(frag.querySelectorAll('div > .k')), 'x1');
  assertEqual(frag.querySelector('#x2').id, 'x2', 'ids outside the document');
  assertEqual(frag.querySelector(':root'), null);
  assertEqual(div.querySelector('i b').id, 'x2');

  // Duplicate ids: every element with the id, in tree order.
  const dup = document.createElement('div');
  dup.innerHTML = '<span id="d"></span><p><span id="d" class="two"></span></p>';
  document.body.appendChild(dup);
  assertEqual(document.querySelectorAll('#d').length, 2);
  assertEqual(document.querySelector('#d.two').className, 'two');
  assertEqual(dup.querySelectorAll('p #d').length, 1);
  dup.remove();
  assertEqual(document.querySelector('#d'), null, 'removed ids are gone');

  const list = document.querySelectorAll('p');
  assert(list instanceof NodeList, 'a NodeList');
  assertEqual(typeof list.forEach, 'function');
  assertEqual(document.querySelectorAll(null).length, 0, 'null is the text "null"');
  assertThrows(() => document.querySelector(), 'TypeError');
  assertThrows(() => Element.prototype.matches.call(document, 'p'), 'TypeError');
});

test('case rules of HTML and other documents', () => {
  const xml = document.implementation.createDocument(null, 'root', null);
  const el = xml.createElement('Item');
  el.setAttribute('Data-X', 'v');
  xml.documentElement.appendChild(el);
  assertEqual(xml.querySelectorAll('Item').length, 1);
  assertEqual(xml.querySelectorAll('item').length, 0, 'XML names keep their case');
  assertEqual(xml.querySelectorAll('[Data-X]').length, 1);
  assertEqual(xml.querySelectorAll('[data-x]').length, 0);
  const html = document.createElementNS('http://www.w3.org/1999/xhtml', 'DIV');
  const holder = document.createElement('div');
  holder.appendChild(html);
  assertEqual(holder.querySelectorAll('div').length, 0,
      'an HTML element named in upper case matches neither case');
});

test('quirks mode matches ids and classes without case', () => {
  const quirks = new DOMParser().parseFromString(
      '<p id="Main" class="Big">x</p>', 'text/html');
  assertEqual(quirks.compatMode, 'BackCompat');
  assertEqual(quirks.querySelectorAll('#main, .big').length, 1);
  assertEqual(quirks.querySelector('P#MAIN.BIG')?.id, 'Main');
  const standard = new DOMParser().parseFromString(
      '<!DOCTYPE html><p id="Main" class="Big">x</p>', 'text/html');
  assertEqual(standard.querySelectorAll('#main, .big').length, 0);
  assertEqual(standard.querySelectorAll('#Main.Big').length, 1);
});

test('state pseudo-classes follow the live state', () => {
  const fx = fixture();
  const box = document.getElementById('i2');
  box.checked = false;
  assertEqual(ids(fx.querySelectorAll('input:checked')), '');
  assert(box.matches(':default'), ':default follows the attribute');
  box.checked = true;
  const text = document.getElementById('i1');
  text.value = 'typed';
  assert(!text.matches(':placeholder-shown'), 'a value hides the placeholder');
  text.value = '';
  document.getElementById('i4').checked = true;
  assertEqual(ids(fx.querySelectorAll(':indeterminate')), '', 'a checked radio settles its group');
  document.getElementById('i4').checked = false;
  box.indeterminate = true;
  assert(box.matches(':indeterminate'));
  box.indeterminate = false;
  document.getElementById('fs').removeAttribute('disabled');
  assertEqual(ids(fx.querySelectorAll('fieldset :disabled')), '');
  document.getElementById('fs').setAttribute('disabled', '');
});

test(':focus and :target', () => {
  fixture();
  const input = document.getElementById('i1');
  input.focus();
  assertEqual(document.querySelector(':focus'), input);
  assertEqual(ids(document.querySelectorAll('form:focus-within, #fx:focus-within')), 'fx f');
  input.blur();
  assertEqual(document.querySelector(':focus'), null);
  document.body.tabIndex = 0;
  document.body.focus();
  assertEqual(document.querySelector(':focus'), document.body, 'a focused body matches');
  document.body.blur();
  document.body.removeAttribute('tabindex');
  location.hash = '#a3';
  assertEqual(document.querySelector(':target')?.id, 'a3');
  location.hash = '#n';
  assertEqual(document.querySelector(':target')?.id, 'anch', 'a named anchor');
  location.hash = '';
});

test('deep and wide trees stay linear', () => {
  const top = document.createElement('div');
  let el = top;
  for (let i = 0; i < 20000; i++) el = el.appendChild(document.createElement('div'));
  el.className = 'leaf';
  assertEqual(top.querySelectorAll('section div').length, 0);
  assertEqual(top.querySelectorAll('div div div div').length, 19998);
  assertEqual(top.querySelectorAll('div .leaf').length, 1);
  assertEqual(top.querySelectorAll('div:has(.leaf)').length, 19999);
  assertEqual(top.querySelectorAll('div:has(section)').length, 0);
  assertEqual(top.querySelector('.leaf').closest('div:not(.leaf)'), el.parentNode);
  const wide = document.createElement('ul');
  for (let i = 0; i < 20000; i++) wide.appendChild(document.createElement('li'));
  wide.lastChild.className = 'end';
  assertEqual(wide.querySelectorAll('li:nth-child(2n)').length, 10000);
  assertEqual(wide.querySelectorAll('li:nth-last-of-type(1)').length, 1);
  assertEqual(wide.querySelectorAll('.end ~ li').length, 0);
  assertEqual(wide.querySelectorAll('li ~ .end').length, 1);
  assertEqual(wide.querySelectorAll('section ~ li').length, 0);
});
