// Copyright (c) The qv authors.

#include "blink/bindings/v8_initializer.h"

#include <set>

#include "blink/bindings/rejected_promises.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-isolate.h"

namespace blink {

namespace {

V8Initializer::MessageHook g_message_hook = nullptr;

void FailedAccessCheck(v8::Local<v8::Object> target,
                       v8::AccessType type,
                       v8::Local<v8::Value> data) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  WebLocalFrameImpl* accessing = CurrentFrame(isolate);
  WebLocalFrameImpl* accessed = WebLocalFrameImpl::FromGlobal(target);
  std::string from =
      accessing && accessing->GetDocument()
          ? accessing->GetDocument()->security_origin()->ToString()
          : "null";
  std::string to = accessed && accessed->GetDocument()
                       ? accessed->GetDocument()->security_origin()->ToString()
                       : "null";
  ThrowDOMException(isolate, "SecurityError",
                    "Blocked a frame with origin \"" + from +
                        "\" from accessing a frame with origin \"" + to +
                        "\". Protocols, domains, and ports must match.");
}

}  // namespace

// static
void V8Initializer::InitializeMainThread(v8::Isolate* isolate) {
  // Once per isolate, even when the engine is started again on it.
  static std::set<v8::Isolate*>* done = new std::set<v8::Isolate*>();
  if (!done->insert(isolate).second)
    return;
  isolate->AddMessageListenerWithErrorLevel(
      MessageHandlerInMainThread,
      v8::Isolate::MessageErrorLevel::kMessageError);
  isolate->SetFailedAccessCheckCallbackFunction(FailedAccessCheck);
  isolate->SetPromiseRejectCallback(
      &RejectedPromises::PromiseRejectHandlerInMainThread);
  isolate->SetCaptureStackTraceForUncaughtExceptions(true, 10);
}

// static
void V8Initializer::SetMessageHook(MessageHook hook) {
  g_message_hook = hook;
}

// static
void V8Initializer::MessageHandlerInMainThread(v8::Local<v8::Message> message,
                                               v8::Local<v8::Value> data) {
  if (g_message_hook && g_message_hook(message, data))
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  if (entered.IsEmpty())
    return;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromContext(entered);
  if (!frame || frame->detached())
    return;
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  int line =
      context.IsEmpty() ? 0 : message->GetLineNumber(context).FromMaybe(0);
  frame->AddConsoleMessage(
      WebConsoleMessage::LevelError, ToStdString(isolate, message->Get()),
      ToStdString(isolate, message->GetScriptResourceName()),
      line > 0 ? static_cast<unsigned>(line) : 0);
}

}  // namespace blink
