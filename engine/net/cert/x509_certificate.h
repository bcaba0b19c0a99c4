// Copyright (c) The qv authors.
// An X.509 certificate, kept as its DER bytes (parsed with OpenSSL).

#ifndef NET_CERT_X509_CERTIFICATE_H_
#define NET_CERT_X509_CERTIFICATE_H_

#include <stddef.h>

#include <string>
#include <vector>

#include "base/memory/ref_counted.h"

namespace net {

class X509Certificate;
typedef std::vector<scoped_refptr<X509Certificate>> CertificateList;

class X509Certificate : public base::RefCountedThreadSafe<X509Certificate> {
 public:
  enum Format {
    FORMAT_SINGLE_CERTIFICATE = 1 << 0,  // One DER certificate or one PEM.
    FORMAT_PEM_CERT_SEQUENCE = 1 << 1,   // Several PEM CERTIFICATE blocks.
    FORMAT_PKCS7 = 1 << 2,               // DER or PEM PKCS #7.
    FORMAT_AUTO =
        FORMAT_SINGLE_CERTIFICATE | FORMAT_PEM_CERT_SEQUENCE | FORMAT_PKCS7,
  };

  // Null when |data| is not one DER certificate.
  static scoped_refptr<X509Certificate> CreateFromBytes(const char* data,
                                                        size_t length);
  // Every certificate found in |data| in the allowed formats; empty when
  // none could be read.
  static CertificateList CreateCertificateListFromBytes(const char* data,
                                                        size_t length,
                                                        int format);

  const std::string& der() const { return der_; }
  // PEM text of the certificate.
  std::string ToPEM() const;
  // The subject's common name, empty when absent.
  std::string subject_common_name() const { return subject_cn_; }
  bool Equals(const X509Certificate* other) const {
    return other && der_ == other->der_;
  }

 private:
  friend class base::RefCountedThreadSafe<X509Certificate>;
  X509Certificate(const std::string& der, const std::string& cn);
  ~X509Certificate();

  std::string der_;
  std::string subject_cn_;
};

}  // namespace net

#endif  // NET_CERT_X509_CERTIFICATE_H_
