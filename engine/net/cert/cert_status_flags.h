// Copyright (c) The qv authors.
// Bits describing what is wrong (or notable) with a server certificate.

#ifndef NET_CERT_CERT_STATUS_FLAGS_H_
#define NET_CERT_CERT_STATUS_FLAGS_H_

#include <stdint.h>

namespace net {

typedef uint32_t CertStatus;

enum : CertStatus {
  CERT_STATUS_ALL_ERRORS = 0xFFFF,
  CERT_STATUS_COMMON_NAME_INVALID = 1 << 0,
  CERT_STATUS_DATE_INVALID = 1 << 1,
  CERT_STATUS_AUTHORITY_INVALID = 1 << 2,
  CERT_STATUS_NO_REVOCATION_MECHANISM = 1 << 4,
  CERT_STATUS_UNABLE_TO_CHECK_REVOCATION = 1 << 5,
  CERT_STATUS_REVOKED = 1 << 6,
  CERT_STATUS_INVALID = 1 << 7,
  CERT_STATUS_WEAK_SIGNATURE_ALGORITHM = 1 << 8,
};

inline bool IsCertStatusError(CertStatus status) {
  return (status & CERT_STATUS_ALL_ERRORS) != 0;
}

// The status bit of a certificate net error, 0 for other errors.
CertStatus MapNetErrorToCertStatus(int error);
// The most serious error of |status| as a net error, OK for none.
int MapCertStatusToNetError(CertStatus status);

}  // namespace net

#endif  // NET_CERT_CERT_STATUS_FLAGS_H_
