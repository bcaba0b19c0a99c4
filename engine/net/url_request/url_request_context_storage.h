// Copyright (c) The qv authors.
// Owns the parts of a URLRequestContext: each set_* stores the part and
// installs it in the context.

#ifndef NET_URL_REQUEST_URL_REQUEST_CONTEXT_STORAGE_H_
#define NET_URL_REQUEST_URL_REQUEST_CONTEXT_STORAGE_H_

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"

namespace net {

// Gives the parts of a context their lifetime: the context is where the parts are looked up, the
// storage is what keeps them allocated. It is constructed with its context, filled through the
// setters, and dropped only when nothing uses the context's parts any more. The order of the
// fields is part of the design, since it fixes the order of teardown.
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
class URLRequestContext;
class URLRequestJobFactory;

class URLRequestContextStorage {
 public:
  // |context| must outlive the storage's use; not owned.
  explicit URLRequestContextStorage(URLRequestContext* context);
  ~URLRequestContextStorage();
  // Two storages with the same parts would delete them twice.
  URLRequestContextStorage(const URLRequestContextStorage&) = delete;
  URLRequestContextStorage& operator=(const URLRequestContextStorage&) = delete;

  // A raw pointer still passes ownership here: the part must come from new, and the caller must
  // not delete it. The setters with scoped_ptr say the same in their type. The SSL config service
  // and the cookie store are shared by reference count instead.
  void set_net_log(NetLog* net_log);
  void set_host_resolver(scoped_ptr<HostResolver> host_resolver);
  void set_cert_verifier(CertVerifier* cert_verifier);
  void set_channel_id_service(ChannelIDService* channel_id_service);
  void set_http_auth_handler_factory(HttpAuthHandlerFactory* factory);
  void set_proxy_service(ProxyService* proxy_service);
  void set_ssl_config_service(SSLConfigService* ssl_config_service);
  void set_network_delegate(NetworkDelegate* network_delegate);
  void set_http_server_properties(scoped_ptr<HttpServerProperties> properties);
  void set_cookie_store(CookieStore* cookie_store);
  void set_transport_security_state(TransportSecurityState* state);
  void set_http_transaction_factory(HttpTransactionFactory* factory);
  void set_job_factory(URLRequestJobFactory* job_factory);
  void set_http_user_agent_settings(HttpUserAgentSettings* settings);

 private:
  // Fixed for life: one storage serves one context. The destructor does not touch it.
  URLRequestContext* const context_;
  // Destroyed in reverse order: the job factory and HTTP layer first.
  scoped_ptr<NetLog> net_log_;
  // Stands below net_log_, so the log outlives this and every later member during teardown.
  scoped_ptr<HostResolver> host_resolver_;
  scoped_ptr<CertVerifier> cert_verifier_;
  scoped_ptr<HttpAuthHandlerFactory> http_auth_handler_factory_;
  scoped_ptr<ProxyService> proxy_service_;
  // Only a reference is dropped here; the service can outlive the storage through the context's
  // own reference.
  scoped_refptr<SSLConfigService> ssl_config_service_;
  scoped_ptr<NetworkDelegate> network_delegate_;
  scoped_ptr<ChannelIDService> channel_id_service_;
  scoped_ptr<HttpServerProperties> http_server_properties_;
  scoped_ptr<HttpUserAgentSettings> http_user_agent_settings_;
  scoped_refptr<CookieStore> cookie_store_;
  scoped_ptr<TransportSecurityState> transport_security_state_;
  // Destroyed second, right after job_factory_, while the parts above still exist. A new part that
  // the HTTP layer uses belongs above this line.
  scoped_ptr<HttpTransactionFactory> http_transaction_factory_;
  scoped_ptr<URLRequestJobFactory> job_factory_;
};

}  // namespace net

#endif  // NET_URL_REQUEST_URL_REQUEST_CONTEXT_STORAGE_H_
