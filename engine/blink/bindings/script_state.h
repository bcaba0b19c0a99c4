// Copyright (c) The qv authors.
// ScriptState: the per-context record of a page context (its frame and
// world), reached from the context's embedder slot kContextScriptStateIndex.

#ifndef BLINK_BINDINGS_SCRIPT_STATE_H_
#define BLINK_BINDINGS_SCRIPT_STATE_H_

#include "v8-context.h"
#include "v8-persistent-handle.h"

namespace blink {

class WebLocalFrameImpl;

class ScriptState {
 public:
  ScriptState(WebLocalFrameImpl* frame,
              v8::Local<v8::Context> context,
              int world_id);
  ~ScriptState();

  // The state of a page context, or null for any other context (Node's,
  // a released page's). Checks the slot against the live states, so a
  // context whose slot was copied from a page is not taken for that page.
  static ScriptState* From(v8::Local<v8::Context> context);

  WebLocalFrameImpl* frame() const { return frame_; }
  int world_id() const { return world_id_; }
  v8::Local<v8::Context> context(v8::Isolate* isolate) const {
    return context_.Get(isolate);
  }

 private:
  WebLocalFrameImpl* frame_;
  v8::Global<v8::Context> context_;
  int world_id_;
};

}  // namespace blink

#endif  // BLINK_BINDINGS_SCRIPT_STATE_H_
