// Copyright (c) The qv authors.

#include "net/http/http_auth_handler_factory.h"

#include <curl/curl.h>

#include <atomic>

#include "base/logging.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "url/gurl.h"

namespace net {

namespace {
std::atomic<int> g_curl_features_for_testing(-1);
}  // namespace

int CurlFeatures() {
  int forced = g_curl_features_for_testing.load();
  if (forced >= 0)
    return forced;
  static const int features = curl_version_info(CURLVERSION_NOW)->features;
  return features;
}

void SetCurlFeaturesForTesting(int features) {
  g_curl_features_for_testing.store(features);
}

HttpAuthFilterWhitelist::HttpAuthFilterWhitelist(
    const std::string& server_whitelist) {
  for (const std::string& piece :
       base::SplitString(server_whitelist, ",", base::TRIM_WHITESPACE,
                         base::SPLIT_WANT_NONEMPTY))
    patterns_.push_back(base::ToLowerASCII(piece));
}

HttpAuthFilterWhitelist::~HttpAuthFilterWhitelist() = default;

bool HttpAuthFilterWhitelist::IsValid(const GURL& url) const {
  std::string host = base::ToLowerASCII(url.host());
  for (const std::string& pattern : patterns_) {
    if (pattern == "*")
      return true;
    if (pattern[0] == '*') {
      std::string suffix = pattern.substr(1);
      if (base::EndsWith(host, suffix, base::CompareCase::SENSITIVE))
        return true;
    } else if (host == pattern) {
      return true;
    }
  }
  return false;
}

URLSecurityManager* URLSecurityManager::Create(
    const HttpAuthFilterWhitelist* whitelist_default,
    const HttpAuthFilterWhitelist* whitelist_delegate) {
  return new URLSecurityManager(whitelist_default, whitelist_delegate);
}

URLSecurityManager::URLSecurityManager(
    const HttpAuthFilterWhitelist* whitelist_default,
    const HttpAuthFilterWhitelist* whitelist_delegate)
    : whitelist_default_(whitelist_default),
      whitelist_delegate_(whitelist_delegate) {}

URLSecurityManager::~URLSecurityManager() = default;

bool URLSecurityManager::CanUseDefaultCredentials(
    const GURL& auth_origin) const {
  return whitelist_default_ && whitelist_default_->IsValid(auth_origin);
}

bool URLSecurityManager::CanDelegate(const GURL& auth_origin) const {
  return whitelist_delegate_ && whitelist_delegate_->IsValid(auth_origin);
}

HttpAuthHandlerRegistryFactory* HttpAuthHandlerRegistryFactory::Create(
    const std::vector<std::string>& supported_schemes,
    URLSecurityManager* security_manager,
    HostResolver* host_resolver,
    const std::string& gssapi_library_name,
    bool negotiate_disable_cname_lookup,
    bool negotiate_enable_port) {
  HttpAuthHandlerRegistryFactory* factory = new HttpAuthHandlerRegistryFactory;
  factory->security_manager_ = security_manager;
  factory->gssapi_library_name_ = gssapi_library_name;
  if (!gssapi_library_name.empty())
    LOG(WARNING)
        << "GSS-API library " << gssapi_library_name
        << " not loaded: Negotiate uses the one libcurl was built with";
  for (const std::string& raw : supported_schemes) {
    std::string scheme = base::ToLowerASCII(
        std::string(base::TrimWhitespaceASCII(raw, base::TRIM_ALL)));
    if (scheme == "basic" || scheme == "digest" || scheme == "ntlm" ||
        scheme == "negotiate")
      factory->schemes_.insert(scheme);
    else if (!scheme.empty())
      LOG(WARNING) << "Unknown HTTP auth scheme ignored: " << scheme;
  }
  return factory;
}

HttpAuthHandlerRegistryFactory* HttpAuthHandlerRegistryFactory::CreateDefault(
    HostResolver* host_resolver) {
  return Create({"basic", "digest", "ntlm", "negotiate"}, nullptr,
                host_resolver, std::string(), false, false);
}

HttpAuthHandlerRegistryFactory::~HttpAuthHandlerRegistryFactory() = default;

bool HttpAuthHandlerRegistryFactory::IsSchemeAllowed(
    const std::string& scheme) const {
  return schemes_.count(base::ToLowerASCII(scheme)) > 0;
}

bool HttpAuthHandlerRegistryFactory::IsSchemeSupported(
    const std::string& scheme) const {
  std::string lower = base::ToLowerASCII(scheme);
  if (!IsSchemeAllowed(lower))
    return false;
  int features = CurlFeatures();
  if (lower == "ntlm")
    return (features & CURL_VERSION_NTLM) != 0;
  if (lower == "negotiate")
    return (features & CURL_VERSION_SPNEGO) != 0 &&
           (features & (CURL_VERSION_GSSAPI | CURL_VERSION_KERBEROS5)) != 0;
  return lower == "basic" || lower == "digest";
}

}  // namespace net
