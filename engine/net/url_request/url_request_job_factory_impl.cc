// Copyright (c) The qv authors.

#include "net/url_request/url_request_job_factory_impl.h"

#include "url/gurl.h"

namespace net {

// Maps schemes to owned handlers and answers from that map first, falling back to the built-in
// schemes. Keys are compared exactly, so they must be lower case to match what GURL::scheme()
// returns.
URLRequestJobFactoryImpl::URLRequestJobFactoryImpl() = default;
URLRequestJobFactoryImpl::~URLRequestJobFactoryImpl() = default;

bool URLRequestJobFactoryImpl::IsBuiltInScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" ||
         scheme == "wss";
}

bool URLRequestJobFactoryImpl::SetProtocolHandler(
    const std::string& scheme,
    ProtocolHandler* protocol_handler) {
  // Ownership is taken before any check, so a refused duplicate is deleted on return and the
  // caller must not use the pointer again. Replacing a handler takes two calls, first null and
  // then the new one.
  std::unique_ptr<ProtocolHandler> handler(protocol_handler);
  if (!handler)
    return handlers_.erase(scheme) > 0;
  if (handlers_.count(scheme))
    return false;
  handlers_[scheme] = std::move(handler);
  return true;
}

URLRequestJob* URLRequestJobFactoryImpl::MaybeCreateJobWithProtocolHandler(
    const std::string& scheme,
    URLRequest* request,
    NetworkDelegate* network_delegate) const {
  auto it = handlers_.find(scheme);
  if (it == handlers_.end())
    return nullptr;
  return it->second->MaybeCreateJob(request, network_delegate);
}

bool URLRequestJobFactoryImpl::IsHandledProtocol(
    const std::string& scheme) const {
  return handlers_.count(scheme) > 0 || IsBuiltInScheme(scheme);
}

bool URLRequestJobFactoryImpl::IsHandledURL(const GURL& url) const {
  // Invalid URLs are "handled" so that they fail with ERR_INVALID_URL.
  if (!url.is_valid())
    return true;
  return IsHandledProtocol(url.scheme());
}

bool URLRequestJobFactoryImpl::IsSafeRedirectTarget(
    const GURL& location) const {
  if (!location.is_valid())
    return false;
  // A registered handler decides even for "http". Without one, only built-in schemes pass, and an
  // invalid URL, though "handled" above, is refused as a target.
  auto it = handlers_.find(location.scheme());
  if (it == handlers_.end())
    return IsBuiltInScheme(location.scheme());
  return it->second->IsSafeRedirectTarget(location);
}

}  // namespace net
