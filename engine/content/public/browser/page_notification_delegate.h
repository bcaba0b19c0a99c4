// The delegate of a page's notification: tells the page's renderer, by the
// notification id the renderer chose.

#ifndef CONTENT_PUBLIC_BROWSER_PAGE_NOTIFICATION_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_PAGE_NOTIFICATION_DELEGATE_H_

#include "content/public/browser/desktop_notification_delegate.h"

namespace content {

class PageNotificationDelegate : public DesktopNotificationDelegate {
 public:
  PageNotificationDelegate(int render_process_id, int notification_id);
  ~PageNotificationDelegate() override;

  int render_process_id() const { return render_process_id_; }
  int notification_id() const { return notification_id_; }

  // DesktopNotificationDelegate:
  void NotificationDisplayed() override;
  void NotificationError() override;
  void NotificationClosed(bool by_user) override;
  void NotificationClick() override;

 private:
  const int render_process_id_;
  const int notification_id_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_PAGE_NOTIFICATION_DELEGATE_H_
