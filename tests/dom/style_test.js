// element.style, getComputedStyle, matchMedia, CSS.escape and CSS.supports.

test('inline style reflects the style attribute both ways', () => {
  const el = document.createElement('div');
  el.setAttribute('style', 'color: red; /* note */ background: url("a;b.png") !important; WIDTH: 10px; bogus: 1; --Main-Color: #fff');
  const style = el.style;
  assert(style instanceof CSSStyleDeclaration, 'a CSSStyleDeclaration');
  assertEqual(el.style, style, 'the same object each time');
  assertEqual(style.color, 'red');
  assertEqual(style.background, 'url("a;b.png")', 'strings keep their semicolons');
  assertEqual(style.getPropertyPriority('background'), 'important');
  assertEqual(style.width, '10px', 'names are case-insensitive');
  assertEqual(style.getPropertyValue('--Main-Color'), '#fff', 'custom properties keep their case');
  assertEqual(style.getPropertyValue('--main-color'), '');
  assertEqual(style.length, 4, 'unknown properties are dropped');
  assertDeepEqual([style.item(0), style.item(1), style.item(2), style.item(3), style.item(4)],
      ['color', 'background', 'width', '--Main-Color', '']);

  style.backgroundColor = 'blue';
  style.setProperty('margin', '1px 2px');
  style['font-size'] = '12px';
  style.cssFloat = 'left';
  style.setProperty('--gap', ' 4px ');
  assertEqual(el.getAttribute('style'), 'color: red; background: url("a;b.png") !important; ' +
      'width: 10px; --Main-Color: #fff; background-color: blue; margin: 1px 2px; ' +
      'font-size: 12px; float: left; --gap: 4px;');
  assertEqual(style.marginLeft, '2px', 'box shorthands set their sides');
  assertEqual(style.marginTop, '1px');
  style.marginTop = '3px';
  assertEqual(style.margin, '3px 2px 1px');
  assertEqual(style.removeProperty('margin'), '3px 2px 1px');
  assertEqual(style.marginLeft, '');
  assertEqual(style.removeProperty('color'), 'red');
  style.color = null;
  assertEqual(style.float, 'left');

  el.setAttribute('style', 'display: none');
  assertEqual(style.display, 'none', 'a new attribute is parsed again');
  assertEqual(style.length, 1);
  el.removeAttribute('style');
  assertEqual(style.cssText, '');
  el.style = 'opacity: 0.5';
  assertEqual(el.getAttribute('style'), 'opacity: 0.5;', 'assigning style sets cssText');
  style.cssText = 'top: 0; left: 5px !IMPORTANT';
  assertEqual(style.cssText, 'top: 0; left: 5px !important;');

  const rect = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
  rect.style.fill = 'red';
  assertEqual(rect.getAttribute('style'), 'fill: red;', 'SVG elements have style too');
  const clone = el.cloneNode();
  assertEqual(clone.style.left, '5px', 'a clone gets its own declaration from the attribute');
  clone.style.left = '6px';
  assertEqual(style.left, '5px');
});

test('invalid values and priorities are ignored', () => {
  const style = document.createElement('span').style;
  const cases = [
    ['width', '10', ''], ['width', '0', '0'], ['width', '10px', '10px'],
    ['width', 'calc(100% - (2 * 3px))', 'calc(100% - (2 * 3px))'], ['width', 'calc(1px', ''],
    ['color', 'red; color: blue', ''], ['color', '"unclosed', ''], ['color', 'red !important', ''],
    ['margin', '1px 2px 3px 4px 5px', ''], ['opacity', '0.5', '0.5'], ['z-index', '5', '5'],
    ['line-height', '1.5', '1.5'], ['content', '"a;b"', '"a;b"'], ['color', '  RED  ', 'red'], ['color', '#F00', 'rgb(255, 0, 0)'],
    ['color', '#ff000080', 'rgba(255, 0, 0, 0.502)'], ['color', 'rgba(0,0,0,.5)', 'rgba(0, 0, 0, 0.5)'],
    ['background-color', 'rgb(10 20 30 / 50%)', 'rgba(10, 20, 30, 0.5)'], ['color', '#ff00', 'rgba(255, 255, 0, 0)'],
    ['border-color', '#fff red', 'rgb(255, 255, 255) red'], ['color', 'var(--c)', 'var(--c)'],
    ['grid-template-areas', '"a b"   "c d"', '"a b" "c d"'], ['padding', '1px\t2px', '1px 2px'],
  ];
  for (const [name, value, expected] of cases) {
    style.cssText = '';
    style.setProperty(name, value);
    assertEqual(style.getPropertyValue(name), expected, `${name}: ${value}`);
  }
  style.cssText = '';
  style.setProperty('color', 'red', 'urgent');
  assertEqual(style.color, '', 'an unknown priority sets nothing');
  style.setProperty('color', 'red', 'IMPORTANT');
  assertEqual(style.getPropertyPriority('color'), 'important');
  style.setProperty('color', '');
  assertEqual(style.length, 0, 'an empty value removes');
  style.width = 10;
  assertEqual(style.width, '', 'numbers are not lengths');
  style.zIndex = 3;
  assertEqual(style.zIndex, '3');
  style.cssText = 'color: red; width: "x; height: 3px';
  assertEqual(style.cssText, 'color: red;', 'a broken declaration ends the block');
});

test('getComputedStyle gives inline values and default displays, read-only', () => {
  const host = document.createElement('div');
  host.innerHTML = '<p id="p" style="color: green"></p><span></span><li></li><table><tbody><tr><td></td></tr></tbody></table>' +
      '<input type="hidden"><button></button><div hidden></div>';
  document.body.appendChild(host);
  const displays = Array.from(host.children, (el) => getComputedStyle(el).display);
  assertDeepEqual(displays, ['block', 'inline', 'list-item', 'table', 'none', 'inline-block', 'none']);
  const p = host.firstChild;
  const cs = getComputedStyle(p);
  assert(cs instanceof CSSStyleDeclaration);
  assertEqual(cs.color, 'rgb(0, 128, 0)', 'colours compute to rgb()');
  assertEqual(cs.getPropertyValue('transition-duration'), '0s');
  assertEqual(cs.visibility, 'visible');
  p.style.color = 'blue';
  assertEqual(cs.color, 'rgb(0, 0, 255)', 'computed styles are live');
  host.setAttribute('style', 'color: red; --accent: teal; width: 5px; font-size: 20px');
  const span = getComputedStyle(host.children[1]);
  assertEqual(span.color, 'rgb(255, 0, 0)', 'inherited from the parent');
  assertEqual(span.getPropertyValue('--accent'), 'teal', 'custom properties inherit');
  assertEqual(span.width, 'auto', 'width does not inherit (an inline box has none)');
  assertEqual(cs.color, 'rgb(0, 0, 255)', 'the own value wins');
  assertEqual(cs.fontSize, '20px');
  assertThrows(() => cs.setProperty('color', 'red'), 'NoModificationAllowedError');
  assertThrows(() => { cs.cssText = 'color: red'; }, 'NoModificationAllowedError');
  assertEqual(getComputedStyle(p, '::before').display, 'inline');
  assertEqual(getComputedStyle(document.createElement('div')).display, '', 'detached: no style');
  assertThrows(() => getComputedStyle(document), 'TypeError');
  host.remove();
});

test('matchMedia evaluates against the view', async () => {
  const w = innerWidth;
  const cases = [
    ['', true], ['all', true], ['screen', true], ['print', false], ['not print', true],
    ['only screen', true], [`(min-width: ${w}px)`, true], [`(min-width: ${w + 1}px)`, false],
    [`(max-width: ${w}px)`, true], [`(width >= ${w}px)`, true], [`(width < ${w}px)`, false],
    [`(0px <= width <= ${w}px)`, true], [`screen and (max-width: ${w - 1}px)`, false],
    ['(prefers-color-scheme: light)', true], ['(prefers-color-scheme: dark)', false],
    ['(prefers-reduced-motion: reduce)', false], ['(prefers-reduced-motion: no-preference)', true],
    [`(orientation: ${innerHeight >= innerWidth ? 'portrait' : 'landscape'})`, true],
    ['(hover: hover) and (pointer: fine)', true], ['print, (min-width: 0px)', true],
    ['(bogus-feature: 1)', false], ['(min-width: 10)', false], ['garbage (', false],
    [`not (min-width: ${w + 1}px)`, true], [`(min-resolution: ${devicePixelRatio}dppx)`, true],
    ['(min-width: 1px) or (max-width: 0px)', w >= 1],
  ];
  for (const [query, expected] of cases) {
    const mql = matchMedia(query);
    assertEqual(mql.matches, expected, `'${query}'`);
  }
  const mql = matchMedia('(min-width:  10px ),print');
  assert(mql instanceof MediaQueryList && mql instanceof EventTarget);
  assertEqual(mql.media, '(min-width: 10px ), print');
  let called = 0;
  const listener = () => called++;
  mql.addListener(listener);
  mql.removeListener(listener);
  mql.onchange = listener;
  assertEqual(mql.onchange, listener);
  mql.dispatchEvent(new Event('change'));
  assertEqual(called, 1, 'onchange is a change listener');
  // A resize that changes nothing sends nothing.
  const wide = matchMedia(`(min-width: ${w}px)`);
  let changes = 0;
  wide.addEventListener('change', () => changes++);
  dispatchEvent(new Event('resize'));
  await new Promise((resolve) => setTimeout(resolve, 0));
  assertEqual(changes, 0);
  const event = new MediaQueryListEvent('change', {media: 'print', matches: true});
  assert(event instanceof Event && event.media === 'print' && event.matches, 'MediaQueryListEvent');
});

test('CSS.escape and CSS.supports', () => {
  const escapes = [
    ['a', 'a'], ['1a', '\\31 a'], ['-1', '-\\31 '], ['-', '\\-'], ['--x', '--x'],
    ['a b', 'a\\ b'], ['a.b#c', 'a\\.b\\#c'], ['\0', '\uFFFD'], ['\x7f', '\\7f '],
    ['é_-', 'é_-'], ['a:b', 'a\\:b'],
  ];
  for (const [input, expected] of escapes) assertEqual(CSS.escape(input), expected, input);
  assert(document.createElement('div').matches === undefined ||
      (() => {
        const el = document.createElement('div');
        el.className = '1a:b';
        return el.matches('.' + CSS.escape('1a:b'));
      })(), 'escaped identifiers select');
  const supports = [
    [['display', 'flex'], true], [['display', ''], false], [['bogus', 'x'], false],
    [['width', '10'], false], [['--anything', 'x'], true], [['(display: grid)'], true],
    [['display: grid'], true], [['not (bogus: 1)'], true],
    [['(display: grid) and (color: red)'], true], [['(display: grid) or (bogus: 1)'], true],
    [['(display: grid) and (bogus: 1)'], false], [['selector(:is(a, b))'], true],
    [['selector(:bogus)'], false], [['(display: grid) and or (x: y)'], false], [['garbage'], false],
  ];
  for (const [args, expected] of supports) {
    assertEqual(CSS.supports(...args), expected, `CSS.supports(${args.map((a) => `'${a}'`).join(', ')})`);
  }
});
