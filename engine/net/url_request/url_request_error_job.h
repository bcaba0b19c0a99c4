// Copyright (c) The qv authors.
// A job that fails its request with a fixed net error, asynchronously.

#ifndef NET_URL_REQUEST_URL_REQUEST_ERROR_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_ERROR_JOB_H_

#include "base/memory/weak_ptr.h"
#include "net/url_request/url_request_job.h"

namespace net {

class URLRequestErrorJob : public URLRequestJob {
 public:
  URLRequestErrorJob(URLRequest* request,
                     NetworkDelegate* network_delegate,
                     int error);

  void Start() override;
  void Kill() override;

 private:
  ~URLRequestErrorJob() override;
  void StartAsync();

  int error_;
  base::WeakPtrFactory<URLRequestErrorJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_ERROR_JOB_H_
