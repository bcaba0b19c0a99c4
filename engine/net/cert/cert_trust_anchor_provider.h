// Copyright (c) The qv authors.

#ifndef NET_CERT_CERT_TRUST_ANCHOR_PROVIDER_H_
#define NET_CERT_CERT_TRUST_ANCHOR_PROVIDER_H_

#include "net/cert/x509_certificate.h"

namespace net {

// Supplies roots trusted in addition to the system's.
class CertTrustAnchorProvider {
 public:
  virtual ~CertTrustAnchorProvider() = default;
  // Called on the IO thread whenever a server certificate is checked.
  virtual const CertificateList& GetAdditionalTrustAnchors() = 0;
};

}  // namespace net

#endif  // NET_CERT_CERT_TRUST_ANCHOR_PROVIDER_H_
