// localStorage between renderers and the browser, class DOMStorageMsgStart
// (22), control messages. Loading an area is sync; changes are not: the
// renderer's cached area decides what the page is told, and the change is
// the browser's once it is on the channel (sent before setItem returns).
// The browser tells every other renderer of each change, and a renderer
// whose change it refuses gets the area as it holds it.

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

IPC_MESSAGE_CONTROL4_ID(DOMStorageHostMsg_SetItem,
                        0x160065,
                        std::string /* origin */,
                        std::string /* key */,
                        std::string /* value */,
                        std::string /* page_url */)

IPC_MESSAGE_CONTROL3_ID(DOMStorageHostMsg_RemoveItem,
                        0x160066,
                        std::string /* origin */,
                        std::string /* key */,
                        std::string /* page_url */)

IPC_MESSAGE_CONTROL2_ID(DOMStorageHostMsg_Clear,
                        0x160067,
                        std::string /* origin */,
                        std::string /* page_url */)

// Browser to renderer: a change of this renderer was refused (over the
// quota as the browser counts, or an origin it may not use); its cached
// area becomes |items|.
IPC_MESSAGE_CONTROL2_ID(DOMStorageMsg_AreaReset,
                        0x160002,
                        std::string /* origin */,
                        DOMStorageItems /* items */)

#endif  // CONTENT_COMMON_DOM_STORAGE_MESSAGES_H_
