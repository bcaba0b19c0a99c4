#include "src/browser/notifications/toast_event_handler.h"

#include "base/logging.h"
#include "src/browser/notifications/qv_notification_manager.h"
#include "src/browser/notifications/qv_toast_notification_manager.h"

namespace qv {

ToastEventHandler::ToastEventHandler(
    int render_process_id,
    int notification_id,
    const content::PlatformNotificationData& data,
    const SkBitmap& icon)
    : render_process_id_(render_process_id),
      notification_id_(notification_id),
      data_(data),
      icon_(icon) {}

ToastEventHandler::~ToastEventHandler() = default;

HRESULT ToastEventHandler::OnActivated() {
  return QvNotificationManager::DesktopNotificationPostClick(render_process_id_,
                                                             notification_id_)
             ? S_OK
             : E_FAIL;
}

HRESULT ToastEventHandler::OnDismissed() {
  QvNotificationManager::DesktopNotificationPostClose(render_process_id_,
                                                      notification_id_);
  QvNotificationManager::GetInstance()->Cancel(notification_id_);
  return S_OK;
}

HRESULT ToastEventHandler::OnFailed(HRESULT error) {
  // The manager may be replaced below: keep what is needed on the stack.
  scoped_refptr<ToastEventHandler> keep(this);
  QvNotificationManager* manager = QvNotificationManager::GetInstance();
  if (auto* toasts = dynamic_cast<QvToastNotificationManager*>(manager))
    toasts->OnToastFailed(notification_id_);
  if (error != win::kElementNotFound)
    return S_OK;
  LOG(WARNING) << "Toast failed with 0x" << std::hex
               << static_cast<uint32_t>(error)
               << "; notifications use balloons from now on";
  QvToastNotificationManager::SetToastsOff();
  QvNotificationManager::DeleteInstance();
  QvNotificationManager::GetInstance()->AddDesktopNotification(
      data_, render_process_id_, notification_id_, icon_);
  return S_OK;
}

}  // namespace qv
