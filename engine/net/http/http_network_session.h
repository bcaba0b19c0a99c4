// Copyright (c) The qv authors.
// The shared state of the network transactions of one context: its
// configuration and the libcurl multi handle that drives every transfer on
// the IO thread.

#ifndef NET_HTTP_HTTP_NETWORK_SESSION_H_
#define NET_HTTP_HTTP_NETWORK_SESSION_H_

#include <memory>

#include "base/memory/ref_counted.h"

namespace net {

class CertVerifier;
class ChannelIDService;
class CurlMulti;
class HostResolver;
class HttpAuthHandlerFactory;
class HttpServerProperties;
class NetLog;
class NetworkDelegate;
class ProxyService;
class SSLConfigService;
class TransportSecurityState;

class HttpNetworkSession : public base::RefCounted<HttpNetworkSession> {
 public:
  struct Params {
    Params();
    Params(const Params& other);
    ~Params();

    HostResolver* host_resolver = nullptr;
    CertVerifier* cert_verifier = nullptr;
    ChannelIDService* channel_id_service = nullptr;
    TransportSecurityState* transport_security_state = nullptr;
    ProxyService* proxy_service = nullptr;
    scoped_refptr<SSLConfigService> ssl_config_service;
    HttpAuthHandlerFactory* http_auth_handler_factory = nullptr;
    NetworkDelegate* network_delegate = nullptr;
    HttpServerProperties* http_server_properties = nullptr;
    NetLog* net_log = nullptr;
    // Server certificates are not checked at all.
    bool ignore_certificate_errors = false;
    // Connecting may take this long.
    int connect_timeout_seconds = 30;
    // A transfer that moves no byte for this long fails with
    // ERR_TIMED_OUT.
    int stall_timeout_seconds = 60;
  };

  explicit HttpNetworkSession(const Params& params);
  HttpNetworkSession(const HttpNetworkSession&) = delete;
  HttpNetworkSession& operator=(const HttpNetworkSession&) = delete;

  const Params& params() const { return params_; }
  // Made on first use; IO thread only.
  CurlMulti* curl_multi();

 private:
  friend class base::RefCounted<HttpNetworkSession>;
  ~HttpNetworkSession();

  const Params params_;
  std::unique_ptr<CurlMulti> curl_multi_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_NETWORK_SESSION_H_
