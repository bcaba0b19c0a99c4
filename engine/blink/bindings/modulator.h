// Copyright (c) The qv authors.
// Modules of page contexts: the V8 side of the module map that
// core/script/module_loader.js keeps. The JavaScript fetches and resolves;
// C++ holds the v8::Module records (by id, per context), links them the way
// the JavaScript resolved each request, and answers V8's host callbacks
// (dynamic import(), import.meta) by calling the context's hooks
// `importModule` and `initializeImportMeta`.
//
// Node pages resolve bare and `node:` specifiers with Node's own loader:
// the embedder that has Node installs a NodeModuleLoader; the page engine
// asks it only for contexts it says have Node.

#ifndef BLINK_BINDINGS_MODULATOR_H_
#define BLINK_BINDINGS_MODULATOR_H_

#include "v8-context.h"
#include "v8-local-handle.h"
#include "v8-object.h"
#include "v8-promise.h"

namespace v8 {
class Isolate;
}

namespace blink {

// Installs the page engine's import() and import.meta callbacks.
void InstallModuleCallbacks(v8::Isolate* isolate);

// Installs the natives of modules in `native` (docs/page_engine_dom.md).
void InstallModuleNatives(v8::Local<v8::Context> context,
                          v8::Local<v8::Object> native);

struct NodeModuleLoader {
  // Whether |page| has Node (its context carries Node's environment).
  bool (*available)(v8::Local<v8::Context> page) = nullptr;
  // import(specifier) by Node's loader for a file at |referrer| (a URL of
  // the page's): a promise of |page| resolved with Node's module namespace.
  v8::MaybeLocal<v8::Promise> (*import)(v8::Local<v8::Context> page,
                                        v8::Local<v8::String> specifier,
                                        v8::Local<v8::Value> referrer) =
      nullptr;
};
void SetNodeModuleLoader(const NodeModuleLoader& loader);

}  // namespace blink

#endif  // BLINK_BINDINGS_MODULATOR_H_
