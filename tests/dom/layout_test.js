// Geometry, hit tests and computed values from layout: boxes of blocks,
// floats and positioned elements against values worked out by hand from
// the CSS, inline client rects, offsets, client and scroll sizes,
// elementFromPoint, getComputedStyle from sheets, the style attribute and
// element.style, and relayout after changes.

// A host at the page's top left, 400 px wide, with a sheet of its own.
function host(html, css = '') {
  const sheet = document.createElement('style');
  sheet.textContent = css;
  const div = document.createElement('div');
  div.setAttribute('style', 'position: absolute; left: 0; top: 0; width: 400px; margin: 0; padding: 0');
  div.innerHTML = html;
  document.head.appendChild(sheet);
  document.body.appendChild(div);
  return {div, done() { div.remove(); sheet.remove(); }};
}

function rect(el) {
  const r = el.getBoundingClientRect();
  return [r.x, r.y, r.width, r.height];
}

test('blocks, floats and positioned boxes are where the CSS puts them', () => {
  const h = host(`
    <div id="a" style="margin: 10px; padding: 5px; border: 2px solid black; height: 20px"></div>
    <div id="f" style="float: left; width: 50px; height: 30px; margin-left: 4px"></div>
    <div id="g" style="float: right; width: 60px; height: 10px"></div>
    <div id="rel" style="position: relative; left: 7px; top: 3px; height: 40px; clear: both">
      <div id="abs" style="position: absolute; left: 20px; top: 15px; width: 30px; height: 12px; border: 1px solid red"></div>
    </div>`);
  const $ = (id) => h.div.querySelector('#' + id);
  // a: margin 10 from the host, border box 400 - 20 wide, 20 + 10 + 4 high.
  assertDeepEqual(rect($('a')), [10, 10, 380, 34]);
  assertDeepEqual(rect($('f')), [4, 54, 50, 30], 'float left below a (10 + 34 + 10)');
  assertDeepEqual(rect($('g')), [340, 54, 60, 10], 'float right');
  // rel clears the floats (54 + 30 = 84), then is shifted by 7, 3.
  assertDeepEqual(rect($('rel')), [7, 87, 400, 40]);
  assertDeepEqual(rect($('abs')), [27, 102, 32, 14], 'absolute inside its positioned parent');
  const a = $('a');
  assertDeepEqual([a.offsetWidth, a.offsetHeight, a.clientWidth, a.clientHeight, a.clientLeft, a.clientTop],
      [380, 34, 376, 30, 2, 2]);
  assertEqual($('abs').offsetParent, $('rel'));
  assertDeepEqual([$('abs').offsetLeft, $('abs').offsetTop], [20, 15]);
  assertEqual(a.offsetParent, h.div, 'the positioned host');
  assertDeepEqual([a.offsetLeft, a.offsetTop], [10, 10]);
  assertEqual(h.div.offsetParent, document.body);
  assertEqual(document.body.offsetParent, null);
  h.done();
});

test('inline boxes give a client rect per line; hidden elements have none', () => {
  const h = host('<p style="margin: 0; width: 100px; font: 16px/20px sans-serif">' +
      '<span id="s">word word word word word word word</span></p><div id="n" style="display: none"><i>x</i></div>');
  const span = h.div.querySelector('#s');
  const rects = span.getClientRects();
  assert(rects.length >= 3, `one rect per line, got ${rects.length}`);
  assert(rects[0].y >= 0 && rects[0].y < 4, 'the first line at the top');
  assertEqual(rects[1].y - rects[0].y, 20, 'the next line 20 px down');
  assertEqual(rects[0].x, 0);
  const r = span.getBoundingClientRect();
  assertEqual(r.height, rects[rects.length - 1].bottom - rects[0].top, 'the bounding box spans the lines');
  assertEqual(span.clientWidth, 0, 'inline boxes have no client area');
  const hidden = h.div.querySelector('#n i');
  assertDeepEqual(rect(hidden), [0, 0, 0, 0]);
  assertEqual(hidden.getClientRects().length, 0);
  assertEqual(hidden.offsetParent, null);
  h.done();
});

test('scroll sizes include overflow; the root reports the viewport', () => {
  const h = host('<div id="o" style="width: 100px; height: 50px; padding: 5px; overflow: hidden">' +
      '<div style="width: 300px; height: 200px"></div></div>');
  const o = h.div.querySelector('#o');
  assertDeepEqual([o.clientWidth, o.clientHeight], [110, 60]);
  assertDeepEqual([o.scrollWidth, o.scrollHeight], [305, 205], 'the child from the padding edge');
  const root = document.documentElement;
  assertDeepEqual([root.clientWidth, root.clientHeight], [innerWidth, innerHeight]);
  assert(innerWidth > 0 && innerHeight > 0, 'the view has a size');
  h.done();
});

test('layout follows changes to the tree, attributes, style and text', () => {
  const h = host('<div id="b" style="width: 10px; height: 10px"></div><div id="c" class="k">x</div>',
      '.k { height: 33px } .k.tall { height: 66px }');
  const b = h.div.querySelector('#b');
  const c = h.div.querySelector('#c');
  assertEqual(c.offsetTop, 10);
  b.style.height = '25px';
  assertEqual(c.offsetTop, 25, 'element.style');
  b.setAttribute('style', 'height: 5px');
  assertEqual(c.offsetTop, 5, 'the style attribute');
  c.classList.add('tall');
  assertEqual(c.offsetHeight, 66, 'a class that a sheet matches');
  h.div.insertBefore(document.createElement('hr'), c);
  assert(c.offsetTop > 5, 'an inserted element moves what follows');
  b.remove();
  assertEqual(b.offsetWidth, 0, 'removed: no box');
  const sheet = document.head.lastElementChild;
  sheet.textContent = '.k { height: 7px }';
  assertEqual(c.offsetHeight, 7, 'a changed sheet');
  const text = document.createElement('div');
  text.setAttribute('style', 'width: 50px; font: 16px/20px sans-serif');
  h.div.appendChild(text);
  assertEqual(text.offsetHeight, 0);
  text.appendChild(document.createTextNode('a'));
  assertEqual(text.offsetHeight, 20, 'a text node');
  text.firstChild.data = 'many words on many lines';
  assert(text.offsetHeight > 20, 'changed text');
  h.done();
});

test('elementFromPoint hits the topmost element at the point', () => {
  const h = host(`
    <div id="back" style="height: 100px; background: yellow">
      <span id="word" style="font: 20px/20px sans-serif">hello</span>
    </div>
    <div id="over" style="position: absolute; left: 200px; top: 0; width: 50px; height: 50px; z-index: 2"></div>
    <div id="ghost" style="position: absolute; left: 300px; top: 0; width: 50px; height: 50px; pointer-events: none"></div>`);
  const $ = (id) => h.div.querySelector('#' + id);
  assertEqual(document.elementFromPoint(5, 5), $('word'));
  assertEqual(document.elementFromPoint(100, 80), $('back'));
  assertEqual(document.elementFromPoint(210, 10), $('over'), 'the positioned box above');
  assertEqual(document.elementFromPoint(310, 10), h.div, 'pointer-events: none lets the point through');
  assertEqual(document.elementFromPoint(-1, 5), null, 'outside the viewport');
  assertEqual(document.elementFromPoint(5, innerHeight + 10), null);
  assertEqual(document.elementFromPoint(NaN, 5), null);
  const all = document.elementsFromPoint(5, 5);
  assertEqual(all[0], $('word'));
  assertEqual(all[all.length - 1], document.documentElement);
  h.done();
});

test('getComputedStyle cascades sheets, the style attribute and !important', () => {
  const h = host(`
    <p id="p" class="c" style="color: blue; margin-top: 3px">x</p>
    <p id="q" class="c" style="color: blue">y</p>
    <em id="e">z</em>`,
  `#p { color: red; padding-left: 4px; font-weight: bold }
   .c { color: green !important; }
   p.c { margin-top: 9px; margin-bottom: 0 }
   #e { display: block; width: 50%; font-size: 2em }`);
  const $ = (id) => h.div.querySelector('#' + id);
  const p = getComputedStyle($('p'));
  assertEqual(p.color, 'rgb(0, 128, 0)', '!important beats the style attribute');
  assertEqual(p.marginTop, '3px', 'the style attribute beats the sheet');
  assertEqual(p.paddingLeft, '4px');
  assertEqual(p.fontWeight, '700');
  assertEqual(p.display, 'block');
  const e = getComputedStyle($('e'));
  assertEqual(e.display, 'block', 'a sheet changes the display');
  assertEqual(e.width, '200px', 'percentages compute to the used size');
  assertEqual(e.fontSize, '32px');
  assertEqual(e.fontStyle, 'italic', 'the user agent sheet');
  $('q').style.setProperty('color', 'purple', 'important');
  assertEqual(getComputedStyle($('q')).color, 'rgb(128, 0, 128)', 'inline !important wins over the sheet\'s');
  h.done();
});

test('frames have the iframe\'s viewport', async () => {
  const frame = document.createElement('iframe');
  frame.setAttribute('style', 'width: 120px; height: 80px; border: 0');
  const loaded = new Promise((resolve) => frame.addEventListener('load', resolve));
  frame.src = 'about:blank';
  document.body.appendChild(frame);
  await loaded;
  const w = frame.contentWindow;
  assertDeepEqual([w.innerWidth, w.innerHeight], [120, 80]);
  assert(w.matchMedia('(max-width: 120px)').matches, 'media queries see the frame');
  assert(!w.matchMedia('(min-width: 121px)').matches);
  frame.remove();
});
