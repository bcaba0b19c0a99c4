// Copyright (c) The qv authors.

#include "blink/bindings/script_state.h"

#include <algorithm>
#include <vector>

#include "v8-isolate.h"

namespace blink {

namespace {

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
      world_id_(world_id) {
  LiveStates().push_back(this);
}

ScriptState::~ScriptState() {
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

}  // namespace blink
