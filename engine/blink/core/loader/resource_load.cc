// Copyright (c) The qv authors.

#include "blink/core/loader/resource_load.h"

#include "base/bind.h"
#include "base/location.h"
#include "blink/public/platform/platform.h"
#include "blink/public/platform/web_url_loader.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

// net::ERR_ABORTED: the document went away before the load ran.
constexpr int kErrorAborted = -3;
// net::ERR_FAILED.
constexpr int kErrorFailed = -2;

}  // namespace

// Keeps the frame's id and not a pointer: the frame may go away before the posted task runs, and
// Begin() looks it up then. The client is not owned.
ResourceLoad::ResourceLoad(int frame_id,
                           const WebURLRequest& request,
                           ResourceLoadClient* client)
    : frame_id_(frame_id), request_(request), client_(client) {}

ResourceLoad::~ResourceLoad() {
  // Deleting the loader cancels its load.
  loader_.reset();
}

bool ResourceLoad::Start() {
  Platform* platform = Platform::current();
  scoped_refptr<base::SingleThreadTaskRunner> runner =
      platform ? platform->mainThreadTaskRunner() : nullptr;
  // On false nothing was posted, so the client gets no DidFinish(); the caller has to handle this
  // case itself.
  if (!runner)
    return false;
  // From a task: the embedder's willSendRequest and the loader's start
  // never run inside the page's call.
  runner->PostTask(
      FROM_HERE, base::Bind(&ResourceLoad::Begin, weak_factory_.GetWeakPtr()));
  return true;
}

// Runs from the task Start() posted. Bound to a weak pointer, it does not run at all if the load
// was destroyed in the meantime.
void ResourceLoad::Begin() {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(frame_id_);
  if (!frame) {
    Finish(kErrorAborted, "The document is gone.");
    return;
  }
  std::string error;
  // The request goes in by pointer, so the frame can change it before the load; the loader is then
  // started with request_ as it stands after this call.
  loader_ = frame->CreateLoader(&request_, &error);
  if (!loader_) {
    Finish(kErrorFailed, error);
    return;
  }
  loader_->loadAsynchronously(request_, this);
}

void ResourceLoad::willFollowRedirect(WebURLLoader* loader,
                                      const WebURL& new_url,
                                      int status_code) {
  client_->DidRedirect(new_url, status_code);
}

void ResourceLoad::didReceiveResponse(WebURLLoader* loader,
                                      const WebURLResponse& response) {
  // A response without a valid URL is passed on with the request's URL, set on a copy because the
  // original is const.
  if (response.url().is_valid()) {
    client_->DidReceiveResponse(response);
    return;
  }
  WebURLResponse with_url = response;
  with_url.setURL(request_.url());
  client_->DidReceiveResponse(with_url);
}

void ResourceLoad::didReceiveData(WebURLLoader* loader,
                                  const char* data,
                                  int length,
                                  int encoded_data_length) {
  // Empty chunks are dropped, so the client is not called without bytes.
  if (length > 0)
    client_->DidReceiveData(data, static_cast<size_t>(length));
}

void ResourceLoad::didReceiveSharedData(WebURLLoader* loader,
                                        scoped_refptr<base::SharedBody> body) {
  // A null body is dropped here too, since the client's default handler dereferences it. The
  // reference is moved on to the client.
  if (body && body->size())
    client_->DidReceiveSharedData(std::move(body));
}

void ResourceLoad::didFinishLoading(WebURLLoader* loader,
                                    int64_t total_encoded_data_length) {
  Finish(0, std::string());
}

void ResourceLoad::didFail(WebURLLoader* loader, const WebURLError& error) {
  // A reason of 0 would read as success in DidFinish(), so it becomes kErrorFailed. Without a
  // description, a reason of -105 gives the text "net error -105".
  Finish(error.reason ? error.reason : kErrorFailed,
         error.localizedDescription.isEmpty()
             ? "net error " + std::to_string(error.reason)
             : error.localizedDescription.utf8());
}

void ResourceLoad::Finish(int error, const std::string& error_text) {
  // The first outcome wins and later ones are ignored, so DidFinish() comes at most once. The flag
  // is set before the call, which covers a client that causes another finish from inside it.
  if (finished_)
    return;
  finished_ = true;
  client_->DidFinish(error, error_text);
}

}  // namespace blink
