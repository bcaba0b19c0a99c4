// Copyright (c) The qv authors.
// One cookie in canonical form: the domain (".example.com" for a domain
// cookie, "example.com" for a host cookie), path and expiry decided, ready to
// be stored and matched against URLs.

#ifndef NET_COOKIES_CANONICAL_COOKIE_H_
#define NET_COOKIES_CANONICAL_COOKIE_H_

#include <string>
#include <vector>

#include "base/time/time.h"
#include "net/cookies/cookie_constants.h"
#include "net/cookies/cookie_options.h"

class GURL;

namespace net {

class CanonicalCookie {
 public:
  // The longest Set-Cookie line accepted.
  static const size_t kMaxCookieSize = 4096;
  // The longest domain or path of a cookie made from its parts.
  static const size_t kMaxAttributeSize = 1024;

  CanonicalCookie();
  CanonicalCookie(const GURL& url,
                  const std::string& name,
                  const std::string& value,
                  const std::string& domain,
                  const std::string& path,
                  const base::Time& creation,
                  const base::Time& expiration,
                  const base::Time& last_access,
                  bool secure,
                  bool httponly,
                  CookiePriority priority);
  CanonicalCookie(const CanonicalCookie& other);
  CanonicalCookie& operator=(const CanonicalCookie& other);
  ~CanonicalCookie();

  // From a Set-Cookie line received for |url|. Null (with the reason
  // logged at VLOG 1) for a malformed line, a Domain attribute that does
  // not cover the URL's host, or an HttpOnly cookie when |options| exclude
  // HttpOnly. The caller owns the result.
  static CanonicalCookie* Create(const GURL& url,
                                 const std::string& cookie_line,
                                 const base::Time& creation_time,
                                 const CookieOptions& options);
  // From separate fields (an empty |domain| makes a host cookie, an empty
  // |path| the URL's default path). Null when a field is invalid.
  static CanonicalCookie* Create(const GURL& url,
                                 const std::string& name,
                                 const std::string& value,
                                 const std::string& domain,
                                 const std::string& path,
                                 const base::Time& creation,
                                 const base::Time& expiration,
                                 bool secure,
                                 bool http_only,
                                 CookiePriority priority);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  const std::string& Domain() const { return domain_; }
  const std::string& Path() const { return path_; }
  const base::Time& CreationDate() const { return creation_date_; }
  const base::Time& LastAccessDate() const { return last_access_date_; }
  const base::Time& ExpiryDate() const { return expiry_date_; }
  bool IsPersistent() const { return !expiry_date_.is_null(); }
  bool IsSecure() const { return secure_; }
  bool IsHttpOnly() const { return httponly_; }
  CookiePriority Priority() const { return priority_; }
  bool IsDomainCookie() const { return !domain_.empty() && domain_[0] == '.'; }
  bool IsHostCookie() const { return !IsDomainCookie(); }
  bool IsExpired(const base::Time& current) const {
    return !expiry_date_.is_null() && current >= expiry_date_;
  }

  // Same name, domain and path: a new one replaces the old.
  bool IsEquivalent(const CanonicalCookie& other) const {
    return name_ == other.name_ && domain_ == other.domain_ &&
           path_ == other.path_;
  }

  void SetLastAccessDate(const base::Time& date) { last_access_date_ = date; }
  void SetCreationDate(const base::Time& date) { creation_date_ = date; }

  // RFC 6265 path-match of a request path.
  bool IsOnPath(const std::string& url_path) const;
  // The cookie's domain covers |host|.
  bool IsDomainMatch(const std::string& host) const;
  // Whether the cookie would be sent to |url| with |options|.
  bool IncludeForRequestURL(const GURL& url,
                            const CookieOptions& options) const;

  std::string DebugString() const;

  // The default path of |url| for cookies (RFC 6265 section 5.1.4).
  static std::string CanonPath(const GURL& url, const std::string& path_string);
  // The cookie domain for |url| and an optional Domain attribute; false
  // when the attribute does not cover the URL's host.
  static bool GetCookieDomain(const GURL& url,
                              const std::string& domain_attribute,
                              std::string* result);

 private:
  std::string name_;
  std::string value_;
  std::string domain_;
  std::string path_;
  base::Time creation_date_;
  base::Time expiry_date_;
  base::Time last_access_date_;
  bool secure_ = false;
  bool httponly_ = false;
  CookiePriority priority_ = COOKIE_PRIORITY_DEFAULT;
};

typedef std::vector<CanonicalCookie> CookieList;

}  // namespace net

#endif  // NET_COOKIES_CANONICAL_COOKIE_H_
