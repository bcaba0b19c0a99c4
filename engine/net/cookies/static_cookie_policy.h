// Copyright (c) The qv authors.
// A fixed answer to "may this request read or write cookies?".

#ifndef NET_COOKIES_STATIC_COOKIE_POLICY_H_
#define NET_COOKIES_STATIC_COOKIE_POLICY_H_

class GURL;

namespace net {

class StaticCookiePolicy {
 public:
  enum Type {
    // Every cookie, other sites' included.
    ALLOW_ALL_COOKIES = 0,
    // No cookies for requests whose host differs from the first party's
    // (compared by the last two labels of the host).
    BLOCK_ALL_THIRD_PARTY_COOKIES,
    BLOCK_ALL_COOKIES,
  };

  StaticCookiePolicy() = default;
  explicit StaticCookiePolicy(Type type) : type_(type) {}

  void set_type(Type type) { type_ = type; }
  Type type() const { return type_; }

  // OK or ERR_ACCESS_DENIED.
  int CanGetCookies(const GURL& url, const GURL& first_party_for_cookies) const;
  int CanSetCookie(const GURL& url, const GURL& first_party_for_cookies) const;

 private:
  Type type_ = ALLOW_ALL_COOKIES;
};

}  // namespace net

#endif  // NET_COOKIES_STATIC_COOKIE_POLICY_H_
