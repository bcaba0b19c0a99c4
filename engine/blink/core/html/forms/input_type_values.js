'use strict';
// The value rules of each input type: sanitization, the number a value
// stands for (valueAsNumber, min, max, step), and the way back.
const forms = qv.forms;

const floatRe = /^-?(?:\d+(?:\.\d+)?|\.\d+)(?:[eE][+-]?\d+)?$/;
// A valid floating-point number, or null.
function parseFloatingPoint(text) {
  if (typeof text !== 'string' || !floatRe.test(text)) return null;
  const n = Number(text);
  return Number.isFinite(n) ? (Object.is(n, -0) ? 0 : n) : null;
}

const pad = (n, width = 2) => String(n).padStart(width, '0');
const daysInMonth = (y, m) => new Date(Date.UTC(y, m, 0)).getUTCDate() || [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1];
function isLeap(y) { return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0; }
function monthDays(y, m) { return m === 2 ? (isLeap(y) ? 29 : 28) : [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]; }
function utc(y, m, d) {
  const date = new Date(0);
  date.setUTCFullYear(y, m - 1, d);
  date.setUTCHours(0, 0, 0, 0);
  return date.getTime();
}
function yearText(y) { return y < 0 ? '-' + pad(-y, 4) : pad(y, 4); }

function parseDate(text) {
  const m = /^(\d{4,})-(\d\d)-(\d\d)$/.exec(text);
  if (m === null) return null;
  const y = +m[1], mo = +m[2], d = +m[3];
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > monthDays(y, mo)) return null;
  return utc(y, mo, d);
}
function parseMonth(text) {
  const m = /^(\d{4,})-(\d\d)$/.exec(text);
  if (m === null) return null;
  const y = +m[1], mo = +m[2];
  if (y < 1 || mo < 1 || mo > 12) return null;
  return (y - 1970) * 12 + (mo - 1);
}
// Weeks: the number of ms to the Monday of the week.
function weeksInYear(y) {
  const jan1 = new Date(utc(y, 1, 1)).getUTCDay();
  return jan1 === 4 || (jan1 === 3 && isLeap(y)) ? 53 : 52;
}
function weekStart(y, w) {
  const jan4 = utc(y, 1, 4);
  const day = (new Date(jan4).getUTCDay() + 6) % 7;  // Monday 0
  return jan4 - day * 86400000 + (w - 1) * 604800000;
}
function parseWeek(text) {
  const m = /^(\d{4,})-W(\d\d)$/.exec(text);
  if (m === null) return null;
  const y = +m[1], w = +m[2];
  if (y < 1 || w < 1 || w > weeksInYear(y)) return null;
  return weekStart(y, w);
}
function parseTime(text) {
  const m = /^(\d\d):(\d\d)(?::(\d\d)(?:\.(\d{1,3}))?)?$/.exec(text);
  if (m === null) return null;
  const h = +m[1], mi = +m[2], sec = m[3] === undefined ? 0 : +m[3];
  if (h > 23 || mi > 59 || sec > 59) return null;
  const ms = m[4] === undefined ? 0 : +m[4].padEnd(3, '0');
  return ((h * 60 + mi) * 60 + sec) * 1000 + ms;
}
function parseDateTimeLocal(text) {
  const m = /^(.+?)[T ](.+)$/.exec(text);
  if (m === null) return null;
  const date = parseDate(m[1]);
  const time = parseTime(m[2]);
  return date === null || time === null ? null : date + time;
}

function timeText(ms) {
  ms = ((ms % 86400000) + 86400000) % 86400000;
  const h = Math.floor(ms / 3600000), mi = Math.floor(ms / 60000) % 60;
  const sec = Math.floor(ms / 1000) % 60, milli = Math.round(ms % 1000);
  let out = `${pad(h)}:${pad(mi)}`;
  if (sec !== 0 || milli !== 0) out += `:${pad(sec)}`;
  if (milli !== 0) out += `.${pad(milli, 3).replace(/0+$/, '')}`;
  return out;
}
function dateText(ms) {
  const d = new Date(ms);
  return `${yearText(d.getUTCFullYear())}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
}
function monthText(n) {
  const y = Math.floor(n / 12) + 1970, m = ((n % 12) + 12) % 12 + 1;
  return `${yearText(y)}-${pad(m)}`;
}
function weekText(ms) {
  // The ISO year of the Thursday of that week.
  const thursday = new Date(ms + 3 * 86400000);
  const y = thursday.getUTCFullYear();
  const w = Math.round((ms - weekStart(y, 1)) / 604800000) + 1;
  return `${yearText(y)}-W${pad(w)}`;
}

const numberText = (n) => String(n);

// Per type: parse(text) -> number or null, format(number) -> text, the
// step's default, scale and base, and whether valueAsDate applies.
const numeric = {
  number: {parse: parseFloatingPoint, format: numberText, step: 1, scale: 1},
  range: {parse: parseFloatingPoint, format: numberText, step: 1, scale: 1,
    defaultMin: 0, defaultMax: 100},
  date: {parse: parseDate, format: dateText, step: 1, scale: 86400000, date: true},
  month: {parse: parseMonth, format: monthText, step: 1, scale: 1, date: true,
    toDate: (n) => utc(Math.floor(n / 12) + 1970, ((n % 12) + 12) % 12 + 1, 1),
    fromDate: (ms) => { const d = new Date(ms); return (d.getUTCFullYear() - 1970) * 12 + d.getUTCMonth(); }},
  week: {parse: parseWeek, format: weekText, step: 1, scale: 604800000, base: -259200000, date: true},
  time: {parse: parseTime, format: timeText, step: 60, scale: 1000, date: true},
  'datetime-local': {parse: parseDateTimeLocal,
    format: (ms) => `${dateText(Math.floor(ms / 86400000) * 86400000)}T${timeText(ms)}`,
    step: 60, scale: 1000},
};

function stripNewlines(v) { return v.replace(/[\r\n]/g, ''); }
function trimAscii(v) { return v.replace(/^[\t\n\f\r ]+|[\t\n\f\r ]+$/g, ''); }

// The value of a range control with no valid value: the default, clamped
// and stepped.
function rangeBounds(el) {
  const rule = numeric.range;
  let min = rule.parse(qv.getAttr(el, 'min') ?? '') ?? rule.defaultMin;
  let max = rule.parse(qv.getAttr(el, 'max') ?? '') ?? rule.defaultMax;
  if (max < min) max = min;
  return {min, max};
}

function sanitize(el, type, value) {
  switch (type) {
    case 'text': case 'search': case 'tel': case 'password':
      return stripNewlines(value);
    case 'url':
      return trimAscii(stripNewlines(value));
    case 'email':
      if (qv.getAttr(el, 'multiple') !== null) {
        return value.split(',').map((part) => trimAscii(stripNewlines(part))).join(',');
      }
      return trimAscii(stripNewlines(value));
    case 'number':
      return parseFloatingPoint(value) === null ? '' : value;
    case 'range': {
      const {min, max} = rangeBounds(el);
      let n = parseFloatingPoint(value);
      if (n === null) n = max < min ? min : min + (max - min) / 2;
      n = Math.min(Math.max(n, min), max);
      // Snap to the step from the step base.
      const step = allowedStep(el, type);
      if (step !== null) {
        const base = stepBase(el, type);
        let snapped = base + Math.round((n - base) / step) * step;
        if (snapped > max) snapped -= step;
        if (snapped < min) snapped = min;
        n = roundLike(snapped, step, base);
      }
      return numberText(n);
    }
    case 'color':
      return /^#[0-9a-fA-F]{6}$/.test(value) ? value.toLowerCase() : '#000000';
    case 'date': case 'month': case 'week': case 'time':
      return numeric[type].parse(value) === null ? '' : value;
    case 'datetime-local': {
      const n = numeric[type].parse(value);
      return n === null ? '' : numeric[type].format(n);
    }
    default:
      return value;
  }
}

// Avoids binary noise such as 0.30000000000000004 in stepped values.
function roundLike(n, step, base) {
  const decimals = (x) => {
    const t = String(x);
    const e = t.indexOf('e-');
    if (e >= 0) return Number(t.slice(e + 2));
    const dot = t.indexOf('.');
    return dot < 0 ? 0 : t.length - dot - 1;
  };
  const places = Math.min(Math.max(decimals(step), decimals(base)), 15);
  return Number(n.toFixed(places));
}

// The allowed value step (in the type's units), or null for "any".
function allowedStep(el, type) {
  const rule = numeric[type];
  if (rule === undefined) return null;
  const text = qv.getAttr(el, 'step');
  if (text !== null && qv.asciiLower(text) === 'any') return null;
  const n = text === null ? null : parseFloatingPoint(text);
  if (n === null || n <= 0) return rule.step * rule.scale;
  if (type === 'month' || type === 'week' || type === 'date') return Math.max(Math.round(n), 1) * rule.scale;
  return n * rule.scale;
}

function stepBase(el, type) {
  const rule = numeric[type];
  const min = rule.parse(qv.getAttr(el, 'min') ?? '');
  if (min !== null) return min;
  const value = rule.parse(qv.getAttr(el, 'value') ?? '');
  if (value !== null) return value;
  return rule.base ?? 0;
}

function minimum(el, type) {
  const rule = numeric[type];
  const n = rule.parse(qv.getAttr(el, 'min') ?? '');
  return n ?? rule.defaultMin ?? null;
}
function maximum(el, type) {
  const rule = numeric[type];
  const n = rule.parse(qv.getAttr(el, 'max') ?? '');
  return n ?? rule.defaultMax ?? null;
}

forms.inputValues = {
  numeric, sanitize, parseFloatingPoint, allowedStep, stepBase, minimum, maximum, roundLike,
  daysInMonth,
};
