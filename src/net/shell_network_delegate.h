// The network delegate of the system's request contexts. Cookies are
// allowed for every site and file access is never refused here: the "app"
// scheme keeps to the package root on its own (app_path.h).

#ifndef QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_
#define QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_

#include <string>

#include "net/base/network_delegate.h"

namespace content {

class BrowserContext;

class ShellNetworkDelegate : public net::NetworkDelegate {
 public:
  explicit ShellNetworkDelegate(BrowserContext* browser_context);
  ~ShellNetworkDelegate() override;
  ShellNetworkDelegate(const ShellNetworkDelegate&) = delete;
  ShellNetworkDelegate& operator=(const ShellNetworkDelegate&) = delete;

  BrowserContext* browser_context() const { return browser_context_; }

 private:
  // net::NetworkDelegate:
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
};

}  // namespace content

#endif  // QV_SRC_NET_SHELL_NETWORK_DELEGATE_H_
