// Copyright (c) The qv authors.

#ifndef NET_SSL_SSL_CONFIG_SERVICE_H_
#define NET_SSL_SSL_CONFIG_SERVICE_H_

#include "base/memory/ref_counted.h"

namespace net {

// Hands TLS settings to callers through a reference-counted service: the caller passes in an
// SSLConfig and GetSSLConfig() fills it.
struct SSLConfig {
  // TLS 1.0 up to what OpenSSL offers.
  bool rev_checking_enabled = false;
};

class SSLConfigService : public base::RefCountedThreadSafe<SSLConfigService> {
 public:
  virtual void GetSSLConfig(SSLConfig* config) = 0;

 protected:
  friend class base::RefCountedThreadSafe<SSLConfigService>;
  virtual ~SSLConfigService() = default;
};

class SSLConfigServiceDefaults : public SSLConfigService {
 public:
  SSLConfigServiceDefaults() = default;
  // Assigning a fresh SSLConfig overwrites whatever the caller had set, so rev_checking_enabled
  // comes back false even if it was true before.
  void GetSSLConfig(SSLConfig* config) override { *config = SSLConfig(); }

 private:
  ~SSLConfigServiceDefaults() override = default;
};

}  // namespace net

#endif  // NET_SSL_SSL_CONFIG_SERVICE_H_
