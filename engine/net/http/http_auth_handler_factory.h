// Copyright (c) The qv authors.
// Which HTTP authentication schemes a context answers, and for which
// servers it may use default credentials or delegate them. The schemes are
// carried out by the transport (libcurl): basic and digest always, NTLM
// and Negotiate when the linked libcurl was built with them.

#ifndef NET_HTTP_HTTP_AUTH_HANDLER_FACTORY_H_
#define NET_HTTP_HTTP_AUTH_HANDLER_FACTORY_H_

#include <set>
#include <string>
#include <vector>

#include "base/memory/scoped_ptr.h"

class GURL;

namespace net {

class HostResolver;

// The CURL_VERSION_* feature bits of the linked libcurl, or the value set
// by SetCurlFeaturesForTesting (-1 goes back to the library's).
int CurlFeatures();
void SetCurlFeaturesForTesting(int features);

// A list of host patterns: "*example.com,foo.org" (comma-separated, a
// leading '*' matches any prefix).
class HttpAuthFilterWhitelist {
 public:
  explicit HttpAuthFilterWhitelist(const std::string& server_whitelist);
  ~HttpAuthFilterWhitelist();
  bool IsValid(const GURL& url) const;
  size_t size() const { return patterns_.size(); }

 private:
  std::vector<std::string> patterns_;
};

class URLSecurityManager {
 public:
  // Takes both filters; either may be null (then no server qualifies).
  static URLSecurityManager* Create(
      const HttpAuthFilterWhitelist* whitelist_default,
      const HttpAuthFilterWhitelist* whitelist_delegate);
  ~URLSecurityManager();

  bool CanUseDefaultCredentials(const GURL& auth_origin) const;
  bool CanDelegate(const GURL& auth_origin) const;

 private:
  URLSecurityManager(const HttpAuthFilterWhitelist* whitelist_default,
                     const HttpAuthFilterWhitelist* whitelist_delegate);
  scoped_ptr<const HttpAuthFilterWhitelist> whitelist_default_;
  scoped_ptr<const HttpAuthFilterWhitelist> whitelist_delegate_;
};

class HttpAuthHandlerFactory {
 public:
  virtual ~HttpAuthHandlerFactory() = default;
  // Lower-case scheme name.
  virtual bool IsSchemeAllowed(const std::string& scheme) const = 0;
  // Allowed and carried out by the transport (the library can).
  virtual bool IsSchemeSupported(const std::string& scheme) const = 0;
  virtual URLSecurityManager* url_security_manager() const = 0;
};

class HttpAuthHandlerRegistryFactory : public HttpAuthHandlerFactory {
 public:
  // Unknown names are ignored (logged).
  static HttpAuthHandlerRegistryFactory* Create(
      const std::vector<std::string>& supported_schemes,
      URLSecurityManager* security_manager,
      HostResolver* host_resolver,
      const std::string& gssapi_library_name,
      bool negotiate_disable_cname_lookup,
      bool negotiate_enable_port);
  // Every scheme with no security manager.
  static HttpAuthHandlerRegistryFactory* CreateDefault(
      HostResolver* host_resolver);
  ~HttpAuthHandlerRegistryFactory() override;

  bool IsSchemeAllowed(const std::string& scheme) const override;
  bool IsSchemeSupported(const std::string& scheme) const override;
  URLSecurityManager* url_security_manager() const override {
    return security_manager_;
  }
  const std::string& gssapi_library_name() const {
    return gssapi_library_name_;
  }

 private:
  HttpAuthHandlerRegistryFactory() = default;
  std::set<std::string> schemes_;
  std::string gssapi_library_name_;
  URLSecurityManager* security_manager_ = nullptr;  // Not owned.
};

}  // namespace net

#endif  // NET_HTTP_HTTP_AUTH_HANDLER_FACTORY_H_
