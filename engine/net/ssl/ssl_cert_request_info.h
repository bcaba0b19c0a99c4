// Copyright (c) The qv authors.

#ifndef NET_SSL_SSL_CERT_REQUEST_INFO_H_
#define NET_SSL_SSL_CERT_REQUEST_INFO_H_

#include <string>

#include "base/memory/ref_counted.h"

namespace net {

// A server's request for a client certificate.
class SSLCertRequestInfo
    : public base::RefCountedThreadSafe<SSLCertRequestInfo> {
 public:
  SSLCertRequestInfo() = default;
  // "host:port" of the server.
  std::string host_and_port;
  bool is_proxy = false;

 private:
  friend class base::RefCountedThreadSafe<SSLCertRequestInfo>;
  ~SSLCertRequestInfo() = default;
};

}  // namespace net

#endif  // NET_SSL_SSL_CERT_REQUEST_INFO_H_
