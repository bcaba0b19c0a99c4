// Copyright (c) The qv authors.
// The natives of window.history (core/loader/history.js): the entry's
// state, the session history's length and moves, and pushState /
// replaceState.

#include <string>

#include "blink/bindings/natives.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/web_local_frame_impl.h"
#include "url/gurl.h"
#include "v8-array-buffer.h"
#include "v8-primitive.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// The bytes of an ArrayBuffer argument.
bool BufferBytes(v8::Local<v8::Value> value, std::string* out) {
  out->clear();
  if (!value->IsArrayBuffer())
    return false;
  std::shared_ptr<v8::BackingStore> store =
      value.As<v8::ArrayBuffer>()->GetBackingStore();
  out->assign(static_cast<const char*>(store->Data()), store->ByteLength());
  return true;
}

// historyState() -> ArrayBuffer (the serialized state) or null.
void HistoryState(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  v8::Isolate* isolate = args.GetIsolate();
  if (!frame || !frame->GetDocument() ||
      frame->GetDocument()->history_state().empty()) {
    args.GetReturnValue().SetNull();
    return;
  }
  const std::string& state = frame->GetDocument()->history_state();
  v8::Local<v8::ArrayBuffer> buffer =
      v8::ArrayBuffer::New(isolate, state.size());
  memcpy(buffer->GetBackingStore()->Data(), state.data(), state.size());
  args.GetReturnValue().Set(buffer);
}

// historyLength() -> the number of entries of the view's session history.
void HistoryLength(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  args.GetReturnValue().Set(frame ? frame->HistoryLength() : 1);
}

// historyGo(offset): the browser moves the session history.
void HistoryGo(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame || args.Length() < 1 || !args[0]->IsInt32())
    return;
  frame->GoBackOrForward(args[0].As<v8::Int32>()->Value());
}

// historyPush({url, state, replace}): the URL (checked by the caller
// against the document's) and the serialized state of a new or the
// current entry.
void HistoryPush(const Args& args) {
  WebLocalFrameImpl* frame = NativeFrame(args);
  if (!frame || args.Length() < 1 || !args[0]->IsObject())
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Object> request = args[0].As<v8::Object>();
  v8::Local<v8::Value> url_value, state_value, replace_value;
  std::string url_text, state;
  if (!request->Get(context, V8String(isolate, "url")).ToLocal(&url_value) ||
      !ToStdString(context, url_value, &url_text) ||
      !request->Get(context, V8String(isolate, "state"))
           .ToLocal(&state_value) ||
      !request->Get(context, V8String(isolate, "replace"))
           .ToLocal(&replace_value))
    return;
  BufferBytes(state_value, &state);
  GURL url(url_text);
  if (!url.is_valid())
    return ThrowTypeError(isolate, "historyPush: an invalid URL.");
  frame->ChangeHistoryState(url, state, replace_value->BooleanValue(isolate));
}

}  // namespace

void InstallHistoryNatives(v8::Local<v8::Context> context,
                           v8::Local<v8::Object> native) {
  SetNative(context, native, "historyState", HistoryState);
  SetNative(context, native, "historyLength", HistoryLength);
  SetNative(context, native, "historyGo", HistoryGo, 1);
  SetNative(context, native, "historyPush", HistoryPush, 1);
}

}  // namespace blink
