// Copyright (c) The qv authors.
// Where pages' File objects read their bytes: the embedder's host (content
// asks the browser, which reads only files given to this renderer). Without
// a host nothing can be read. Main thread only.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_FILE_HOST_H_
#define BLINK_PUBLIC_PLATFORM_WEB_FILE_HOST_H_

#include <stdint.h>

#include <string>

namespace blink {

class WebFileHost {
 public:
  virtual ~WebFileHost() = default;

  // Up to |length| bytes of |path| from |offset| (0: only the size and
  // modification time, in ms since the epoch). Returns a net error code
  // (0 read, -6 not found, -10 refused).
  virtual int readFile(const std::string& path,
                       int64_t offset,
                       int64_t length,
                       int64_t* file_size,
                       double* last_modified,
                       std::string* bytes) = 0;

  // Not owned; null clears.
  static void SetHost(WebFileHost* host);
  static WebFileHost* Get();
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_FILE_HOST_H_
