// Copyright (c) The qv authors.
// Script errors of pages with Node also go to Node: an error that escapes a
// script of a Node frame is reported to process.on('uncaughtException')
// before the engine puts it in the page's console.

#ifndef ENGINE_CHANGES_BLINK_NODE_MESSAGE_HANDLER_H_
#define ENGINE_CHANGES_BLINK_NODE_MESSAGE_HANDLER_H_

#include "v8.h"

namespace blink {

class WebLocalFrame;

// Puts the hook in front of the engine's main-thread message handler.
void InstallNodeMessageHook();

// The hook: reports |message| to Node when the entered context is a Node
// frame's, or is the Node context while the Node window's frame has Node
// (the Node context counts as that page); always lets the engine's own
// handling go on (answers false).
bool NodeMessageHook(v8::Local<v8::Message> message, v8::Local<v8::Value> data);

// The frame of the Node window (the page the Node context's "window" names),
// or null when there is none or its page is gone.
WebLocalFrame* NodeWindowFrame(v8::Isolate* isolate);

// While the hook reports an error to Node: the frame it came from.
WebLocalFrame* FrameOfNodeReport();

}  // namespace blink

#endif  // ENGINE_CHANGES_BLINK_NODE_MESSAGE_HANDLER_H_
