// Copyright (c) The qv authors.

#include "net/cert/cert_status_flags.h"

#include "net/base/net_errors.h"

namespace net {

// Translates between net errors and certificate status bits. The two directions are not exact
// inverses: an error gives at most one bit, while a status with several bits collapses to one
// error, and ERR_CERT_CONTAINS_ERRORS comes back as ERR_CERT_INVALID.
CertStatus MapNetErrorToCertStatus(int error) {
  switch (error) {
    case ERR_CERT_COMMON_NAME_INVALID:
      return CERT_STATUS_COMMON_NAME_INVALID;
    case ERR_CERT_DATE_INVALID:
      return CERT_STATUS_DATE_INVALID;
    case ERR_CERT_AUTHORITY_INVALID:
      return CERT_STATUS_AUTHORITY_INVALID;
    case ERR_CERT_REVOKED:
      return CERT_STATUS_REVOKED;
    case ERR_CERT_WEAK_SIGNATURE_ALGORITHM:
      return CERT_STATUS_WEAK_SIGNATURE_ALGORITHM;
    case ERR_CERT_INVALID:
    case ERR_CERT_CONTAINS_ERRORS:
      return CERT_STATUS_INVALID;
    default:
      return 0;
  }
}

// The order of the tests is the ranking: 0x44, revoked plus unknown authority, gives
// ERR_CERT_REVOKED because that bit is tested first.
int MapCertStatusToNetError(CertStatus status) {
  if (status & CERT_STATUS_REVOKED)
    return ERR_CERT_REVOKED;
  if (status & CERT_STATUS_INVALID)
    return ERR_CERT_INVALID;
  if (status & CERT_STATUS_AUTHORITY_INVALID)
    return ERR_CERT_AUTHORITY_INVALID;
  if (status & CERT_STATUS_COMMON_NAME_INVALID)
    return ERR_CERT_COMMON_NAME_INVALID;
  if (status & CERT_STATUS_DATE_INVALID)
    return ERR_CERT_DATE_INVALID;
  if (status & CERT_STATUS_WEAK_SIGNATURE_ALGORITHM)
    return ERR_CERT_WEAK_SIGNATURE_ALGORITHM;
  return OK;
}

}  // namespace net
