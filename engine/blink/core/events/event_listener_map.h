// Copyright (c) The qv authors.
// EventListenerMap: the listeners added to one event target, in the order
// they were added. A listener removed during a dispatch is not called by
// the rest of that dispatch.

#ifndef BLINK_CORE_EVENTS_EVENT_LISTENER_MAP_H_
#define BLINK_CORE_EVENTS_EVENT_LISTENER_MAP_H_

#include <memory>
#include <string>
#include <vector>

#include "v8-local-handle.h"
#include "v8-persistent-handle.h"

namespace v8 {
class Isolate;
class Value;
}  // namespace v8

namespace blink {

struct RegisteredEventListener {
  std::string type;
  v8::Global<v8::Value> callback;
  bool capture = false;
  bool once = false;
  bool removed = false;
};

class EventListenerMap {
 public:
  EventListenerMap();
  ~EventListenerMap();

  // False when the same (type, callback, capture) is already there.
  bool Add(v8::Isolate* isolate,
           const std::string& type,
           v8::Local<v8::Value> callback,
           bool capture,
           bool once);
  bool Remove(v8::Isolate* isolate,
              const std::string& type,
              v8::Local<v8::Value> callback,
              bool capture);
  void Remove(const std::shared_ptr<RegisteredEventListener>& listener);
  // A snapshot of the listeners of |type| for |capture|.
  std::vector<std::shared_ptr<RegisteredEventListener>> Find(
      const std::string& type,
      bool capture) const;
  void Clear();
  bool empty() const { return listeners_.empty(); }

 private:
  std::vector<std::shared_ptr<RegisteredEventListener>> listeners_;
};

}  // namespace blink

#endif  // BLINK_CORE_EVENTS_EVENT_LISTENER_MAP_H_
