// Copyright (c) The qv authors.

#include "blink/bindings/binding_security.h"

#include "blink/web/document_record.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {
BindingSecurity::AccessHook g_access_hook = nullptr;
}  // namespace

// static
void BindingSecurity::SetAccessHook(AccessHook hook) {
  g_access_hook = hook;
}

// static
bool BindingSecurity::ShouldAllowAccessTo(v8::Local<v8::Context> accessing,
                                          const DocumentRecord* target) {
  if (!target || accessing.IsEmpty())
    return false;
  if (g_access_hook && g_access_hook(accessing, target))
    return true;
  WebLocalFrameImpl* from = WebLocalFrameImpl::FromContext(accessing);
  if (!from || !from->GetDocument())
    return false;
  return from->GetDocument()->security_origin()->CanAccess(
      target->security_origin());
}

}  // namespace blink
