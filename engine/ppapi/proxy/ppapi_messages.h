// The resource messages a plug-in sends to its hosts. They never travel on
// their own: each is the serialized body of a resource call
// (PpapiHostMsg_ResourceCall), so their types only name the call.

#ifndef PPAPI_PROXY_PPAPI_MESSAGES_H_
#define PPAPI_PROXY_PPAPI_MESSAGES_H_

#include <cstdint>
#include <string>
#include <vector>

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

// The browser's Flash host. Replies follow their call's type.
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_Flash_UpdateActivity, 0xE07E1)
IPC_MESSAGE_CONTROL1_ID(PpapiHostMsg_Flash_GetLocalTimeZoneOffset,
                        0xE07EB,
                        double /* time, seconds since the epoch */)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_Flash_GetLocalTimeZoneOffsetReply,
                        0xE07EC,
                        double /* offset, seconds */)
IPC_MESSAGE_CONTROL0_ID(PpapiHostMsg_Flash_GetLocalDataRestrictions, 0xE07F1)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_Flash_GetLocalDataRestrictionsReply,
                        0xE07F2,
                        int32_t /* restrictions */)

// The Flash clipboard filter.
IPC_MESSAGE_CONTROL1_ID(PpapiHostMsg_FlashClipboard_RegisterCustomFormat,
                        0xE0825,
                        std::string /* name */)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_FlashClipboard_RegisterCustomFormatReply,
                        0xE0826,
                        uint32_t /* format */)
IPC_MESSAGE_CONTROL2_ID(PpapiHostMsg_FlashClipboard_IsFormatAvailable,
                        0xE082A,
                        uint32_t /* clipboard type */,
                        uint32_t /* format */)
IPC_MESSAGE_CONTROL2_ID(PpapiHostMsg_FlashClipboard_ReadData,
                        0xE082D,
                        uint32_t /* clipboard type */,
                        uint32_t /* format */)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_FlashClipboard_ReadDataReply,
                        0xE082E,
                        std::string /* data */)
IPC_MESSAGE_CONTROL3_ID(PpapiHostMsg_FlashClipboard_WriteData,
                        0xE0833,
                        uint32_t /* clipboard type */,
                        std::vector<uint32_t> /* formats */,
                        std::vector<std::string> /* data */)
IPC_MESSAGE_CONTROL1_ID(PpapiHostMsg_FlashClipboard_GetSequenceNumber,
                        0xE0835,
                        uint32_t /* clipboard type */)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_FlashClipboard_GetSequenceNumberReply,
                        0xE0836,
                        uint64_t /* sequence number */)

// The isolated file system filter.
IPC_MESSAGE_CONTROL1_ID(PpapiHostMsg_IsolatedFileSystem_BrowserOpen,
                        0xE0614,
                        int32_t /* type */)
IPC_MESSAGE_CONTROL1_ID(PpapiPluginMsg_IsolatedFileSystem_BrowserOpenReply,
                        0xE0615,
                        std::string /* file system id */)

#endif  // PPAPI_PROXY_PPAPI_MESSAGES_H_
