// Colour values as browsers serialize them: `#rgb`, `#rrggbb`, `#rgba`,
// `#rrggbbaa`, `rgb()`/`rgba()` (comma or space syntax, percentages) and
// `transparent` become `rgb(r, g, b)` / `rgba(r, g, b, a)`; named colours
// stay (lower-case) names in specified values and become rgb() in computed
// ones.
'use strict';

// The CSS named colours, as 0xRRGGBB.
const kNamed = new Map(Object.entries({
  aliceblue: 0xf0f8ff, antiquewhite: 0xfaebd7, aqua: 0x00ffff,
  aquamarine: 0x7fffd4, azure: 0xf0ffff, beige: 0xf5f5dc, bisque: 0xffe4c4,
  black: 0x000000, blanchedalmond: 0xffebcd, blue: 0x0000ff,
  blueviolet: 0x8a2be2, brown: 0xa52a2a, burlywood: 0xdeb887,
  cadetblue: 0x5f9ea0, chartreuse: 0x7fff00, chocolate: 0xd2691e,
  coral: 0xff7f50, cornflowerblue: 0x6495ed, cornsilk: 0xfff8dc,
  crimson: 0xdc143c, cyan: 0x00ffff, darkblue: 0x00008b, darkcyan: 0x008b8b,
  darkgoldenrod: 0xb8860b, darkgray: 0xa9a9a9, darkgreen: 0x006400,
  darkgrey: 0xa9a9a9, darkkhaki: 0xbdb76b, darkmagenta: 0x8b008b,
  darkolivegreen: 0x556b2f, darkorange: 0xff8c00, darkorchid: 0x9932cc,
  darkred: 0x8b0000, darksalmon: 0xe9967a, darkseagreen: 0x8fbc8f,
  darkslateblue: 0x483d8b, darkslategray: 0x2f4f4f, darkslategrey: 0x2f4f4f,
  darkturquoise: 0x00ced1, darkviolet: 0x9400d3, deeppink: 0xff1493,
  deepskyblue: 0x00bfff, dimgray: 0x696969, dimgrey: 0x696969,
  dodgerblue: 0x1e90ff, firebrick: 0xb22222, floralwhite: 0xfffaf0,
  forestgreen: 0x228b22, fuchsia: 0xff00ff, gainsboro: 0xdcdcdc,
  ghostwhite: 0xf8f8ff, gold: 0xffd700, goldenrod: 0xdaa520, gray: 0x808080,
  green: 0x008000, greenyellow: 0xadff2f, grey: 0x808080, honeydew: 0xf0fff0,
  hotpink: 0xff69b4, indianred: 0xcd5c5c, indigo: 0x4b0082, ivory: 0xfffff0,
  khaki: 0xf0e68c, lavender: 0xe6e6fa, lavenderblush: 0xfff0f5,
  lawngreen: 0x7cfc00, lemonchiffon: 0xfffacd, lightblue: 0xadd8e6,
  lightcoral: 0xf08080, lightcyan: 0xe0ffff, lightgoldenrodyellow: 0xfafad2,
  lightgray: 0xd3d3d3, lightgreen: 0x90ee90, lightgrey: 0xd3d3d3,
  lightpink: 0xffb6c1, lightsalmon: 0xffa07a, lightseagreen: 0x20b2aa,
  lightskyblue: 0x87cefa, lightslategray: 0x778899, lightslategrey: 0x778899,
  lightsteelblue: 0xb0c4de, lightyellow: 0xffffe0, lime: 0x00ff00,
  limegreen: 0x32cd32, linen: 0xfaf0e6, magenta: 0xff00ff, maroon: 0x800000,
  mediumaquamarine: 0x66cdaa, mediumblue: 0x0000cd, mediumorchid: 0xba55d3,
  mediumpurple: 0x9370db, mediumseagreen: 0x3cb371, mediumslateblue: 0x7b68ee,
  mediumspringgreen: 0x00fa9a, mediumturquoise: 0x48d1cc,
  mediumvioletred: 0xc71585, midnightblue: 0x191970, mintcream: 0xf5fffa,
  mistyrose: 0xffe4e1, moccasin: 0xffe4b5, navajowhite: 0xffdead,
  navy: 0x000080, oldlace: 0xfdf5e6, olive: 0x808000, olivedrab: 0x6b8e23,
  orange: 0xffa500, orangered: 0xff4500, orchid: 0xda70d6,
  palegoldenrod: 0xeee8aa, palegreen: 0x98fb98, paleturquoise: 0xafeeee,
  palevioletred: 0xdb7093, papayawhip: 0xffefd5, peachpuff: 0xffdab9,
  peru: 0xcd853f, pink: 0xffc0cb, plum: 0xdda0dd, powderblue: 0xb0e0e6,
  purple: 0x800080, rebeccapurple: 0x663399, red: 0xff0000,
  rosybrown: 0xbc8f8f, royalblue: 0x4169e1, saddlebrown: 0x8b4513,
  salmon: 0xfa8072, sandybrown: 0xf4a460, seagreen: 0x2e8b57,
  seashell: 0xfff5ee, sienna: 0xa0522d, silver: 0xc0c0c0, skyblue: 0x87ceeb,
  slateblue: 0x6a5acd, slategray: 0x708090, slategrey: 0x708090,
  snow: 0xfffafa, springgreen: 0x00ff7f, steelblue: 0x4682b4, tan: 0xd2b48c,
  teal: 0x008080, thistle: 0xd8bfd8, tomato: 0xff6347, turquoise: 0x40e0d0,
  violet: 0xee82ee, wheat: 0xf5deb3, white: 0xffffff, whitesmoke: 0xf5f5f5,
  yellow: 0xffff00, yellowgreen: 0x9acd32,
}));

// Properties whose whole value is one colour.
const kColorProperties = new Set(`
color background-color border-top-color border-right-color
border-bottom-color border-left-color border-block-start-color
border-block-end-color border-inline-start-color border-inline-end-color
outline-color text-decoration-color text-emphasis-color caret-color
column-rule-color accent-color stop-color flood-color lighting-color
`.trim().split(/\s+/));

function serialize(r, g, b, a) {
  if (a >= 1) return `rgb(${r}, ${g}, ${b})`;
  // Alpha with as few digits as keep it (browsers round to 1/255 steps).
  const alpha = Math.round(a * 1000) / 1000;
  return `rgba(${r}, ${g}, ${b}, ${alpha})`;
}

const clamp = (n, lo, hi) => Math.min(hi, Math.max(lo, n));

function channel(text) {
  const t = text.trim();
  if (/^[+-]?(\d+\.?\d*|\.\d+)%$/.test(t)) {
    return Math.round(clamp(parseFloat(t), 0, 100) * 2.55);
  }
  if (/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(t)) {
    return Math.round(clamp(parseFloat(t), 0, 255));
  }
  return null;
}
function alphaOf(text) {
  const t = text.trim();
  if (/^[+-]?(\d+\.?\d*|\.\d+)%$/.test(t)) return clamp(parseFloat(t) / 100, 0, 1);
  if (/^[+-]?(\d+\.?\d*|\.\d+)$/.test(t)) return clamp(parseFloat(t), 0, 1);
  return null;
}

// The rgb()/rgba() form of a colour value, or null when it is not one of
// the forms above (or is a name and `names` is false).
function toRgb(value, names) {
  const v = value.trim().toLowerCase();
  let m = /^#([0-9a-f]{3,8})$/.exec(v);
  if (m) {
    const hex = m[1];
    if (hex.length === 5 || hex.length === 7) return null;
    const short = hex.length <= 4;
    const at = (i) => (short ? parseInt(hex[i] + hex[i], 16) : parseInt(hex.substr(i * 2, 2), 16));
    const count = short ? hex.length : hex.length / 2;
    return serialize(at(0), at(1), at(2), count === 4 ? at(3) / 255 : 1);
  }
  m = /^rgba?\((.*)\)$/.exec(v);
  if (m) {
    let parts;
    let alpha = '1';
    if (m[1].includes(',')) {
      parts = m[1].split(',');
      if (parts.length === 4) alpha = parts.pop();
    } else {
      const [rgb, a] = m[1].split('/');
      parts = rgb.trim().split(/\s+/);
      if (a !== undefined) alpha = a;
    }
    if (parts.length !== 3) return null;
    const [r, g, b] = parts.map(channel);
    const a = alphaOf(alpha);
    if (r === null || g === null || b === null || a === null) return null;
    return serialize(r, g, b, a);
  }
  if (v === 'transparent') return names ? 'rgba(0, 0, 0, 0)' : v;
  if (v === 'currentcolor') return v;
  if (!names) return kNamed.has(v) ? v : null;
  if (kNamed.has(v)) {
    const n = kNamed.get(v);
    return serialize(n >> 16, (n >> 8) & 0xff, n & 0xff, 1);
  }
  return null;
}

qv.cssColor = {
  isColorProperty: (name) => kColorProperties.has(name),
  // A specified value: hex and rgb() forms normalized, names kept.
  specified: (value) => toRgb(value, false) ?? value,
  // A computed value: names resolved too.
  computed: (value) => toRgb(value, true) ?? value,
};
