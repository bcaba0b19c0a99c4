// Copyright (c) The qv authors.
// ScriptRecursionScope: marks a task's entry into script. When the
// outermost one ends, the isolate's microtasks run (Node's isolates use the
// explicit policy, so nothing else would run them).

#ifndef BLINK_BINDINGS_SCRIPT_RECURSION_SCOPE_H_
#define BLINK_BINDINGS_SCRIPT_RECURSION_SCOPE_H_

namespace v8 {
class Isolate;
}

namespace blink {

class ScriptRecursionScope {
 public:
  explicit ScriptRecursionScope(v8::Isolate* isolate);
  ~ScriptRecursionScope();
  ScriptRecursionScope(const ScriptRecursionScope&) = delete;
  ScriptRecursionScope& operator=(const ScriptRecursionScope&) = delete;

  // Script of any frame is on the stack.
  static bool InScript() { return depth_ > 0; }

 private:
  static int depth_;
  v8::Isolate* isolate_;
};

}  // namespace blink

#endif  // BLINK_BINDINGS_SCRIPT_RECURSION_SCOPE_H_
