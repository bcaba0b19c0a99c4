// Page notifications between a renderer and the browser: control messages
// of class PlatformNotificationMsgStart (95), each naming the notification
// by the id its renderer gave it.

#ifndef CONTENT_COMMON_PLATFORM_NOTIFICATION_MESSAGES_H_
#define CONTENT_COMMON_PLATFORM_NOTIFICATION_MESSAGES_H_

#include <string>

#include "content/common/content_param_traits.h"
#include "content/public/common/notification_permission.h"
#include "content/public/common/platform_notification_data.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

IPC_ENUM_TRAITS_MAX_VALUE(
    content::PlatformNotificationData::NotificationDirection,
    content::PlatformNotificationData::NotificationDirectionLast)
IPC_ENUM_TRAITS_MAX_VALUE(content::NotificationPermission,
                          content::NOTIFICATION_PERMISSION_LAST)

IPC_STRUCT_TRAITS_BEGIN(content::PlatformNotificationData)
IPC_STRUCT_TRAITS_MEMBER(title)
IPC_STRUCT_TRAITS_MEMBER(direction)
IPC_STRUCT_TRAITS_MEMBER(lang)
IPC_STRUCT_TRAITS_MEMBER(body)
IPC_STRUCT_TRAITS_MEMBER(tag)
IPC_STRUCT_TRAITS_MEMBER(icon)
IPC_STRUCT_TRAITS_END()

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START PlatformNotificationMsgStart

// Browser to renderer: the notification was shown, closed, clicked.
IPC_MESSAGE_CONTROL1_ID(PlatformNotificationMsg_DidShow, 0x5F0023, int)
IPC_MESSAGE_CONTROL1_ID(PlatformNotificationMsg_DidClose, 0x5F0027, int)
IPC_MESSAGE_CONTROL1_ID(PlatformNotificationMsg_DidClick, 0x5F002B, int)

// Renderer to browser. Shows a notification of a page of |origin|;
// |icon_png| holds the bytes of the icon the page named (empty: none).
IPC_MESSAGE_CONTROL4_ID(PlatformNotificationHostMsg_Show,
                        0x5F0064,
                        int /* notification_id */,
                        GURL /* origin */,
                        std::string /* icon_png */,
                        content::PlatformNotificationData)

// Renderer to browser: the page called close().
IPC_MESSAGE_CONTROL1_ID(PlatformNotificationHostMsg_Close,
                        0x5F0065,
                        int /* notification_id */)

// Renderer to browser: Notification.permission for |origin|.
IPC_SYNC_MESSAGE_CONTROL1_1_ID(PlatformNotificationHostMsg_CheckPermission,
                               0x5F0066,
                               GURL /* origin */,
                               content::NotificationPermission)

#endif  // CONTENT_COMMON_PLATFORM_NOTIFICATION_MESSAGES_H_
