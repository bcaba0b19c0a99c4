// A page's standing to show notifications, as Notification.permission
// names it: "default", "granted", "denied".

#ifndef CONTENT_PUBLIC_COMMON_NOTIFICATION_PERMISSION_H_
#define CONTENT_PUBLIC_COMMON_NOTIFICATION_PERMISSION_H_

namespace content {

enum NotificationPermission {
  NOTIFICATION_PERMISSION_DEFAULT = 0,
  NOTIFICATION_PERMISSION_GRANTED = 1,
  NOTIFICATION_PERMISSION_DENIED = 2,
  NOTIFICATION_PERMISSION_LAST = NOTIFICATION_PERMISSION_DENIED,
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_NOTIFICATION_PERMISSION_H_
