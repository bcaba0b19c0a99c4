// Notifications as platform toasts. A toast that fails with "element not
// found" turns toasts off for the rest of the run and is shown again as a
// balloon.

#ifndef QV_SRC_BROWSER_NOTIFICATIONS_QV_TOAST_NOTIFICATION_MANAGER_H_
#define QV_SRC_BROWSER_NOTIFICATIONS_QV_TOAST_NOTIFICATION_MANAGER_H_

#include <map>
#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "src/browser/notifications/qv_notification_manager.h"
#include "win/toast_service.h"

namespace qv {

class QvToastNotificationManager : public QvNotificationManager {
 public:
  QvToastNotificationManager();
  ~QvToastNotificationManager() override;

  // Whether toasts can be used; the answer is cached for the process.
  static bool IsToastSupported();
  // Toasts stay off from here on (a toast failed as described above).
  static void SetToastsOff();
  // Forgets the cached answers and the toasts-off flag (tests).
  static void ResetForTesting();

  // The source of a toast's image: the icon URL itself when it is a file
  // URL and an icon was given, else the icon written to a new temporary
  // PNG file ("file:///" + its path); empty without an image. False when
  // the image could not be written or the source is longer than the
  // platform takes.
  static bool GetImageSource(const GURL& icon_url,
                             const SkBitmap& icon,
                             std::string* source);

  // QvNotificationManager:
  bool AddDesktopNotification(
      const content::PlatformNotificationData& notification_data,
      int render_process_id,
      int notification_id,
      const SkBitmap& icon) override;
  bool Cancel(int notification_id) override;

  // The toast id a notification shows under (tests); 0 when none.
  bool IsShown(int notification_id) const;
  const win::ToastNotifier* notifier() const { return notifier_.get(); }

  // From the toast's event handler.
  void OnToastFailed(int notification_id);

 private:
  bool Initialize();
  bool BuildContent(const content::PlatformNotificationData& data,
                    const SkBitmap& icon,
                    win::ToastXml* xml);

  bool has_statics_ = false;
  std::unique_ptr<win::ToastNotifier> notifier_;
  std::map<int, scoped_refptr<win::Toast>> notifications_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NOTIFICATIONS_QV_TOAST_NOTIFICATION_MANAGER_H_
