// One cookie call of a page's Window object (get, getAll, remove or set):
// what the page asked, where the answer goes, and the answer. Made on the UI
// thread, filled on the IO thread against the cookie store, answered on the
// UI thread; whichever task holds it last frees it. Also the conversions
// between the store's cookies and what pages see.

#ifndef QV_SRC_API_WINDOW_COOKIE_REQUEST_H_
#define QV_SRC_API_WINDOW_COOKIE_REQUEST_H_

#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/values.h"
#include "net/cookies/cookie_monster_delegate.h"
#include "url/gurl.h"

namespace net {
class CanonicalCookie;
class URLRequestContextGetter;
}  // namespace net

namespace qvapi {

class CookieRequest : public base::RefCountedThreadSafe<CookieRequest> {
 public:
  CookieRequest(net::URLRequestContextGetter* context_getter,
                int request_id,
                const base::DictionaryValue& details);

  CookieRequest(const CookieRequest&) = delete;
  CookieRequest& operator=(const CookieRequest&) = delete;

  net::URLRequestContextGetter* context_getter() const {
    return context_getter_.get();
  }
  int request_id() const { return request_id_; }
  const base::DictionaryValue& details() const { return *details_; }
  // The details' "url"; invalid when missing or unparsable.
  const GURL& url() const { return url_; }
  // A string of the details, "" when missing or not a string.
  std::string GetDetail(const std::string& key) const;

  base::ListValue* result() { return &result_; }
  bool success() const { return success_; }
  void set_success(bool success) { success_ = success; }

 private:
  friend class base::RefCountedThreadSafe<CookieRequest>;
  ~CookieRequest();

  const scoped_refptr<net::URLRequestContextGetter> context_getter_;
  const int request_id_;
  const std::unique_ptr<base::DictionaryValue> details_;
  const GURL url_;
  base::ListValue result_;
  bool success_ = false;
};

// The cookie as pages see it: "name", "value", "domain", "host_only",
// "path", "secure", "http_only", "session" and, for a cookie with an
// expiry, "expiration_date" in seconds since the Unix epoch.
std::unique_ptr<base::DictionaryValue> CookieToDictionary(
    const net::CanonicalCookie& cookie);

// Whether |cookie| passes every filter that |filter| names: "name",
// "domain" (the cookie's domain is the filter's or one of its subdomains),
// "path", "secure" and "session". A filter of the wrong type passes nothing.
bool CookieMatchesFilter(const base::DictionaryValue& filter,
                         const net::CanonicalCookie& cookie);

// Whether |cookie_domain| ("a.example.com" or ".a.example.com") is
// |filter_domain| or lies under it.
bool CookieDomainMatches(const std::string& filter_domain,
                         const std::string& cookie_domain);

// The name pages get for a change cause; "" for causes they do not know.
const char* CookieChangeCauseName(
    net::CookieMonsterDelegate::ChangeCause cause);

}  // namespace qvapi

#endif  // QV_SRC_API_WINDOW_COOKIE_REQUEST_H_
