// Copyright (c) The qv authors.
// Everything requests of one profile share: cookies, the job factory, the
// network delegate, the HTTP layer and its helpers. The context does not
// own the parts (see URLRequestContextStorage). Used on the IO thread.

#ifndef NET_URL_REQUEST_URL_REQUEST_CONTEXT_H_
#define NET_URL_REQUEST_URL_REQUEST_CONTEXT_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"
#include "net/base/request_priority.h"
#include "net/url_request/url_request.h"

namespace net {

// Keeps one pointer per shared service, so that code holding the context can reach the others
// through it. The inline setters store an address and the getters return it, with no locking and
// no check, so a part has to be installed before it is asked for, and a getter gives null until
// then. Most parts are raw pointers that must stay valid for as long as the context is used. The
// SSL config service and the cookie store are counted references instead, which the context itself
// keeps alive.
class CertVerifier;
class ChannelIDService;
class CookieStore;
class HostResolver;
class HttpAuthHandlerFactory;
class HttpServerProperties;
class HttpTransactionFactory;
class HttpUserAgentSettings;
class NetLog;
class NetworkDelegate;
class ProxyService;
class SSLConfigService;
class TransportSecurityState;
class URLRequestJobFactory;

class URLRequestContext {
 public:
  URLRequestContext();
  // Virtual, so that a derived context can be deleted through a pointer to this class.
  virtual ~URLRequestContext();
  URLRequestContext(const URLRequestContext&) = delete;
  URLRequestContext& operator=(const URLRequestContext&) = delete;

  // The returned scoped_ptr makes the caller the owner of the request. |delegate| is passed as a
  // raw pointer, so no ownership goes with it.
  scoped_ptr<URLRequest> CreateRequest(const GURL& url,
                                       RequestPriority priority,
                                       URLRequest::Delegate* delegate) const;

  NetLog* net_log() const { return net_log_; }
  // Replaces the address only: the previous part is neither deleted nor told, and code that
  // fetched it earlier keeps the old pointer. The other inline setters behave the same way.
  void set_net_log(NetLog* net_log) { net_log_ = net_log; }
  HostResolver* host_resolver() const { return host_resolver_; }
  void set_host_resolver(HostResolver* r) { host_resolver_ = r; }
  CertVerifier* cert_verifier() const { return cert_verifier_; }
  void set_cert_verifier(CertVerifier* v) { cert_verifier_ = v; }
  ChannelIDService* channel_id_service() const { return channel_id_service_; }
  void set_channel_id_service(ChannelIDService* s) { channel_id_service_ = s; }
  ProxyService* proxy_service() const { return proxy_service_; }
  void set_proxy_service(ProxyService* s) { proxy_service_ = s; }
  SSLConfigService* ssl_config_service() const {
    return ssl_config_service_.get();
  }
  // Out of line because assigning a scoped_refptr adds and drops references, which needs the
  // complete type, and this header only forward-declares it.
  void set_ssl_config_service(SSLConfigService* s);
  HttpAuthHandlerFactory* http_auth_handler_factory() const {
    return http_auth_handler_factory_;
  }
  void set_http_auth_handler_factory(HttpAuthHandlerFactory* f) {
    http_auth_handler_factory_ = f;
  }
  HttpTransactionFactory* http_transaction_factory() const {
    return http_transaction_factory_;
  }
  void set_http_transaction_factory(HttpTransactionFactory* f) {
    http_transaction_factory_ = f;
  }
  NetworkDelegate* network_delegate() const { return network_delegate_; }
  void set_network_delegate(NetworkDelegate* d) { network_delegate_ = d; }
  HttpServerProperties* http_server_properties() const {
    return http_server_properties_;
  }
  void set_http_server_properties(HttpServerProperties* p) {
    http_server_properties_ = p;
  }
  CookieStore* cookie_store() const { return cookie_store_.get(); }
  void set_cookie_store(CookieStore* cookie_store);
  TransportSecurityState* transport_security_state() const {
    return transport_security_state_;
  }
  void set_transport_security_state(TransportSecurityState* s) {
    transport_security_state_ = s;
  }
  // Const on both sides, so code that reaches the factory through the context cannot reconfigure
  // it.
  const URLRequestJobFactory* job_factory() const { return job_factory_; }
  void set_job_factory(const URLRequestJobFactory* f) { job_factory_ = f; }
  const HttpUserAgentSettings* http_user_agent_settings() const {
    return http_user_agent_settings_;
  }
  void set_http_user_agent_settings(const HttpUserAgentSettings* s) {
    http_user_agent_settings_ = s;
  }

  // Empty without user-agent settings.
  std::string GetAcceptLanguage() const;
  std::string GetUserAgent(const GURL& url) const;

 private:
  // The raw pointers start as null, so reading a part that was not installed gives null and not an
  // indeterminate address.
  NetLog* net_log_ = nullptr;
  HostResolver* host_resolver_ = nullptr;
  CertVerifier* cert_verifier_ = nullptr;
  ChannelIDService* channel_id_service_ = nullptr;
  ProxyService* proxy_service_ = nullptr;
  // Holds its own reference, so the service stays alive here even after URLRequestContextStorage
  // has let go of its reference.
  scoped_refptr<SSLConfigService> ssl_config_service_;
  HttpAuthHandlerFactory* http_auth_handler_factory_ = nullptr;
  HttpTransactionFactory* http_transaction_factory_ = nullptr;
  NetworkDelegate* network_delegate_ = nullptr;
  HttpServerProperties* http_server_properties_ = nullptr;
  // Counted in the same way as ssl_config_service_.
  scoped_refptr<CookieStore> cookie_store_;
  TransportSecurityState* transport_security_state_ = nullptr;
  const URLRequestJobFactory* job_factory_ = nullptr;
  const HttpUserAgentSettings* http_user_agent_settings_ = nullptr;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_CONTEXT_H_
