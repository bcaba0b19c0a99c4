// Copyright (c) The qv authors.
// A job that answers with a redirect to a fixed URL (used when the
// network delegate rewrites a request's URL).

#ifndef NET_URL_REQUEST_URL_REQUEST_REDIRECT_JOB_H_
#define NET_URL_REQUEST_URL_REQUEST_REDIRECT_JOB_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "net/http/http_response_headers.h"
#include "net/url_request/url_request_job.h"

namespace net {

class URLRequestRedirectJob : public URLRequestJob {
 public:
  enum ResponseCode {
    REDIRECT_302_FOUND = 302,
    REDIRECT_307_TEMPORARY_REDIRECT = 307,
  };

  URLRequestRedirectJob(URLRequest* request,
                        NetworkDelegate* network_delegate,
                        const GURL& redirect_destination,
                        ResponseCode response_code,
                        const std::string& redirect_reason);

  void Start() override;
  void Kill() override;
  void GetResponseInfo(HttpResponseInfo* info) override;
  bool IsRedirectResponse(GURL* location, int* http_status_code) override;
  bool CopyFragmentOnRedirect(const GURL& location) const override;
  int GetResponseCode() const override;

 private:
  ~URLRequestRedirectJob() override;
  void StartAsync();

  const GURL redirect_destination_;
  const ResponseCode response_code_;
  const std::string redirect_reason_;
  scoped_refptr<HttpResponseHeaders> fake_headers_;
  base::WeakPtrFactory<URLRequestRedirectJob> weak_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_REDIRECT_JOB_H_
