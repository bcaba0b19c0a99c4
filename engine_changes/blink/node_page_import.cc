// Copyright (c) The qv authors.

#include "engine_changes/blink/node_page_import.h"

#include "blink/bindings/modulator.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/node/node_environment.h"
#include "node.h"

namespace blink {

namespace {

// Made once in the Node context: importer(specifier, referrerURL). Each
// referring file gets a CommonJS module of its own whose import() Node's
// loader serves with that file as the referrer (a file: or app: URL names
// a file of the package; anything else stands for the package's folder).
const char kImporterSource[] = R"JS(
(function makeImporter(require) {
  'use strict';
  const Module = require('module');
  const path = require('path');
  const { fileURLToPath } = require('url');
  const importers = new Map();
  const kMaxImporters = 64;
  function referrerFile(referrer) {
    try {
      const url = new URL(String(referrer));
      if (url.protocol === 'file:')
        return fileURLToPath(url);
      if (url.protocol === 'app:')
        return path.join(process.cwd(), decodeURIComponent(url.pathname));
    } catch (e) {}
    return path.join(process.cwd(), '[page]');
  }
  return function importForPage(specifier, referrer) {
    const filename = referrerFile(referrer);
    let importer = importers.get(filename);
    if (!importer) {
      const module = new Module(filename, null);
      module.filename = filename;
      module.paths = Module._nodeModulePaths(path.dirname(filename));
      module._compile('module.exports = (s) => import(s);', filename);
      importer = module.exports;
      if (importers.size >= kMaxImporters)
        importers.clear();
      importers.set(filename, importer);
    }
    return importer(specifier);
  };
})
)JS";

v8::Global<v8::Function>& Importer() {
  static auto* importer = new v8::Global<v8::Function>();
  return *importer;
}

v8::MaybeLocal<v8::Function> GetImporter(v8::Local<v8::Context> node_context) {
  v8::Isolate* isolate = node_context->GetIsolate();
  if (!Importer().IsEmpty())
    return Importer().Get(isolate);
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Context::Scope scope(node_context);
  v8::ScriptOrigin origin(
      isolate, v8::String::NewFromUtf8Literal(isolate, "qv:page-import"));
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> maker;
  v8::Local<v8::Value> require;
  v8::Local<v8::Value> importer;
  if (!v8::Script::Compile(
           node_context,
           v8::String::NewFromUtf8Literal(isolate, kImporterSource), &origin)
           .ToLocal(&script) ||
      !script->Run(node_context).ToLocal(&maker) || !maker->IsFunction() ||
      !node_context->Global()
           ->Get(node_context,
                 v8::String::NewFromUtf8Literal(isolate, "__qv_require"))
           .ToLocal(&require) ||
      !require->IsFunction()) {
    return v8::MaybeLocal<v8::Function>();
  }
  v8::Local<v8::Value> argv[] = {require};
  if (!maker.As<v8::Function>()
           ->Call(node_context, v8::Undefined(isolate), 1, argv)
           .ToLocal(&importer) ||
      !importer->IsFunction()) {
    return v8::MaybeLocal<v8::Function>();
  }
  Importer().Reset(isolate, importer.As<v8::Function>());
  return handle_scope.Escape(importer.As<v8::Function>());
}

// A page has Node when its context carries the renderer's environment.
bool PageHasNode(v8::Local<v8::Context> context) {
  return node::g_env &&
         !node::GetEnvironmentContext(context->GetIsolate()).IsEmpty() &&
         node::GetCurrentEnvironment(context) == node::g_env;
}

v8::MaybeLocal<v8::Promise> ImportNodeModule(v8::Local<v8::Context> context,
                                             v8::Local<v8::String> specifier,
                                             v8::Local<v8::Value> referrer) {
  return ImportForNodePage(context, v8::Local<v8::Data>(), referrer, specifier,
                           v8::Local<v8::FixedArray>());
}

}  // namespace

void InstallNodeModuleLoader() {
  NodeModuleLoader loader;
  loader.available = &PageHasNode;
  loader.import = &ImportNodeModule;
  SetNodeModuleLoader(loader);
}

v8::MaybeLocal<v8::Promise> ImportForNodePage(
    v8::Local<v8::Context> context,
    v8::Local<v8::Data> host_defined_options,
    v8::Local<v8::Value> resource_name,
    v8::Local<v8::String> specifier,
    v8::Local<v8::FixedArray> import_assertions) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver))
    return v8::MaybeLocal<v8::Promise>();
  v8::Local<v8::Promise> promise = resolver->GetPromise();

  v8::Local<v8::Context> node_context = node::GetEnvironmentContext(isolate);
  if (node_context.IsEmpty() || !node::g_env ||
      node::GetCurrentEnvironment(context) != node::g_env) {
    v8::Local<v8::String> text = v8::String::Concat(
        isolate,
        v8::String::NewFromUtf8Literal(isolate, "Cannot import module '"),
        v8::String::Concat(isolate, specifier,
                           v8::String::NewFromUtf8Literal(
                               isolate, "': this page has no module loader")));
    (void)resolver->Reject(context, v8::Exception::TypeError(text));
    return handle_scope.Escape(promise);
  }

  v8::Local<v8::Value> result;
  v8::Local<v8::Value> failure;
  {
    v8::Context::Scope node_scope(node_context);
    v8::TryCatch catcher(isolate);
    v8::Local<v8::Function> importer;
    v8::Local<v8::Value> referrer = resource_name.IsEmpty()
                                        ? v8::Undefined(isolate).As<v8::Value>()
                                        : resource_name;
    v8::Local<v8::Value> argv[] = {specifier, referrer};
    if (!GetImporter(node_context).ToLocal(&importer) ||
        !importer->Call(node_context, v8::Undefined(isolate), 2, argv)
             .ToLocal(&result)) {
      failure = catcher.HasCaught()
                    ? catcher.Exception()
                    : v8::Exception::Error(v8::String::NewFromUtf8Literal(
                          isolate, "Node's module loader is not available"));
    }
  }
  if (!failure.IsEmpty())
    (void)resolver->Reject(context, failure);
  else
    (void)resolver->Resolve(context, result);
  return handle_scope.Escape(promise);
}

}  // namespace blink
