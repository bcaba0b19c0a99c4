// The console namespace: every message becomes one text with the caller's
// script and line and goes to native.console (the frame's console
// messages: the browser and the log); each method also calls V8's console
// first (native.consoleMethod), which the debugger hears.
'use strict';

const native = qv.native;
const sendToNative = native.console;
const inspect = qv.inspect;
const format = qv.formatConsoleArguments;
const captureStackTrace = Error.captureStackTrace;
const now = native.now;

// The frame client's console message levels.
const LEVEL_LOG = 0;
const LEVEL_INFO = 1;
const LEVEL_WARNING = 2;
const LEVEL_ERROR = 3;

const kInternalPrefix = 'qv-internal:';
const kFrameLine = /^\s*at (?:.*? \()?(.+?):(\d+):\d+\)?$/;

// The first frame of page script under |below| (the console method).
const callerLocation = (below) => {
  const holder = {};
  let stack = '';
  try {
    captureStackTrace(holder, below);
    stack = String(holder.stack);
  } catch (e) {
    return ['', 0];
  }
  for (const line of stack.split('\n')) {
    const match = kFrameLine.exec(line);
    if (match && !match[1].startsWith(kInternalPrefix))
      return [match[1], Number(match[2])];
  }
  return ['', 0];
};

const callerStack = (below) => {
  const holder = {};
  try {
    captureStackTrace(holder, below);
    return String(holder.stack).split('\n').slice(1)
        .filter((line) => !line.includes(kInternalPrefix)).join('\n');
  } catch (e) {
    return '';
  }
};

let groupDepth = 0;
const timers = new Map();
const counters = new Map();

const send = (level, text, below) => {
  if (groupDepth > 0) {
    const indent = '  '.repeat(groupDepth);
    text = indent + text.split('\n').join(`\n${indent}`);
  }
  const [source, line] = callerLocation(below);
  sendToNative(level, text, source, line);
};

const label = (value) => (value === undefined ? 'default' : `${value}`);

const elapsed = (start) => {
  const ms = now() - start;
  return `${Number(ms.toFixed(3))} ms`;
};

// An own property's value without running a getter (accessor instead).
const accessor = Symbol('accessor');
const ownValue = (object, key) => {
  const descriptor = Object.getOwnPropertyDescriptor(object, key);
  return descriptor && 'value' in descriptor ? descriptor.value : accessor;
};

// console.table's text: a grid of the rows' properties (or values).
const tableText = (data, columns) => {
  const rows = [];
  const keys = [];
  let hasValues = false;
  const addKey = (key) => { if (!keys.includes(key)) keys.push(key); };
  const entries = data instanceof Map ? [...data.entries()] :
      data instanceof Set ? [...data.values()].map((v, i) => [i, v]) :
      Object.keys(data).map((key) => [key, ownValue(data, key)]);
  for (const [index, row] of entries) {
    const cells = new Map();
    if (row !== null && typeof row === 'object') {
      for (const key of Object.keys(row)) {
        if (columns && !columns.includes(key)) continue;
        addKey(key);
        const value = ownValue(row, key);
        cells.set(key, value === accessor ? '[Getter]' :
            inspect(value, { depth: 0, quoteStrings: true }));
      }
    } else {
      hasValues = true;
      cells.set('\0value', inspect(row, { depth: 0, quoteStrings: true }));
    }
    rows.push([String(index), cells]);
  }
  if (columns) for (const key of columns) addKey(String(key));
  const header = ['(index)', ...keys, ...(hasValues ? ['Values'] : [])];
  const body = rows.map(([index, cells]) => [
    index,
    ...keys.map((key) => cells.get(key) ?? ''),
    ...(hasValues ? [cells.get('\0value') ?? ''] : []),
  ]);
  const widths = header.map((title, i) =>
      Math.max(title.length, ...body.map((row) => row[i].length)) + 2);
  const pad = (text, width) => {
    const left = Math.floor((width - text.length) / 2);
    return ' '.repeat(left) + text + ' '.repeat(width - text.length - left);
  };
  const rule = (l, m, r) => l + widths.map((w) => '\u2500'.repeat(w)).join(m) + r;
  const line = (cells) =>
      `\u2502${cells.map((text, i) => pad(text, widths[i])).join('\u2502')}\u2502`;
  return [rule('\u250c', '\u252c', '\u2510'), line(header), rule('\u251c', '\u253c', '\u2524'),
          ...body.map(line), rule('\u2514', '\u2534', '\u2518')].join('\n');
};

const methods = {
  log(...args) { send(LEVEL_LOG, format(args), methods.log); },
  info(...args) { send(LEVEL_INFO, format(args), methods.info); },
  debug(...args) { send(LEVEL_LOG, format(args), methods.debug); },
  warn(...args) { send(LEVEL_WARNING, format(args), methods.warn); },
  error(...args) { send(LEVEL_ERROR, format(args), methods.error); },
  trace(...args) {
    const text = args.length ? format(args) : '';
    send(LEVEL_LOG, `Trace${text ? `: ${text}` : ''}\n` +
        callerStack(methods.trace), methods.trace);
  },
  assert(condition = false, ...args) {
    if (condition) return;
    let text = 'Assertion failed';
    if (args.length) text += `: ${format(args)}`;
    send(LEVEL_ERROR, text, methods.assert);
  },
  table(data, columns) {
    if (data === null || typeof data !== 'object') {
      send(LEVEL_LOG, format([data]), methods.table);
      return;
    }
    const wanted = Array.isArray(columns) ? columns.map(String) : undefined;
    let text;
    try {
      text = tableText(data, wanted);
    } catch (e) {
      // A proxy or an odd object: shown as console.log shows it.
      text = format([data]);
    }
    send(LEVEL_LOG, text, methods.table);
  },
  dir(value, options) {
    let depth = 2;
    try {
      depth = Number(options?.depth ?? 2);
    } catch (e) { /* a hostile options object: the default */ }
    send(LEVEL_LOG, inspect(value, { depth }), methods.dir);
  },
  dirxml(...args) {
    const texts = args.map((value) => {
      try {
        if (value && typeof value.outerHTML === 'string')
          return value.outerHTML;
      } catch (e) { /* not an element */ }
      return inspect(value);
    });
    send(LEVEL_LOG, texts.join(' '), methods.dirxml);
  },
  time(name) {
    const key = label(name);
    if (timers.has(key)) {
      send(LEVEL_WARNING, `Timer '${key}' already exists`, methods.time);
      return;
    }
    timers.set(key, now());
  },
  timeLog(name, ...args) {
    const key = label(name);
    if (!timers.has(key)) {
      send(LEVEL_WARNING, `Timer '${key}' does not exist`, methods.timeLog);
      return;
    }
    const extra = args.length ? ` ${format(args)}` : '';
    send(LEVEL_LOG, `${key}: ${elapsed(timers.get(key))}${extra}`,
         methods.timeLog);
  },
  timeEnd(name) {
    const key = label(name);
    if (!timers.has(key)) {
      send(LEVEL_WARNING, `Timer '${key}' does not exist`, methods.timeEnd);
      return;
    }
    const start = timers.get(key);
    timers.delete(key);
    send(LEVEL_LOG, `${key}: ${elapsed(start)}`, methods.timeEnd);
  },
  count(name) {
    const key = label(name);
    const count = (counters.get(key) ?? 0) + 1;
    counters.set(key, count);
    send(LEVEL_LOG, `${key}: ${count}`, methods.count);
  },
  countReset(name) {
    const key = label(name);
    if (!counters.has(key)) {
      send(LEVEL_WARNING, `Count for '${key}' does not exist`,
           methods.countReset);
      return;
    }
    counters.set(key, 0);
  },
  group(...args) {
    send(LEVEL_LOG, args.length ? format(args) : 'console.group',
         methods.group);
    groupDepth++;
  },
  groupCollapsed(...args) {
    send(LEVEL_LOG, args.length ? format(args) : 'console.groupCollapsed',
         methods.groupCollapsed);
    groupDepth++;
  },
  groupEnd() {
    if (groupDepth > 0) groupDepth--;
  },
  clear() {
    groupDepth = 0;
    send(LEVEL_LOG, 'Console was cleared', methods.clear);
  },
};

// A namespace object: its methods are own, writable, enumerable
// properties, and it is no instance of any interface.
const console = Object.create(Object.create(Object.prototype, {
  [Symbol.toStringTag]: { value: 'console', configurable: true },
}));
// Each method also reports to V8's console, which the debugger hears.
const bridge = native.consoleMethod;
for (const name of Object.keys(methods)) {
  Object.defineProperty(console, name, {
    value: bridge?.(name, methods[name]) ?? methods[name], writable: true, enumerable: true,
    configurable: true,
  });
}

qv.console = console;
qv.consoleMessage = (level, text) => send(level, text, qv.consoleMessage);
qv.expose('console', console);
