// Copyright (c) The qv authors.
// WebURLLoader: the embedder's fetcher. The engine never touches the
// network or the file system itself: every document, script and
// XMLHttpRequest body comes through a loader that the frame client or the
// platform makes (in a renderer, one that asks the browser over IPC).

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_

#include <string>

#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class WebURLLoader {
 public:
  virtual ~WebURLLoader() = default;
  // Blocks until the whole body is in |data| or |error| is set (reason != 0).
  virtual void loadSynchronously(const WebURLRequest& request,
                                 WebURLResponse& response,
                                 WebURLError& error,
                                 std::string& data) = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_
