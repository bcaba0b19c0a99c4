// performance: now() and timeOrigin from the context's clock, and the
// user-timing basics (mark, measure, the entry lists, clearing, toJSON).
'use strict';

const {domError, requireArgs} = qv.webapis;
const now = qv.native.now;
const {EventTarget} = qv;
const dateNow = Date.now;
// The wall-clock time the context's clock counts from.
const timeOrigin = dateNow() - now();
const kKey = Symbol('Performance');

function toTimestamp(value, what) {
  const n = Number(value);
  if (!Number.isFinite(n))
    throw new TypeError(`${what}: The provided double value is non-finite.`);
  return n;
}

class PerformanceEntry {
  #name;
  #type;
  #start;
  #duration;

  constructor(key, name, type, start, duration) {
    if (key !== kKey)
      throw new TypeError('Illegal constructor');
    this.#name = name;
    this.#type = type;
    this.#start = start;
    this.#duration = duration;
  }

  get name() {
    return this.#name;
  }

  get entryType() {
    return this.#type;
  }

  get startTime() {
    return this.#start;
  }

  get duration() {
    return this.#duration;
  }

  toJSON() {
    const json = {name: this.name, entryType: this.entryType,
                  startTime: this.startTime, duration: this.duration};
    if ('detail' in this)
      json.detail = this.detail;
    return json;
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(
        this, ['name', 'entryType', 'startTime', 'duration', 'toJSON']);
  }
}

class PerformanceMark extends PerformanceEntry {
  #detail;

  constructor(markName, markOptions = {}) {
    const name = `${markName}`;
    const start = markOptions?.startTime === undefined ?
        now() :
        toTimestamp(markOptions.startTime,
                    "Failed to construct 'PerformanceMark'");
    if (start < 0) {
      throw new TypeError(
          "Failed to construct 'PerformanceMark': '" + name +
          "' cannot have a negative start time.");
    }
    super(kKey, name, 'mark', start, 0);
    const detail = markOptions?.detail;
    this.#detail = detail === undefined || detail === null ?
        null : qv.webapis.structuredClone(detail);
  }

  get detail() {
    return this.#detail;
  }

  static {
    qv.webapis.brand(this);
  }
}

class PerformanceMeasure extends PerformanceEntry {
  #detail;

  constructor(key, name, start, duration, detail) {
    super(key, name, 'measure', start, duration);
    this.#detail = detail;
  }

  get detail() {
    return this.#detail;
  }

  static {
    qv.webapis.brand(this);
  }
}

let performance;

class Performance extends EventTarget {
  #entries = [];

  constructor(key) {
    if (key !== kKey)
      throw new TypeError('Illegal constructor');
    super();
  }

  now() {
    return now();
  }

  get timeOrigin() {
    return timeOrigin;
  }

  mark(markName, markOptions = undefined) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'mark' on 'Performance'");
    const mark = new PerformanceMark(markName, markOptions);
    this.#entries.push(mark);
    return mark;
  }

  // The time a mark name or timestamp stands for.
  #timeOf(value, what) {
    if (typeof value === 'number')
      return toTimestamp(value, what);
    const name = `${value}`;
    for (let i = this.#entries.length - 1; i >= 0; i--) {
      const entry = this.#entries[i];
      if (entry.entryType === 'mark' && entry.name === name)
        return entry.startTime;
    }
    throw domError('SyntaxError',
                   `${what}: The mark '${name}' does not exist.`);
  }

  measure(measureName, startOrOptions = undefined, endMark = undefined) {
    const what = "Failed to execute 'measure' on 'Performance'";
    requireArgs(arguments.length, 1, what);
    const name = `${measureName}`;
    let start = 0;
    let end = now();
    let detail = null;
    if (typeof startOrOptions === 'object' && startOrOptions !== null) {
      const {start: s, end: e, duration: d} = startOrOptions;
      if (endMark !== undefined) {
        throw new TypeError(
            `${what}: If a PerformanceMeasureOptions object was passed, ` +
            'endMark must not be passed.');
      }
      if (s !== undefined && e !== undefined && d !== undefined) {
        throw new TypeError(
            `${what}: If a PerformanceMeasureOptions object was passed, it ` +
            'cannot have all of the start, end, and duration members.');
      }
      if (s !== undefined)
        start = this.#timeOf(s, what);
      if (e !== undefined)
        end = this.#timeOf(e, what);
      if (d !== undefined) {
        const duration = toTimestamp(d, what);
        if (s !== undefined)
          end = start + duration;
        else
          start = end - duration;
      }
      if (startOrOptions.detail !== undefined &&
          startOrOptions.detail !== null)
        detail = qv.webapis.structuredClone(startOrOptions.detail);
    } else {
      if (startOrOptions !== undefined)
        start = this.#timeOf(startOrOptions, what);
      if (endMark !== undefined)
        end = this.#timeOf(endMark, what);
    }
    const measure = new PerformanceMeasure(kKey, name, start, end - start,
                                           detail);
    this.#entries.push(measure);
    return measure;
  }

  getEntries() {
    return [...this.#entries].sort((a, b) => a.startTime - b.startTime);
  }

  getEntriesByType(type) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'getEntriesByType' on 'Performance'");
    type = `${type}`;
    return this.getEntries().filter((entry) => entry.entryType === type);
  }

  getEntriesByName(name, type = undefined) {
    requireArgs(arguments.length, 1,
                "Failed to execute 'getEntriesByName' on 'Performance'");
    name = `${name}`;
    return this.getEntries().filter(
        (entry) => entry.name === name &&
            (type === undefined || entry.entryType === `${type}`));
  }

  #clear(type, name) {
    this.#entries = this.#entries.filter(
        (entry) => entry.entryType !== type ||
            (name !== undefined && entry.name !== `${name}`));
  }

  clearMarks(markName = undefined) {
    this.#clear('mark', markName);
  }

  clearMeasures(measureName = undefined) {
    this.#clear('measure', measureName);
  }

  toJSON() {
    return {timeOrigin};
  }

  static {
    qv.webapis.brand(this);
    qv.webapis.enumerable(this, [
      'now', 'timeOrigin', 'mark', 'measure', 'getEntries',
      'getEntriesByType', 'getEntriesByName', 'clearMarks', 'clearMeasures',
      'toJSON',
    ]);
  }
}
performance = new Performance(kKey);

qv.expose('Performance', Performance);
qv.expose('PerformanceEntry', PerformanceEntry);
qv.expose('PerformanceMark', PerformanceMark);
qv.expose('PerformanceMeasure', PerformanceMeasure);
Object.defineProperty(qv.global, 'performance', {
  get() {
    return performance;
  },
  set(value) {
    Object.defineProperty(qv.global, 'performance', {
      value, writable: true, enumerable: true, configurable: true,
    });
  },
  enumerable: true,
  configurable: true,
});
