#include "src/browser/notifications/qv_notification_manager.h"

#include <utility>

#include "base/bind.h"
#include "base/logging.h"
#include "content/common/platform_notification_messages.h"
#include "content/public/browser/page_notification_delegate.h"
#include "content/public/browser/render_process_host.h"
#include "ipc/ipc_message.h"
#include "src/browser/notifications/qv_balloon_notification_manager.h"
#include "src/browser/notifications/qv_toast_notification_manager.h"

namespace qv {

namespace {

QvNotificationManager* g_instance = nullptr;

void CancelNotification(int notification_id) {
  QvNotificationManager* manager = QvNotificationManager::GetInstance();
  if (!manager) {
    NOTIMPLEMENTED();
    return;
  }
  manager->Cancel(notification_id);
}

bool SendToRenderer(int render_process_id, IPC::Message* message) {
  std::unique_ptr<IPC::Message> owned(message);
  content::RenderProcessHost* host =
      content::RenderProcessHost::FromID(render_process_id);
  if (!host)
    return false;
  return host->Send(owned.release());
}

}  // namespace

QvNotificationManager::QvNotificationManager() = default;

QvNotificationManager::~QvNotificationManager() {
  if (g_instance == this)
    g_instance = nullptr;
}

// static
QvNotificationManager* QvNotificationManager::GetInstance() {
  if (!g_instance) {
    if (QvToastNotificationManager::IsToastSupported())
      g_instance = new QvToastNotificationManager();
    else
      g_instance = new QvBalloonNotificationManager();
  }
  return g_instance;
}

// static
void QvNotificationManager::DeleteInstance() {
  delete g_instance;
  g_instance = nullptr;
}

void QvNotificationManager::DisplayNotification(
    content::BrowserContext* browser_context,
    const GURL& origin,
    const SkBitmap& icon,
    const content::PlatformNotificationData& notification_data,
    std::unique_ptr<content::DesktopNotificationDelegate> delegate,
    int render_process_id,
    base::Closure* cancel_callback) {
  // The engine hands page notifications over with a page delegate.
  auto* page_delegate =
      static_cast<content::PageNotificationDelegate*>(delegate.get());
  const int notification_id = page_delegate->notification_id();
  if (AddDesktopNotification(notification_data, render_process_id,
                             notification_id, icon)) {
    *cancel_callback = base::Bind(&CancelNotification, notification_id);
  }
  // The delegate goes in every case.
}

void QvNotificationManager::DisplayPersistentNotification(
    content::BrowserContext* browser_context,
    const GURL& service_worker_scope,
    const GURL& origin,
    const SkBitmap& icon,
    const content::PlatformNotificationData& notification_data,
    int render_process_id) {
  NOTIMPLEMENTED();
}

void QvNotificationManager::ClosePersistentNotification(
    content::BrowserContext* browser_context,
    const std::string& persistent_id) {
  NOTIMPLEMENTED();
}

// static
bool QvNotificationManager::DesktopNotificationPostDisplay(
    int render_process_id,
    int notification_id) {
  return SendToRenderer(render_process_id,
                        new PlatformNotificationMsg_DidShow(notification_id));
}

// static
bool QvNotificationManager::DesktopNotificationPostClose(int render_process_id,
                                                         int notification_id) {
  return SendToRenderer(render_process_id,
                        new PlatformNotificationMsg_DidClose(notification_id));
}

// static
bool QvNotificationManager::DesktopNotificationPostClick(int render_process_id,
                                                         int notification_id) {
  return SendToRenderer(render_process_id,
                        new PlatformNotificationMsg_DidClick(notification_id));
}

}  // namespace qv
