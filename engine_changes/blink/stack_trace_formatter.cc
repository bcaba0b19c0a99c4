// Copyright (c) The qv authors.

#include "engine_changes/blink/stack_trace_formatter.h"

#include "engine_changes/node/isolate_callbacks.h"

namespace blink {

void InstallStackTraceFormatter(v8::Isolate* isolate) {
  isolate->SetPrepareStackTraceCallback(&FormatStackTrace);
}

v8::MaybeLocal<v8::Value> FormatStackTrace(v8::Local<v8::Context> context,
                                           v8::Local<v8::Value> error,
                                           v8::Local<v8::Array> sites) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::EscapableHandleScope handle_scope(isolate);

  // A script's own formatter wins, as it would without an embedder one.
  v8::Local<v8::Value> error_constructor;
  v8::Local<v8::Value> hook;
  if (context->Global()
          ->Get(context, v8::String::NewFromUtf8Literal(isolate, "Error"))
          .ToLocal(&error_constructor) &&
      error_constructor->IsObject() &&
      error_constructor.As<v8::Object>()
          ->Get(context,
                v8::String::NewFromUtf8Literal(isolate, "prepareStackTrace"))
          .ToLocal(&hook) &&
      hook->IsFunction()) {
    v8::Local<v8::Value> argv[] = {error, sites};
    v8::Local<v8::Value> result;
    if (!hook.As<v8::Function>()
             ->Call(context, error_constructor, 2, argv)
             .ToLocal(&result)) {
      return v8::MaybeLocal<v8::Value>();
    }
    return handle_scope.Escape(result);
  }

  return qv::DefaultStackTrace(context, error, sites);
}

}  // namespace blink
