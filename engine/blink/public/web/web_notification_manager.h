// Desktop notifications of pages: the engine's Notification objects hand
// them to the embedder's manager (WebFrameClient::notificationManager) and
// hear back through their delegate.

#ifndef BLINK_PUBLIC_WEB_WEB_NOTIFICATION_MANAGER_H_
#define BLINK_PUBLIC_WEB_WEB_NOTIFICATION_MANAGER_H_

#include <string>

#include "blink/public/platform/web_string.h"
#include "blink/public/platform/web_url.h"

namespace blink {

enum WebNotificationPermission {
  WebNotificationPermissionDefault = 0,
  WebNotificationPermissionAllowed = 1,
  WebNotificationPermissionDenied = 2,
};

struct WebNotificationData {
  enum Direction { DirectionLeftToRight, DirectionRightToLeft };

  WebString title;
  Direction direction = DirectionLeftToRight;
  WebString lang;
  WebString body;
  WebString tag;
  WebURL icon;
  // The icon's bytes as fetched for the page (empty: none or not loaded).
  std::string icon_data;
};

// One notification of a page. Lives until the manager is told it is
// destroyed; events after that are not delivered.
class WebNotificationDelegate {
 public:
  virtual void dispatchShowEvent() = 0;
  virtual void dispatchClickEvent() = 0;
  virtual void dispatchCloseEvent() = 0;
  virtual void dispatchErrorEvent() = 0;

 protected:
  virtual ~WebNotificationDelegate() = default;
};

class WebNotificationManager {
 public:
  // False when the notification could not be sent (the page gets "error").
  virtual bool show(const WebURL& origin,
                    const WebNotificationData& data,
                    WebNotificationDelegate* delegate) = 0;
  virtual void close(WebNotificationDelegate* delegate) = 0;
  virtual void notifyDelegateDestroyed(WebNotificationDelegate* delegate) = 0;
  virtual WebNotificationPermission checkPermission(const WebURL& origin) = 0;

 protected:
  virtual ~WebNotificationManager() = default;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_NOTIFICATION_MANAGER_H_
