// Copyright (c) The qv authors.
// What is known about the TLS connection of a response.

#ifndef NET_SSL_SSL_INFO_H_
#define NET_SSL_SSL_INFO_H_

#include "base/memory/ref_counted.h"
#include "net/cert/cert_status_flags.h"
#include "net/cert/x509_certificate.h"

namespace net {

class SSLInfo {
 public:
  SSLInfo() = default;
  SSLInfo(const SSLInfo&) = default;
  SSLInfo& operator=(const SSLInfo&) = default;
  ~SSLInfo() = default;

  bool is_valid() const { return cert.get() != nullptr || cert_status != 0; }
  void Reset() { *this = SSLInfo(); }

  // The server's certificate, when the TLS layer handed it over.
  scoped_refptr<X509Certificate> cert;
  CertStatus cert_status = 0;
  // The net error the status stands for (0 when none).
  int cert_error = 0;
};

}  // namespace net

#endif  // NET_SSL_SSL_INFO_H_
