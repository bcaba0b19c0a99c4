/*
 * Answers each permission check with granted, without looking at the context, origin or renderer.
 */
#include "content/public/browser/platform_notification_service.h"

namespace content {

NotificationPermission PlatformNotificationService::CheckPermission(
    BrowserContext* context,
    const GURL& origin,
    int render_process_id) {
  return NOTIFICATION_PERMISSION_GRANTED;
}

}  // namespace content
