// Copyright (c) The qv authors.

#include "net/cert/x509_certificate.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

namespace net {

namespace {

// Reads certificates from DER, PEM and PKCS #7 input and writes them back as PEM. OpenSSL's own
// objects live only within a call: each certificate is re-encoded to DER, its common name is
// copied out and it is freed, so an X509Certificate holds plain strings. The list reader gathers
// raw pointers that each own one reference, then converts and frees them in one loop at the end.
std::string CertToDer(X509* cert) {
  // Starting from null makes i2d_X509 allocate the buffer, hence the OPENSSL_free below.
  unsigned char* out = nullptr;
  int len = i2d_X509(cert, &out);
  if (len <= 0)
    return std::string();
  std::string der(reinterpret_cast<char*>(out), static_cast<size_t>(len));
  OPENSSL_free(out);
  return der;
}

std::string CommonName(X509* cert) {
  X509_NAME* name = X509_get_subject_name(cert);
  if (!name)
    return std::string();
  char buf[256];
  // The result is -1 when the subject has no common name, which becomes an empty string.
  int len = X509_NAME_get_text_by_NID(name, NID_commonName, buf, sizeof(buf));
  return len > 0 ? std::string(buf, static_cast<size_t>(len)) : std::string();
}

// Accepts null, so callers can pass on the result of a failed parse unchecked.
void AppendFromPKCS7(PKCS7* p7, std::vector<X509*>* out) {
  if (!p7 || !PKCS7_type_is_signed(p7) || !p7->d.sign)
    return;
  STACK_OF(X509)* certs = p7->d.sign->cert;
  for (int i = 0; certs && i < sk_X509_num(certs); ++i) {
    X509* cert = sk_X509_value(certs, i);
    // sk_X509_value only lends the pointer. The extra reference keeps the certificate alive once
    // the caller frees |p7|.
    X509_up_ref(cert);
    out->push_back(cert);
  }
}

}  // namespace

X509Certificate::X509Certificate(const std::string& der, const std::string& cn)
    : der_(der), subject_cn_(cn) {}

X509Certificate::~X509Certificate() = default;

scoped_refptr<X509Certificate> X509Certificate::CreateFromBytes(
    const char* data,
    size_t length) {
  // The cap is 16 MiB (16777216 bytes, itself allowed), which keeps the cast to long in range.
  if (!data || length == 0 || length > 1 << 24)
    return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  // Moves |p| past the bytes it consumed; the trailing-bytes test depends on that.
  X509* cert = d2i_X509(nullptr, &p, static_cast<long>(length));
  if (!cert) {
    // Otherwise the stale error could be mistaken for the failure of a later OpenSSL call on this
    // thread.
    ERR_clear_error();
    return nullptr;
  }
  // Trailing bytes after the certificate mean it was not one certificate.
  bool whole = p == reinterpret_cast<const unsigned char*>(data) + length;
  scoped_refptr<X509Certificate> result;
  if (whole)
    result = new X509Certificate(CertToDer(cert), CommonName(cert));
  X509_free(cert);
  return result;
}

CertificateList X509Certificate::CreateCertificateListFromBytes(
    const char* data,
    size_t length,
    int format) {
  CertificateList result;
  if (!data || length == 0 || length > 1 << 24)
    return result;
  std::vector<X509*> found;
  std::string text(data, length);
  bool is_pem = text.find("-----BEGIN ") != std::string::npos;

  if (is_pem) {
    BIO* bio = BIO_new_mem_buf(data, static_cast<int>(length));
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* body = nullptr;
    long body_len = 0;
    // Allocates all three buffers anew for each block. The end of input or a malformed block stops
    // the loop, and what was found so far is kept.
    while (PEM_read_bio(bio, &name, &header, &body, &body_len) == 1) {
      std::string block(name);
      // The d2i calls advance their pointer, so they get a copy and |body| can still be freed.
      const unsigned char* p = body;
      if ((block == "CERTIFICATE" || block == "X509 CERTIFICATE") &&
          (format & (FORMAT_SINGLE_CERTIFICATE | FORMAT_PEM_CERT_SEQUENCE))) {
        X509* cert = d2i_X509(nullptr, &p, body_len);
        if (cert)
          found.push_back(cert);
      } else if (block == "PKCS7" && (format & FORMAT_PKCS7)) {
        PKCS7* p7 = d2i_PKCS7(nullptr, &p, body_len);
        AppendFromPKCS7(p7, &found);
        PKCS7_free(p7);
      }
      OPENSSL_free(name);
      OPENSSL_free(header);
      OPENSSL_free(body);
      name = header = nullptr;
      body = nullptr;
      // A single-certificate format takes only the first block.
      if (!(format & FORMAT_PEM_CERT_SEQUENCE) && !found.empty())
        break;
    }
    BIO_free(bio);
  } else {
    // DER has no label to go by, so the allowed formats are tried in turn.
    if (format & FORMAT_SINGLE_CERTIFICATE) {
      scoped_refptr<X509Certificate> single = CreateFromBytes(data, length);
      if (single) {
        result.push_back(single);
        return result;
      }
    }
    if (format & FORMAT_PKCS7) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
      PKCS7* p7 = d2i_PKCS7(nullptr, &p, static_cast<long>(length));
      AppendFromPKCS7(p7, &found);
      PKCS7_free(p7);
    }
  }
  // Even a normal end of PEM input leaves an error queued.
  ERR_clear_error();
  for (X509* cert : found) {
    result.push_back(new X509Certificate(CertToDer(cert), CommonName(cert)));
    X509_free(cert);
  }
  return result;
}

std::string X509Certificate::ToPEM() const {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der_.data());
  X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der_.size()));
  if (!cert)
    return std::string();
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* out = nullptr;
  // |out| points into the BIO's own buffer, so the text is copied before BIO_free.
  long len = BIO_get_mem_data(bio, &out);
  std::string pem(out, static_cast<size_t>(len));
  BIO_free(bio);
  X509_free(cert);
  return pem;
}

}  // namespace net
