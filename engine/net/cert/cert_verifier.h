// Copyright (c) The qv authors.
// Server certificates are checked by OpenSSL inside the TLS handshake
// against the system roots plus the provider's extra anchors. These types
// carry that configuration to the HTTP layer.

#ifndef NET_CERT_CERT_VERIFIER_H_
#define NET_CERT_CERT_VERIFIER_H_

#include "base/memory/ref_counted.h"

namespace net {

class CertTrustAnchorProvider;

class CertVerifyProc : public base::RefCountedThreadSafe<CertVerifyProc> {
 public:
  static CertVerifyProc* CreateDefault();
  // Extra anchors are loaded into the TLS trust store, so yes.
  virtual bool SupportsAdditionalTrustAnchors() const;

 protected:
  friend class base::RefCountedThreadSafe<CertVerifyProc>;
  CertVerifyProc() = default;
  virtual ~CertVerifyProc() = default;
};

class CertVerifier {
 public:
  virtual ~CertVerifier() = default;
  // Null when none is set.
  virtual CertTrustAnchorProvider* trust_anchor_provider() const = 0;
};

class MultiThreadedCertVerifier : public CertVerifier {
 public:
  explicit MultiThreadedCertVerifier(CertVerifyProc* verify_proc);
  ~MultiThreadedCertVerifier() override;

  // Not owned; must outlive the verifier.
  void SetCertTrustAnchorProvider(CertTrustAnchorProvider* provider) {
    trust_anchor_provider_ = provider;
  }
  CertTrustAnchorProvider* trust_anchor_provider() const override {
    return trust_anchor_provider_;
  }

 private:
  scoped_refptr<CertVerifyProc> verify_proc_;
  CertTrustAnchorProvider* trust_anchor_provider_ = nullptr;
};

}  // namespace net

#endif  // NET_CERT_CERT_VERIFIER_H_
