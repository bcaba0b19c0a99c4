/*
 * Keeps a table from notification id to delegate that ties the page's calls to the browser's
 * reports. show() adds an entry once its message is sent. Reports name the id and reach the
 * delegate through Find(), while calls that come with a delegate get the id through IdOf(). An
 * entry goes on a close from either side or when the delegate is destroyed, and later reports for
 * that id are dropped.
 */
#include "content/renderer/notifications/notification_manager.h"

#include "base/logging.h"
#include "content/common/platform_notification_messages.h"
#include "ipc/ipc_sender.h"

namespace content {

NotificationManager::NotificationManager(IPC::Sender* sender)
    : sender_(sender) {}

NotificationManager::~NotificationManager() = default;

bool NotificationManager::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(NotificationManager, message)
  IPC_MESSAGE_HANDLER(PlatformNotificationMsg_DidShow, OnDidShow)
  IPC_MESSAGE_HANDLER(PlatformNotificationMsg_DidClose, OnDidClose)
  IPC_MESSAGE_HANDLER(PlatformNotificationMsg_DidClick, OnDidClick)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

bool NotificationManager::show(const blink::WebURL& origin,
                               const blink::WebNotificationData& data,
                               blink::WebNotificationDelegate* delegate) {
  PlatformNotificationData platform_data;
  platform_data.title = data.title.utf16();
  platform_data.direction =
      data.direction == blink::WebNotificationData::DirectionRightToLeft
          ? PlatformNotificationData::NotificationDirectionRightToLeft
          : PlatformNotificationData::NotificationDirectionLeftToRight;
  platform_data.lang = data.lang.utf8();
  platform_data.body = data.body.utf16();
  platform_data.tag = data.tag.utf16();
  platform_data.icon = data.icon;
  // Ids start at 1, which leaves 0 free for IdOf() to mean "none". A failed send uses up its id
  // but leaves no entry.
  const int id = next_id_++;
  if (!sender_->Send(new PlatformNotificationHostMsg_Show(
          id, origin, data.icon_data, platform_data)))
    return false;
  active_[id] = delegate;
  return true;
}

void NotificationManager::close(blink::WebNotificationDelegate* delegate) {
  int id = IdOf(delegate);
  if (!id)
    return;
  // Erased before the message goes out, so a close report that follows finds no entry and
  // dispatches no event.
  active_.erase(id);
  sender_->Send(new PlatformNotificationHostMsg_Close(id));
}

// Only the table entry goes, so that later reports cannot reach a destroyed delegate; the browser
// is not told.
void NotificationManager::notifyDelegateDestroyed(
    blink::WebNotificationDelegate* delegate) {
  if (int id = IdOf(delegate))
    active_.erase(id);
}

blink::WebNotificationPermission NotificationManager::checkPermission(
    const blink::WebURL& origin) {
  // The answer comes back through the pointer while Send() runs. A failed send counts as denied.
  NotificationPermission permission = NOTIFICATION_PERMISSION_DENIED;
  if (!sender_->Send(
          new PlatformNotificationHostMsg_CheckPermission(origin, &permission)))
    return blink::WebNotificationPermissionDenied;
  switch (permission) {
    case NOTIFICATION_PERMISSION_GRANTED:
      return blink::WebNotificationPermissionAllowed;
    case NOTIFICATION_PERMISSION_DEFAULT:
      return blink::WebNotificationPermissionDefault;
    case NOTIFICATION_PERMISSION_DENIED:
      break;
  }
  return blink::WebNotificationPermissionDenied;
}

blink::WebNotificationDelegate* NotificationManager::Find(
    int notification_id) const {
  auto it = active_.find(notification_id);
  return it == active_.end() ? nullptr : it->second;
}

int NotificationManager::IdOf(blink::WebNotificationDelegate* delegate) const {
  for (const auto& entry : active_) {
    if (entry.second == delegate)
      return entry.first;
  }
  return 0;
}

void NotificationManager::OnDidShow(int notification_id) {
  if (blink::WebNotificationDelegate* delegate = Find(notification_id))
    delegate->dispatchShowEvent();
}

void NotificationManager::OnDidClose(int notification_id) {
  blink::WebNotificationDelegate* delegate = Find(notification_id);
  if (!delegate)
    return;
  // A closed notification hears nothing more.
  active_.erase(notification_id);
  // The entry is already gone here, so a handler that calls close() finds no id and sends nothing
  // to the browser.
  delegate->dispatchCloseEvent();
}

void NotificationManager::OnDidClick(int notification_id) {
  if (blink::WebNotificationDelegate* delegate = Find(notification_id))
    delegate->dispatchClickEvent();
}

}  // namespace content
