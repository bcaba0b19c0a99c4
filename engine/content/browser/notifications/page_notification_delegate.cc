/*
 * Carries what happens to one page notification back to the renderer that asked for it. The
 * delegate holds only the process and notification ids, and SendToRenderer() looks the process up
 * for each event, so the delegate can outlive the renderer and its reports are then dropped.
 */
#include "content/public/browser/page_notification_delegate.h"

#include "content/common/platform_notification_messages.h"
#include "content/public/browser/render_process_host.h"

namespace content {

namespace {

// Reports go only to a renderer that is still there.
void SendToRenderer(int render_process_id, IPC::Message* message) {
  // The host takes the message on Send(); with no host nobody would, so it is deleted here.
  if (RenderProcessHost* host = RenderProcessHost::FromID(render_process_id))
    host->Send(message);
  else
    delete message;
}

}  // namespace

PageNotificationDelegate::PageNotificationDelegate(int render_process_id,
                                                   int notification_id)
    : render_process_id_(render_process_id),
      notification_id_(notification_id) {}

PageNotificationDelegate::~PageNotificationDelegate() = default;

void PageNotificationDelegate::NotificationDisplayed() {
  SendToRenderer(render_process_id_,
                 new PlatformNotificationMsg_DidShow(notification_id_));
}

void PageNotificationDelegate::NotificationError() {
  // The page hears of a failed notification as a close.
  SendToRenderer(render_process_id_,
                 new PlatformNotificationMsg_DidClose(notification_id_));
}

// by_user is not passed on: the page gets the same message either way.
void PageNotificationDelegate::NotificationClosed(bool by_user) {
  SendToRenderer(render_process_id_,
                 new PlatformNotificationMsg_DidClose(notification_id_));
}

void PageNotificationDelegate::NotificationClick() {
  SendToRenderer(render_process_id_,
                 new PlatformNotificationMsg_DidClick(notification_id_));
}

}  // namespace content
