// Copyright (c) The qv authors.
// Window-side helpers the other bindings share.

#ifndef BLINK_BINDINGS_V8_WINDOW_H_
#define BLINK_BINDINGS_V8_WINDOW_H_

#include "v8-context.h"
#include "v8-local-handle.h"
#include "v8-value.h"

namespace blink {

class WebLocalFrameImpl;

// Puts what the template cannot give into a new window: V8's own console
// is replaced by the one that reports to the frame client.
void InstallWindowExtras(v8::Local<v8::Context> context);

// The frame's Location object (one per context).
v8::Local<v8::Value> GetLocation(WebLocalFrameImpl* frame);
// location = url / location.href = url: resolves against the document and
// asks the frame to navigate. Throws on a bad value.
void NavigateFromScript(WebLocalFrameImpl* frame, v8::Local<v8::Value> url);

}  // namespace blink

#endif  // BLINK_BINDINGS_V8_WINDOW_H_
