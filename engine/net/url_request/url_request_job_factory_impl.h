// Copyright (c) The qv authors.
// A job factory with one protocol handler per scheme. "http", "https",
// "ws" and "wss" are handled even without a handler (by the built-in
// HTTP job).

#ifndef NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_IMPL_H_
#define NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_IMPL_H_

#include <map>
#include <memory>
#include <string>

#include "net/url_request/url_request_job_factory.h"

namespace net {

class URLRequestJobFactoryImpl : public URLRequestJobFactory {
 public:
  URLRequestJobFactoryImpl();
  ~URLRequestJobFactoryImpl() override;

  // Takes |protocol_handler|. False (and the handler deleted) when the
  // scheme has a handler already. A null handler removes the scheme's;
  // false when there was none.
  bool SetProtocolHandler(const std::string& scheme,
                          ProtocolHandler* protocol_handler);

  // URLRequestJobFactory:
  URLRequestJob* MaybeCreateJobWithProtocolHandler(
      const std::string& scheme,
      URLRequest* request,
      NetworkDelegate* network_delegate) const override;
  bool IsHandledProtocol(const std::string& scheme) const override;
  bool IsHandledURL(const GURL& url) const override;
  bool IsSafeRedirectTarget(const GURL& location) const override;

  static bool IsBuiltInScheme(const std::string& scheme);

 private:
  std::map<std::string, std::unique_ptr<ProtocolHandler>> handlers_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_JOB_FACTORY_IMPL_H_
