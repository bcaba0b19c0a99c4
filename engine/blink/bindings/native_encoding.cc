// Copyright (c) The qv authors.
// decodeUtf8(view) -> string: a whole body decoded by V8's own UTF-8 decoder
// (ill-formed sequences become U+FFFD, maximal subparts as the Encoding
// Standard says), so that a large response is not decoded byte by byte in
// script. Undefined when the text would be longer than V8 allows; the caller
// decodes in script then.

#include "blink/bindings/natives.h"
#include "v8-array-buffer.h"
#include "v8-primitive.h"

namespace blink {

namespace {

void DecodeUtf8(const v8::FunctionCallbackInfo<v8::Value>& args) {
  if (args.Length() < 1 || !args[0]->IsArrayBufferView())
    return;
  v8::Local<v8::ArrayBufferView> view = args[0].As<v8::ArrayBufferView>();
  const size_t length = view->ByteLength();
  if (length > static_cast<size_t>(v8::String::kMaxLength))
    return;
  std::shared_ptr<v8::BackingStore> store = view->Buffer()->GetBackingStore();
  const char* data = static_cast<const char*>(store->Data());
  v8::Local<v8::String> text;
  if (!v8::String::NewFromUtf8(
           args.GetIsolate(), length ? data + view->ByteOffset() : "",
           v8::NewStringType::kNormal, static_cast<int>(length))
           .ToLocal(&text)) {
    return;
  }
  args.GetReturnValue().Set(text);
}

}  // namespace

void InstallEncodingNatives(v8::Local<v8::Context> context,
                            v8::Local<v8::Object> native) {
  SetNative(context, native, "decodeUtf8", DecodeUtf8, 1);
}

}  // namespace blink
