// Loads the qv.gui modules the way the renderer's requireQvGui does (each
// source wrapped as a function of qv, exports, window and inherits, run in
// Node's context in the resource list's order) against a fake qvDispatcher
// that records every call and answers synchronous calls from a table.
//
// Plain Node has no v8_util binding, so process.binding answers it with a
// small stand-in, as the renderer's start-up script answers it with the
// linked one.

'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const util = require('util');
const vm = require('vm');

const kSourceRoot = process.env.QV_SOURCE_DIR ||
    path.join(__dirname, '..', '..');
const kResourceList = path.join(kSourceRoot, 'src', 'resources',
                                'resources.list');
const kFirstModuleId = 57508;
const kLastModuleId = 57517;
// window.js needs the Window class of the window-bindings extension.
const kSkipped = new Set(['window.js']);

// Hidden values and constructor names, as the v8_util binding gives them.
const hidden = new WeakMap();
const fakeV8Util = {
  getHiddenValue(object, key) {
    const values = hidden.get(Object(object));
    return values ? values.get(String(key)) : undefined;
  },
  setHiddenValue(object, key, value) {
    object = Object(object);
    if (!hidden.has(object))
      hidden.set(object, new Map());
    hidden.get(object).set(String(key), value);
  },
  getConstructorName(object) {
    if (object === null || object === undefined)
      throw new TypeError('Cannot convert undefined or null to object');
    const proto = Object.getPrototypeOf(Object(object));
    const ctor = proto && proto.constructor;
    return (typeof ctor === 'function' && ctor.name) || 'Object';
  },
};

function installV8Util() {
  if (process.binding.qvHarness)
    return;
  const stock = process.binding;
  process.binding = function binding(name) {
    if (String(name) === 'v8_util')
      return fakeV8Util;
    return stock.call(process, name);
  };
  process.binding.qvHarness = true;
  // The modules run as the renderer runs them: require is a global there.
  global.require = require;
}

// The qv.gui modules in the order of the resource list.
function moduleFiles() {
  const listDir = path.dirname(kResourceList);
  return fs.readFileSync(kResourceList, 'utf8').split('\n')
      .map((line) => line.trim().split(/\s+/))
      .filter((f) => f.length === 2 && Number(f[0]) >= kFirstModuleId &&
                     Number(f[0]) <= kLastModuleId)
      .map((f) => path.join(listDir, f[1]));
}

// A label for an API object in the record: "Type#id".
function label(object) {
  return fakeV8Util.getConstructorName(object) + '#' + object.id;
}

// What the engine's value converter makes of a value: functions and
// undefined members are left out, arrays keep their length; with
// |stripNull| null members of objects are left out too. API objects (those
// with an id) are shown by their label, so that records stay readable.
function convert(value, stripNull) {
  if (value === null || typeof value !== 'object')
    return typeof value === 'function' ? undefined : value;
  if (Array.isArray(value))
    return value.map((v) => { const c = convert(v, stripNull);
                              return c === undefined ? null : c; });
  if (typeof value.id === 'number' && typeof value.handleEvent === 'function')
    return label(value);
  const out = {};
  for (const key of Object.keys(value)) {
    const c = convert(value[key], stripNull);
    if (c === undefined || (c === null && stripNull))
      continue;
    out[key] = c;
  }
  return out;
}

// One renderer process's browser as the modules see it: ids are shared by
// every page of the process.
class FakeBrowser {
  constructor() {
    this.nextId = 1;
    this.registry = new Map();
    this.answers = {};   // "Type.Method" -> list or function(args) -> list
    this.calls = [];
  }

  answer(key, args) {
    const entry = this.answers[key];
    if (entry === undefined)
      return [];          // what a failed synchronous request reads
    return typeof entry === 'function' ? entry(args) : entry;
  }

  // Delivers a browser event as the renderer dispatcher and the object
  // registry do.
  fire(object, event, args) {
    const target = this.registry.get(object.id);
    if (!target)
      return;
    target.handleEvent.apply(target, [event].concat(args || []));
  }

  // The records since the last take, emptied.
  take() {
    const calls = this.calls;
    this.calls = [];
    return calls;
  }
}

// The members of qvDispatcher that the modules call. After detach() (the
// page has gone) the natives that look for the render view of their own
// context throw as the real ones do, and send nothing; the synchronous
// static call looks at the calling page and still works.
function makeDispatcher(browser) {
  let gone = false;
  // The natives throw errors of the page's own context.
  const PageError = vm.runInNewContext('Error');
  const record = (entry) => { browser.calls.push(entry); };
  const needView = (name) => {
    if (gone)
      throw new PageError('Unable to get render view in ' + name);
  };
  const requireList = (args, name) => {
    if (!Array.isArray(args))
      throw new Error("Unable to convert 'args' passed to " + name);
  };
  return {
    detach() {
      gone = true;
    },
    allocateId() {
      needView('AllocateId');
      return browser.nextId++;
    },
    allocateObject(object, option) {
      needView('AllocateId');
      const id = browser.nextId++;
      record(['allocateObject', fakeV8Util.getConstructorName(object) + '#' +
              id, convert(option, true)]);
      Object.defineProperty(object, 'id', { value: id, writable: false });
      browser.registry.set(id, object);
    },
    deallocateObject(object) {
      needView('DeallocateObject');
      record(['deallocateObject', label(object)]);
    },
    callObjectMethod(object, method, args) {
      requireList(args, 'CallObjectMethod');
      record(['callObjectMethod', label(object), method, convert(args)]);
    },
    callObjectMethodSync(object, method, args) {
      needView('CallObjectMethod');
      requireList(args, 'CallObjectMethodSync');
      record(['callObjectMethodSync', label(object), method, convert(args)]);
      return browser.answer(fakeV8Util.getConstructorName(object) + '.' +
                            method, args);
    },
    callStaticMethod(type, method, args) {
      needView('CallStaticMethod');
      requireList(args, 'CallStaticMethod');
      record(['callStaticMethod', type, method, convert(args)]);
    },
    callStaticMethodSync(type, method, ...rest) {
      record(['callStaticMethodSync', type, method].concat(convert(rest)));
      return browser.answer(type + '.' + method, rest[0]);
    },
    getAbsolutePath(p) {
      record(['getAbsolutePath', p]);
      return path.resolve('/app', String(p));
    },
    crashRenderer() {
      needView('CallObjectMethod');
      record(['crashRenderer']);
    },
    setCrashDumpDir(dir) {
      record(['setCrashDumpDir', dir]);
    },
  };
}

// Loads qv.gui for one page. Pages of one renderer process share |browser|
// and the process object (and so the App object).
function loadPage(browser) {
  installV8Util();
  const qv = makeDispatcher(browser);
  const exports = {};
  const pageWindow = { location: { href: 'app://x/index.html' } };
  for (const file of moduleFiles()) {
    if (kSkipped.has(path.basename(file)))
      continue;
    const source = fs.readFileSync(file, 'latin1');
    assert.ok(/^[\x00-\x7f]*$/.test(source), file + ' is not ASCII');
    const wrapped = vm.runInThisContext(
        '(function(qv, exports, window, inherits) {' + source + '\n})',
        { filename: path.basename(file) });
    wrapped.call(qv, qv, exports, pageWindow, util.inherits);
  }
  return { gui: exports, qv };
}

// A fresh renderer process: its own browser peer and no App object yet.
function newProcess() {
  delete process._qv_app;
  const browser = new FakeBrowser();
  const page = loadPage(browser);
  browser.take();
  return { browser, gui: page.gui, qv: page.qv };
}

module.exports = { FakeBrowser, loadPage, newProcess, moduleFiles,
                   v8Util: fakeV8Util };
