// The embedder's desktop notifications, asked for through
// ContentBrowserClient::GetPlatformNotificationService(). UI thread only.

#ifndef CONTENT_PUBLIC_BROWSER_PLATFORM_NOTIFICATION_SERVICE_H_
#define CONTENT_PUBLIC_BROWSER_PLATFORM_NOTIFICATION_SERVICE_H_

#include <memory>

#include "base/callback.h"
#include "content/public/common/notification_permission.h"
#include "content/public/common/platform_notification_data.h"

class GURL;
class SkBitmap;

namespace content {

class BrowserContext;
class DesktopNotificationDelegate;

class PlatformNotificationService {
 public:
  virtual ~PlatformNotificationService() = default;

  // Whether |origin| may show notifications. The default allows every
  // origin.
  virtual NotificationPermission CheckPermission(BrowserContext* context,
                                                 const GURL& origin,
                                                 int render_process_id);

  // Shows a page's notification. |icon| is empty when the page gave none
  // or it could not be read. When shown, |*cancel_callback| takes it back.
  virtual void DisplayNotification(
      BrowserContext* browser_context,
      const GURL& origin,
      const SkBitmap& icon,
      const PlatformNotificationData& notification_data,
      std::unique_ptr<DesktopNotificationDelegate> delegate,
      int render_process_id,
      base::Closure* cancel_callback) = 0;

  // Notifications that outlive their page (service workers).
  virtual void DisplayPersistentNotification(
      BrowserContext* browser_context,
      const GURL& service_worker_scope,
      const GURL& origin,
      const SkBitmap& icon,
      const PlatformNotificationData& notification_data,
      int render_process_id) = 0;
  virtual void ClosePersistentNotification(
      BrowserContext* browser_context,
      const std::string& persistent_id) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_PLATFORM_NOTIFICATION_SERVICE_H_
