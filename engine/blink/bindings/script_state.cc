// Copyright (c) The qv authors.

#include "blink/bindings/script_state.h"

#include <algorithm>
#include <vector>

#include "blink/bindings/script_recursion_scope.h"
#include "blink/bindings/v8_binding.h"
#include "v8-exception.h"
#include "v8-function.h"
#include "v8-isolate.h"
#include "v8-object.h"

namespace blink {

namespace {

// Keeps a list of the live ScriptStates and uses it to find the state behind a context and to call
// hooks there. The constructor adds a state to the list and the destructor takes it out, so From
// answers null once a context's state is gone. CallHook enters the context, lets Hook look the
// function up and runs it. The list is allocated once and never freed, so no static destructor can
// remove it under a state that still has to leave it.
std::vector<ScriptState*>& LiveStates() {
  static auto* states = new std::vector<ScriptState*>();
  return *states;
}

}  // namespace

ScriptState::ScriptState(WebLocalFrameImpl* frame,
                         v8::Local<v8::Context> context,
                         int world_id)
    : frame_(frame),
      context_(context->GetIsolate(), context),
      world_id_(world_id),
      time_origin_(base::TimeTicks::Now()) {
  LiveStates().push_back(this);
}

ScriptState::~ScriptState() {
  // Data goes first, while the state is still listed and context_ still set, so a Data destructor
  // can still reach both.
  data_.clear();
  auto& states = LiveStates();
  states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

// static
ScriptState* ScriptState::From(v8::Local<v8::Context> context) {
  for (ScriptState* state : LiveStates()) {
    if (state->context_ == context)
      return state;
  }
  return nullptr;
}

double ScriptState::NowMs() const {
  // The integer microseconds are divided by a double, so 1500 gives 1.5 and not 1.
  return (base::TimeTicks::Now() - time_origin_).InMicroseconds() / 1000.0;
}

v8::MaybeLocal<v8::Function> ScriptState::Hook(v8::Local<v8::Context> context,
                                               const char* name) {
  v8::Isolate* isolate = context->GetIsolate();
  if (qv_.IsEmpty())
    return v8::MaybeLocal<v8::Function>();
  // Not verbose: a getter that throws during the lookup just counts as a missing hook.
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::Value> hooks, hook;
  if (!qv_.Get(isolate)
           ->Get(context, V8String(isolate, "hooks"))
           .ToLocal(&hooks) ||
      !hooks->IsObject() ||
      !hooks.As<v8::Object>()
           ->Get(context, V8String(isolate, name))
           .ToLocal(&hook) ||
      !hook->IsFunction())
    return v8::MaybeLocal<v8::Function>();
  return hook.As<v8::Function>();
}

v8::MaybeLocal<v8::Value> ScriptState::CallHook(const char* name,
                                                int argc,
                                                v8::Local<v8::Value> argv[]) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  v8::EscapableHandleScope handles(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope scope(context);
  v8::Local<v8::Function> hook;
  if (!Hook(context, name).ToLocal(&hook))
    return v8::MaybeLocal<v8::Value>();
  // Declared before try_catch, so the microtasks its end may run start after that TryCatch is gone
  // but with the context still entered.
  ScriptRecursionScope recursion(isolate);
  v8::TryCatch try_catch(isolate);
  try_catch.SetVerbose(true);
  v8::Local<v8::Value> result;
  if (!hook->Call(context, v8::Undefined(isolate), argc, argv).ToLocal(&result))
    return v8::MaybeLocal<v8::Value>();
  return handles.Escape(result);
}

}  // namespace blink
