// Copyright (c) The qv authors.

#include "net/cert/cert_verifier.h"

namespace net {

// Creates the objects that carry certificate configuration; no certificate is examined here.
CertVerifyProc* CertVerifyProc::CreateDefault() {
  return new CertVerifyProc;
}

bool CertVerifyProc::SupportsAdditionalTrustAnchors() const {
  return true;
}

// The scoped_refptr member takes a reference, which keeps |verify_proc| alive as long as this
// verifier.
MultiThreadedCertVerifier::MultiThreadedCertVerifier(
    CertVerifyProc* verify_proc)
    : verify_proc_(verify_proc) {}

MultiThreadedCertVerifier::~MultiThreadedCertVerifier() = default;

}  // namespace net
