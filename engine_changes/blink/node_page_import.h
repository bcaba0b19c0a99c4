// Copyright (c) The qv authors.
// import() in pages that have Node, as in a CommonJS module of plain Node:
// `node:` built-ins, packages of node_modules and files relative to the
// importing script, through Node's own ES module loader. The result is a
// promise of the page (resolved with Node's). Pages without Node get a
// rejected promise: they never reach Node's loader.

#ifndef ENGINE_CHANGES_BLINK_NODE_PAGE_IMPORT_H_
#define ENGINE_CHANGES_BLINK_NODE_PAGE_IMPORT_H_

#include "v8.h"

namespace blink {

// A qv::PageImportFallback.
v8::MaybeLocal<v8::Promise> ImportForNodePage(
    v8::Local<v8::Context> context,
    v8::Local<v8::Data> host_defined_options,
    v8::Local<v8::Value> resource_name,
    v8::Local<v8::String> specifier,
    v8::Local<v8::FixedArray> import_assertions);

// Gives the page engine's module loader Node's, for the pages that have
// Node (blink/bindings/modulator.h).
void InstallNodeModuleLoader();

}  // namespace blink

#endif  // ENGINE_CHANGES_BLINK_NODE_PAGE_IMPORT_H_
