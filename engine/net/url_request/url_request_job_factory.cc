// Copyright (c) The qv authors.

#include "net/url_request/url_request_job_factory.h"

namespace net {

// Supplies permissive defaults: a handler accepts redirects into its scheme, and neither intercept
// hook replaces a job, null meaning that the normal course continues.
bool URLRequestJobFactory::ProtocolHandler::IsSafeRedirectTarget(
    const GURL& location) const {
  return true;
}

URLRequestJob* URLRequestJobFactory::MaybeInterceptRedirect(
    URLRequest* request,
    NetworkDelegate* network_delegate,
    const GURL& location) const {
  return nullptr;
}

URLRequestJob* URLRequestJobFactory::MaybeInterceptResponse(
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  return nullptr;
}

}  // namespace net
