// The CSS properties the engine knows: the names style declarations
// accept (others are dropped, as browsers drop what they do not support)
// and get camel-case and dashed accessors for. Box shorthands expand to
// their longhands; other shorthands are kept as written.
'use strict';

const kProperties = `
accent-color align-content align-items align-self alignment-baseline all
animation animation-composition animation-delay animation-direction
animation-duration animation-fill-mode animation-iteration-count
animation-name animation-play-state animation-timing-function appearance
aspect-ratio backdrop-filter backface-visibility background
background-attachment background-blend-mode background-clip background-color
background-image background-origin background-position background-position-x
background-position-y background-repeat background-size baseline-shift
block-size border border-block border-block-color border-block-end
border-block-end-color border-block-end-style border-block-end-width
border-block-start border-block-start-color border-block-start-style
border-block-start-width border-block-style border-block-width border-bottom
border-bottom-color border-bottom-left-radius border-bottom-right-radius
border-bottom-style border-bottom-width border-collapse border-color
border-end-end-radius border-end-start-radius border-image
border-image-outset border-image-repeat border-image-slice border-image-source
border-image-width border-inline border-inline-color border-inline-end
border-inline-end-color border-inline-end-style border-inline-end-width
border-inline-start border-inline-start-color border-inline-start-style
border-inline-start-width border-inline-style border-inline-width border-left
border-left-color border-left-style border-left-width border-radius
border-right border-right-color border-right-style border-right-width
border-spacing border-start-end-radius border-start-start-radius border-style
border-top border-top-color border-top-left-radius border-top-right-radius
border-top-style border-top-width border-width bottom box-decoration-break
box-shadow box-sizing break-after break-before break-inside caption-side
caret-color clear clip clip-path clip-rule color color-interpolation
color-interpolation-filters color-scheme column-count column-fill column-gap
column-rule column-rule-color column-rule-style column-rule-width column-span
column-width columns contain contain-intrinsic-size container container-name
container-type content content-visibility counter-increment counter-reset
counter-set cursor cx cy d direction display dominant-baseline empty-cells
fill fill-opacity fill-rule filter flex flex-basis flex-direction flex-flow
flex-grow flex-shrink flex-wrap float flood-color flood-opacity font
font-family font-feature-settings font-kerning font-optical-sizing font-size
font-size-adjust font-stretch font-style font-synthesis font-variant
font-variant-caps font-variant-east-asian font-variant-ligatures
font-variant-numeric font-variation-settings font-weight forced-color-adjust
gap grid grid-area grid-auto-columns grid-auto-flow grid-auto-rows
grid-column grid-column-end grid-column-gap grid-column-start grid-gap
grid-row grid-row-end grid-row-gap grid-row-start grid-template
grid-template-areas grid-template-columns grid-template-rows height
hyphens image-orientation image-rendering inline-size inset inset-block
inset-block-end inset-block-start inset-inline inset-inline-end
inset-inline-start isolation justify-content justify-items justify-self left
letter-spacing lighting-color line-break line-height list-style
list-style-image list-style-position list-style-type margin margin-block
margin-block-end margin-block-start margin-bottom margin-inline
margin-inline-end margin-inline-start margin-left margin-right margin-top
marker marker-end marker-mid marker-start mask mask-clip mask-composite
mask-image mask-mode mask-origin mask-position mask-repeat mask-size
mask-type max-block-size max-height max-inline-size max-width min-block-size
min-height min-inline-size min-width mix-blend-mode object-fit
object-position offset offset-distance offset-path offset-rotate opacity
order orphans outline outline-color outline-offset outline-style
outline-width overflow overflow-anchor overflow-wrap overflow-x overflow-y
overscroll-behavior overscroll-behavior-x overscroll-behavior-y padding
padding-block padding-block-end padding-block-start padding-bottom
padding-inline padding-inline-end padding-inline-start padding-left
padding-right padding-top page-break-after page-break-before
page-break-inside paint-order perspective perspective-origin place-content
place-items place-self pointer-events position quotes r resize right rotate
row-gap ruby-position rx ry scale scroll-behavior scroll-margin
scroll-margin-bottom scroll-margin-left scroll-margin-right scroll-margin-top
scroll-padding scroll-padding-bottom scroll-padding-left scroll-padding-right
scroll-padding-top scroll-snap-align scroll-snap-stop scroll-snap-type
scrollbar-gutter shape-image-threshold shape-margin shape-outside
shape-rendering speak stop-color stop-opacity stroke stroke-dasharray
stroke-dashoffset stroke-linecap stroke-linejoin stroke-miterlimit
stroke-opacity stroke-width tab-size table-layout text-align text-align-last
text-anchor text-combine-upright text-decoration text-decoration-color
text-decoration-line text-decoration-skip-ink text-decoration-style
text-decoration-thickness text-emphasis text-emphasis-color
text-emphasis-position text-emphasis-style text-indent text-orientation
text-overflow text-rendering text-shadow text-size-adjust text-transform
text-underline-offset text-underline-position top touch-action transform
transform-box transform-origin transform-style transition transition-delay
transition-duration transition-property transition-timing-function translate
unicode-bidi user-select vector-effect vertical-align visibility
white-space widows width will-change word-break word-spacing word-wrap
writing-mode x y z-index zoom
`.trim().split(/\s+/);

// Properties browsers still take with a -webkit- prefix.
const kWebkit = `
align-content align-items align-self animation animation-delay
animation-direction animation-duration animation-fill-mode
animation-iteration-count animation-name animation-play-state
animation-timing-function appearance backface-visibility background-clip
background-origin background-size border-bottom-left-radius
border-bottom-right-radius border-radius border-top-left-radius
border-top-right-radius box-shadow box-sizing clip-path filter flex
flex-basis flex-direction flex-flow flex-grow flex-shrink flex-wrap
font-smoothing justify-content line-clamp mask mask-image order perspective
perspective-origin tap-highlight-color text-fill-color text-size-adjust
text-stroke text-stroke-color text-stroke-width transform transform-origin
transform-style transition transition-delay transition-duration
transition-property transition-timing-function user-select box-orient
box-align box-pack box-flex overflow-scrolling
`.trim().split(/\s+/).map((name) => '-webkit-' + name);

// Box shorthands: value lists of one to four map onto the sides.
const kBoxShorthands = new Map([
  ['margin', ['margin-top', 'margin-right', 'margin-bottom', 'margin-left']],
  ['padding', ['padding-top', 'padding-right', 'padding-bottom', 'padding-left']],
  ['inset', ['top', 'right', 'bottom', 'left']],
  ['border-width', ['border-top-width', 'border-right-width', 'border-bottom-width',
    'border-left-width']],
  ['border-style', ['border-top-style', 'border-right-style', 'border-bottom-style',
    'border-left-style']],
  ['border-color', ['border-top-color', 'border-right-color', 'border-bottom-color',
    'border-left-color']],
]);
// Two-value shorthands: one value sets both.
const kPairShorthands = new Map([
  ['overflow', ['overflow-x', 'overflow-y']],
  ['gap', ['row-gap', 'column-gap']],
]);

// Properties whose values are lengths or percentages and never bare
// numbers (other than 0): `width: 10` is invalid, as in browsers.
const kLengthProperties = new Set(`
width height min-width min-height max-width max-height top right bottom left
margin margin-top margin-right margin-bottom margin-left padding padding-top
padding-right padding-bottom padding-left inset border-width border-top-width
border-right-width border-bottom-width border-left-width border-radius
font-size letter-spacing word-spacing text-indent outline-width
outline-offset gap row-gap column-gap flex-basis block-size inline-size
`.trim().split(/\s+/));

const all = new Set([...kProperties, ...kWebkit]);

function camelCase(name) {
  // -webkit-foo -> webkitFoo (the accessor) and WebkitFoo (also accepted).
  return name.replace(/^-/, '').replace(/-([a-z])/g, (m, c) => c.toUpperCase());
}

qv.cssProperties = {
  all,
  boxShorthands: kBoxShorthands,
  pairShorthands: kPairShorthands,
  lengthProperties: kLengthProperties,
  camelCase,
};
