// Where the network location provider keeps the access tokens of its
// location servers. The provider asks for them on its own thread; the
// answer comes back on that thread.

#ifndef CONTENT_PUBLIC_BROWSER_ACCESS_TOKEN_STORE_H_
#define CONTENT_PUBLIC_BROWSER_ACCESS_TOKEN_STORE_H_

#include <map>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/strings/string16.h"
#include "url/gurl.h"

namespace net {
class URLRequestContextGetter;
}

namespace content {

class AccessTokenStore : public base::RefCountedThreadSafe<AccessTokenStore> {
 public:
  // Server URL -> token.
  using AccessTokenSet = std::map<GURL, base::string16>;
  using LoadAccessTokensCallback =
      base::Callback<void(const AccessTokenSet& tokens,
                          net::URLRequestContextGetter* context_getter)>;

  virtual void LoadAccessTokens(const LoadAccessTokensCallback& callback) = 0;
  virtual void SaveAccessToken(const GURL& server_url,
                               const base::string16& access_token) = 0;

 protected:
  friend class base::RefCountedThreadSafe<AccessTokenStore>;
  virtual ~AccessTokenStore() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_ACCESS_TOKEN_STORE_H_
