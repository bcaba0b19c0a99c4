// Copyright (c) The qv authors.
// ResourceLoad: one asynchronous load of a subresource for a frame (what
// `qv.native.load` runs for scripts, XMLHttpRequest and fetch). The client
// hears redirect, response, data and finish from main-thread tasks, never
// from inside Start(); destroying the load cancels it.
//
// Until the frame's WebURLLoader loads asynchronously, the load runs the
// loader's synchronous fetch from a task and hands out what it got in
// further tasks; that is all in resource_load.cc.

#ifndef BLINK_CORE_LOADER_RESOURCE_LOAD_H_
#define BLINK_CORE_LOADER_RESOURCE_LOAD_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "blink/public/platform/web_url_request.h"
#include "blink/public/platform/web_url_response.h"

namespace blink {

class ResourceLoadClient {
 public:
  virtual ~ResourceLoadClient() = default;
  virtual void DidRedirect(const WebURL& new_url, int status) {}
  virtual void DidReceiveResponse(const WebURLResponse& response) = 0;
  virtual void DidReceiveData(const char* data, size_t length) = 0;
  // |error| is 0 on success, else a negative network error code.
  virtual void DidFinish(int error, const std::string& error_text) = 0;
};

class ResourceLoad {
 public:
  ResourceLoad(int frame_id,
               const WebURLRequest& request,
               ResourceLoadClient* client);
  ~ResourceLoad();
  ResourceLoad(const ResourceLoad&) = delete;
  ResourceLoad& operator=(const ResourceLoad&) = delete;

  // False when there is no main-thread task runner to load from.
  bool Start();

 private:
  void Fetch();
  void DeliverResponse();
  void DeliverData(size_t offset);
  void DeliverFinish(int error, std::string error_text);

  int frame_id_;
  WebURLRequest request_;
  ResourceLoadClient* client_;
  WebURLResponse response_;
  std::string body_;
  base::WeakPtrFactory<ResourceLoad> weak_factory_{this};
};

}  // namespace blink

#endif  // BLINK_CORE_LOADER_RESOURCE_LOAD_H_
