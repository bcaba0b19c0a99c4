// Copyright (c) The qv authors.

#include "blink/bindings/v8_binding.h"

#include "blink/bindings/script_state.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

v8::Local<v8::String> V8String(v8::Isolate* isolate, const std::string& text) {
  return v8::String::NewFromUtf8(isolate, text.data(),
                                 v8::NewStringType::kNormal,
                                 static_cast<int>(text.size()))
      .ToLocalChecked();
}

std::string ToStdString(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  v8::String::Utf8Value utf8(isolate, value);
  return *utf8 ? std::string(*utf8, utf8.length()) : std::string();
}

bool ToStdString(v8::Local<v8::Context> context,
                 v8::Local<v8::Value> value,
                 std::string* out) {
  v8::Local<v8::String> text;
  if (!value->ToString(context).ToLocal(&text))
    return false;
  *out = ToStdString(context->GetIsolate(), text);
  return true;
}

bool ReadField(v8::Local<v8::Context> context,
               v8::Local<v8::Object> object,
               const char* name,
               std::string* out) {
  v8::Local<v8::Value> value;
  if (!object->Get(context, V8String(context->GetIsolate(), name))
           .ToLocal(&value))
    return false;
  out->clear();
  return value->IsNullOrUndefined() || ToStdString(context, value, out);
}

void ThrowTypeError(v8::Isolate* isolate, const std::string& message) {
  isolate->ThrowException(v8::Exception::TypeError(V8String(isolate, message)));
}

void ThrowDOMException(v8::Isolate* isolate,
                       const std::string& name,
                       const std::string& message) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  // A real DOMException of the context when its DOM is there.
  ScriptState* state = context.IsEmpty() ? nullptr : ScriptState::From(context);
  if (state && !state->qv(isolate).IsEmpty()) {
    v8::Local<v8::Object> exception;
    {
      // Thrown after this scope: a throw inside a TryCatch would be caught.
      v8::TryCatch try_catch(isolate);
      v8::Local<v8::Value> constructor;
      v8::Local<v8::Value> argv[] = {V8String(isolate, message),
                                     V8String(isolate, name)};
      if (!state->qv(isolate)
               ->Get(context, V8String(isolate, "DOMException"))
               .ToLocal(&constructor) ||
          !constructor->IsFunction() ||
          !constructor.As<v8::Function>()
               ->NewInstance(context, 2, argv)
               .ToLocal(&exception))
        exception.Clear();
    }
    if (!exception.IsEmpty()) {
      isolate->ThrowException(exception);
      return;
    }
  }
  v8::Local<v8::Value> error = v8::Exception::Error(V8String(isolate, message));
  if (!context.IsEmpty()) {
    error.As<v8::Object>()
        ->CreateDataProperty(context, V8String(isolate, "name"),
                             V8String(isolate, name))
        .FromMaybe(false);
  }
  isolate->ThrowException(error);
}

WebLocalFrameImpl* CurrentFrame(v8::Isolate* isolate) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  if (context.IsEmpty())
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

WebLocalFrameImpl* FrameOfObject(v8::Local<v8::Object> object) {
  v8::Local<v8::Context> context;
  if (!object->GetCreationContext().ToLocal(&context))
    return nullptr;
  return WebLocalFrameImpl::FromContext(context);
}

}  // namespace blink
