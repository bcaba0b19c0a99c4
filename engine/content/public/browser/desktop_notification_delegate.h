// Hears what became of one notification the engine handed to the
// notification service.

#ifndef CONTENT_PUBLIC_BROWSER_DESKTOP_NOTIFICATION_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_DESKTOP_NOTIFICATION_DELEGATE_H_

namespace content {

class DesktopNotificationDelegate {
 public:
  virtual ~DesktopNotificationDelegate() = default;

  virtual void NotificationDisplayed() = 0;
  virtual void NotificationError() = 0;
  virtual void NotificationClosed(bool by_user) = 0;
  virtual void NotificationClick() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DESKTOP_NOTIFICATION_DELEGATE_H_
