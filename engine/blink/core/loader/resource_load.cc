// Copyright (c) The qv authors.

#include "blink/core/loader/resource_load.h"

#include <algorithm>

#include "base/bind.h"
#include "base/location.h"
#include "blink/public/platform/platform.h"
#include "blink/web/web_local_frame_impl.h"

namespace blink {

namespace {

// Bodies reach the page in pieces of this size, one task each, so that
// progress is seen and other tasks run in between.
constexpr size_t kChunkSize = 64 * 1024;

// net::ERR_ABORTED: the document went away before the load ran.
constexpr int kErrorAborted = -3;

scoped_refptr<base::SingleThreadTaskRunner> Runner() {
  Platform* platform = Platform::current();
  return platform ? platform->mainThreadTaskRunner() : nullptr;
}

}  // namespace

ResourceLoad::ResourceLoad(int frame_id,
                           const WebURLRequest& request,
                           ResourceLoadClient* client)
    : frame_id_(frame_id), request_(request), client_(client) {}

ResourceLoad::~ResourceLoad() = default;

bool ResourceLoad::Start() {
  scoped_refptr<base::SingleThreadTaskRunner> runner = Runner();
  if (!runner)
    return false;
  runner->PostTask(
      FROM_HERE, base::Bind(&ResourceLoad::Fetch, weak_factory_.GetWeakPtr()));
  return true;
}

void ResourceLoad::Fetch() {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromId(frame_id_);
  std::string error;
  if (!frame) {
    DeliverFinish(kErrorAborted, "The document is gone.");
    return;
  }
  int reason = 0;
  if (!frame->FetchSynchronously(request_, &response_, &body_, &error,
                                 &reason)) {
    DeliverFinish(reason ? reason : -2, error);
    return;
  }
  Runner()->PostTask(FROM_HERE, base::Bind(&ResourceLoad::DeliverResponse,
                                           weak_factory_.GetWeakPtr()));
}

void ResourceLoad::DeliverResponse() {
  base::WeakPtr<ResourceLoad> self = weak_factory_.GetWeakPtr();
  client_->DidReceiveResponse(response_);
  if (!self)
    return;
  Runner()->PostTask(FROM_HERE,
                     base::Bind(&ResourceLoad::DeliverData, self, size_t{0}));
}

void ResourceLoad::DeliverData(size_t offset) {
  base::WeakPtr<ResourceLoad> self = weak_factory_.GetWeakPtr();
  if (offset >= body_.size()) {
    DeliverFinish(0, std::string());
    return;
  }
  size_t length = std::min(kChunkSize, body_.size() - offset);
  client_->DidReceiveData(body_.data() + offset, length);
  if (!self)
    return;
  Runner()->PostTask(
      FROM_HERE, base::Bind(&ResourceLoad::DeliverData, self, offset + length));
}

void ResourceLoad::DeliverFinish(int error, std::string error_text) {
  body_.clear();
  client_->DidFinish(error, error_text);
}

}  // namespace blink
