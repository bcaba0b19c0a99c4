// Copyright (c) The qv authors.

#ifndef NET_COOKIES_COOKIE_MONSTER_DELEGATE_H_
#define NET_COOKIES_COOKIE_MONSTER_DELEGATE_H_

#include "base/memory/ref_counted.h"
#include "net/cookies/canonical_cookie.h"

namespace net {

// Told of every change of a cookie monster's cookies, on the monster's
// thread, after the change.
class CookieMonsterDelegate
    : public base::RefCountedThreadSafe<CookieMonsterDelegate> {
 public:
  enum ChangeCause {
    // Set or deleted by a caller.
    CHANGE_COOKIE_EXPLICIT,
    // Deleted for a reason not listed here.
    CHANGE_COOKIE_UNKNOWN_DELETION,
    // Replaced by a new cookie with the same name, domain and path.
    CHANGE_COOKIE_OVERWRITE,
    // Found expired and removed.
    CHANGE_COOKIE_EXPIRED,
    // Removed to stay within the store's limits.
    CHANGE_COOKIE_EVICTED,
    // Replaced by an already expired cookie (a delete via Set-Cookie).
    CHANGE_COOKIE_EXPIRED_OVERWRITE,
  };

  virtual void OnCookieChanged(const CanonicalCookie& cookie,
                               bool removed,
                               ChangeCause cause) = 0;
  // The persistent store finished loading.
  virtual void OnLoaded() {}

 protected:
  friend class base::RefCountedThreadSafe<CookieMonsterDelegate>;
  virtual ~CookieMonsterDelegate() = default;
};

}  // namespace net

#endif  // NET_COOKIES_COOKIE_MONSTER_DELEGATE_H_
