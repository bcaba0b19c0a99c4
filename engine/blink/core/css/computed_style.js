// window.getComputedStyle: a read-only, live CSSStyleDeclaration of the
// element's computed values. Until the style engine exists the values are
// the initial values of the commonly read properties, the element's
// default `display`, inherited and custom properties from the ancestors'
// inline declarations, and its own inline declarations on top. The style code
// replaces `qv.computedStyle(element, pseudoElement)` -> [[name, value]...]
// to give real values; everything here reads through it.
'use strict';

const s = qv.s;
const kHtml = 'http://www.w3.org/1999/xhtml';

const kInitial = [
  ['display', 'inline'], ['position', 'static'], ['float', 'none'],
  ['visibility', 'visible'], ['opacity', '1'], ['z-index', 'auto'],
  ['box-sizing', 'content-box'], ['direction', 'ltr'], ['overflow-x', 'visible'],
  ['overflow-y', 'visible'], ['transform', 'none'], ['transition-property', 'all'],
  ['transition-duration', '0s'], ['transition-delay', '0s'],
  ['transition-timing-function', 'ease'], ['animation-name', 'none'],
  ['animation-duration', '0s'], ['animation-delay', '0s'],
  ['animation-iteration-count', '1'], ['pointer-events', 'auto'],
  ['color', 'rgb(0, 0, 0)'], ['background-color', 'rgba(0, 0, 0, 0)'],
  ['font-size', '16px'], ['font-weight', '400'], ['font-style', 'normal'],
  ['line-height', 'normal'], ['white-space', 'normal'], ['text-align', 'start'],
  ['cursor', 'auto'], ['user-select', 'auto'],
];

const kInherited = new Set(`
  color font font-family font-size font-style font-variant font-weight
  font-stretch line-height letter-spacing word-spacing text-align
  text-indent text-transform text-shadow white-space word-break
  overflow-wrap word-wrap direction visibility cursor quotes list-style
  list-style-type list-style-position list-style-image border-collapse
  border-spacing caption-side empty-cells tab-size hyphens writing-mode
  pointer-events user-select caret-color accent-color color-scheme fill
  fill-opacity stroke stroke-width stroke-opacity
`.trim().split(/\s+/));

const kDisplay = new Map();
const displays = {
  'block': `html body address blockquote center div figure figcaption footer
    form header hr legend listing main p plaintext pre xmp details summary
    fieldset article aside h1 h2 h3 h4 h5 h6 hgroup nav section dl dd dt ol
    ul menu dir search optgroup frameset frame`,
  'list-item': 'li',
  'table': 'table',
  'table-row': 'tr',
  'table-cell': 'td th',
  'table-row-group': 'tbody',
  'table-header-group': 'thead',
  'table-footer-group': 'tfoot',
  'table-column': 'col',
  'table-column-group': 'colgroup',
  'table-caption': 'caption',
  'none': `head script style title meta link base template noscript area
    datalist param rp noembed noframes dialog`,
  'inline-block': 'button input select textarea meter progress marquee',
  'ruby': 'ruby',
  'ruby-text': 'rt',
};
for (const [display, names] of Object.entries(displays)) {
  for (const name of names.trim().split(/\s+/)) kDisplay.set(name, display);
}

function hasAttribute(el, name) {
  return qv.selectors.attribute(el, name) !== null;
}

function defaultDisplay(el) {
  if (el[s.namespace] !== kHtml) return 'inline';
  const name = el[s.localName];
  if (hasAttribute(el, 'hidden')) return 'none';
  if (name === 'dialog' && hasAttribute(el, 'open')) return 'block';
  if (name === 'input' && qv.selectors.attribute(el, 'type')?.toLowerCase() === 'hidden') {
    return 'none';
  }
  return kDisplay.get(name) ?? 'inline';
}

function isConnected(el) {
  let n = el;
  while (n[s.parent]) n = n[s.parent];
  return n[s.nodeType] === 9;
}

// The stand-in computation (see the top of the file).
qv.computedStyle = (element, pseudoElement) => {
  // Detached elements and unknown pseudo-elements have no style.
  if (!isConnected(element)) return [];
  if (pseudoElement !== null && !['::before', '::after', ':before', ':after',
    '::marker', '::placeholder', '::first-line', '::first-letter']
      .includes(pseudoElement.toLowerCase())) {
    return [];
  }
  const values = new Map(kInitial);
  values.set('display', pseudoElement ? 'inline' : defaultDisplay(element));
  // Inherited properties and custom properties come from the nearest
  // ancestor (or the element) that declares them inline.
  const inherited = new Map();
  for (let n = element[s.parent]; n && n[s.nodeType] === 1; n = n[s.parent]) {
    if (qv.selectors.attribute(n, 'style') === null) continue;
    for (const [name, value] of qv.css.inlineDeclarations(n)) {
      if ((kInherited.has(name) || name.startsWith('--')) && !inherited.has(name)) {
        inherited.set(name, value);
      }
    }
  }
  for (const [name, value] of inherited) values.set(name, value);
  if (!pseudoElement && qv.selectors.attribute(element, 'style') !== null) {
    for (const [name, value] of qv.css.inlineDeclarations(element)) values.set(name, value);
  }
  const color = qv.cssColor;
  return [...values].map(([name, value]) =>
    [name, color.isColorProperty(name) ? color.computed(value) : value]);
};

qv.expose('getComputedStyle', function getComputedStyle(element, pseudoElement) {
  if (arguments.length < 1) {
    throw new TypeError("Failed to execute 'getComputedStyle' on 'Window': " +
        '1 argument required, but only 0 present.');
  }
  if (element === null || typeof element !== 'object' || element[s.nodeType] !== 1) {
    throw new TypeError("Failed to execute 'getComputedStyle' on 'Window': " +
        "parameter 1 is not of type 'Element'.");
  }
  const pseudo = pseudoElement === undefined || pseudoElement === null ||
      String(pseudoElement) === '' ? null : String(pseudoElement);
  return qv.css.computedDeclaration(() => qv.computedStyle(element, pseudo));
});
