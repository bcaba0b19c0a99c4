// Copyright (c) The qv authors.

#include "net/url_request/url_request_context_storage.h"

#include "net/base/context_parts.h"
#include "net/base/net_log.h"
#include "net/base/network_delegate.h"
#include "net/cert/cert_verifier.h"
#include "net/cookies/cookie_store.h"
#include "net/dns/host_resolver.h"
#include "net/http/http_auth_handler_factory.h"
#include "net/http/http_transaction_factory.h"
#include "net/http/http_user_agent_settings.h"
#include "net/proxy/proxy_service.h"
#include "net/ssl/ssl_config_service.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_job_factory.h"

namespace net {

// Installs each part in the context and keeps the owning pointer here, so the context can work
// with plain addresses while the storage decides when a part dies. The setters share one order:
// the context gets the new address first, then the owning member takes the part and deletes the
// one it held. The context therefore already points to the new part when the old one's destructor
// runs. Constructing the storage installs nothing.
URLRequestContextStorage::URLRequestContextStorage(URLRequestContext* context)
    : context_(context) {}

// The members delete the parts, in reverse order of declaration. The context is not told and its
// raw pointers are not cleared, so it must not be used for requests after this. Defined here and
// not in the header because scoped_ptr needs the complete type to delete a part.
URLRequestContextStorage::~URLRequestContextStorage() = default;

void URLRequestContextStorage::set_net_log(NetLog* net_log) {
  context_->set_net_log(net_log);
  // Deletes the log set before, so a pointer taken earlier from the context's net_log() is invalid
  // after a second call.
  net_log_.reset(net_log);
}

void URLRequestContextStorage::set_host_resolver(
    scoped_ptr<HostResolver> host_resolver) {
  // get() has to come before the move: afterwards |host_resolver| is null, and the context would
  // be given null.
  context_->set_host_resolver(host_resolver.get());
  host_resolver_ = std::move(host_resolver);
}

void URLRequestContextStorage::set_cert_verifier(CertVerifier* cert_verifier) {
  context_->set_cert_verifier(cert_verifier);
  cert_verifier_.reset(cert_verifier);
}

void URLRequestContextStorage::set_channel_id_service(
    ChannelIDService* channel_id_service) {
  context_->set_channel_id_service(channel_id_service);
  channel_id_service_.reset(channel_id_service);
}

void URLRequestContextStorage::set_http_auth_handler_factory(
    HttpAuthHandlerFactory* factory) {
  context_->set_http_auth_handler_factory(factory);
  http_auth_handler_factory_.reset(factory);
}

void URLRequestContextStorage::set_proxy_service(ProxyService* proxy_service) {
  context_->set_proxy_service(proxy_service);
  proxy_service_.reset(proxy_service);
}

void URLRequestContextStorage::set_ssl_config_service(
    SSLConfigService* ssl_config_service) {
  context_->set_ssl_config_service(ssl_config_service);
  // The context took a reference of its own above, so a replaced service is deleted only when its
  // last holder lets go.
  ssl_config_service_ = ssl_config_service;
}

void URLRequestContextStorage::set_network_delegate(
    NetworkDelegate* network_delegate) {
  context_->set_network_delegate(network_delegate);
  network_delegate_.reset(network_delegate);
}

void URLRequestContextStorage::set_http_server_properties(
    scoped_ptr<HttpServerProperties> properties) {
  // Read before the move empties |properties|, as in set_host_resolver().
  context_->set_http_server_properties(properties.get());
  http_server_properties_ = std::move(properties);
}

void URLRequestContextStorage::set_cookie_store(CookieStore* cookie_store) {
  context_->set_cookie_store(cookie_store);
  cookie_store_ = cookie_store;
}

void URLRequestContextStorage::set_transport_security_state(
    TransportSecurityState* state) {
  context_->set_transport_security_state(state);
  transport_security_state_.reset(state);
}

void URLRequestContextStorage::set_http_transaction_factory(
    HttpTransactionFactory* factory) {
  context_->set_http_transaction_factory(factory);
  http_transaction_factory_.reset(factory);
}

void URLRequestContextStorage::set_job_factory(
    URLRequestJobFactory* job_factory) {
  // The context sees the factory as const; the non-const pointer stays here for the deletion.
  context_->set_job_factory(job_factory);
  job_factory_.reset(job_factory);
}

void URLRequestContextStorage::set_http_user_agent_settings(
    HttpUserAgentSettings* settings) {
  context_->set_http_user_agent_settings(settings);
  http_user_agent_settings_.reset(settings);
}

}  // namespace net
