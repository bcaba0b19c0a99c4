// Copyright (c) The qv authors.
// Event dispatch over the DOM: capture from the window down to the
// target's parent, the target, then bubbling back up when the event
// bubbles. Listeners are called in the order they were added; an "on<type>"
// handler property of a target runs after its listeners.

#ifndef BLINK_BINDINGS_EVENT_DISPATCH_H_
#define BLINK_BINDINGS_EVENT_DISPATCH_H_

#include <string>

#include "v8-context.h"
#include "v8-local-handle.h"
#include "v8-object.h"

namespace blink {

class EventListenerMap;
class Node;
class WebLocalFrameImpl;

// One target of an event path: a node or a window.
struct EventTargetRef {
  Node* node = nullptr;
  WebLocalFrameImpl* window = nullptr;
  bool empty() const { return !node && !window; }
};

EventTargetRef ToEventTarget(v8::Isolate* isolate, v8::Local<v8::Value> value);
EventListenerMap* ListenersOf(const EventTargetRef& target);

// A new Event object made in |context| (marked trusted).
v8::Local<v8::Object> CreateEvent(v8::Local<v8::Context> context,
                                  const std::string& type,
                                  bool bubbles,
                                  bool cancelable);

// Dispatches |event| at |target|; false when it was cancelled. |event|
// must come from the Event constructor (or CreateEvent).
bool DispatchEvent(v8::Isolate* isolate,
                   const EventTargetRef& target,
                   v8::Local<v8::Object> event);

// The engine's own events (DOMContentLoaded, load): made, dispatched and
// followed by a microtask checkpoint. Does nothing without a context.
bool FireSimpleEvent(const EventTargetRef& target,
                     const std::string& type,
                     bool bubbles,
                     bool cancelable);

}  // namespace blink

#endif  // BLINK_BINDINGS_EVENT_DISPATCH_H_
