// Copyright (c) The qv authors.
// Gets the first chance at every request of an intercepting job factory.

#ifndef NET_URL_REQUEST_URL_REQUEST_INTERCEPTOR_H_
#define NET_URL_REQUEST_URL_REQUEST_INTERCEPTOR_H_

class GURL;

namespace net {

class NetworkDelegate;
class URLRequest;
class URLRequestJob;

class URLRequestInterceptor {
 public:
  URLRequestInterceptor() = default;
  virtual ~URLRequestInterceptor() = default;
  URLRequestInterceptor(const URLRequestInterceptor&) = delete;
  URLRequestInterceptor& operator=(const URLRequestInterceptor&) = delete;

  // A job to use instead of the normal one, or null.
  virtual URLRequestJob* MaybeInterceptRequest(
      URLRequest* request,
      NetworkDelegate* network_delegate) const = 0;
  virtual URLRequestJob* MaybeInterceptRedirect(
      URLRequest* request,
      NetworkDelegate* network_delegate,
      const GURL& location) const;
  virtual URLRequestJob* MaybeInterceptResponse(
      URLRequest* request,
      NetworkDelegate* network_delegate) const;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_INTERCEPTOR_H_
