// Copyright (c) The qv authors.

#include "blink/bindings/v8_initializer.h"

#include <set>

#include "blink/bindings/modulator.h"
#include "blink/bindings/rejected_promises.h"
#include "blink/bindings/script_state.h"
#include "blink/bindings/v8_binding.h"
#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-isolate.h"

namespace blink {

namespace {

// Routes isolate-wide V8 events into the page and the console. InitializeMainThread installs the
// callbacks. An uncaught error then goes to MessageHandlerInMainThread, which offers it first to
// the embedder's hook stored here, next to the page through ReportToPage, and writes a console
// error when neither takes it. Rejected promises go through RejectedPromises, which is given two
// functions of this file to reach the page. A page hook is tried only when the frame has a script
// state whose bootstrap did not fail. The hook and the reporting flag are shared by the whole
// process.
V8Initializer::MessageHook g_message_hook = nullptr;
// Set while qv.hooks.reportError runs: what it throws is only logged.
bool g_reporting_error = false;

// qv.hooks.reportError(error, message, url, line, column): true when the
// page handled the error (an "error" listener cancelled it, onerror
// answered true).
bool ReportToPage(WebLocalFrameImpl* frame,
                  v8::Local<v8::Message> message,
                  v8::Local<v8::Value> error) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  ScriptState* state = frame->script_state();
  // An error thrown while reportError runs comes back here. Answering false sends it on to the
  // console instead of calling the hook again without end.
  if (g_reporting_error || !state || state->bootstrap_failed())
    return false;
  v8::Local<v8::Context> context = state->context(isolate);
  // The order must match the parameters of reportError. A missing error becomes undefined, and an
  // unknown line or column becomes 0.
  v8::Local<v8::Value> argv[] = {
      error.IsEmpty() ? v8::Undefined(isolate).As<v8::Value>() : error,
      message->Get(), message->GetScriptResourceName(),
      v8::Integer::New(isolate, message->GetLineNumber(context).FromMaybe(0)),
      v8::Integer::New(isolate, message->GetStartColumn(context).FromMaybe(0))};
  // No return may be put between setting and clearing the flag, or later errors would never reach
  // the page.
  g_reporting_error = true;
  v8::Local<v8::Value> handled;
  const bool got = state->CallHook("reportError", 5, argv).ToLocal(&handled);
  g_reporting_error = false;
  // A hook that threw leaves nothing in handled and counts as not handled. Only the boolean true
  // is accepted; an answer of 1 is not.
  return got && handled->IsTrue();
}

// "Uncaught " and the error's stack when it has one, else V8's text.
std::string UncaughtText(v8::Local<v8::Context> context,
                         v8::Local<v8::Message> message,
                         v8::Local<v8::Value> error) {
  v8::Isolate* isolate = context->GetIsolate();
  // Thrown strings, numbers and plain objects are not native errors and use V8's message text.
  if (!error.IsEmpty() && error->IsNativeError()) {
    // Reading "stack" can run a getter of the page. The catcher keeps what it throws from
    // escaping, and the message text is used instead.
    v8::TryCatch catcher(isolate);
    v8::Local<v8::Value> stack;
    if (error.As<v8::Object>()
            ->Get(context, v8::String::NewFromUtf8Literal(isolate, "stack"))
            .ToLocal(&stack) &&
        stack->IsString()) {
      return "Uncaught " + ToStdString(isolate, stack);
    }
  }
  return ToStdString(isolate, message->Get());
}

// Takes the script state from the context passed in, not from the entered one.
bool ReportRejectionToPage(v8::Local<v8::Context> context,
                           v8::Local<v8::Promise> promise,
                           v8::Local<v8::Value> reason) {
  ScriptState* state = ScriptState::From(context);
  if (!state || state->bootstrap_failed())
    return false;
  v8::Local<v8::Value> argv[] = {promise, reason};
  v8::Local<v8::Value> handled;
  return state->CallHook("reportRejection", 2, argv).ToLocal(&handled) &&
         handled->IsTrue();
}

// A settled promise keeps its result, so the original reason can still be read here. V8 allows
// Result() only on a promise that is no longer pending.
void RevokeRejectionInPage(v8::Local<v8::Context> context,
                           v8::Local<v8::Promise> promise) {
  ScriptState* state = ScriptState::From(context);
  if (!state || state->bootstrap_failed())
    return;
  v8::Local<v8::Value> argv[] = {promise, promise->Result()};
  (void)state->CallHook("revokeRejection", 2, argv);
}

// The accessing side is the current frame and the accessed side is found from the target's global
// object. A side without a frame or document is shown as "null".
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
  // insert() reports false in second when the isolate is already listed, so a second start does
  // not add the message listener twice.
  if (!done->insert(isolate).second)
    return;
  // With this level only errors reach the handler, not V8's warnings or logs.
  isolate->AddMessageListenerWithErrorLevel(
      MessageHandlerInMainThread,
      v8::Isolate::MessageErrorLevel::kMessageError);
  isolate->SetFailedAccessCheckCallbackFunction(FailedAccessCheck);
  isolate->SetPromiseRejectCallback(
      &RejectedPromises::PromiseRejectHandlerInMainThread);
  RejectedPromises::SetHooks(&ReportRejectionToPage, &RevokeRejectionInPage);
  // Keeps at most 10 stack frames for each uncaught exception.
  isolate->SetCaptureStackTraceForUncaughtExceptions(true, 10);
  InstallModuleCallbacks(isolate);
}

// static
void V8Initializer::SetMessageHook(MessageHook hook) {
  // Replaces the earlier hook; nullptr turns it off.
  g_message_hook = hook;
}

// static
void V8Initializer::MessageHandlerInMainThread(v8::Local<v8::Message> message,
                                               v8::Local<v8::Value> data) {
  // Runs before a frame is looked for, so the embedder also sees errors that belong to no frame.
  if (g_message_hook && g_message_hook(message, data))
    return;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  // The entered context names the window whose script was started, even if the error arose in a
  // function of another window.
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  if (entered.IsEmpty())
    return;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromContext(entered);
  if (!frame || frame->detached())
    return;
  // |data| is the thrown value (the listener was added without data).
  if (ReportToPage(frame, message, data))
    return;
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  int line =
      context.IsEmpty() ? 0 : message->GetLineNumber(context).FromMaybe(0);
  frame->AddConsoleMessage(
      WebConsoleMessage::LevelError,
      context.IsEmpty() ? ToStdString(isolate, message->Get())
                        : UncaughtText(context, message, data),
      ToStdString(isolate, message->GetScriptResourceName()),
      line > 0 ? static_cast<unsigned>(line) : 0);
}

}  // namespace blink
