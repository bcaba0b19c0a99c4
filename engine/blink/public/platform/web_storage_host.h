// Copyright (c) The qv authors.
// WebStorageHost: where localStorage lives when the embedder keeps it (the
// browser, shared by every renderer and kept on disk). Calls are
// synchronous: the answer is the truth the page is told.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_
#define BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_

#include <map>
#include <string>

namespace blink {

class WebStorageHost {
 public:
  enum class Result { kOk, kQuotaExceeded, kFailed };

  virtual ~WebStorageHost() = default;

  // The items of |origin|'s area; false when the host cannot answer.
  virtual bool LoadArea(const std::string& origin,
                        std::map<std::string, std::string>* items) = 0;
  // |*had_old| and |*old_value| tell what the key held before.
  virtual Result SetItem(const std::string& origin,
                         const std::string& key,
                         const std::string& value,
                         const std::string& page_url,
                         bool* had_old,
                         std::string* old_value) = 0;
  // False when the key was not there (or the host cannot answer).
  virtual bool RemoveItem(const std::string& origin,
                          const std::string& key,
                          const std::string& page_url,
                          std::string* old_value) = 0;
  // False when the area was already empty.
  virtual bool Clear(const std::string& origin,
                     const std::string& page_url) = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_STORAGE_HOST_H_
