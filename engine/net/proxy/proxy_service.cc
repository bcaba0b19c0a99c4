// Copyright (c) The qv authors.

#include "net/proxy/proxy_service.h"

#include <stdlib.h>

#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "net/base/net_errors.h"

namespace net {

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
    } else if (s != "http") {
      return ProxyServer();
    }
    uri = uri.substr(sep + 3);
  }
  if (!uri.empty() && uri.back() == '/')
    uri.pop_back();
  if (uri == "direct")
    return Direct();
  HostPortPair pair = HostPortPair::FromString(uri);
  if (pair.IsEmpty()) {
    if (uri.empty() || uri.find_first_of(":/ ") != std::string::npos)
      return ProxyServer();
    pair = HostPortPair(uri, static_cast<uint16_t>(default_port));
  }
  return ProxyServer(scheme, pair);
}

std::string ProxyServer::ToURI() const {
  switch (scheme_) {
    case SCHEME_HTTP:
      return "http://" + host_port_pair_.ToString();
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
    case SCHEME_SOCKS5:
      return "SOCKS5 " + host_port_pair_.ToString();
    default:
      return "DIRECT";
  }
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
  // A PAC URL cannot be evaluated here: connect directly.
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
    : config_service_(std::move(config_service)) {}

ProxyService::~ProxyService() = default;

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

scoped_ptr<ProxyConfigService> ProxyService::CreateSystemProxyConfigService() {
  ProxyConfig config;
  const char* http = getenv("http_proxy");
  const char* https = getenv("https_proxy");
  const char* no_proxy = getenv("no_proxy");
  if (http && *http)
    config.proxy_for_http = ProxyServer::FromURI(http);
  if (https && *https)
    config.proxy_for_https = ProxyServer::FromURI(https);
  if (no_proxy && *no_proxy)
    config.ParseBypassList(no_proxy);
  return scoped_ptr<ProxyConfigService>(new ProxyConfigServiceFixed(config));
}

void ProxyService::ResetConfigService(
    scoped_ptr<ProxyConfigService> config_service) {
  config_service_ = std::move(config_service);
}

int ProxyService::ResolveProxy(const GURL& url,
                               int load_flags,
                               ProxyInfo* result) const {
  ProxyConfig config;
  if (!config_service_ || !config_service_->GetLatestProxyConfig(&config)) {
    result->UseDirect();
    return OK;
  }
  result->UseProxyServer(config.ProxyForURL(url));
  return OK;
}

}  // namespace net
