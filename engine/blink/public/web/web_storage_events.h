// Copyright (c) The qv authors.
// The embedder's way into localStorage: it installs the host that holds the
// areas, and hands over the changes other processes made (each cached area
// is updated and the documents of the origin hear "storage").

#ifndef BLINK_PUBLIC_WEB_WEB_STORAGE_EVENTS_H_
#define BLINK_PUBLIC_WEB_WEB_STORAGE_EVENTS_H_

#include <map>
#include <string>

namespace blink {

class WebStorageHost;

class WebStorageEvents {
 public:
  enum class Mutation { kSet, kRemove, kClear };

  // Null: localStorage stays in this process's memory. Not owned.
  static void SetHost(WebStorageHost* host);

  // A change another process made to |origin|'s local area. |had_old|
  // tells whether |old_value| is a value (the event's oldValue) or null.
  static void ApplyMutation(Mutation mutation,
                            const std::string& origin,
                            const std::string& key,
                            bool had_old,
                            const std::string& old_value,
                            const std::string& new_value,
                            const std::string& page_url);

  // The host refused a change of this process: |origin|'s cached area
  // becomes what the host holds (no "storage" events).
  static void ResetArea(const std::string& origin,
                        std::map<std::string, std::string> items);
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_STORAGE_EVENTS_H_
