// The helper functions a proxy auto-config script may call. dnsResolve,
// dnsResolveEx, myIpAddress and myIpAddressEx are native.
'use strict';

function isPlainHostName(host) {
  return String(host).indexOf('.') === -1;
}

function dnsDomainIs(host, domain) {
  host = String(host);
  domain = String(domain);
  return host.length >= domain.length &&
      host.substring(host.length - domain.length) === domain;
}

function localHostOrDomainIs(host, hostdom) {
  host = String(host);
  hostdom = String(hostdom);
  return host === hostdom || hostdom.lastIndexOf(host + '.', 0) === 0;
}

function dnsDomainLevels(host) {
  return String(host).split('.').length - 1;
}

function isResolvable(host) {
  return dnsResolve(host) !== null;
}

function isResolvableEx(host) {
  return dnsResolveEx(host) !== '';
}

function __parseIPv4(text) {
  const m = /^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$/.exec(String(text));
  if (!m)
    return null;
  let n = 0;
  for (let i = 1; i <= 4; i++) {
    const part = Number(m[i]);
    if (part > 255)
      return null;
    n = n * 256 + part;
  }
  return n;
}

function isInNet(host, pattern, mask) {
  const addr = __parseIPv4(host) ?? __parseIPv4(dnsResolve(host));
  const base = __parseIPv4(pattern);
  const bits = __parseIPv4(mask);
  if (addr === null || base === null || bits === null)
    return false;
  // Unsigned 32-bit arithmetic: >>> 0 after every bit operation.
  return ((addr & bits) >>> 0) === ((base & bits) >>> 0);
}

// 16 bytes of an IPv6 address (or an IPv4 one as ::ffff:a.b.c.d).
function __parseIPv6Bytes(text) {
  text = String(text);
  const v4 = __parseIPv4(text);
  if (v4 !== null)
    return [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255,
      v4 >>> 24, (v4 >>> 16) & 255, (v4 >>> 8) & 255, v4 & 255];
  if (!/^[0-9a-fA-F:.]+$/.test(text))
    return null;
  let tail = [];
  const dot = text.lastIndexOf(':');
  if (text.indexOf('.') !== -1) {
    const n = __parseIPv4(text.substring(dot + 1));
    if (n === null)
      return null;
    tail = [n >>> 24, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
    text = text.substring(0, dot + 1) + '0:0';
  }
  const halves = text.split('::');
  if (halves.length > 2)
    return null;
  const groups = (s) => (s === '' ? [] : s.split(':'));
  const head = groups(halves[0]);
  const rest = halves.length === 2 ? groups(halves[1]) : [];
  const missing = 8 - head.length - rest.length;
  if (missing < 0 || (halves.length === 1 && missing !== 0))
    return null;
  const all = head.concat(new Array(halves.length === 2 ? missing : 0).fill('0'),
      rest);
  const bytes = [];
  for (const g of all) {
    if (!/^[0-9a-fA-F]{1,4}$/.test(g))
      return null;
    const v = parseInt(g, 16);
    bytes.push(v >> 8, v & 255);
  }
  if (tail.length)
    bytes.splice(12, 4, ...tail);
  return bytes;
}

function isInNetEx(ip, prefix) {
  const slash = String(prefix).indexOf('/');
  if (slash === -1)
    return false;
  const a = __parseIPv6Bytes(ip);
  const b = __parseIPv6Bytes(String(prefix).substring(0, slash));
  let bits = Number(String(prefix).substring(slash + 1));
  if (!a || !b || !Number.isInteger(bits) || bits < 0)
    return false;
  if (__parseIPv4(String(prefix).substring(0, slash)) !== null) {
    if (bits > 32)
      return false;
    bits += 96;
  }
  if (bits > 128)
    return false;
  for (let i = 0; i < 16 && bits > 0; i++, bits -= 8) {
    const m = bits >= 8 ? 255 : (0xff << (8 - bits)) & 255;
    if ((a[i] & m) !== (b[i] & m))
      return false;
  }
  return true;
}

function sortIpAddressList(list) {
  const items = String(list).split(';').filter((s) => s !== '');
  if (!items.length || items.some((s) => !__parseIPv6Bytes(s)))
    return false;
  const byBytes = (a, b) => {
    const x = __parseIPv6Bytes(a);
    const y = __parseIPv6Bytes(b);
    for (let i = 0; i < 16; i++) {
      if (x[i] !== y[i])
        return x[i] - y[i];
    }
    return 0;
  };
  // IPv6 addresses first, each family in address order.
  const v6 = items.filter((s) => s.indexOf(':') !== -1).sort(byBytes);
  const v4 = items.filter((s) => s.indexOf(':') === -1).sort(byBytes);
  return v6.concat(v4).join(';');
}

function getClientVersion() {
  return '1.0';
}

function shExpMatch(str, shexp) {
  const source = String(shexp).replace(/[.+^${}()|[\]\\]/g, '\\$&')
      .replace(/\*/g, '.*').replace(/\?/g, '.');
  return new RegExp('^' + source + '$').test(String(str));
}

const __days = ['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'];
const __months = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG',
  'SEP', 'OCT', 'NOV', 'DEC'];

// Splits a trailing "GMT" off the arguments.
function __timeArgs(args) {
  args = Array.prototype.slice.call(args);
  let gmt = false;
  if (args.length && args[args.length - 1] === 'GMT') {
    gmt = true;
    args.pop();
  }
  const now = new Date();
  const get = (what) => (gmt ? now['getUTC' + what]() : now['get' + what]());
  return {args, get};
}

function weekdayRange() {
  const {args, get} = __timeArgs(arguments);
  const today = get('Day');
  const first = __days.indexOf(String(args[0]));
  if (first === -1)
    return false;
  if (args.length < 2)
    return today === first;
  const last = __days.indexOf(String(args[1]));
  if (last === -1)
    return false;
  return first <= last ? (today >= first && today <= last) :
                         (today >= first || today <= last);
}

function __inRange(value, low, high) {
  return low <= high ? (value >= low && value <= high) :
                       (value >= low || value <= high);
}

function dateRange() {
  const {args, get} = __timeArgs(arguments);
  const day = get('Date');
  const month = get('Month');
  const year = get('FullYear');
  // Each argument is a day (1-31), a month name or a year (4 digits).
  const parts = args.map((a) => {
    if (typeof a === 'string' && __months.indexOf(a) !== -1)
      return {kind: 'm', v: __months.indexOf(a)};
    const n = Number(a);
    if (!Number.isInteger(n))
      return null;
    return n > 31 ? {kind: 'y', v: n} : {kind: 'd', v: n};
  });
  if (!parts.length || parts.some((p) => p === null))
    return false;
  const current = {d: day, m: month, y: year};
  if (parts.length === 1)
    return current[parts[0].kind] === parts[0].v;
  if (parts.length % 2 !== 0)
    return false;
  const half = parts.length / 2;
  const from = parts.slice(0, half);
  const to = parts.slice(half);
  for (let i = 0; i < half; i++) {
    if (from[i].kind !== to[i].kind)
      return false;
  }
  // Compare as a tuple of the given fields, most significant first.
  const order = ['y', 'm', 'd'];
  const key = (ps, src) => order.filter((k) => ps.some((p) => p.kind === k))
      .map((k) => (src ? src[k] : ps.find((p) => p.kind === k).v));
  const cmp = (a, b) => {
    for (let i = 0; i < a.length; i++) {
      if (a[i] !== b[i])
        return a[i] < b[i] ? -1 : 1;
    }
    return 0;
  };
  const lo = key(from);
  const hi = key(to);
  const now = key(from, current);
  if (from.some((p) => p.kind === 'y'))
    return cmp(lo, now) <= 0 && cmp(now, hi) <= 0;
  // Without a year the range may wrap around the year's end.
  return cmp(lo, hi) <= 0 ? (cmp(lo, now) <= 0 && cmp(now, hi) <= 0) :
                            (cmp(lo, now) <= 0 || cmp(now, hi) <= 0);
}

function timeRange() {
  const {args, get} = __timeArgs(arguments);
  const nums = args.map(Number);
  if (!nums.length || nums.some((n) => !Number.isInteger(n)))
    return false;
  const now = get('Hours') * 3600 + get('Minutes') * 60 + get('Seconds');
  if (nums.length === 1)
    return get('Hours') === nums[0];
  let lo;
  let hi;
  if (nums.length === 2) {
    // The end hour itself is outside, unless the range is one hour.
    lo = nums[0] * 3600;
    hi = nums[1] === nums[0] ? lo + 3599 : nums[1] * 3600 - 1;
  } else if (nums.length === 4) {
    lo = nums[0] * 3600 + nums[1] * 60;
    hi = nums[2] * 3600 + nums[3] * 60 + 59;
  } else if (nums.length === 6) {
    lo = nums[0] * 3600 + nums[1] * 60 + nums[2];
    hi = nums[3] * 3600 + nums[4] * 60 + nums[5];
  } else {
    return false;
  }
  return __inRange(now, lo, hi);
}
