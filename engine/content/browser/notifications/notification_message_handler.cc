/*
 * Routes a renderer's show, close and permission messages to the embedder's
 * PlatformNotificationService. OnShow() decodes the icon, hands the notification over with a
 * delegate that reports events back to the page, and files the returned cancel callback under the
 * page's notification id; OnClose() takes that callback out and runs it. The service is looked up
 * for each message and may be absent, in which case notifications are dropped and permission is
 * denied.
 */
#include "content/browser/notifications/notification_message_handler.h"

#include <memory>
#include <utility>

#include "base/logging.h"
#include "content/common/platform_notification_messages.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/page_notification_delegate.h"
#include "content/public/browser/platform_notification_service.h"
#include "content/public/common/content_client.h"
#include "ipc/ipc_sender.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace content {

namespace {

// Larger icons are refused before they are decoded: 2048 by 2048 pixels
// take 16 MiB decoded, and a page can send many.
constexpr int kMaxNotificationIconSize = 2048;

}  // namespace

NotificationMessageHandler::NotificationMessageHandler(
    IPC::Sender* sender,
    int render_process_id,
    BrowserContext* browser_context)
    : sender_(sender),
      render_process_id_(render_process_id),
      browser_context_(browser_context) {}

NotificationMessageHandler::~NotificationMessageHandler() = default;

// The message map calls this to send the reply of a sync message; sender_ is not owned and has to
// outlive this object.
bool NotificationMessageHandler::Send(IPC::Message* message) {
  return sender_->Send(message);
}

bool NotificationMessageHandler::OnMessageReceived(
    const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(NotificationMessageHandler, message)
  IPC_MESSAGE_HANDLER(PlatformNotificationHostMsg_Show, OnShow)
  IPC_MESSAGE_HANDLER(PlatformNotificationHostMsg_Close, OnClose)
  IPC_MESSAGE_HANDLER(PlatformNotificationHostMsg_CheckPermission,
                      OnCheckPermission)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Null while no content client or browser client is set, or when the embedder offers no service,
// so callers have to check.
PlatformNotificationService* NotificationMessageHandler::GetService() const {
  ContentClient* client = GetContentClient();
  return client && client->browser()
             ? client->browser()->GetPlatformNotificationService()
             : nullptr;
}

void NotificationMessageHandler::OnShow(int notification_id,
                                        const GURL& origin,
                                        const std::string& icon_png,
                                        const PlatformNotificationData& data) {
  PlatformNotificationService* service = GetService();
  if (!service) {
    LOG(WARNING) << "No notification service; notification " << notification_id
                 << " of renderer " << render_process_id_ << " dropped";
    return;
  }
  SkBitmap icon;
  int icon_width = 0, icon_height = 0;
  const auto* icon_bytes =
      reinterpret_cast<const unsigned char*>(icon_png.data());
  // ReadSize() gets the dimensions without decoding the pixels. Each side is tested alone:
  // 2048x2048 passes, 2049x16 does not. When the size cannot be read, the branch below tries to
  // decode and drops the icon if that fails too.
  if (!icon_png.empty() &&
      gfx::PNGCodec::ReadSize(icon_bytes, icon_png.size(), &icon_width,
                              &icon_height) &&
      (icon_width > kMaxNotificationIconSize ||
       icon_height > kMaxNotificationIconSize)) {
    // Decoded, it would hold width * height * 4 bytes in the browser.
    LOG(WARNING) << "Notification icon " << data.icon.possibly_invalid_spec()
                 << " is " << icon_width << "x" << icon_height
                 << " pixels, larger than " << kMaxNotificationIconSize << "x"
                 << kMaxNotificationIconSize << "; shown without it";
  } else if (!icon_png.empty() &&
             !gfx::PNGCodec::Decode(
                 reinterpret_cast<const unsigned char*>(icon_png.data()),
                 icon_png.size(), &icon)) {
    VLOG(1) << "Notification icon " << data.icon.possibly_invalid_spec()
            << " is not a PNG; shown without it";
    // Drops whatever a failed decode left, so the service gets an empty bitmap, as it does when
    // the page sent no icon.
    icon.reset();
  }
  // A page reusing an id replaces its earlier notification's callback.
  cancel_callbacks_.erase(notification_id);
  base::Closure cancel_callback;
  service->DisplayNotification(browser_context_, origin, icon, data,
                               std::make_unique<PageNotificationDelegate>(
                                   render_process_id_, notification_id),
                               render_process_id_, &cancel_callback);
  // The service may set no callback. The erase above then matters: without it a later close would
  // run the callback of an earlier notification with the same id.
  if (!cancel_callback.is_null())
    cancel_callbacks_[notification_id] = std::move(cancel_callback);
}

void NotificationMessageHandler::OnClose(int notification_id) {
  auto it = cancel_callbacks_.find(notification_id);
  if (it == cancel_callbacks_.end())
    return;
  // Taken out of the map before it runs, so a second close for the id finds nothing and the
  // callback may change the map without touching the closure being run.
  base::Closure cancel_callback = std::move(it->second);
  cancel_callbacks_.erase(it);
  cancel_callback.Run();
}

void NotificationMessageHandler::OnCheckPermission(
    const GURL& origin,
    NotificationPermission* permission) {
  PlatformNotificationService* service = GetService();
  *permission = service ? service->CheckPermission(browser_context_, origin,
                                                   render_process_id_)
                        : NOTIFICATION_PERMISSION_DENIED;
}

}  // namespace content
