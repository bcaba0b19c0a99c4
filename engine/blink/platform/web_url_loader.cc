// Copyright (c) The qv authors.

#include "blink/public/platform/web_url_loader.h"

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/thread_task_runner_handle.h"
#include "blink/public/platform/platform.h"

namespace blink {

// Runs a load asynchronously by posting a task that calls loadSynchronously and then reports to
// the client. This record is shared by the loader and the posted task, so it outlives whichever
// lets go first. Cancelling, deleting or restarting the loader nulls the record's loader pointer,
// and the task checks that pointer after each step that could have run client code.
struct WebURLLoader::DefaultLoad {
  WebURLLoader* loader;  // Null once cancelled or deleted.
  WebURLRequest request;
  WebURLLoaderClient* client;
};

WebURLLoader::WebURLLoader() = default;

WebURLLoader::~WebURLLoader() {
  cancel();
}

void WebURLLoader::loadAsynchronously(const WebURLRequest& request,
                                      WebURLLoaderClient* client) {
  // A loader has one load at a time; starting another silently drops the earlier one.
  cancel();
  default_load_ = std::make_shared<DefaultLoad>();
  default_load_->loader = this;
  default_load_->request = request;
  default_load_->client = client;
  scoped_refptr<base::SingleThreadTaskRunner> runner;
  if (Platform::current())
    runner = Platform::current()->mainThreadTaskRunner();
  else if (base::ThreadTaskRunnerHandle::IsSet())
    runner = base::ThreadTaskRunnerHandle::Get();
  if (!runner) {
    default_load_->loader = nullptr;
    default_load_.reset();
    return;
  }
  runner->PostTask(FROM_HERE,
                   base::Bind(&WebURLLoader::RunDefaultLoad, default_load_));
}

void WebURLLoader::cancel() {
  if (default_load_) {
    // Null the pointer before letting go: the posted task may still hold the record and learns of
    // the cancel only from this field.
    default_load_->loader = nullptr;
    default_load_.reset();
  }
}

// static
void WebURLLoader::RunDefaultLoad(std::shared_ptr<DefaultLoad> load) {
  WebURLLoader* loader = load->loader;
  if (!loader)
    return;
  WebURLResponse response;
  WebURLError error;
  std::string data;
  loader->loadSynchronously(load->request, response, error, data);
  // The client may cancel or delete the loader from any call.
  if (!load->loader)
    return;
  if (error.reason != 0) {
    // Detach before the last call, so the client can delete the loader or start a new load from
    // didFail.
    loader->default_load_.reset();
    load->loader = nullptr;
    if (error.unreachableURL.is_empty())
      error.unreachableURL = load->request.url();
    load->client->didFail(loader, error);
    return;
  }
  // A loader that left the response URL unset gets the requested one.
  if (!response.url().is_valid())
    response.setURL(load->request.url());
  load->client->didReceiveResponse(loader, response);
  if (!load->loader)
    return;
  if (!data.empty()) {
    // One call per int-sized piece.
    size_t offset = 0;
    while (offset < data.size()) {
      // The client takes int lengths, so pieces are capped at 1073741824 bytes: 2684354560 bytes
      // arrive as two full pieces and one of 536870912.
      int piece =
          static_cast<int>(std::min<size_t>(data.size() - offset, 1 << 30));
      load->client->didReceiveData(loader, data.data() + offset, piece, piece);
      if (!load->loader)
        return;
      offset += piece;
    }
  }
  // As on failure, the loader is idle before the final call, and nothing touches it afterwards.
  loader->default_load_.reset();
  load->loader = nullptr;
  load->client->didFinishLoading(loader, static_cast<int64_t>(data.size()));
}

}  // namespace blink
