// Copyright (c) The qv authors.
// The isolate-wide handlers of the bindings: uncaught errors go to the
// console of the entered window's frame, failed cross-origin access throws
// a SecurityError.

#ifndef BLINK_BINDINGS_V8_INITIALIZER_H_
#define BLINK_BINDINGS_V8_INITIALIZER_H_

#include "v8-local-handle.h"
#include "v8-message.h"

namespace blink {

class V8Initializer {
 public:
  static void InitializeMainThread(v8::Isolate* isolate);

  // Reports |message| (an error that escaped script) to the frame of the
  // isolate's entered context. The embedder may put a hook in front: when
  // it answers true, the message counts as handled.
  static void MessageHandlerInMainThread(v8::Local<v8::Message> message,
                                         v8::Local<v8::Value> data);
  using MessageHook = bool (*)(v8::Local<v8::Message> message,
                               v8::Local<v8::Value> data);
  static void SetMessageHook(MessageHook hook);
};

}  // namespace blink

#endif  // BLINK_BINDINGS_V8_INITIALIZER_H_
