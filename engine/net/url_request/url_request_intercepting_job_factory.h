// Copyright (c) The qv authors.
// Wraps a job factory: the interceptor is asked first, the wrapped factory
// makes the job when it declines. Wrapping repeatedly gives a chain whose
// outermost interceptor sees requests first.

#ifndef NET_URL_REQUEST_URL_REQUEST_INTERCEPTING_JOB_FACTORY_H_
#define NET_URL_REQUEST_URL_REQUEST_INTERCEPTING_JOB_FACTORY_H_

#include <memory>
#include <string>

#include "base/memory/scoped_ptr.h"
#include "net/url_request/url_request_interceptor.h"
#include "net/url_request/url_request_job_factory.h"

namespace net {

class URLRequestInterceptingJobFactory : public URLRequestJobFactory {
 public:
  URLRequestInterceptingJobFactory(
      scoped_ptr<URLRequestJobFactory> job_factory,
      scoped_ptr<URLRequestInterceptor> interceptor);
  ~URLRequestInterceptingJobFactory() override;

  URLRequestJob* MaybeCreateJobWithProtocolHandler(
      const std::string& scheme,
      URLRequest* request,
      NetworkDelegate* network_delegate) const override;
  URLRequestJob* MaybeInterceptRedirect(URLRequest* request,
                                        NetworkDelegate* network_delegate,
                                        const GURL& location) const override;
  URLRequestJob* MaybeInterceptResponse(
      URLRequest* request,
      NetworkDelegate* network_delegate) const override;
  bool IsHandledProtocol(const std::string& scheme) const override;
  bool IsHandledURL(const GURL& url) const override;
  bool IsSafeRedirectTarget(const GURL& location) const override;

 private:
  scoped_ptr<URLRequestJobFactory> job_factory_;
  scoped_ptr<URLRequestInterceptor> interceptor_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_INTERCEPTING_JOB_FACTORY_H_
