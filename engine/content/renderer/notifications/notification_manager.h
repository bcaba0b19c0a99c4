// The renderer's side of page notifications: gives each Notification an
// id, sends it to the browser, and passes the browser's reports (shown,
// clicked, closed) to it. One per render thread.

#ifndef CONTENT_RENDERER_NOTIFICATIONS_NOTIFICATION_MANAGER_H_
#define CONTENT_RENDERER_NOTIFICATIONS_NOTIFICATION_MANAGER_H_

#include <map>

#include "blink/public/web/web_notification_manager.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class NotificationManager : public blink::WebNotificationManager {
 public:
  // |sender| (not owned) outlives the manager.
  explicit NotificationManager(IPC::Sender* sender);
  ~NotificationManager() override;

  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  // True when |message| was a notification report.
  bool OnMessageReceived(const IPC::Message& message);

  // blink::WebNotificationManager:
  bool show(const blink::WebURL& origin,
            const blink::WebNotificationData& data,
            blink::WebNotificationDelegate* delegate) override;
  void close(blink::WebNotificationDelegate* delegate) override;
  void notifyDelegateDestroyed(
      blink::WebNotificationDelegate* delegate) override;
  blink::WebNotificationPermission checkPermission(
      const blink::WebURL& origin) override;

 private:
  blink::WebNotificationDelegate* Find(int notification_id) const;
  int IdOf(blink::WebNotificationDelegate* delegate) const;

  void OnDidShow(int notification_id);
  void OnDidClose(int notification_id);
  void OnDidClick(int notification_id);

  IPC::Sender* const sender_;
  int next_id_ = 1;
  std::map<int, blink::WebNotificationDelegate*> active_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_NOTIFICATIONS_NOTIFICATION_MANAGER_H_
