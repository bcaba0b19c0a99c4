// Copyright (c) The qv authors.
// ScriptState: the per-context record of a page context (its frame and
// world), reached from the context's embedder slot kContextScriptStateIndex.
// It keeps the context's internal namespace `qv` (docs/page_engine_dom.md),
// so that C++ can call the hooks the internal scripts installed.

#ifndef BLINK_BINDINGS_SCRIPT_STATE_H_
#define BLINK_BINDINGS_SCRIPT_STATE_H_

#include <map>
#include <memory>

#include "base/time/time.h"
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

  // The internal namespace; empty before the bootstrap made it.
  v8::Local<v8::Object> qv(v8::Isolate* isolate) const {
    return qv_.Get(isolate);
  }
  void set_qv(v8::Isolate* isolate, v8::Local<v8::Object> qv) {
    qv_.Reset(isolate, qv);
  }

  // An internal script threw while the context was made: the engine's
  // objects of this context are incomplete.
  bool bootstrap_failed() const { return bootstrap_failed_; }
  void set_bootstrap_failed() { bootstrap_failed_ = true; }

  // Milliseconds since the context was made (performance.now()'s origin).
  double NowMs() const;

  // Calls qv.hooks[name](...args) in the context. Answers empty when the
  // hook is missing or threw (reported through the message handler).
  v8::MaybeLocal<v8::Value> CallHook(const char* name,
                                     int argc,
                                     v8::Local<v8::Value> argv[]);

  // What other parts keep per context (loads, ...), destroyed with the
  // state, before the context handle goes.
  class Data {
   public:
    virtual ~Data() = default;
  };
  Data* GetData(const void* key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : it->second.get();
  }
  void SetData(const void* key, std::unique_ptr<Data> data) {
    data_[key] = std::move(data);
  }

 private:
  v8::MaybeLocal<v8::Function> Hook(v8::Local<v8::Context> context,
                                    const char* name);

  WebLocalFrameImpl* frame_;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Object> qv_;
  int world_id_;
  bool bootstrap_failed_ = false;
  base::TimeTicks time_origin_;
  std::map<const void*, std::unique_ptr<Data>> data_;
};

}  // namespace blink

#endif  // BLINK_BINDINGS_SCRIPT_STATE_H_
