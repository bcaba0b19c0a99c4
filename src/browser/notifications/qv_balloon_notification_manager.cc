/*
 * Shows page notifications as tray balloons, one at a time, on the first tray icon that exists or
 * on an icon of its own made for the purpose. AddDesktopNotification() stores whose balloon is up,
 * and the observer's events are then posted back to that page as display, click or close.
 * use_count_ decides how long the icon is observed: a borrowed icon found at construction holds
 * one use for good, each balloon adds one, and when the last goes the observer and any own icon go
 * too. balloon_shown_ makes sure each balloon ends only once.
 */
#include "src/browser/notifications/qv_balloon_notification_manager.h"

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/task/thread_task_runner_handle.h"
#include "content/public/browser/browser_thread.h"
#include "src/api/tray/tray.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "ui/desktop/desktop.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "views/status_icons/status_icon.h"
#include "views/status_icons/status_tray.h"

namespace qv {

namespace {

// Smaller icons are not shown in a balloon.
constexpr int kMinBalloonImageSize = 32;

}  // namespace

// Passes icon events on to the manager. The manager owns it and unregisters it in its destructor,
// so the plain pointer does not outlive its target.
class QvBalloonNotificationManager::Observer
    : public views::StatusIconObserver {
 public:
  explicit Observer(QvBalloonNotificationManager* manager)
      : manager_(manager) {}
  ~Observer() override = default;

  // views::StatusIconObserver:
  void OnStatusIconClicked() override {}
  void OnBalloonClicked() override { manager_->OnBalloonClicked(); }
  void OnBalloonEvent(int code) override { manager_->OnBalloonEvent(code); }

 private:
  QvBalloonNotificationManager* const manager_;
};

QvBalloonNotificationManager::QvBalloonNotificationManager()
    : QvBalloonNotificationManager(qvapi::Tray::GetStatusTray()) {}

QvBalloonNotificationManager::QvBalloonNotificationManager(
    views::StatusTray* status_tray)
    : status_tray_(status_tray) {
  DCHECK(content::BrowserThread::CurrentlyOn(content::BrowserThread::UI));
  if (views::StatusIcon* icon = FirstTrayIcon()) {
    Observe(icon);
    // This standing use keeps the observer in place between balloons: the count goes 1, 2 and back
    // to 1. Without a tray icon it goes 0, 1, 0 and the own icon is removed after each balloon.
    use_count_ = 1;
  }
}

QvBalloonNotificationManager::~QvBalloonNotificationManager() {
  if (observed_icon_ && observer_)
    observed_icon_->RemoveObserver(observer_.get());
  if (status_icon_)
    status_tray_->RemoveStatusIcon(status_icon_.get());
}

// The tray owns this icon; the manager only borrows it and never removes it.
views::StatusIcon* QvBalloonNotificationManager::FirstTrayIcon() const {
  if (!status_tray_ || status_tray_->status_icons().empty())
    return nullptr;
  return status_tray_->status_icons().front().get();
}

void QvBalloonNotificationManager::Observe(views::StatusIcon* icon) {
  // Keeps the observer from being added twice to one icon, which would report each event twice.
  if (observed_icon_.get() == icon && observer_)
    return;
  // The observer goes with the last balloon; a later one needs a new one.
  if (!observer_)
    observer_ = std::make_unique<Observer>(this);
  if (observed_icon_)
    observed_icon_->RemoveObserver(observer_.get());
  icon->AddObserver(observer_.get());
  observed_icon_ = icon->GetWeakPtr();
  // Stays true when the icon is destroyed while the weak pointer turns null; that pair is how
  // AddDesktopNotification() notices a vanished icon.
  observing_ = true;
}

void QvBalloonNotificationManager::ForgetVanishedIcon() {
  // A destroyed icon sends no more events, so the page is told "close" from here. This needs the
  // old ids and therefore runs before they are overwritten.
  if (balloon_shown_)
    DesktopNotificationPostClose(render_process_id_, notification_id_);
  balloon_shown_ = false;
  observing_ = false;
  observer_.reset();
  use_count_ = 0;
}

bool QvBalloonNotificationManager::AddDesktopNotification(
    const content::PlatformNotificationData& notification_data,
    int render_process_id,
    int notification_id,
    const SkBitmap& icon) {
  if (observing_ && !observed_icon_)
    ForgetVanishedIcon();
  // The new balloon takes the place of the one showing, which is never
  // heard of again: its page hears "close" now, and its use goes once the
  // new one holds the icon.
  const bool replacing = balloon_shown_;
  if (replacing)
    DesktopNotificationPostClose(render_process_id_, notification_id_);
  balloon_shown_ = false;
  render_process_id_ = render_process_id;
  notification_id_ = notification_id;

  // An own icon still in use is preferred, even if another icon has joined the tray since.
  views::StatusIcon* status_icon =
      status_icon_ ? status_icon_.get() : FirstTrayIcon();
  if (!status_icon) {
    if (!status_tray_) {
      if (replacing)
        ReleaseOneUse();
      return false;
    }
    Package* package = content::Shell::GetPackage();
    base::string16 tool_tip =
        base::UTF8ToUTF16(package ? package->GetName() : std::string());
    status_icon = status_tray_->CreateStatusIcon(
        views::StatusTray::NOTIFICATION_TRAY_ICON, gfx::ImageSkia(), tool_tip);
    // Held weakly, as the tray owns the icon; being set marks it as one to remove later.
    status_icon_ = status_icon->GetWeakPtr();
  }
  Observe(status_icon);
  // Taken before the replaced balloon's use is released: the count goes 1, 2, 1. The other way
  // round it would reach 0 and take down the icon about to be used.
  ++use_count_;

  gfx::ImageSkia image;
  if (!icon.drawsNothing() && icon.width() >= kMinBalloonImageSize &&
      icon.height() >= kMinBalloonImageSize)
    image = gfx::ImageSkia::CreateFrom1xBitmap(icon);
  // Windows takes an empty balloon text as a request to remove the balloon, so a notification with
  // only a title gets a space.
  base::string16 text = notification_data.body.empty() ? base::ASCIIToUTF16(" ")
                                                       : notification_data.body;
  // The platform tells "shown" while the balloon is being put up.
  balloon_shown_ = true;
  const bool shown =
      status_icon->DisplayBalloon(image, notification_data.title, text);
  if (!shown)
    balloon_shown_ = false;
  if (replacing)
    ReleaseOneUse();
  if (!shown) {
    // Gives back the use taken above; if it was the last one, a newly made icon goes again.
    ReleaseOneUse();
    return false;
  }
  return true;
}

bool QvBalloonNotificationManager::Cancel(int notification_id) {
  // A balloon cannot be taken back.
  return false;
}

void QvBalloonNotificationManager::ReleaseOneUse() {
  if (use_count_ <= 0)
    return;
  if (use_count_ == 1) {
    if (observed_icon_ && observer_)
      observed_icon_->RemoveObserver(observer_.get());
    observed_icon_.reset();
    observing_ = false;
    if (status_icon_) {
      // Copied before the reset, which makes the next notification create a fresh icon instead of
      // using the one about to be removed.
      views::StatusIcon* own_icon = status_icon_.get();
      status_icon_.reset();
      // The icon may be telling its observers right now: it goes from a
      // task. The tray lives for the process.
      if (base::ThreadTaskRunnerHandle::IsSet()) {
        base::ThreadTaskRunnerHandle::Get()->PostTask(
            FROM_HERE, base::Bind(&views::StatusTray::RemoveStatusIcon,
                                  base::Unretained(status_tray_), own_icon));
      } else {
        status_tray_->RemoveStatusIcon(own_icon);
      }
    }
    observer_.reset();
  }
  --use_count_;
}

void QvBalloonNotificationManager::OnBalloonClicked() {
  // A borrowed icon's owner may show balloons of its own.
  if (!balloon_shown_)
    return;
  // Cleared first, so a hidden event after the click posts no "close" and does not release the use
  // a second time.
  balloon_shown_ = false;
  DesktopNotificationPostClick(render_process_id_, notification_id_);
  ReleaseOneUse();
}

void QvBalloonNotificationManager::OnBalloonEvent(int code) {
  switch (code) {
    case ui::kBalloonShown:
      if (balloon_shown_)
        DesktopNotificationPostDisplay(render_process_id_, notification_id_);
      break;
    // Hidden and timed out end a balloon alike, and whichever comes first clears the flag so that
    // the other is ignored.
    case ui::kBalloonHidden:
    case ui::kBalloonTimedOut:
      if (!balloon_shown_)
        break;
      balloon_shown_ = false;
      DesktopNotificationPostClose(render_process_id_, notification_id_);
      ReleaseOneUse();
      break;
    default:
      break;
  }
}

}  // namespace qv
