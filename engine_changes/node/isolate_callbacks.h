// Copyright (c) The qv authors.
// One isolate serves the Node context and every page, but V8 keeps one
// callback per isolate for promise rejections, dynamic import(),
// import.meta, stack formatting, code generation and message listeners.
// Once page contexts carry Node's context data (node_page_context.h), the
// callbacks Node installs would take pages for Node's own contexts: a page's
// unhandled rejection would become Node's fatal 'unhandledRejection', a
// page's import() would go to Node's loader with options it cannot read.
//
// So each of those callbacks is routed: for a page context the page
// engine's callback runs (or the web's default), for every other context
// (the Node context, vm contexts) Node's. libnode does not export Node's
// callbacks, so the v8::Isolate setters are interposed (defined in the
// executable; libnode calls them through its PLT): a setter called from
// libnode records Node's callback, one called from anywhere else the page
// engine's, and the routed isolate gets the router in V8. Other isolates
// (Node's workers) and other threads pass straight through.

#ifndef ENGINE_CHANGES_NODE_ISOLATE_CALLBACKS_H_
#define ENGINE_CHANGES_NODE_ISOLATE_CALLBACKS_H_

#include "v8.h"

namespace qv {

// True for contexts that are pages (the page engine made them for a frame);
// the Node context and Node's vm contexts are not.
using PageContextPredicate = bool (*)(v8::Local<v8::Context> context);

// The dynamic import() of page contexts when the page engine installed
// none (for example: Node pages importing through Node's loader).
using PageImportFallback = v8::MaybeLocal<v8::Promise> (*)(
    v8::Local<v8::Context> context,
    v8::Local<v8::Data> host_defined_options,
    v8::Local<v8::Value> resource_name,
    v8::Local<v8::String> specifier,
    v8::Local<v8::FixedArray> import_assertions);

// Starts routing |isolate|'s callbacks (main thread only; once per isolate;
// a later call replaces the predicate and fallback). Callbacks recorded
// before, Node's from SetIsolateUpForNode included, take effect.
void RouteIsolateCallbacks(v8::Isolate* isolate,
                           PageContextPredicate is_page,
                           PageImportFallback page_import_fallback);

// What the routed isolate was given, for tests and diagnostics.
struct RecordedIsolateCallbacks {
  bool routed = false;
  v8::PromiseRejectCallback node_reject = nullptr;
  v8::PromiseRejectCallback page_reject = nullptr;
  v8::HostImportModuleDynamicallyCallback node_import = nullptr;
  v8::HostImportModuleDynamicallyCallback page_import = nullptr;
  v8::HostInitializeImportMetaObjectCallback node_import_meta = nullptr;
  v8::HostInitializeImportMetaObjectCallback page_import_meta = nullptr;
  v8::PrepareStackTraceCallback node_stack = nullptr;
  v8::PrepareStackTraceCallback page_stack = nullptr;
  v8::AllowWasmCodeGenerationCallback node_wasm = nullptr;
  v8::AllowWasmCodeGenerationCallback page_wasm = nullptr;
  v8::ModifyCodeGenerationFromStringsCallback2 node_codegen = nullptr;
  v8::ModifyCodeGenerationFromStringsCallback2 page_codegen = nullptr;
  v8::MessageCallback node_message_listener = nullptr;
};
RecordedIsolateCallbacks GetRecordedIsolateCallbacks(v8::Isolate* isolate);

// What V8 does without a formatter: the error's text, then one
// "\n    at ..." line per call site.
v8::MaybeLocal<v8::Value> DefaultStackTrace(v8::Local<v8::Context> context,
                                            v8::Local<v8::Value> error,
                                            v8::Local<v8::Array> sites);

}  // namespace qv

#endif  // ENGINE_CHANGES_NODE_ISOLATE_CALLBACKS_H_
