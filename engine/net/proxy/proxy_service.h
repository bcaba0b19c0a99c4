// Copyright (c) The qv authors.
// Which proxies a URL goes through. Supported: direct connections, fixed
// "host:port" proxies (optionally per scheme) with a bypass list, the
// http_proxy/https_proxy/no_proxy/auto_proxy environment variables as the
// "system" settings, and proxy auto-config scripts, which a
// ProxyResolverFactory (the V8 one in the browser) evaluates.

#ifndef NET_PROXY_PROXY_SERVICE_H_
#define NET_PROXY_PROXY_SERVICE_H_

#include <deque>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"
#include "base/memory/weak_ptr.h"
#include "base/single_thread_task_runner.h"
#include "base/time/time.h"
#include "net/base/host_port_pair.h"
#include "url/gurl.h"

namespace net {

class NetworkDelegate;
class ProxyResolver;
class ProxyResolverFactory;
class ProxyScriptFetcher;

class ProxyServer {
 public:
  enum Scheme {
    SCHEME_INVALID,
    SCHEME_DIRECT,
    SCHEME_HTTP,
    SCHEME_HTTPS,
    SCHEME_SOCKS4,
    SCHEME_SOCKS5
  };
  ProxyServer() = default;
  ProxyServer(Scheme scheme, const HostPortPair& host_port_pair)
      : scheme_(scheme), host_port_pair_(host_port_pair) {}
  static ProxyServer Direct() { return ProxyServer(SCHEME_DIRECT, {}); }
  // "host:port", "http://host:port", "https://", "socks4://", "socks5://"
  // (or "socks://"); the scheme's default port when missing. Invalid for
  // anything else.
  static ProxyServer FromURI(const std::string& uri);
  // One PAC result element: "DIRECT", "PROXY h:p", "HTTPS h:p", "SOCKS h:p"
  // (SOCKS4), "SOCKS4 h:p", "SOCKS5 h:p". Invalid for anything else.
  static ProxyServer FromPacString(const std::string& pac);

  bool is_valid() const { return scheme_ != SCHEME_INVALID; }
  bool is_direct() const { return scheme_ == SCHEME_DIRECT; }
  Scheme scheme() const { return scheme_; }
  const HostPortPair& host_port_pair() const { return host_port_pair_; }
  // "http://host:port" style text for the transport; empty when direct.
  std::string ToURI() const;
  // PAC text: "DIRECT", "PROXY host:port", "HTTPS host:port",
  // "SOCKS4 host:port" or "SOCKS5 host:port".
  std::string ToPacString() const;
  bool operator==(const ProxyServer& other) const {
    return scheme_ == other.scheme_ &&
           host_port_pair_.Equals(other.host_port_pair_);
  }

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

  // A script decides (the fixed rules are not used).
  bool HasPacScript() const { return pac_url.is_valid(); }

  bool auto_detect = false;
  GURL pac_url;
  ProxyServer single_proxy;
  ProxyServer proxy_for_http;
  ProxyServer proxy_for_https;
  std::vector<std::string> bypass_rules;

  // The proxy for |url| by the fixed rules (direct when none applies).
  ProxyServer ProxyForURL(const GURL& url) const;
};

// An ordered list of proxies to try; the first that connects is used.
class ProxyInfo {
 public:
  ProxyInfo();
  ProxyInfo(const ProxyInfo& other);
  ProxyInfo& operator=(const ProxyInfo& other);
  ~ProxyInfo();

  void UseDirect() { proxies_ = {ProxyServer::Direct()}; }
  void UseProxyServer(const ProxyServer& server) { proxies_ = {server}; }
  void UseNamedProxy(const std::string& uri) {
    UseProxyServer(ProxyServer::FromURI(uri));
  }
  // A FindProxyForURL() answer: elements separated by ";", invalid ones
  // skipped, duplicates dropped. False (and direct) when nothing is left.
  bool UsePacString(const std::string& pac);

  bool is_direct() const {
    return proxies_.empty() || !proxies_.front().is_valid() ||
           proxies_.front().is_direct();
  }
  // The proxy to try now.
  const ProxyServer& proxy_server() const;
  const std::vector<ProxyServer>& proxies() const { return proxies_; }
  // Drops the current proxy after it failed. False when none is left.
  bool Fallback();
  std::string ToPacString() const;

 private:
  std::vector<ProxyServer> proxies_;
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
  typedef base::Callback<void(int, const ProxyInfo&)> ResolveCallback;

  // Without a resolver factory PAC configurations connect directly.
  explicit ProxyService(scoped_ptr<ProxyConfigService> config_service);
  ProxyService(scoped_ptr<ProxyConfigService> config_service,
               scoped_ptr<ProxyResolverFactory> resolver_factory,
               scoped_ptr<ProxyScriptFetcher> script_fetcher);
  ~ProxyService();

  static scoped_ptr<ProxyService> CreateDirect();
  static scoped_ptr<ProxyService> CreateFixed(const ProxyConfig& config);
  static scoped_ptr<ProxyService> CreateFixed(const std::string& rules);
  // The system settings without a script evaluator.
  static scoped_ptr<ProxyService> CreateUsingSystemProxyResolver(
      scoped_ptr<ProxyConfigService> config_service);
  // The system settings with PAC scripts fetched by |script_fetcher| and
  // evaluated in V8 (see proxy_resolver_v8.h).
  static scoped_ptr<ProxyService> CreateUsingV8ProxyResolver(
      scoped_ptr<ProxyConfigService> config_service,
      scoped_ptr<ProxyScriptFetcher> script_fetcher,
      NetworkDelegate* network_delegate);
  // The environment's proxy variables, read once: http_proxy, https_proxy,
  // no_proxy, and auto_proxy (a PAC URL, which then decides).
  static scoped_ptr<ProxyConfigService> CreateSystemProxyConfigService();
  // The engine's spelling; the variables are read once, so the runners are
  // not needed.
  static scoped_ptr<ProxyConfigService> CreateSystemProxyConfigService(
      const scoped_refptr<base::SingleThreadTaskRunner>& io_task_runner,
      const scoped_refptr<base::SingleThreadTaskRunner>& file_task_runner) {
    return CreateSystemProxyConfigService();
  }

  // Network thread. OK with |result| filled at once, or ERR_IO_PENDING and
  // |callback| later (on this thread, never from inside this call) while a
  // script is fetched or evaluated. A PAC script that cannot be fetched or
  // that fails answers DIRECT (logged). LOAD_BYPASS_PROXY answers DIRECT.
  int ResolveProxy(const GURL& url,
                   int load_flags,
                   ProxyInfo* result,
                   const ResolveCallback& callback);
  // The answer only when it is known without waiting (not for PAC).
  int ResolveProxy(const GURL& url, int load_flags, ProxyInfo* result);

  // From now on the configuration comes from |config_service|. Network
  // thread, like every other use of the service.
  void ResetConfigService(scoped_ptr<ProxyConfigService> config_service);

  // Stops a script download before the request context goes; scripts are
  // not fetched any more.
  void OnShutdown();

  // How long a script that failed to load is trusted to keep failing.
  static const int kPacRetrySeconds = 60;

 private:
  enum PacState { PAC_NONE, PAC_FETCHING, PAC_LOADING, PAC_READY, PAC_FAILED };
  struct PendingRequest;

  void StartPac(const GURL& pac_url);
  void OnScriptFetched(int generation, int error, const std::string& script);
  void OnScriptLoaded(int generation, int error);
  void RunPending();
  void ResolveWithScript(const GURL& url, const ResolveCallback& callback);
  void OnScriptResult(const ResolveCallback& callback,
                      const GURL& url,
                      int error,
                      const std::string& pac);

  scoped_ptr<ProxyConfigService> config_service_;
  scoped_ptr<ProxyResolverFactory> resolver_factory_;
  scoped_ptr<ProxyScriptFetcher> script_fetcher_;
  // The script of |pac_url_|, evaluated once per configuration.
  GURL pac_url_;
  PacState pac_state_ = PAC_NONE;
  int generation_ = 0;
  base::TimeTicks pac_failed_at_;
  scoped_ptr<ProxyResolver> resolver_;
  std::deque<std::pair<GURL, ResolveCallback>> pending_;
  base::WeakPtrFactory<ProxyService> weak_factory_;
};

}  // namespace net

#endif  // NET_PROXY_PROXY_SERVICE_H_
