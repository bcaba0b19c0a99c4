// Copyright (c) The qv authors.

#include "blink/core/events/event_listener_map.h"

#include <algorithm>

#include "v8-isolate.h"
#include "v8-value.h"

namespace blink {

// Keeps listeners in insertion order as shared records, identified by type, capture flag and
// strict equality of the callback. Find copies the shared pointers, so its result stays usable
// while the map changes, and the removed flag tells its holder which records have since been
// dropped.
EventListenerMap::EventListenerMap() = default;

EventListenerMap::~EventListenerMap() {
  Clear();
}

bool EventListenerMap::Add(v8::Isolate* isolate,
                           const std::string& type,
                           v8::Local<v8::Value> callback,
                           bool capture,
                           bool once) {
  // The once flag is not part of the identity: adding the same listener with another once value
  // returns false and keeps the first record.
  for (const auto& listener : listeners_) {
    if (listener->type == type && listener->capture == capture &&
        listener->callback.Get(isolate)->StrictEquals(callback))
      return false;
  }
  auto listener = std::make_shared<RegisteredEventListener>();
  listener->type = type;
  listener->callback.Reset(isolate, callback);
  listener->capture = capture;
  listener->once = once;
  listeners_.push_back(std::move(listener));
  return true;
}

bool EventListenerMap::Remove(v8::Isolate* isolate,
                              const std::string& type,
                              v8::Local<v8::Value> callback,
                              bool capture) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    const auto& listener = *it;
    if (listener->type == type && listener->capture == capture &&
        listener->callback.Get(isolate)->StrictEquals(callback)) {
      // Must precede the erase, since the name refers to the vector's own element.
      listener->removed = true;
      listeners_.erase(it);
      return true;
    }
  }
  return false;
}

// Finds the record by pointer, so no isolate is needed; one already gone from the list is merely
// flagged again.
void EventListenerMap::Remove(
    const std::shared_ptr<RegisteredEventListener>& listener) {
  listener->removed = true;
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                   listeners_.end());
}

std::vector<std::shared_ptr<RegisteredEventListener>> EventListenerMap::Find(
    const std::string& type,
    bool capture) const {
  std::vector<std::shared_ptr<RegisteredEventListener>> found;
  for (const auto& listener : listeners_) {
    if (listener->type == type && listener->capture == capture)
      found.push_back(listener);
  }
  return found;
}

void EventListenerMap::Clear() {
  for (const auto& listener : listeners_) {
    listener->removed = true;
    // A record held elsewhere outlives the clear with an empty callback, so its holder must look
    // at the removed flag before calling it.
    listener->callback.Reset();
  }
  listeners_.clear();
}

}  // namespace blink
