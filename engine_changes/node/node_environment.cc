// Copyright (c) The qv authors.

#include "engine_changes/node/node_environment.h"

#include "engine_changes/node/node_bootstrap.h"
#include "engine_changes/node/node_page_context.h"
#include "engine_changes/node/root_certificates.h"
#include "node_modules_native/node_id_weak_map.h"
#include "node_modules_native/node_v8_util.h"

namespace node {

Environment* g_env = nullptr;

namespace {

// The environment's context, for entering it around the tick step.
v8::Global<v8::Context>& EnvContext() {
  static v8::Global<v8::Context>* context = new v8::Global<v8::Context>();
  return *context;
}

std::string ExceptionText(v8::Isolate* isolate, const v8::TryCatch& catcher) {
  if (!catcher.HasCaught())
    return "unknown error";
  v8::String::Utf8Value text(isolate, catcher.Exception());
  return *text ? *text : "unprintable exception";
}

}  // namespace

Environment* SetupContext(IsolateData* isolate_data,
                          v8::Local<v8::Context> context,
                          const std::vector<std::string>& args,
                          std::string* error) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  v8::Context::Scope context_scope(context);

  Environment* env =
      CreateEnvironment(isolate_data, context, args, {},
                        static_cast<EnvironmentFlags::Flags>(
                            EnvironmentFlags::kDefaultFlags |
                            EnvironmentFlags::kNoCreateInspector));
  if (!env) {
    if (error)
      *error = "node::CreateEnvironment failed";
    return nullptr;
  }
  AddLinkedBinding(env, "id_weak_map", qv::InitializeIdWeakMapBinding, nullptr);
  AddLinkedBinding(env, "v8_util", qv::InitializeV8UtilBinding, nullptr);

  // The bootstrap script runs the app's scripts ("node-main"): from here
  // on a TLS context may be made.
  qv::WaitForRootCertificates();
  v8::TryCatch catcher(isolate);
  v8::MaybeLocal<v8::Value> result =
      LoadEnvironment(env, qv::GetNodeBootstrapScript());
  if (result.IsEmpty() || catcher.HasCaught()) {
    if (error)
      *error = "Node bootstrap failed: " + ExceptionText(isolate, catcher);
    FreeEnvironment(env);
    return nullptr;
  }
  g_env = env;
  EnvContext().Reset(isolate, context);
  return env;
}

void Shutdown() {
  if (!g_env)
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  {
    v8::HandleScope handle_scope(isolate);
    v8::Local<v8::Context> context = EnvContext().Get(isolate);
    v8::Context::Scope context_scope(context);
    EmitProcessExit(g_env);
    // Pages must not point at the environment once it is freed.
    UnmarkAllPageContexts(isolate);
  }
  FreeEnvironment(g_env);
  g_env = nullptr;
  EnvContext().Reset();
}

v8::Local<v8::Value> CallTickCallback(Environment* env,
                                      v8::Local<v8::Value> value) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::EscapableHandleScope handle_scope(isolate);
  v8::Local<v8::Context> context;
  if (env == g_env)
    context = EnvContext().Get(isolate);
  else if (isolate->InContext())
    context = isolate->GetCurrentContext();
  // Node aborts on a callback scope outside the environment's context; with
  // no such context at hand there is nothing safe to run.
  if (context.IsEmpty() || GetCurrentEnvironment(context) != env)
    return handle_scope.Escape(value);
  v8::Context::Scope context_scope(context);
  { CallbackScope scope(env, v8::Object::New(isolate), {0, 0}); }
  return handle_scope.Escape(value);
}

v8::Local<v8::Context> GetEnvironmentContext(v8::Isolate* isolate) {
  return EnvContext().Get(isolate);
}

}  // namespace node
