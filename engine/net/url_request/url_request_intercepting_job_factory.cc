// Copyright (c) The qv authors.

#include "net/url_request/url_request_intercepting_job_factory.h"

#include "net/url_request/url_request_job.h"

namespace net {

// Puts an interceptor in front of a wrapped job factory: for new requests, redirects and responses
// the interceptor is asked first, and null from it passes the question on. Since the wrapped
// factory may itself be such a wrapper, a null travels inward until something answers or the chain
// ends. The interceptor's redirect and response hooks decline by default, so a subclass has to
// supply only the request hook.
URLRequestJob* URLRequestInterceptor::MaybeInterceptRedirect(
    URLRequest* request,
    NetworkDelegate* network_delegate,
    const GURL& location) const {
  return nullptr;
}

URLRequestJob* URLRequestInterceptor::MaybeInterceptResponse(
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  return nullptr;
}

// Takes ownership of both. Either may be null: the methods then skip the interceptor, or answer
// null or false for the factory.
URLRequestInterceptingJobFactory::URLRequestInterceptingJobFactory(
    scoped_ptr<URLRequestJobFactory> job_factory,
    scoped_ptr<URLRequestInterceptor> interceptor)
    : job_factory_(std::move(job_factory)),
      interceptor_(std::move(interceptor)) {}

URLRequestInterceptingJobFactory::~URLRequestInterceptingJobFactory() = default;

// A job from the interceptor ends the search, so the wrapped factory never sees that request. The
// interceptor is not given |scheme|.
URLRequestJob*
URLRequestInterceptingJobFactory::MaybeCreateJobWithProtocolHandler(
    const std::string& scheme,
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  if (interceptor_) {
    URLRequestJob* job =
        interceptor_->MaybeInterceptRequest(request, network_delegate);
    if (job)
      return job;
  }
  return job_factory_ ? job_factory_->MaybeCreateJobWithProtocolHandler(
                            scheme, request, network_delegate)
                      : nullptr;
}

URLRequestJob* URLRequestInterceptingJobFactory::MaybeInterceptRedirect(
    URLRequest* request,
    NetworkDelegate* network_delegate,
    const GURL& location) const {
  URLRequestJob* job = interceptor_ ? interceptor_->MaybeInterceptRedirect(
                                          request, network_delegate, location)
                                    : nullptr;
  // Covers both outcomes: a job found, or null when there is no factory left to ask.
  if (job || !job_factory_)
    return job;
  return job_factory_->MaybeInterceptRedirect(request, network_delegate,
                                              location);
}

URLRequestJob* URLRequestInterceptingJobFactory::MaybeInterceptResponse(
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  URLRequestJob* job = interceptor_ ? interceptor_->MaybeInterceptResponse(
                                          request, network_delegate)
                                    : nullptr;
  if (job || !job_factory_)
    return job;
  return job_factory_->MaybeInterceptResponse(request, network_delegate);
}

// Only the wrapped factory answers, here and in the two queries below. A scheme served by the
// interceptor alone therefore counts as not handled.
bool URLRequestInterceptingJobFactory::IsHandledProtocol(
    const std::string& scheme) const {
  return job_factory_ && job_factory_->IsHandledProtocol(scheme);
}

bool URLRequestInterceptingJobFactory::IsHandledURL(const GURL& url) const {
  return job_factory_ && job_factory_->IsHandledURL(url);
}

// URLRequestHttpJob::IsSafeRedirect relies on this kind of answer for targets outside the web
// schemes; with no wrapped factory the redirect is refused.
bool URLRequestInterceptingJobFactory::IsSafeRedirectTarget(
    const GURL& location) const {
  return job_factory_ && job_factory_->IsSafeRedirectTarget(location);
}

}  // namespace net
