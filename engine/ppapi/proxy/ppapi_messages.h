// The resource messages a plug-in sends to its hosts. They never travel on
// their own: each is the serialized body of a resource call
// (PpapiHostMsg_ResourceCall), so their types only name the call.

#ifndef PPAPI_PROXY_PPAPI_MESSAGES_H_
#define PPAPI_PROXY_PPAPI_MESSAGES_H_

#include <cstdint>
#include <string>

#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START PpapiMsgStart

// The creation messages that name a host.
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_UMA_Create, 0xE0557)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_Flash_Create, 0xE07DE)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_FlashFullscreen_Create, 0xE087A)
IPC_MESSAGE_CONTROL1_ID(PpapiHostMsg_FlashMenu_Create,
                        0xE0882,
                        std::string /* serialized menu */)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_FlashDRM_Create, 0xE083A)
IPC_MESSAGE_CONTROL2_ID(PpapiHostMsg_FlashFontFile_Create,
                        0xE0873,
                        std::string /* description */,
                        int32_t /* charset */)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_PDF_Create, 0xE089A)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_Broker_Create, 0xE054F)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_FlashClipboard_Create, 0xE0823)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_FileSystem_Create, 0xE0612)

// The UMA host's calls.
IPC_MESSAGE_CONTROL5_ID(PpapiHostMsg_UMA_HistogramCustomTimes,
                        0xE055D,
                        std::string /* name */,
                        int64_t /* sample */,
                        int64_t /* min */,
                        int64_t /* max */,
                        uint32_t /* bucket_count */)
IPC_MESSAGE_CONTROL5_ID(PpapiHostMsg_UMA_HistogramCustomCounts,
                        0xE0563,
                        std::string /* name */,
                        int32_t /* sample */,
                        int32_t /* min */,
                        int32_t /* max */,
                        uint32_t /* bucket_count */)
IPC_MESSAGE_CONTROL3_ID(PpapiHostMsg_UMA_HistogramEnumeration,
                        0xE0567,
                        std::string /* name */,
                        int32_t /* sample */,
                        int32_t /* boundary_value */)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_UMA_IsCrashReportingEnabled, 0xE0568)

// The broker filter's one call.
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_Broker_IsAllowed, 0xE0554)

#endif  // PPAPI_PROXY_PPAPI_MESSAGES_H_
