// localStorage between renderers and the browser, class DOMStorageMsgStart
// (22), control messages. The renderer's calls are sync: the reply is what
// the page is told. The browser tells every other renderer of each change.

#ifndef CONTENT_COMMON_DOM_STORAGE_MESSAGES_H_
#define CONTENT_COMMON_DOM_STORAGE_MESSAGES_H_

#include <map>
#include <string>

#include "content/common/content_param_traits.h"
#include "ipc/ipc_message_macros.h"

// The items of one area, key to value.
using DOMStorageItems = std::map<std::string, std::string>;

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START DOMStorageMsgStart

// Browser to renderer: another renderer changed |origin|'s area. |mutation|
// is 0 set, 1 remove, 2 clear; |had_old| tells whether |old_value| is one.
IPC_MESSAGE_CONTROL6_ID(DOMStorageMsg_Event,
                        0x160001,
                        int /* mutation */,
                        std::string /* origin */,
                        std::string /* key */,
                        std::string /* old_value, "\x01" prefix when had */,
                        std::string /* new_value */,
                        std::string /* page_url */)

// Renderer to browser: the items of |origin|'s area; false when refused.
IPC_SYNC_MESSAGE_CONTROL1_2_ID(DOMStorageHostMsg_LoadArea,
                               0x160064,
                               std::string /* origin */,
                               bool /* ok */,
                               DOMStorageItems /* items */)

// Result 0 stored, 1 over the quota, 2 not kept (refused or the disk
// failed); |old_value| carries "\x01" then the old value when there was one.
IPC_SYNC_MESSAGE_CONTROL4_2_ID(DOMStorageHostMsg_SetItem,
                               0x160065,
                               std::string /* origin */,
                               std::string /* key */,
                               std::string /* value */,
                               std::string /* page_url */,
                               int /* result */,
                               std::string /* old_value */)

IPC_SYNC_MESSAGE_CONTROL3_2_ID(DOMStorageHostMsg_RemoveItem,
                               0x160066,
                               std::string /* origin */,
                               std::string /* key */,
                               std::string /* page_url */,
                               bool /* removed */,
                               std::string /* old_value */)

IPC_SYNC_MESSAGE_CONTROL2_1_ID(DOMStorageHostMsg_Clear,
                               0x160067,
                               std::string /* origin */,
                               std::string /* page_url */,
                               bool /* changed */)

#endif  // CONTENT_COMMON_DOM_STORAGE_MESSAGES_H_
