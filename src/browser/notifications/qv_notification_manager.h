// The system's one notification manager: the engine's notification service
// for pages. Shows each notification as a toast where the platform's toast
// service can be used, else as a notification-area balloon, and reports
// back to the page's renderer that it was displayed, clicked or closed.

#ifndef QV_SRC_BROWSER_NOTIFICATIONS_QV_NOTIFICATION_MANAGER_H_
#define QV_SRC_BROWSER_NOTIFICATIONS_QV_NOTIFICATION_MANAGER_H_

#include <memory>
#include <string>

#include "content/public/browser/platform_notification_service.h"

class SkBitmap;

namespace qv {

class QvNotificationManager : public content::PlatformNotificationService {
 public:
  ~QvNotificationManager() override;

  QvNotificationManager(const QvNotificationManager&) = delete;
  QvNotificationManager& operator=(const QvNotificationManager&) = delete;

  // The one manager, made on first use: toasts when IsToastSupported(),
  // else balloons.
  static QvNotificationManager* GetInstance();
  // Deletes the manager (the next GetInstance() makes a new one).
  static void DeleteInstance();

  // content::PlatformNotificationService:
  void DisplayNotification(
      content::BrowserContext* browser_context,
      const GURL& origin,
      const SkBitmap& icon,
      const content::PlatformNotificationData& notification_data,
      std::unique_ptr<content::DesktopNotificationDelegate> delegate,
      int render_process_id,
      base::Closure* cancel_callback) override;
  void DisplayPersistentNotification(
      content::BrowserContext* browser_context,
      const GURL& service_worker_scope,
      const GURL& origin,
      const SkBitmap& icon,
      const content::PlatformNotificationData& notification_data,
      int render_process_id) override;
  void ClosePersistentNotification(content::BrowserContext* browser_context,
                                   const std::string& persistent_id) override;

  // Shows the notification; true when the platform accepted it.
  virtual bool AddDesktopNotification(
      const content::PlatformNotificationData& notification_data,
      int render_process_id,
      int notification_id,
      const SkBitmap& icon) = 0;
  // Takes a shown notification back; false when it cannot.
  virtual bool Cancel(int notification_id) = 0;

  // Reports to the page's renderer; false when that renderer is gone.
  static bool DesktopNotificationPostDisplay(int render_process_id,
                                             int notification_id);
  static bool DesktopNotificationPostClose(int render_process_id,
                                           int notification_id);
  static bool DesktopNotificationPostClick(int render_process_id,
                                           int notification_id);

 protected:
  QvNotificationManager();
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NOTIFICATIONS_QV_NOTIFICATION_MANAGER_H_
