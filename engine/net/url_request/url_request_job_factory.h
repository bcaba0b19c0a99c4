// Copyright (c) The qv authors.
// Chooses the job of a request by URL scheme.

#ifndef NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_H_
#define NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_H_

#include <string>

class GURL;

namespace net {

class NetworkDelegate;
class URLRequest;
class URLRequestJob;

class URLRequestJobFactory {
 public:
  // Makes jobs for one scheme. Called on the IO thread.
  class ProtocolHandler {
   public:
    virtual ~ProtocolHandler() = default;
    // Null lets the factory fall back to the built-in handling.
    virtual URLRequestJob* MaybeCreateJob(
        URLRequest* request,
        NetworkDelegate* network_delegate) const = 0;
    // Whether a redirect may lead into this scheme (default yes).
    virtual bool IsSafeRedirectTarget(const GURL& location) const;
  };

  URLRequestJobFactory() = default;
  virtual ~URLRequestJobFactory() = default;
  URLRequestJobFactory(const URLRequestJobFactory&) = delete;
  URLRequestJobFactory& operator=(const URLRequestJobFactory&) = delete;

  virtual URLRequestJob* MaybeCreateJobWithProtocolHandler(
      const std::string& scheme,
      URLRequest* request,
      NetworkDelegate* network_delegate) const = 0;
  // Asked for a redirect response before a job of the new URL is made;
  // null keeps the response.
  virtual URLRequestJob* MaybeInterceptRedirect(
      URLRequest* request,
      NetworkDelegate* network_delegate,
      const GURL& location) const;
  virtual URLRequestJob* MaybeInterceptResponse(
      URLRequest* request,
      NetworkDelegate* network_delegate) const;
  virtual bool IsHandledProtocol(const std::string& scheme) const = 0;
  virtual bool IsHandledURL(const GURL& url) const = 0;
  virtual bool IsSafeRedirectTarget(const GURL& location) const = 0;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_H_
