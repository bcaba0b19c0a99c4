// Hears one toast's events and reports them to the page that showed it.

#ifndef QV_SRC_BROWSER_NOTIFICATIONS_TOAST_EVENT_HANDLER_H_
#define QV_SRC_BROWSER_NOTIFICATIONS_TOAST_EVENT_HANDLER_H_

#include "content/public/common/platform_notification_data.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "win/toast_service.h"

namespace qv {

class ToastEventHandler : public win::ToastEventHandler {
 public:
  ToastEventHandler(int render_process_id,
                    int notification_id,
                    const content::PlatformNotificationData& data,
                    const SkBitmap& icon);

  ToastEventHandler(const ToastEventHandler&) = delete;
  ToastEventHandler& operator=(const ToastEventHandler&) = delete;

  // win::ToastEventHandler:
  HRESULT OnActivated() override;
  HRESULT OnDismissed() override;
  HRESULT OnFailed(HRESULT error) override;

 private:
  ~ToastEventHandler() override;

  const int render_process_id_;
  const int notification_id_;
  const content::PlatformNotificationData data_;
  const SkBitmap icon_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NOTIFICATIONS_TOAST_EVENT_HANDLER_H_
