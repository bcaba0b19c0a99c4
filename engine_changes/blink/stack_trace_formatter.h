// Copyright (c) The qv authors.
// Error stacks for every context of the isolate. Node's start-up installs
// an isolate-wide formatter that gives errors made outside Node's own
// contexts (every page) no frames at all; this one formats them as V8 does
// by itself: the realm's Error.prepareStackTrace when set, else the error's
// text and one "    at ..." line per call site.

#ifndef ENGINE_CHANGES_BLINK_STACK_TRACE_FORMATTER_H_
#define ENGINE_CHANGES_BLINK_STACK_TRACE_FORMATTER_H_

#include "v8.h"

namespace blink {

// Replaces the isolate's stack formatter; call after Node's start-up.
void InstallStackTraceFormatter(v8::Isolate* isolate);

v8::MaybeLocal<v8::Value> FormatStackTrace(v8::Local<v8::Context> context,
                                           v8::Local<v8::Value> error,
                                           v8::Local<v8::Array> sites);

}  // namespace blink

#endif  // ENGINE_CHANGES_BLINK_STACK_TRACE_FORMATTER_H_
