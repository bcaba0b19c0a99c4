// Copyright (c) The qv authors.
// WebStorageHost: where localStorage lives when the embedder keeps it (the
// browser, shared by every renderer and kept on disk). Loading is
// synchronous; a change is handed over and is the host's once the call
// returns true (the process's cached area already decided what the page
// is told; a host that refuses it later resets the cache through
// WebStorageEvents::ResetArea).

#ifndef BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_
#define BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_

#include <map>
#include <string>

namespace blink {

class WebStorageHost {
 public:
  virtual ~WebStorageHost() = default;

  // The items of |origin|'s area; false when the host cannot answer.
  virtual bool LoadArea(const std::string& origin,
                        std::map<std::string, std::string>* items) = 0;
  // False when the change could not be handed over (nothing is kept).
  virtual bool SetItem(const std::string& origin,
                       const std::string& key,
                       const std::string& value,
                       const std::string& page_url) = 0;
  virtual bool RemoveItem(const std::string& origin,
                          const std::string& key,
                          const std::string& page_url) = 0;
  virtual bool Clear(const std::string& origin,
                     const std::string& page_url) = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_
