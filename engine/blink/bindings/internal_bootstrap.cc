// Copyright (c) The qv authors.

#include "blink/bindings/internal_bootstrap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "blink/bindings/internal_scripts.h"
#include "blink/bindings/natives.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-message.h"
#include "v8-object.h"
#include "v8-primitive.h"
#include "v8-script.h"

namespace blink {

const char kInternalScriptFailure[] = "Internal engine script failed";

namespace {

const InternalScript* g_test_scripts = nullptr;
size_t g_test_script_count = 0;

// Code caches, made on the first compile of each script in this process:
// every later context compiles from them instead of from source.
std::map<std::string, std::vector<uint8_t>>& CodeCaches() {
  static auto* caches = new std::map<std::string, std::vector<uint8_t>>();
  return *caches;
}

v8::MaybeLocal<v8::Function> Compile(v8::Local<v8::Context> context,
                                     const InternalScript& script) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::Local<v8::String> source_text;
  if (!v8::String::NewFromUtf8(isolate, script.source,
                               v8::NewStringType::kNormal,
                               static_cast<int>(script.length))
           .ToLocal(&source_text))
    return v8::MaybeLocal<v8::Function>();
  v8::ScriptOrigin origin(
      isolate, V8String(isolate, std::string("qv-internal:///") + script.path));
  auto& caches = CodeCaches();
  auto cached = caches.find(script.path);
  v8::ScriptCompiler::CachedData* data = nullptr;
  if (cached != caches.end()) {
    data = new v8::ScriptCompiler::CachedData(
        cached->second.data(), static_cast<int>(cached->second.size()));
  }
  // The source takes ownership of |data|.
  v8::ScriptCompiler::Source source(source_text, origin, data);
  v8::Local<v8::String> parameter = V8String(isolate, "qv");
  v8::Local<v8::Function> function;
  if (!v8::ScriptCompiler::CompileFunction(
           context, &source, 1, &parameter, 0, nullptr,
           data ? v8::ScriptCompiler::kConsumeCodeCache
                : v8::ScriptCompiler::kNoCompileOptions)
           .ToLocal(&function))
    return v8::MaybeLocal<v8::Function>();
  if (data && data->rejected)
    caches.erase(script.path);
  return function;
}

// After the first run of |script|: the cache then holds the functions the
// run compiled too.
void MakeCodeCache(const InternalScript& script,
                   v8::Local<v8::Function> function) {
  auto& caches = CodeCaches();
  if (caches.count(script.path))
    return;
  std::unique_ptr<v8::ScriptCompiler::CachedData> made(
      v8::ScriptCompiler::CreateCodeCacheForFunction(function));
  if (made && made->length > 0)
    caches[script.path].assign(made->data, made->data + made->length);
}

void ReportFailure(ScriptState* state,
                   v8::Local<v8::Context> context,
                   const InternalScript& script,
                   const v8::TryCatch& try_catch) {
  v8::Isolate* isolate = context->GetIsolate();
  std::string where = std::string("qv-internal:///") + script.path;
  int line = 0;
  std::string message = "(no exception)";
  std::string stack;
  if (try_catch.HasCaught()) {
    v8::Local<v8::Message> details = try_catch.Message();
    if (!details.IsEmpty()) {
      message = ToStdString(isolate, details->Get());
      line = details->GetLineNumber(context).FromMaybe(0);
    }
    v8::Local<v8::Value> trace;
    if (try_catch.StackTrace(context).ToLocal(&trace) && trace->IsString())
      stack = ToStdString(isolate, trace);
  }
  std::string text = std::string(kInternalScriptFailure) + ": " + where + ":" +
                     std::to_string(line) + ": " + message;
  LOG(ERROR) << text << (stack.empty() ? "" : "\n") << stack;
  if (WebLocalFrameImpl* frame = state->frame()) {
    frame->AddConsoleMessage(WebConsoleMessage::LevelError, text, where, line);
  }
}

}  // namespace

void SetInternalScriptsForTesting(const InternalScript* scripts, size_t count) {
  g_test_scripts = scripts;
  g_test_script_count = scripts ? count : 0;
  CodeCaches().clear();
}

bool RunInternalScripts(ScriptState* state, v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::HandleScope handles(isolate);
  v8::Context::Scope scope(context);

  // Null prototypes: a page that changes Object.prototype changes nothing
  // the engine looks up on these.
  v8::Local<v8::Object> qv =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  v8::Local<v8::Object> native =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  v8::Local<v8::Object> slots =
      v8::Object::New(isolate, v8::Null(isolate), nullptr, nullptr, 0);
  InstallNatives(context, native);
  qv->Set(context, V8String(isolate, "native"), native).Check();
  qv->Set(context, V8String(isolate, "global"), context->Global()).Check();
  qv->Set(context, V8String(isolate, "s"), slots).Check();
  state->set_qv(isolate, qv);

  size_t count = g_test_script_count;
  const InternalScript* scripts =
      g_test_scripts ? g_test_scripts : InternalScripts(&count);
  for (size_t i = 0; i < count; ++i) {
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::Function> function;
    v8::Local<v8::Value> argv[] = {qv};
    if (!Compile(context, scripts[i]).ToLocal(&function) ||
        function->Call(context, v8::Undefined(isolate), 1, argv).IsEmpty()) {
      ReportFailure(state, context, scripts[i], try_catch);
      state->set_bootstrap_failed();
      return false;
    }
    MakeCodeCache(scripts[i], function);
  }
  return true;
}

}  // namespace blink
