#include "src/net/qv_cookie_monster_delegate.h"

#include "base/bind.h"
#include "base/location.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_service.h"
#include "content/public/browser/notification_source.h"
#include "content/public/browser/notification_types.h"
#include "src/net/cookie_changed_details.h"

namespace content {

QVCookieMonsterDelegate::QVCookieMonsterDelegate(
    BrowserContext* browser_context)
    : browser_context_(browser_context) {}

QVCookieMonsterDelegate::~QVCookieMonsterDelegate() = default;

void QVCookieMonsterDelegate::OnCookieChanged(
    const net::CanonicalCookie& cookie,
    bool removed,
    ChangeCause cause) {
  // The task owns a copy: the store's cookie may be gone by then.
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&QVCookieMonsterDelegate::NotifyOnUIThread,
                 scoped_refptr<QVCookieMonsterDelegate>(this), cookie, removed,
                 cause));
}

void QVCookieMonsterDelegate::NotifyOnUIThread(
    const net::CanonicalCookie& cookie,
    bool removed,
    ChangeCause cause) {
  NotificationService* service = NotificationService::Current();
  if (!service)
    return;
  qv::CookieChangedDetails details{&cookie, removed, cause};
  service->Notify(NOTIFICATION_COOKIE_CHANGED,
                  Source<BrowserContext>(browser_context_),
                  Details<qv::CookieChangedDetails>(&details));
}

}  // namespace content
