// The access-token store of the engine's network location provider: the
// provider gets one fixed placeholder token, for the empty URL, and the
// browser context's system request context.

#ifndef QV_SRC_GEOLOCATION_SHELL_ACCESS_TOKEN_STORE_H_
#define QV_SRC_GEOLOCATION_SHELL_ACCESS_TOKEN_STORE_H_

#include "base/memory/ref_counted.h"
#include "content/public/browser/access_token_store.h"

namespace base {
class SingleThreadTaskRunner;
}

namespace net {
class URLRequestContextGetter;
}

namespace content {

class ShellBrowserContext;

class ShellAccessTokenStore : public AccessTokenStore {
 public:
  // The placeholder token (22 characters).
  static const char kPlaceholderToken[];

  explicit ShellAccessTokenStore(ShellBrowserContext* browser_context);
  ShellAccessTokenStore(const ShellAccessTokenStore&) = delete;
  ShellAccessTokenStore& operator=(const ShellAccessTokenStore&) = delete;

  // The token set the provider gets.
  static AccessTokenSet PlaceholderTokens();

  // AccessTokenStore (on the provider's thread):
  void LoadAccessTokens(const LoadAccessTokensCallback& callback) override;
  void SaveAccessToken(const GURL& server_url,
                       const base::string16& access_token) override;

 private:
  ~ShellAccessTokenStore() override;

  // UI thread: takes the context's system request context.
  void GetRequestContextOnUIThread();
  // The originating thread: answers and drops the request context.
  void RespondOnOriginatingThread(const LoadAccessTokensCallback& callback);

  ShellBrowserContext* browser_context_;
  scoped_refptr<net::URLRequestContextGetter> system_request_context_;
};

}  // namespace content

#endif  // QV_SRC_GEOLOCATION_SHELL_ACCESS_TOKEN_STORE_H_
