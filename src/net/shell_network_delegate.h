// The network delegate of the system's request contexts. Request events go
// to the extension layer's web-request router with the browser context and
// the extensions' info map, which answers for them. Cookies are allowed for
// every site and file access is never refused here: the "app" scheme keeps
// to the package root on its own (app_path.h).

#ifndef QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_
#define QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_

#include <string>

#include "base/memory/ref_counted.h"
#include "net/base/network_delegate.h"

namespace extensions {
class InfoMap;
}

namespace content {

class BrowserContext;

class ShellNetworkDelegate : public net::NetworkDelegate {
 public:
  ShellNetworkDelegate(BrowserContext* browser_context,
                       const scoped_refptr<extensions::InfoMap>& info_map);
  explicit ShellNetworkDelegate(BrowserContext* browser_context);
  ~ShellNetworkDelegate() override;
  ShellNetworkDelegate(const ShellNetworkDelegate&) = delete;
  ShellNetworkDelegate& operator=(const ShellNetworkDelegate&) = delete;

  BrowserContext* browser_context() const { return browser_context_; }

 private:
  // net::NetworkDelegate:
  int OnBeforeURLRequest(net::URLRequest* request,
                         const net::CompletionCallback& callback,
                         GURL* new_url) override;
  int OnBeforeSendHeaders(net::URLRequest* request,
                          const net::CompletionCallback& callback,
                          net::HttpRequestHeaders* headers) override;
  void OnSendHeaders(net::URLRequest* request,
                     const net::HttpRequestHeaders& headers) override;
  int OnHeadersReceived(
      net::URLRequest* request,
      const net::CompletionCallback& callback,
      const net::HttpResponseHeaders* original_response_headers,
      scoped_refptr<net::HttpResponseHeaders>* override_response_headers,
      GURL* allowed_unsafe_redirect_url) override;
  void OnBeforeRedirect(net::URLRequest* request,
                        const GURL& new_location) override;
  void OnResponseStarted(net::URLRequest* request) override;
  void OnCompleted(net::URLRequest* request, bool started) override;
  void OnURLRequestDestroyed(net::URLRequest* request) override;
  AuthRequiredResponse OnAuthRequired(
      net::URLRequest* request,
      const net::AuthChallengeInfo& auth_info,
      const AuthCallback& callback,
      net::AuthCredentials* credentials) override;
  bool OnCanGetCookies(const net::URLRequest& request,
                       const net::CookieList& cookie_list) override;
  bool OnCanSetCookie(const net::URLRequest& request,
                      const std::string& cookie_line,
                      net::CookieOptions* options) override;
  bool OnCanAccessFile(const net::URLRequest& request,
                       const base::FilePath& path) const override;
  bool OnCanThrottleRequest(const net::URLRequest& request) const override;
  bool OnCanEnablePrivacyMode(
      const GURL& url,
      const GURL& first_party_for_cookies) const override;
  bool OnCancelURLRequestWithPolicyViolatingReferrerHeader(
      const net::URLRequest& request,
      const GURL& target_url,
      const GURL& referrer_url) const override;

  BrowserContext* const browser_context_;
  scoped_refptr<extensions::InfoMap> extension_info_map_;
};

}  // namespace content

#endif  // QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_
