// Copyright (c) The qv authors.
// WebURLLoader: the embedder's fetcher. The engine never touches the
// network or the file system itself: every document, script and
// XMLHttpRequest body comes through a loader that the frame client or the
// platform makes (in a renderer, one that asks the browser over IPC).
//
// One loader runs one request, synchronously or asynchronously. Deleting a
// loader cancels its asynchronous load.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/shared_body.h"
#include "blink/public/platform/web_url_loader_client.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class WebURLLoader {
 public:
  WebURLLoader();
  virtual ~WebURLLoader();
  WebURLLoader(const WebURLLoader&) = delete;
  WebURLLoader& operator=(const WebURLLoader&) = delete;

  // Blocks until the whole body is in |data| or |error| is set (reason != 0).
  virtual void loadSynchronously(const WebURLRequest& request,
                                 WebURLResponse& response,
                                 WebURLError& error,
                                 std::string& data) = 0;

  // Lets the synchronous loads that follow leave a body that came in shared
  // memory in |*body| (|data| then stays empty) rather than copy it into
  // |data|; null stops it. Loaders without shared memory never use it.
  void setSharedBodyOut(scoped_refptr<base::SharedBody>* body) {
    shared_body_out_ = body;
  }

  // Starts the load and returns at once; |client| (not owned) hears of it
  // from tasks until the load ends or is cancelled. Call it at most once.
  // The default runs loadSynchronously() from a task of the main thread and
  // reports the answer in one piece, so loaders that only fetch
  // synchronously (tests, embedders without a network) still work.
  virtual void loadAsynchronously(const WebURLRequest& request,
                                  WebURLLoaderClient* client);

  // Ends an asynchronous load: the client hears nothing more. Harmless when
  // nothing runs.
  virtual void cancel();

 protected:
  scoped_refptr<base::SharedBody>* shared_body_out() const {
    return shared_body_out_;
  }

 private:
  struct DefaultLoad;
  static void RunDefaultLoad(std::shared_ptr<DefaultLoad> load);

  // The default asynchronous load, while one is pending.
  std::shared_ptr<DefaultLoad> default_load_;
  scoped_refptr<base::SharedBody>* shared_body_out_ = nullptr;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_H_
