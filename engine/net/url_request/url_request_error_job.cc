// Copyright (c) The qv authors.

#include "net/url_request/url_request_error_job.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"

namespace net {

// Start() only queues StartAsync(), which reports the stored error, so the failure does not arrive
// while the caller is still inside Start(). Kill() cancels a queued report by invalidating the
// weak pointer it is bound to.
URLRequestErrorJob::URLRequestErrorJob(URLRequest* request,
                                       NetworkDelegate* network_delegate,
                                       int error)
    : URLRequestJob(request, network_delegate),
      error_(error),
      weak_factory_(this) {}

URLRequestErrorJob::~URLRequestErrorJob() = default;

void URLRequestErrorJob::Start() {
  base::MessageLoop::current()->PostTask(
      FROM_HERE,
      base::Bind(&URLRequestErrorJob::StartAsync, weak_factory_.GetWeakPtr()));
}

void URLRequestErrorJob::Kill() {
  weak_factory_.InvalidateWeakPtrs();
  URLRequestJob::Kill();
}

void URLRequestErrorJob::StartAsync() {
  // OK would report a success, so it is turned into ERR_FAILED.
  NotifyStartError(
      URLRequestStatus::FromError(error_ == OK ? ERR_FAILED : error_));
}

}  // namespace net
