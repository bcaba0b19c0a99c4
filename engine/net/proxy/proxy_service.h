// Copyright (c) The qv authors.
// Which proxy a URL goes through. Supported: direct connections, one fixed
// "host:port" proxy (optionally per scheme) with a bypass list, and the
// http_proxy/https_proxy/no_proxy environment variables as the "system"
// settings. A PAC script URL is not evaluated; such a configuration
// connects directly.

#ifndef NET_PROXY_PROXY_SERVICE_H_
#define NET_PROXY_PROXY_SERVICE_H_

#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"
#include "base/single_thread_task_runner.h"
#include "net/base/host_port_pair.h"
#include "url/gurl.h"

namespace net {

class ProxyServer {
 public:
  enum Scheme { SCHEME_INVALID, SCHEME_DIRECT, SCHEME_HTTP, SCHEME_SOCKS5 };
  ProxyServer() = default;
  ProxyServer(Scheme scheme, const HostPortPair& host_port_pair)
      : scheme_(scheme), host_port_pair_(host_port_pair) {}
  static ProxyServer Direct() { return ProxyServer(SCHEME_DIRECT, {}); }
  // "host:port", "http://host:port" or "socks5://host:port"; port 80 (1080
  // for SOCKS) when missing. Invalid for anything else.
  static ProxyServer FromURI(const std::string& uri);

  bool is_valid() const { return scheme_ != SCHEME_INVALID; }
  bool is_direct() const { return scheme_ == SCHEME_DIRECT; }
  Scheme scheme() const { return scheme_; }
  const HostPortPair& host_port_pair() const { return host_port_pair_; }
  // "http://host:port" style text for the transport; empty when direct.
  std::string ToURI() const;
  // PAC text: "DIRECT", "PROXY host:port" or "SOCKS5 host:port".
  std::string ToPacString() const;

 private:
  Scheme scheme_ = SCHEME_INVALID;
  HostPortPair host_port_pair_;
};

class ProxyConfig {
 public:
  ProxyConfig();
  ProxyConfig(const ProxyConfig& other);
  ProxyConfig& operator=(const ProxyConfig& other);
  ~ProxyConfig();

  static ProxyConfig CreateDirect() { return ProxyConfig(); }
  static ProxyConfig CreateFromCustomPacURL(const GURL& pac_url);

  // "host:port" for every scheme, or "http=h:p;https=h2:p2".
  void ParseRules(const std::string& rules);
  // Comma- or semicolon-separated hosts; "*.x.com" / ".x.com" match
  // subdomains; "<local>" matches names without a dot and loopback.
  void ParseBypassList(const std::string& bypass);

  bool auto_detect = false;
  GURL pac_url;
  ProxyServer single_proxy;
  ProxyServer proxy_for_http;
  ProxyServer proxy_for_https;
  std::vector<std::string> bypass_rules;

  // The proxy for |url| by these rules (direct when none applies).
  ProxyServer ProxyForURL(const GURL& url) const;
};

class ProxyInfo {
 public:
  void UseDirect() { proxy_server_ = ProxyServer::Direct(); }
  void UseProxyServer(const ProxyServer& server) { proxy_server_ = server; }
  void UseNamedProxy(const std::string& uri) {
    proxy_server_ = ProxyServer::FromURI(uri);
  }
  bool is_direct() const {
    return !proxy_server_.is_valid() || proxy_server_.is_direct();
  }
  const ProxyServer& proxy_server() const { return proxy_server_; }
  std::string ToPacString() const {
    return is_direct() ? "DIRECT" : proxy_server_.ToPacString();
  }

 private:
  ProxyServer proxy_server_ = ProxyServer::Direct();
};

class ProxyConfigService {
 public:
  virtual ~ProxyConfigService() = default;
  virtual bool GetLatestProxyConfig(ProxyConfig* config) = 0;
};

class ProxyConfigServiceFixed : public ProxyConfigService {
 public:
  explicit ProxyConfigServiceFixed(const ProxyConfig& config)
      : config_(config) {}
  bool GetLatestProxyConfig(ProxyConfig* config) override;

 private:
  ProxyConfig config_;
};

class ProxyService {
 public:
  explicit ProxyService(scoped_ptr<ProxyConfigService> config_service);
  ~ProxyService();

  static scoped_ptr<ProxyService> CreateDirect();
  static scoped_ptr<ProxyService> CreateFixed(const ProxyConfig& config);
  static scoped_ptr<ProxyService> CreateFixed(const std::string& rules);
  // The system settings; PAC is not run (see the file comment).
  static scoped_ptr<ProxyService> CreateUsingSystemProxyResolver(
      scoped_ptr<ProxyConfigService> config_service);
  // The environment's proxy variables, read once.
  static scoped_ptr<ProxyConfigService> CreateSystemProxyConfigService();
  // The engine's spelling; the variables are read once, so the runners are
  // not needed.
  static scoped_ptr<ProxyConfigService> CreateSystemProxyConfigService(
      const scoped_refptr<base::SingleThreadTaskRunner>& io_task_runner,
      const scoped_refptr<base::SingleThreadTaskRunner>& file_task_runner) {
    return CreateSystemProxyConfigService();
  }

  // Synchronous here; answers OK.
  int ResolveProxy(const GURL& url, int load_flags, ProxyInfo* result) const;

  // From now on the configuration comes from |config_service|. Network
  // thread, like every other use of the service.
  void ResetConfigService(scoped_ptr<ProxyConfigService> config_service);

 private:
  scoped_ptr<ProxyConfigService> config_service_;
};

}  // namespace net

#endif  // NET_PROXY_PROXY_SERVICE_H_
