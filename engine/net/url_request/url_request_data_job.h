// Copyright (c) The qv authors.
// Serves "data:" URLs.

#ifndef NET_URL_REQUEST_URL_REQUEST_DATA_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_DATA_JOB_H_

#include <string>

#include "net/http/http_response_headers.h"
#include "net/url_request/url_request_job_factory.h"
#include "net/url_request/url_request_simple_job.h"

namespace net {

class URLRequestDataJob : public URLRequestSimpleJob {
 public:
  // Parses |url|: OK with the parts and |headers| set to a 200 response,
  // or ERR_INVALID_URL.
  static int BuildResponse(const GURL& url,
                           std::string* mime_type,
                           std::string* charset,
                           std::string* data,
                           scoped_refptr<HttpResponseHeaders>* headers);

  URLRequestDataJob(URLRequest* request, NetworkDelegate* network_delegate);

  void GetResponseInfo(HttpResponseInfo* info) override;

 private:
  ~URLRequestDataJob() override;
  int GetData(std::string* mime_type,
              std::string* charset,
              std::string* data,
              const CompletionCallback& callback) const override;

  mutable scoped_refptr<HttpResponseHeaders> response_headers_;
};

class DataProtocolHandler : public URLRequestJobFactory::ProtocolHandler {
 public:
  DataProtocolHandler() = default;
  URLRequestJob* MaybeCreateJob(
      URLRequest* request,
      NetworkDelegate* network_delegate) const override;
  // A page must not be sent to a data: URL by a redirect.
  bool IsSafeRedirectTarget(const GURL& location) const override;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_DATA_JOB_H_
