// Copyright (c) The qv authors.
//
// What the io.js-era runtime changed inside Node's built-in scripts is done
// here, in the one script Node 18 lets an embedder run at start-up:
// - process.__quorvel (1, read-only) marks an embedded environment;
// - process.binding() answers "id_weak_map" and "v8_util" with the linked
//   bindings (stock Node 18 refuses unknown names);
// - the io.js globals `root` and process.EventEmitter, and the version
//   entries of process.versions;
// - console does nothing until the renderer gives pages their own;
// - the object registry, the window store and Window's event emitter;
// - argv[1] made absolute and the main module run on the next tick (its
//   failure is an uncaught exception, not a failed start of Node);
// - the emulated main module "." and the require/module globals of the
//   main module ("qv-emulate-node");
// - child processes get options.qvfds from process.__qvfds_to_close
//   (child_process is patched when first required).
// Dropped, as Node 18 keeps them internal: the cluster worker's set-up in
// embedded mode, and passing qvfds on to libuv (the spawn binding and
// libuv's process options cannot gain fields; libuv ignored them anyway).

#include "engine_changes/node/node_bootstrap.h"

namespace qv {

namespace {

const char kBootstrapScript[] = R"JS(
'use strict';
const Module = require('module');
const path = require('path');
const EventEmitter = require('events');
const kEmulateName = 'qv-emulate-node';
const kEmulateText =
    'global.module = module;\nglobal.require = global.__qv_require = require;\n';
const kMainModuleText = 'global.module = module;\nglobal.require = require;\n';

Object.defineProperty(process, '__quorvel', {
  value: 1, writable: false, enumerable: true, configurable: false,
});

const linkedNames = new Set(['id_weak_map', 'v8_util']);
const stockBinding = process.binding;
process.binding = function binding(name) {
  const key = `${name}`;
  if (linkedNames.has(key))
    return process._linkedBinding(key);
  return stockBinding.call(process, name);
};

globalThis.root = globalThis;
process.EventEmitter = EventEmitter;
process.versions.quorvel = '0.12.2';
process.versions['qv-commit-id'] =
    'caedb6a-296de67-be948af-459755a-2bdc251-1764a45';
process.versions.chromium = '41.0.2272.76';

Object.defineProperty(globalThis, 'console', {
  value: { log() {}, error() {}, warn() {} },
  writable: true, enumerable: false, configurable: true,
});

// The object registry: API objects by id, held weakly.
const { IDWeakMap } = process._linkedBinding('id_weak_map');
const registry = new IDWeakMap();
registry.handleEvent = function handleEvent(id, event, args) {
  const object = this.get(id);
  // An entry whose object is already gone reads undefined: drop it too.
  if (object === null || object === undefined)
    return;
  const list = Array.prototype.slice.call(args || []);
  list.unshift(event);
  object.handleEvent.apply(object, list);
};
globalThis.__qvObjectsRegistry = registry;
globalThis.__qvWindowsStore = {};
// Window comes from the window-bindings extension of the renderer's Node
// context; an environment without it has no windows to set up.
if (typeof globalThis.Window === 'function') {
  // As util.inherits: a script's first require('util') costs milliseconds
  // (Node's module facade reads every export, loading four more modules).
  Object.defineProperty(globalThis.Window, 'super_',
      { value: EventEmitter, writable: true, configurable: true });
  Object.setPrototypeOf(globalThis.Window.prototype, EventEmitter.prototype);
  globalThis.Window.init();
}

// Every real main module first makes itself and its require the globals, so
// that require in a page resolves relative to it.
const emulated = new WeakSet();
const stockCompile = Module.prototype._compile;
Module.prototype._compile = function _compile(content, filename) {
  if (process.__quorvel && this === process.mainModule &&
      filename !== kEmulateName && !emulated.has(this)) {
    emulated.add(this);
    stockCompile.call(this, kMainModuleText, kEmulateName);
  }
  return stockCompile.call(this, content, filename);
};

// The main module ("node-main") runs while Node is being set up, but its
// failure is the application's, not Node's: it is treated as an uncaught
// exception (the application's own listeners, else a report on standard
// error) and the renderer goes on.
const reportMainModuleError = (error) => {
  const text = error?.stack ?? `${error}`;
  process._rawDebug(`Uncaught node.js Error in node-main: ${text}`);
};
if (process.argv[1]) {
  process.argv[1] = path.resolve(process.argv[1]);
  process.nextTick(() => {
    try {
      Module.runMain();
    } catch (error) {
      try {
        if (!process.emit('uncaughtException', error, 'uncaughtException'))
          reportMainModuleError(error);
      } catch (listenerError) {
        reportMainModuleError(listenerError);
      }
    }
  });
}

const dotModule = new Module('.', null);
// Named after the page by the main-module script once a page has Node.
dotModule.filename = null;
dotModule.paths = Module._nodeModulePaths(process.cwd());
dotModule.loaded = true;
process.mainModule = dotModule;
emulated.add(dotModule);
dotModule._compile(kEmulateText, kEmulateName);

// child_process (and the dozen modules it loads) is patched when a script
// first asks for it, not at every start.
let spawnPatched = false;
const patchSpawn = (childProcess) => {
  spawnPatched = true;
  const stockSpawn = childProcess.ChildProcess.prototype.spawn;
  childProcess.ChildProcess.prototype.spawn = function spawn(options) {
    if (options !== null && typeof options === 'object')
      options.qvfds = process.__qvfds_to_close || [];
    return stockSpawn.call(this, options);
  };
};
const stockLoad = Module._load;
Module._load = function _load(request, parent, isMain) {
  const exports = stockLoad.apply(this, arguments);
  if (!spawnPatched &&
      (request === 'child_process' || request === 'node:child_process'))
    patchSpawn(exports);
  return exports;
};
)JS";

}  // namespace

const char* GetNodeBootstrapScript() {
  return kBootstrapScript;
}

}  // namespace qv
