// A renderer's page notifications in the browser: hands each one to the
// embedder's notification service and keeps the callback that takes it
// back, until the page closes it or the renderer goes. UI thread only.

#ifndef CONTENT_BROWSER_NOTIFICATIONS_NOTIFICATION_MESSAGE_HANDLER_H_
#define CONTENT_BROWSER_NOTIFICATIONS_NOTIFICATION_MESSAGE_HANDLER_H_

#include <map>
#include <string>

#include "base/callback.h"
#include "content/public/common/notification_permission.h"

class GURL;

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class BrowserContext;
class PlatformNotificationService;
struct PlatformNotificationData;

class NotificationMessageHandler {
 public:
  // |sender| (the renderer's host, not owned) answers sync messages.
  NotificationMessageHandler(IPC::Sender* sender,
                             int render_process_id,
                             BrowserContext* browser_context);
  ~NotificationMessageHandler();

  NotificationMessageHandler(const NotificationMessageHandler&) = delete;
  NotificationMessageHandler& operator=(const NotificationMessageHandler&) =
      delete;

  // True when |message| was a notification message.
  bool OnMessageReceived(const IPC::Message& message);

  // Replies to sync messages.
  bool Send(IPC::Message* message);

 private:
  PlatformNotificationService* GetService() const;

  void OnShow(int notification_id,
              const GURL& origin,
              const std::string& icon_png,
              const PlatformNotificationData& data);
  void OnClose(int notification_id);
  void OnCheckPermission(const GURL& origin,
                         NotificationPermission* permission);

  IPC::Sender* const sender_;
  const int render_process_id_;
  BrowserContext* const browser_context_;
  std::map<int, base::Closure> cancel_callbacks_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_NOTIFICATIONS_NOTIFICATION_MESSAGE_HANDLER_H_
