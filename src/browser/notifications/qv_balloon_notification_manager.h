// Notifications as balloons of a notification-area icon: the first icon of
// the status tray when the application shows one, else an icon of the
// manager's own that lives while balloons are outstanding. Only the last
// notification's ids are remembered, so every balloon event is reported
// for it; a balloon that another replaces is reported closed first, since
// the platform hides it without a word. The icons are watched through weak
// pointers: a page may remove its Tray, and the balloon on it, at any time.

#ifndef QV_SRC_BROWSER_NOTIFICATIONS_QV_BALLOON_NOTIFICATION_MANAGER_H_
#define QV_SRC_BROWSER_NOTIFICATIONS_QV_BALLOON_NOTIFICATION_MANAGER_H_

#include <memory>

#include "base/memory/weak_ptr.h"

#include "src/browser/notifications/qv_notification_manager.h"

namespace views {
class StatusIcon;
class StatusTray;
}  // namespace views

namespace qv {

class QvBalloonNotificationManager : public QvNotificationManager {
 public:
  // Uses the application's status tray (Tray::GetStatusTray()).
  QvBalloonNotificationManager();
  // |status_tray| (not owned) outlives the manager (tests).
  explicit QvBalloonNotificationManager(views::StatusTray* status_tray);
  ~QvBalloonNotificationManager() override;

  // QvNotificationManager:
  bool AddDesktopNotification(
      const content::PlatformNotificationData& notification_data,
      int render_process_id,
      int notification_id,
      const SkBitmap& icon) override;
  bool Cancel(int notification_id) override;

  int use_count() const { return use_count_; }
  views::StatusIcon* own_icon() const { return status_icon_.get(); }

 private:
  class Observer;

  views::StatusIcon* FirstTrayIcon() const;
  // Observes |icon| unless it already is.
  void Observe(views::StatusIcon* icon);
  // The observed icon was removed by its owner: its balloon went with it.
  void ForgetVanishedIcon();
  void ReleaseOneUse();

  void OnBalloonClicked();
  void OnBalloonEvent(int code);

  views::StatusTray* const status_tray_;
  base::WeakPtr<views::StatusIcon> status_icon_;
  int use_count_ = 0;
  std::unique_ptr<Observer> observer_;
  base::WeakPtr<views::StatusIcon> observed_icon_;
  // An icon was observed (observed_icon_ reads null once it is gone).
  bool observing_ = false;
  // The last balloon is showing: not yet clicked, closed or replaced.
  bool balloon_shown_ = false;
  int render_process_id_ = 0;
  int notification_id_ = 0;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NOTIFICATIONS_QV_BALLOON_NOTIFICATION_MANAGER_H_
