// Copyright (c) The qv authors.
// BindingSecurity: the one cross-origin rule of the bindings. Script of one
// document may touch another's window or document when the accessing
// origin can access the target's (same origin, or universal access). An
// embedder may add a hook that allows more (for instance for contexts that
// are not pages); it is asked first.

#ifndef BLINK_BINDINGS_BINDING_SECURITY_H_
#define BLINK_BINDINGS_BINDING_SECURITY_H_

#include "v8-context.h"
#include "v8-local-handle.h"

namespace blink {

class DocumentRecord;

class BindingSecurity {
 public:
  // |accessing| is the isolate's current context when the access happens.
  using AccessHook = bool (*)(v8::Local<v8::Context> accessing,
                              const DocumentRecord* target);
  static void SetAccessHook(AccessHook hook);

  static bool ShouldAllowAccessTo(v8::Local<v8::Context> accessing,
                                  const DocumentRecord* target);
};

}  // namespace blink

#endif  // BLINK_BINDINGS_BINDING_SECURITY_H_
