// Copyright (c) The qv authors.
// WebURLLoaderClient: what an asynchronous load tells the one who started
// it. Every call comes from a task of the main thread, never from inside
// loadAsynchronously() or cancel(). The order is: willFollowRedirect per
// redirect (the load follows it), didReceiveResponse once, didReceiveData
// per chunk, then exactly one of didFinishLoading and didFail. After
// cancel() (or deleting the loader) nothing more is called. The client may
// cancel or delete the loader from inside any of these calls.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_CLIENT_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_CLIENT_H_

#include <stdint.h>

#include "base/memory/ref_counted.h"
#include "base/memory/shared_body.h"

#include "blink/public/platform/web_url.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class WebURLLoader;

class WebURLLoaderClient {
 public:
  // The load goes on at |new_url| (|status_code| is the redirect's, 301,
  // 302, 303, 307 or 308).
  virtual void willFollowRedirect(WebURLLoader* loader,
                                  const WebURL& new_url,
                                  int status_code) {}
  virtual void didReceiveResponse(WebURLLoader* loader,
                                  const WebURLResponse& response) {}
  // |encoded_data_length| is what the chunk cost on the wire (the same as
  // |length| when nothing was decoded); progress counts it.
  virtual void didReceiveData(WebURLLoader* loader,
                              const char* data,
                              int length,
                              int encoded_data_length) {}
  // A chunk in memory shared with the browser, which the client may keep
  // (and change: the mapping is its own copy). The default passes a view
  // of it to didReceiveData().
  virtual void didReceiveSharedData(WebURLLoader* loader,
                                    scoped_refptr<base::SharedBody> body) {
    didReceiveData(loader, body->data(), static_cast<int>(body->size()),
                   static_cast<int>(body->size()));
  }
  virtual void didFinishLoading(WebURLLoader* loader,
                                int64_t total_encoded_data_length) {}
  // |error.reason| is a negative network error code (ERR_ABORTED when the
  // load was stopped by the browser).
  virtual void didFail(WebURLLoader* loader, const WebURLError& error) {}

 protected:
  virtual ~WebURLLoaderClient() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_LOADER_CLIENT_H_
