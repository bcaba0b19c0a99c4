// Copyright (c) The qv authors.

#include "engine_changes/blink/stack_trace_formatter.h"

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

  v8::Local<v8::String> text;
  if (!error->ToString(context).ToLocal(&text))
    return v8::MaybeLocal<v8::Value>();
  v8::Local<v8::String> at =
      v8::String::NewFromUtf8Literal(isolate, "\n    at ");
  for (uint32_t i = 0; i < sites->Length(); ++i) {
    v8::Local<v8::Value> site;
    v8::Local<v8::String> line;
    if (!sites->Get(context, i).ToLocal(&site) ||
        !site->ToString(context).ToLocal(&line)) {
      return v8::MaybeLocal<v8::Value>();
    }
    text = v8::String::Concat(isolate, v8::String::Concat(isolate, text, at),
                              line);
  }
  return handle_scope.Escape(text);
}

}  // namespace blink
