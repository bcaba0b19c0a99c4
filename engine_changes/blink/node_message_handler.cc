// Copyright (c) The qv authors.

#include "engine_changes/blink/node_message_handler.h"

#include "base/logging.h"
#include "blink/bindings/v8_initializer.h"
#include "blink/public/web/web_local_frame.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/node/node_environment.h"
#include "node.h"

namespace blink {

namespace {

// Reporting runs Node's listeners, which may throw again; that must not
// come back here. Set to the reporting frame meanwhile.
WebLocalFrame* g_reporting_frame = nullptr;

}  // namespace

WebLocalFrame* NodeWindowFrame(v8::Isolate* isolate) {
  v8::Local<v8::Context> node_context = GetNodeContext(isolate);
  if (node_context.IsEmpty())
    return nullptr;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Value> window;
  if (!node_context->Global()
           ->Get(node_context,
                 v8::String::NewFromUtf8Literal(isolate, "window"))
           .ToLocal(&window) ||
      !window->IsObject()) {
    return nullptr;
  }
  v8::Local<v8::Context> window_context;
  if (!window.As<v8::Object>()->GetCreationContext().ToLocal(&window_context))
    return nullptr;
  WebLocalFrame* frame = WebLocalFrame::frameForContext(window_context);
  // Only the page's own global stands for it, not any object made there.
  if (!frame)
    return nullptr;
  v8::Local<v8::Context> frame_context = frame->mainWorldScriptContext();
  if (frame_context.IsEmpty() || frame_context->Global() != window)
    return nullptr;
  return frame;
}

WebLocalFrame* FrameOfNodeReport() {
  return g_reporting_frame;
}

void InstallNodeMessageHook() {
  V8Initializer::SetMessageHook(&NodeMessageHook);
}

bool NodeMessageHook(v8::Local<v8::Message> message,
                     v8::Local<v8::Value> data) {
  if (g_reporting_frame || !node::g_env)
    return false;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  if (entered.IsEmpty())
    return false;
  const bool from_node = IsNodeContext(entered);
  WebLocalFrame* frame = from_node ? NodeWindowFrame(isolate)
                                   : WebLocalFrame::frameForContext(entered);
  if (!frame || !frame->IsNodeJS()) {
    // Node has no listener of its own here; say what was lost.
    if (from_node) {
      v8::String::Utf8Value text(isolate, message->Get());
      LOG(ERROR) << "Uncaught exception in Node with no page to take it: "
                 << (*text ? *text : "");
    }
    return false;
  }
  v8::Local<v8::Context> node_context = node::GetEnvironmentContext(isolate);
  if (node_context.IsEmpty())
    return false;

  g_reporting_frame = frame;
  {
    // As Node reports an uncaught error: to process.on('uncaughtException'),
    // from Node's own context. Unlike Node, nobody ends the process when
    // no listener takes it; the page's console still shows it.
    v8::Context::Scope node_scope(node_context);
    v8::TryCatch catcher(isolate);
    v8::Local<v8::Value> process;
    v8::Local<v8::Value> emit;
    if (node_context->Global()
            ->Get(node_context,
                  v8::String::NewFromUtf8Literal(isolate, "process"))
            .ToLocal(&process) &&
        process->IsObject() &&
        process.As<v8::Object>()
            ->Get(node_context, v8::String::NewFromUtf8Literal(isolate, "emit"))
            .ToLocal(&emit) &&
        emit->IsFunction()) {
      v8::Local<v8::Value> argv[] = {
          v8::String::NewFromUtf8Literal(isolate, "uncaughtException"),
          data.IsEmpty() ? message->Get().As<v8::Value>() : data,
          v8::String::NewFromUtf8Literal(isolate, "uncaughtException")};
      v8::Local<v8::Value> handled;
      if (emit.As<v8::Function>()
              ->Call(node_context, process, 3, argv)
              .ToLocal(&handled) &&
          handled->IsFalse()) {
        v8::String::Utf8Value text(isolate, message->Get());
        LOG(ERROR) << "No listener took: " << (*text ? *text : "");
      }
    }
    if (catcher.HasCaught()) {
      v8::String::Utf8Value text(isolate, catcher.Exception());
      LOG(ERROR) << "An uncaughtException listener threw: "
                 << (*text ? *text : "");
    }
  }
  g_reporting_frame = nullptr;
  return false;
}

}  // namespace blink
