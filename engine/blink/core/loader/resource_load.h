// Copyright (c) The qv authors.
// ResourceLoad: one asynchronous load of a subresource for a frame (what
// `qv.native.load` runs for scripts, XMLHttpRequest and fetch), over the
// frame's WebURLLoader. The client hears redirect, response, data and
// finish from main-thread tasks, never from inside Start(); destroying the
// load cancels it.

#ifndef BLINK_CORE_LOADER_RESOURCE_LOAD_H_
#define BLINK_CORE_LOADER_RESOURCE_LOAD_H_

#include <memory>
#include <string>

#include "base/memory/weak_ptr.h"
#include "blink/public/platform/web_url_loader_client.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class WebURLLoader;

class ResourceLoadClient {
 public:
  virtual ~ResourceLoadClient() = default;
  virtual void DidRedirect(const WebURL& new_url, int status) {}
  virtual void DidReceiveResponse(const WebURLResponse& response) = 0;
  virtual void DidReceiveData(const char* data, size_t length) = 0;
  // A chunk in shared memory; by default a view of it goes to
  // DidReceiveData().
  virtual void DidReceiveSharedData(scoped_refptr<base::SharedBody> body) {
    DidReceiveData(body->data(), body->size());
  }
  // |error| is 0 on success, else a negative network error code.
  virtual void DidFinish(int error, const std::string& error_text) = 0;
};

class ResourceLoad : public WebURLLoaderClient {
 public:
  ResourceLoad(int frame_id,
               const WebURLRequest& request,
               ResourceLoadClient* client);
  ~ResourceLoad() override;
  ResourceLoad(const ResourceLoad&) = delete;
  ResourceLoad& operator=(const ResourceLoad&) = delete;

  // False when there is no main-thread task runner to load from.
  bool Start();

  // WebURLLoaderClient:
  void willFollowRedirect(WebURLLoader* loader,
                          const WebURL& new_url,
                          int status_code) override;
  void didReceiveResponse(WebURLLoader* loader,
                          const WebURLResponse& response) override;
  void didReceiveData(WebURLLoader* loader,
                      const char* data,
                      int length,
                      int encoded_data_length) override;
  void didReceiveSharedData(WebURLLoader* loader,
                            scoped_refptr<base::SharedBody> body) override;
  void didFinishLoading(WebURLLoader* loader,
                        int64_t total_encoded_data_length) override;
  void didFail(WebURLLoader* loader, const WebURLError& error) override;

 private:
  void Begin();
  void Finish(int error, const std::string& error_text);

  int frame_id_;
  WebURLRequest request_;
  ResourceLoadClient* client_;
  std::unique_ptr<WebURLLoader> loader_;
  bool finished_ = false;
  base::WeakPtrFactory<ResourceLoad> weak_factory_{this};
};

}  // namespace blink

#endif  // BLINK_CORE_LOADER_RESOURCE_LOAD_H_
