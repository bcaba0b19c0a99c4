// What a cookie-change notification (content::NOTIFICATION_COOKIE_CHANGED,
// source: the browser context) carries. Valid only during the
// notification.

#ifndef QV_SRC_NET_COOKIE_CHANGED_DETAILS_H_
#define QV_SRC_NET_COOKIE_CHANGED_DETAILS_H_

#include "net/cookies/canonical_cookie.h"
#include "net/cookies/cookie_monster_delegate.h"

namespace qv {

struct CookieChangedDetails {
  const net::CanonicalCookie* cookie;
  bool removed;
  net::CookieMonsterDelegate::ChangeCause cause;
};

}  // namespace qv

#endif  // QV_SRC_NET_COOKIE_CHANGED_DETAILS_H_
