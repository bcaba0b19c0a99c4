// What a page gave for one notification: the parts of its constructor's
// options that reach the platform.

#ifndef CONTENT_PUBLIC_COMMON_PLATFORM_NOTIFICATION_DATA_H_
#define CONTENT_PUBLIC_COMMON_PLATFORM_NOTIFICATION_DATA_H_

#include <string>

#include "base/strings/string16.h"
#include "url/gurl.h"

namespace content {

struct PlatformNotificationData {
  enum NotificationDirection {
    NotificationDirectionLeftToRight,
    NotificationDirectionRightToLeft,
    NotificationDirectionLast = NotificationDirectionRightToLeft,
  };

  base::string16 title;
  NotificationDirection direction = NotificationDirectionLeftToRight;
  std::string lang;
  base::string16 body;
  base::string16 tag;
  GURL icon;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_PLATFORM_NOTIFICATION_DATA_H_
