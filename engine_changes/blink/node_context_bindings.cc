// Copyright (c) The qv authors.

#include "engine_changes/blink/node_context_bindings.h"

#include "blink/bindings/binding_security.h"
#include "blink/web/web_local_frame_impl.h"
#include "engine_changes/blink/blink_initialize_with_node.h"
#include "engine_changes/blink/node_message_handler.h"

namespace blink {

WebLocalFrame* FrameForNodeContext(v8::Local<v8::Context> context) {
  if (context.IsEmpty() || !IsNodeContext(context))
    return nullptr;
  return NodeWindowFrame(context->GetIsolate());
}

bool AllowAccessFromNode(v8::Local<v8::Context> accessing,
                         const DocumentRecord* target) {
  if (!accessing.IsEmpty() && IsNodeContext(accessing))
    return true;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  if (!isolate || !isolate->InContext())
    return false;
  v8::Local<v8::Context> incumbent = isolate->GetIncumbentContext();
  if (!incumbent.IsEmpty() && IsNodeContext(incumbent))
    return true;
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  return !entered.IsEmpty() && IsNodeContext(entered);
}

void InstallNodeContextBindings() {
  WebLocalFrameImpl::SetForeignContextFrameHook(&FrameForNodeContext);
  BindingSecurity::SetAccessHook(&AllowAccessFromNode);
}

}  // namespace blink
