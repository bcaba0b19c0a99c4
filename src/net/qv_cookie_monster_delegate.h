// Turns every change of a context's cookies into a UI-thread notification
// (content::NOTIFICATION_COOKIE_CHANGED with qv::CookieChangedDetails), in
// the order the cookie store made the changes.

#ifndef QV_SRC_NET_QV_COOKIE_MONSTER_DELEGATE_H_
#define QV_SRC_NET_QV_COOKIE_MONSTER_DELEGATE_H_

#include "net/cookies/cookie_monster_delegate.h"

namespace content {

class BrowserContext;

class QVCookieMonsterDelegate : public net::CookieMonsterDelegate {
 public:
  // |browser_context| is only the notification's source; never used.
  explicit QVCookieMonsterDelegate(BrowserContext* browser_context);

  // net::CookieMonsterDelegate (IO thread):
  void OnCookieChanged(const net::CanonicalCookie& cookie,
                       bool removed,
                       ChangeCause cause) override;

 private:
  ~QVCookieMonsterDelegate() override;

  void NotifyOnUIThread(const net::CanonicalCookie& cookie,
                        bool removed,
                        ChangeCause cause);

  BrowserContext* const browser_context_;
};

}  // namespace content

#endif  // QV_SRC_NET_QV_COOKIE_MONSTER_DELEGATE_H_
