// Copyright (c) The qv authors.
// The page engine's promise rejection tracker: a promise of a page that is
// rejected with no handler is reported after the task's microtasks ran,
// unless a handler came meanwhile; reporting gives the page's
// "unhandledrejection" listeners the chance to take it (the report hook)
// and otherwise logs "Uncaught (in promise) ..." to the frame's console. A
// handler added to a reported promise later is reported too
// ("rejectionhandled", the revoke hook).

#ifndef BLINK_BINDINGS_REJECTED_PROMISES_H_
#define BLINK_BINDINGS_REJECTED_PROMISES_H_

#include "v8.h"

namespace blink {

class RejectedPromises {
 public:
  // Called for a still-unhandled rejection; true when the page handled it
  // (a listener cancelled the event), so nothing is logged.
  using ReportHook = bool (*)(v8::Local<v8::Context> context,
                              v8::Local<v8::Promise> promise,
                              v8::Local<v8::Value> reason);
  // Called when a reported promise gets a handler.
  using RevokeHook = void (*)(v8::Local<v8::Context> context,
                              v8::Local<v8::Promise> promise);

  // The isolate's promise rejection callback for pages.
  static void PromiseRejectHandlerInMainThread(v8::PromiseRejectMessage data);

  static void SetHooks(ReportHook report, RevokeHook revoke);

  // Reports what is pending now (the task posted for it does the same).
  static void ProcessPendingForTesting();
};

}  // namespace blink

#endif  // BLINK_BINDINGS_REJECTED_PROMISES_H_
