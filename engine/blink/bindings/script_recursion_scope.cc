// Copyright (c) The qv authors.

#include "blink/bindings/script_recursion_scope.h"

#include "v8-isolate.h"
#include "v8-microtask.h"

namespace blink {

// Counts nested script entries in one static depth; when it drops to zero, an isolate with the
// explicit policy runs its microtasks, with InScript() already false.
int ScriptRecursionScope::depth_ = 0;

ScriptRecursionScope::ScriptRecursionScope(v8::Isolate* isolate)
    : isolate_(isolate) {
  ++depth_;
}

ScriptRecursionScope::~ScriptRecursionScope() {
  if (--depth_ == 0 &&
      isolate_->GetMicrotasksPolicy() == v8::MicrotasksPolicy::kExplicit)
    isolate_->PerformMicrotaskCheckpoint();
}

}  // namespace blink
