// Copyright (c) The qv authors.

#include "net/proxy/proxy_service.h"

#include <stdlib.h>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "net/base/load_flags.h"
#include "net/base/net_errors.h"
#include "net/proxy/proxy_resolver.h"
#include "net/proxy/proxy_resolver_v8.h"
#include "net/proxy/proxy_script_fetcher.h"

namespace net {

namespace {

ProxyServer FromHostPort(ProxyServer::Scheme scheme,
                         std::string text,
                         int default_port) {
  if (!text.empty() && text.back() == '/')
    text.pop_back();
  HostPortPair pair = HostPortPair::FromString(text);
  if (pair.IsEmpty()) {
    if (text.empty() || text.find_first_of(":/ ") != std::string::npos)
      return ProxyServer();
    pair = HostPortPair(text, static_cast<uint16_t>(default_port));
  }
  if (pair.port() == 0)
    return ProxyServer();
  return ProxyServer(scheme, pair);
}

}  // namespace

ProxyServer ProxyServer::FromURI(const std::string& raw) {
  std::string uri(base::TrimWhitespaceASCII(raw, base::TRIM_ALL));
  Scheme scheme = SCHEME_HTTP;
  int default_port = 80;
  size_t sep = uri.find("://");
  if (sep != std::string::npos) {
    std::string s = base::ToLowerASCII(uri.substr(0, sep));
    if (s == "socks5" || s == "socks") {
      scheme = SCHEME_SOCKS5;
      default_port = 1080;
    } else if (s == "socks4") {
      scheme = SCHEME_SOCKS4;
      default_port = 1080;
    } else if (s == "https") {
      scheme = SCHEME_HTTPS;
      default_port = 443;
    } else if (s != "http") {
      return ProxyServer();
    }
    uri = uri.substr(sep + 3);
  }
  if (base::ToLowerASCII(uri) == "direct")
    return Direct();
  return FromHostPort(scheme, uri, default_port);
}

ProxyServer ProxyServer::FromPacString(const std::string& raw) {
  std::string pac(base::TrimWhitespaceASCII(raw, base::TRIM_ALL));
  size_t space = pac.find_first_of(" \t");
  std::string keyword = base::ToUpperASCII(pac.substr(0, space));
  std::string rest = space == std::string::npos
                         ? std::string()
                         : std::string(base::TrimWhitespaceASCII(
                               pac.substr(space), base::TRIM_ALL));
  if (keyword == "DIRECT")
    return rest.empty() ? Direct() : ProxyServer();
  if (keyword == "PROXY")
    return FromHostPort(SCHEME_HTTP, rest, 80);
  if (keyword == "HTTPS")
    return FromHostPort(SCHEME_HTTPS, rest, 443);
  if (keyword == "SOCKS" || keyword == "SOCKS4")
    return FromHostPort(SCHEME_SOCKS4, rest, 1080);
  if (keyword == "SOCKS5")
    return FromHostPort(SCHEME_SOCKS5, rest, 1080);
  return ProxyServer();
}

std::string ProxyServer::ToURI() const {
  switch (scheme_) {
    case SCHEME_HTTP:
      return "http://" + host_port_pair_.ToString();
    case SCHEME_HTTPS:
      return "https://" + host_port_pair_.ToString();
    case SCHEME_SOCKS4:
      return "socks4://" + host_port_pair_.ToString();
    case SCHEME_SOCKS5:
      return "socks5://" + host_port_pair_.ToString();
    default:
      return std::string();
  }
}

std::string ProxyServer::ToPacString() const {
  switch (scheme_) {
    case SCHEME_HTTP:
      return "PROXY " + host_port_pair_.ToString();
    case SCHEME_HTTPS:
      return "HTTPS " + host_port_pair_.ToString();
    case SCHEME_SOCKS4:
      return "SOCKS4 " + host_port_pair_.ToString();
    case SCHEME_SOCKS5:
      return "SOCKS5 " + host_port_pair_.ToString();
    default:
      return "DIRECT";
  }
}

ProxyInfo::ProxyInfo() : proxies_{ProxyServer::Direct()} {}
ProxyInfo::ProxyInfo(const ProxyInfo& other) = default;
ProxyInfo& ProxyInfo::operator=(const ProxyInfo& other) = default;
ProxyInfo::~ProxyInfo() = default;

bool ProxyInfo::UsePacString(const std::string& pac) {
  proxies_.clear();
  for (const std::string& piece : base::SplitString(
           pac, ";", base::TRIM_WHITESPACE, base::SPLIT_WANT_NONEMPTY)) {
    ProxyServer server = ProxyServer::FromPacString(piece);
    if (!server.is_valid()) {
      VLOG(1) << "Ignored PAC result element: " << piece;
      continue;
    }
    bool seen = false;
    for (const ProxyServer& s : proxies_)
      seen = seen || s == server;
    if (!seen)
      proxies_.push_back(server);
  }
  if (proxies_.empty()) {
    UseDirect();
    return false;
  }
  return true;
}

const ProxyServer& ProxyInfo::proxy_server() const {
  static const ProxyServer kDirect = ProxyServer::Direct();
  return proxies_.empty() ? kDirect : proxies_.front();
}

bool ProxyInfo::Fallback() {
  if (proxies_.size() <= 1)
    return false;
  proxies_.erase(proxies_.begin());
  return true;
}

std::string ProxyInfo::ToPacString() const {
  std::string out;
  for (const ProxyServer& server : proxies_) {
    if (!out.empty())
      out += ";";
    out += server.is_valid() ? server.ToPacString() : "DIRECT";
  }
  return out.empty() ? "DIRECT" : out;
}

ProxyConfig::ProxyConfig() = default;
ProxyConfig::ProxyConfig(const ProxyConfig& other) = default;
ProxyConfig& ProxyConfig::operator=(const ProxyConfig& other) = default;
ProxyConfig::~ProxyConfig() = default;

ProxyConfig ProxyConfig::CreateFromCustomPacURL(const GURL& pac_url) {
  ProxyConfig config;
  config.pac_url = pac_url;
  return config;
}

void ProxyConfig::ParseRules(const std::string& rules) {
  single_proxy = proxy_for_http = proxy_for_https = ProxyServer();
  for (const std::string& piece : base::SplitString(
           rules, ";", base::TRIM_WHITESPACE, base::SPLIT_WANT_NONEMPTY)) {
    size_t eq = piece.find('=');
    if (eq == std::string::npos) {
      single_proxy = ProxyServer::FromURI(piece);
      continue;
    }
    std::string scheme = base::ToLowerASCII(piece.substr(0, eq));
    ProxyServer server = ProxyServer::FromURI(piece.substr(eq + 1));
    if (scheme == "http")
      proxy_for_http = server;
    else if (scheme == "https")
      proxy_for_https = server;
  }
}

void ProxyConfig::ParseBypassList(const std::string& bypass) {
  bypass_rules = base::SplitString(bypass, ",;", base::TRIM_WHITESPACE,
                                   base::SPLIT_WANT_NONEMPTY);
  for (std::string& rule : bypass_rules)
    rule = base::ToLowerASCII(rule);
}

ProxyServer ProxyConfig::ProxyForURL(const GURL& url) const {
  std::string host = base::ToLowerASCII(url.HostNoBrackets());
  for (const std::string& rule : bypass_rules) {
    if (rule == "<local>") {
      if (host.find('.') == std::string::npos || host == "127.0.0.1" ||
          host == "::1" || host == "localhost")
        return ProxyServer::Direct();
      continue;
    }
    std::string pattern = rule;
    size_t colon = pattern.rfind(':');
    if (colon != std::string::npos && pattern.find(']') == std::string::npos &&
        pattern.find(':') == colon)
      pattern = pattern.substr(0, colon);  // Ports in rules are ignored.
    if (base::StartsWith(pattern, "*.", base::CompareCase::SENSITIVE))
      pattern = pattern.substr(1);
    if (pattern == "*" || host == pattern ||
        (pattern[0] == '.' &&
         (base::EndsWith(host, pattern, base::CompareCase::SENSITIVE) ||
          host == pattern.substr(1))))
      return ProxyServer::Direct();
  }
  // Scripts are evaluated by the service; auto-detection is not done.
  if (pac_url.is_valid() || auto_detect)
    return ProxyServer::Direct();
  if (url.SchemeIs("https") && proxy_for_https.is_valid())
    return proxy_for_https;
  if (url.SchemeIs("http") && proxy_for_http.is_valid())
    return proxy_for_http;
  if (single_proxy.is_valid())
    return single_proxy;
  return ProxyServer::Direct();
}

bool ProxyConfigServiceFixed::GetLatestProxyConfig(ProxyConfig* config) {
  *config = config_;
  return true;
}

ProxyService::ProxyService(scoped_ptr<ProxyConfigService> config_service)
    : config_service_(std::move(config_service)), weak_factory_(this) {}

ProxyService::ProxyService(scoped_ptr<ProxyConfigService> config_service,
                           scoped_ptr<ProxyResolverFactory> resolver_factory,
                           scoped_ptr<ProxyScriptFetcher> script_fetcher)
    : config_service_(std::move(config_service)),
      resolver_factory_(std::move(resolver_factory)),
      script_fetcher_(std::move(script_fetcher)),
      weak_factory_(this) {}

ProxyService::~ProxyService() {
  // Pending callers are dropped: their owners go with the context.
  weak_factory_.InvalidateWeakPtrs();
  if (script_fetcher_)
    script_fetcher_->Cancel();
}

scoped_ptr<ProxyService> ProxyService::CreateDirect() {
  return CreateFixed(ProxyConfig::CreateDirect());
}

scoped_ptr<ProxyService> ProxyService::CreateFixed(const ProxyConfig& config) {
  return scoped_ptr<ProxyService>(new ProxyService(
      scoped_ptr<ProxyConfigService>(new ProxyConfigServiceFixed(config))));
}

scoped_ptr<ProxyService> ProxyService::CreateFixed(const std::string& rules) {
  ProxyConfig config;
  config.ParseRules(rules);
  return CreateFixed(config);
}

scoped_ptr<ProxyService> ProxyService::CreateUsingSystemProxyResolver(
    scoped_ptr<ProxyConfigService> config_service) {
  return scoped_ptr<ProxyService>(new ProxyService(std::move(config_service)));
}

scoped_ptr<ProxyService> ProxyService::CreateUsingV8ProxyResolver(
    scoped_ptr<ProxyConfigService> config_service,
    scoped_ptr<ProxyScriptFetcher> script_fetcher,
    NetworkDelegate* network_delegate) {
  return scoped_ptr<ProxyService>(new ProxyService(
      std::move(config_service),
      scoped_ptr<ProxyResolverFactory>(new ProxyResolverFactoryV8()),
      std::move(script_fetcher)));
}

scoped_ptr<ProxyConfigService> ProxyService::CreateSystemProxyConfigService() {
  ProxyConfig config;
  const char* http = getenv("http_proxy");
  const char* https = getenv("https_proxy");
  const char* no_proxy = getenv("no_proxy");
  const char* auto_proxy = getenv("auto_proxy");
  if (http && *http)
    config.proxy_for_http = ProxyServer::FromURI(http);
  if (https && *https)
    config.proxy_for_https = ProxyServer::FromURI(https);
  if (no_proxy && *no_proxy)
    config.ParseBypassList(no_proxy);
  if (auto_proxy && *auto_proxy) {
    GURL pac_url(auto_proxy);
    if (pac_url.is_valid())
      config.pac_url = pac_url;
    else
      LOG(WARNING) << "auto_proxy is not a URL: " << auto_proxy;
  }
  return scoped_ptr<ProxyConfigService>(new ProxyConfigServiceFixed(config));
}

void ProxyService::OnShutdown() {
  if (script_fetcher_)
    script_fetcher_->Cancel();
  script_fetcher_.reset();
  resolver_factory_.reset();
}

void ProxyService::ResetConfigService(
    scoped_ptr<ProxyConfigService> config_service) {
  config_service_ = std::move(config_service);
}

int ProxyService::ResolveProxy(const GURL& url,
                               int load_flags,
                               ProxyInfo* result) {
  return ResolveProxy(url, load_flags, result, ResolveCallback());
}

int ProxyService::ResolveProxy(const GURL& url,
                               int load_flags,
                               ProxyInfo* result,
                               const ResolveCallback& callback) {
  ProxyConfig config;
  if ((load_flags & LOAD_BYPASS_PROXY) || !config_service_ ||
      !config_service_->GetLatestProxyConfig(&config)) {
    result->UseDirect();
    return OK;
  }
  ProxyServer fixed = config.ProxyForURL(url);
  if (!config.HasPacScript() || !resolver_factory_ || !script_fetcher_ ||
      !fixed.is_direct()) {
    result->UseProxyServer(fixed);
    return OK;
  }
  // A bypass rule answered DIRECT before the script would be asked; with
  // no bypass rule the fixed answer is always DIRECT here.
  if (!config.bypass_rules.empty()) {
    ProxyConfig bypass_only;
    bypass_only.bypass_rules = config.bypass_rules;
    bypass_only.single_proxy = ProxyServer(ProxyServer::SCHEME_HTTP,
                                           HostPortPair("bypass.invalid", 1));
    if (bypass_only.ProxyForURL(url).is_direct()) {
      result->UseDirect();
      return OK;
    }
  }
  if (config.pac_url != pac_url_ ||
      (pac_state_ == PAC_FAILED &&
       base::TimeTicks::Now() - pac_failed_at_ >
           base::TimeDelta::FromSeconds(kPacRetrySeconds))) {
    StartPac(config.pac_url);
  }
  if (pac_state_ == PAC_FAILED) {
    result->UseDirect();
    return OK;
  }
  if (callback.is_null()) {
    // A caller that cannot wait gets the answer without the script.
    result->UseDirect();
    return OK;
  }
  if (pac_state_ == PAC_READY) {
    ResolveWithScript(url, callback);
  } else {
    pending_.push_back(std::make_pair(url, callback));
  }
  return ERR_IO_PENDING;
}

void ProxyService::StartPac(const GURL& pac_url) {
  pac_url_ = pac_url;
  pac_state_ = PAC_FETCHING;
  // Answers already asked of the old script still arrive (as failures
  // when it goes first); its load result is ignored by generation.
  resolver_.reset();
  ++generation_;
  script_fetcher_->Fetch(pac_url,
                         base::Bind(&ProxyService::OnScriptFetched,
                                    weak_factory_.GetWeakPtr(), generation_));
}

void ProxyService::OnScriptFetched(int generation,
                                   int error,
                                   const std::string& script) {
  if (generation != generation_)
    return;
  if (error != OK) {
    LOG(ERROR) << "Could not fetch the PAC script " << pac_url_.spec() << ": "
               << ErrorToString(error) << "; connecting directly";
    OnScriptLoaded(generation, error);
    return;
  }
  pac_state_ = PAC_LOADING;
  resolver_ = resolver_factory_->CreateProxyResolver();
  resolver_->SetPacScript(script,
                          base::Bind(&ProxyService::OnScriptLoaded,
                                     weak_factory_.GetWeakPtr(), generation));
}

void ProxyService::OnScriptLoaded(int generation, int error) {
  if (generation != generation_)
    return;
  if (error == OK) {
    pac_state_ = PAC_READY;
  } else {
    if (pac_state_ == PAC_LOADING)
      LOG(ERROR) << "The PAC script " << pac_url_.spec()
                 << " failed; connecting directly";
    pac_state_ = PAC_FAILED;
    pac_failed_at_ = base::TimeTicks::Now();
    resolver_.reset();
  }
  RunPending();
}

void ProxyService::RunPending() {
  std::deque<std::pair<GURL, ResolveCallback>> pending;
  pending.swap(pending_);
  for (const auto& entry : pending) {
    if (pac_state_ == PAC_READY) {
      ResolveWithScript(entry.first, entry.second);
    } else {
      ProxyInfo direct;
      entry.second.Run(OK, direct);
    }
  }
}

void ProxyService::ResolveWithScript(const GURL& url,
                                     const ResolveCallback& callback) {
  // The script sees neither credentials nor the fragment, and only the
  // scheme and host of https URLs (their path is private).
  GURL::Replacements strip;
  strip.ClearUsername();
  strip.ClearPassword();
  strip.ClearRef();
  if (url.SchemeIs("https") || url.SchemeIs("wss")) {
    strip.SetPathStr("/");
    strip.ClearQuery();
  }
  GURL seen = url.ReplaceComponents(strip);
  resolver_->GetProxyForURL(
      seen, base::Bind(&ProxyService::OnScriptResult,
                       weak_factory_.GetWeakPtr(), callback, seen));
}

void ProxyService::OnScriptResult(const ResolveCallback& callback,
                                  const GURL& url,
                                  int error,
                                  const std::string& pac) {
  ProxyInfo info;
  if (error != OK) {
    LOG(ERROR) << "FindProxyForURL failed for " << url.spec() << " ("
               << ErrorToString(error) << "); connecting directly";
  } else if (!info.UsePacString(pac)) {
    LOG(WARNING) << "FindProxyForURL answered \"" << pac << "\" for "
                 << url.spec() << "; connecting directly";
  }
  callback.Run(OK, info);
}

}  // namespace net
