// Copyright (c) The qv authors.
// The Node context acts for one page in the engine's bindings: the page
// its global's "window" names (the first page with Node). Asked for the
// frame of the Node context, the engine answers that page's frame; and
// script running from the Node context passes every cross-origin check.

#ifndef ENGINE_CHANGES_BLINK_NODE_CONTEXT_BINDINGS_H_
#define ENGINE_CHANGES_BLINK_NODE_CONTEXT_BINDINGS_H_

#include "v8.h"

namespace blink {

class DocumentRecord;
class WebLocalFrame;

// Installs both branches into the engine's bindings.
void InstallNodeContextBindings();

// The frame the Node context stands for: the Node window's, or null (no
// window yet, or it is not a page's global). Null for other contexts.
WebLocalFrame* FrameForNodeContext(v8::Local<v8::Context> context);

// True when the script touching |target| runs from the Node context (the
// incumbent or the entered context is it).
bool AllowAccessFromNode(v8::Local<v8::Context> accessing,
                         const DocumentRecord* target);

}  // namespace blink

#endif  // ENGINE_CHANGES_BLINK_NODE_CONTEXT_BINDINGS_H_
