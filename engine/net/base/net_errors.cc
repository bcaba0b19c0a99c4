// Copyright (c) The qv authors.

#include "net/base/net_errors.h"

namespace net {

// Turns net error codes into printable names, tells certificate errors from the rest, and maps
// file errors onto net errors. The names come from a hand-written switch, so a code added to the
// error list needs its own case here to be printed by name. The functions keep no state and can be
// called in any order.
std::string ErrorToShortString(int error) {
  switch (error) {
    case OK:
      return "OK";
    // Pending is not a final result: the operation goes on and reports its outcome later through
    // its completion callback.
    case ERR_IO_PENDING:
      return "ERR_IO_PENDING";
    case ERR_FAILED:
      return "ERR_FAILED";
    case ERR_ABORTED:
      return "ERR_ABORTED";
    case ERR_INVALID_ARGUMENT:
      return "ERR_INVALID_ARGUMENT";
    case ERR_INVALID_HANDLE:
      return "ERR_INVALID_HANDLE";
    case ERR_FILE_NOT_FOUND:
      return "ERR_FILE_NOT_FOUND";
    case ERR_TIMED_OUT:
      return "ERR_TIMED_OUT";
    case ERR_FILE_TOO_BIG:
      return "ERR_FILE_TOO_BIG";
    case ERR_UNEXPECTED:
      return "ERR_UNEXPECTED";
    case ERR_ACCESS_DENIED:
      return "ERR_ACCESS_DENIED";
    case ERR_NOT_IMPLEMENTED:
      return "ERR_NOT_IMPLEMENTED";
    case ERR_INSUFFICIENT_RESOURCES:
      return "ERR_INSUFFICIENT_RESOURCES";
    case ERR_OUT_OF_MEMORY:
      return "ERR_OUT_OF_MEMORY";
    case ERR_FILE_EXISTS:
      return "ERR_FILE_EXISTS";
    case ERR_CONNECTION_CLOSED:
      return "ERR_CONNECTION_CLOSED";
    case ERR_CONNECTION_RESET:
      return "ERR_CONNECTION_RESET";
    case ERR_CONNECTION_REFUSED:
      return "ERR_CONNECTION_REFUSED";
    case ERR_CONNECTION_ABORTED:
      return "ERR_CONNECTION_ABORTED";
    case ERR_CONNECTION_FAILED:
      return "ERR_CONNECTION_FAILED";
    case ERR_NAME_NOT_RESOLVED:
      return "ERR_NAME_NOT_RESOLVED";
    case ERR_INTERNET_DISCONNECTED:
      return "ERR_INTERNET_DISCONNECTED";
    case ERR_SSL_PROTOCOL_ERROR:
      return "ERR_SSL_PROTOCOL_ERROR";
    case ERR_ADDRESS_INVALID:
      return "ERR_ADDRESS_INVALID";
    case ERR_ADDRESS_UNREACHABLE:
      return "ERR_ADDRESS_UNREACHABLE";
    case ERR_SSL_CLIENT_AUTH_CERT_NEEDED:
      return "ERR_SSL_CLIENT_AUTH_CERT_NEEDED";
    case ERR_TUNNEL_CONNECTION_FAILED:
      return "ERR_TUNNEL_CONNECTION_FAILED";
    case ERR_CONNECTION_TIMED_OUT:
      return "ERR_CONNECTION_TIMED_OUT";
    case ERR_PROXY_CONNECTION_FAILED:
      return "ERR_PROXY_CONNECTION_FAILED";
    case ERR_NAME_RESOLUTION_FAILED:
      return "ERR_NAME_RESOLUTION_FAILED";
    // The certificate codes start here. IsCertificateError depends on their numeric order, not on
    // this list, so adding a name here does not make a code a certificate error.
    case ERR_CERT_COMMON_NAME_INVALID:
      return "ERR_CERT_COMMON_NAME_INVALID";
    case ERR_CERT_DATE_INVALID:
      return "ERR_CERT_DATE_INVALID";
    case ERR_CERT_AUTHORITY_INVALID:
      return "ERR_CERT_AUTHORITY_INVALID";
    case ERR_CERT_CONTAINS_ERRORS:
      return "ERR_CERT_CONTAINS_ERRORS";
    case ERR_CERT_NO_REVOCATION_MECHANISM:
      return "ERR_CERT_NO_REVOCATION_MECHANISM";
    case ERR_CERT_UNABLE_TO_CHECK_REVOCATION:
      return "ERR_CERT_UNABLE_TO_CHECK_REVOCATION";
    case ERR_CERT_REVOKED:
      return "ERR_CERT_REVOKED";
    case ERR_CERT_INVALID:
      return "ERR_CERT_INVALID";
    case ERR_CERT_WEAK_SIGNATURE_ALGORITHM:
      return "ERR_CERT_WEAK_SIGNATURE_ALGORITHM";
    // This marks the end of the certificate range. It has a printable name like the others, yet
    // IsCertificateError answers false for it.
    case ERR_CERT_END:
      return "ERR_CERT_END";
    case ERR_INVALID_URL:
      return "ERR_INVALID_URL";
    case ERR_DISALLOWED_URL_SCHEME:
      return "ERR_DISALLOWED_URL_SCHEME";
    case ERR_UNKNOWN_URL_SCHEME:
      return "ERR_UNKNOWN_URL_SCHEME";
    case ERR_TOO_MANY_REDIRECTS:
      return "ERR_TOO_MANY_REDIRECTS";
    case ERR_UNSAFE_REDIRECT:
      return "ERR_UNSAFE_REDIRECT";
    case ERR_UNSAFE_PORT:
      return "ERR_UNSAFE_PORT";
    case ERR_INVALID_RESPONSE:
      return "ERR_INVALID_RESPONSE";
    case ERR_INVALID_CHUNKED_ENCODING:
      return "ERR_INVALID_CHUNKED_ENCODING";
    case ERR_METHOD_NOT_SUPPORTED:
      return "ERR_METHOD_NOT_SUPPORTED";
    case ERR_UNEXPECTED_PROXY_AUTH:
      return "ERR_UNEXPECTED_PROXY_AUTH";
    case ERR_EMPTY_RESPONSE:
      return "ERR_EMPTY_RESPONSE";
    case ERR_RESPONSE_HEADERS_TOO_BIG:
      return "ERR_RESPONSE_HEADERS_TOO_BIG";
    case ERR_CONTENT_DECODING_FAILED:
      return "ERR_CONTENT_DECODING_FAILED";
    case ERR_INVALID_AUTH_CREDENTIALS:
      return "ERR_INVALID_AUTH_CREDENTIALS";
    case ERR_UNSUPPORTED_AUTH_SCHEME:
      return "ERR_UNSUPPORTED_AUTH_SCHEME";
    case ERR_CACHE_MISS:
      return "ERR_CACHE_MISS";
    case ERR_PAC_SCRIPT_FAILED:
      return "ERR_PAC_SCRIPT_FAILED";
    case ERR_CACHE_READ_FAILURE:
      return "ERR_CACHE_READ_FAILURE";
    case ERR_CACHE_WRITE_FAILURE:
      return "ERR_CACHE_WRITE_FAILURE";
    case ERR_CACHE_OPERATION_NOT_SUPPORTED:
      return "ERR_CACHE_OPERATION_NOT_SUPPORTED";
    case ERR_CACHE_OPEN_FAILURE:
      return "ERR_CACHE_OPEN_FAILURE";
    case ERR_CACHE_CREATE_FAILURE:
      return "ERR_CACHE_CREATE_FAILURE";
  }
  // Reached by any value without a case, such as a positive byte count passed in place of an
  // error. The parameter is a plain int, so such values are accepted and still give a printable
  // text.
  return "<unknown>";
}

// Adds the prefix to whatever the short form returns: ERR_FAILED gives "net::ERR_FAILED", and an
// unlisted code gives "net::<unknown>".
std::string ErrorToString(int error) {
  return "net::" + ErrorToShortString(error);
}

// Net errors are negative and the certificate block runs downward, which is why the first code is
// the upper bound. That bound is included and ERR_CERT_END is excluded, so a new certificate code
// must be numbered between them to be recognised. OK and positive results are above the range and
// give false.
bool IsCertificateError(int error) {
  return error <= ERR_CERT_COMMON_NAME_INVALID && error > ERR_CERT_END;
}

// Several file errors share one net error, so the original cause cannot be recovered from the
// result. Callers that need the exact cause must keep the file error itself.
Error FileErrorToNetError(base::File::Error file_error) {
  switch (file_error) {
    case base::File::FILE_OK:
      return OK;
    // A path that runs through something that is not a directory cannot lead to a file, so both
    // cases are reported as not found.
    case base::File::FILE_ERROR_NOT_FOUND:
    case base::File::FILE_ERROR_NOT_A_DIRECTORY:
      return ERR_FILE_NOT_FOUND;
    // A security refusal and a plain permission failure look the same to the caller.
    case base::File::FILE_ERROR_ACCESS_DENIED:
    case base::File::FILE_ERROR_SECURITY:
      return ERR_ACCESS_DENIED;
    case base::File::FILE_ERROR_EXISTS:
      return ERR_FILE_EXISTS;
    case base::File::FILE_ERROR_INVALID_URL:
      return ERR_INVALID_URL;
    case base::File::FILE_ERROR_NO_MEMORY:
      return ERR_OUT_OF_MEMORY;
    case base::File::FILE_ERROR_ABORT:
      return ERR_ABORTED;
    // File errors without a case of their own end up here, so the function gives a failure, not
    // OK, for those it does not list.
    default:
      return ERR_FAILED;
  }
}

}  // namespace net
