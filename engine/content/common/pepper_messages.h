// Pepper plug-in instances, class PpapiMsgStart (71), control messages
// carrying instance ids. A renderer asks the browser for an instance of the
// plug-in of a MIME type; the browser starts (or reuses) that plug-in's
// process and relays the page's and the plug-in's messages and the
// plug-in's resource calls: calls to the renderer's hosts go on to the
// renderer, the rest are answered by the browser's hosts.

#ifndef CONTENT_COMMON_PEPPER_MESSAGES_H_
#define CONTENT_COMMON_PEPPER_MESSAGES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START PpapiMsgStart

// Renderer to browser: an <embed>/<object> of |mime_type| in the view
// |view_routing_id| whose document is |document_url|, with its attributes.
IPC_MESSAGE_CONTROL5_ID(PepperHostMsg_CreateInstance,
                        0x470001,
                        int /* request_id */,
                        int /* view_routing_id */,
                        std::string /* mime_type */,
                        std::string /* document_url */,
                        std::vector<std::string> /* name, value pairs */)
// Browser to renderer: the instance (0: no plug-in, or it could not start)
// and its plug-in.
IPC_MESSAGE_CONTROL5_ID(PepperMsg_InstanceCreated,
                        0x470002,
                        int /* request_id */,
                        int /* instance */,
                        std::string /* plug-in name */,
                        std::string /* plug-in path */,
                        uint32_t /* pepper permissions */)
// Renderer to browser: the element went (or its document).
IPC_MESSAGE_CONTROL1_ID(PepperHostMsg_DestroyInstance,
                        0x470003,
                        int /* instance */)
// Renderer to browser: element.postMessage(message).
IPC_MESSAGE_CONTROL2_ID(PepperHostMsg_PostMessage,
                        0x470004,
                        int /* instance */,
                        std::string /* message */)
// Browser to renderer: the plug-in posted |message| to its element.
IPC_MESSAGE_CONTROL2_ID(PepperMsg_Message,
                        0x470005,
                        int /* instance */,
                        std::string /* message */)
// Browser to renderer: the plug-in's process ended.
IPC_MESSAGE_CONTROL1_ID(PepperMsg_InstanceCrashed,
                        0x470006,
                        int /* instance */)
// Browser to renderer: a resource call for the renderer's hosts:
// |create| the serialized creation message naming the host, |call| the
// serialized call.
IPC_MESSAGE_CONTROL4_ID(PepperMsg_ResourceCall,
                        0x470007,
                        int /* instance */,
                        int /* sequence */,
                        std::string /* create */,
                        std::string /* call */)
// Renderer to browser: the host's answer (PP_ERROR_NOINTERFACE when no
// host was made for the call) and its serialized reply message, if any.
IPC_MESSAGE_CONTROL4_ID(PepperHostMsg_ResourceReply,
                        0x470008,
                        int /* instance */,
                        int /* sequence */,
                        int32_t /* result */,
                        std::string /* reply */)

// Browser to plug-in process.
IPC_MESSAGE_CONTROL3_ID(PpapiMsg_CreateInstance,
                        0x470064,
                        int /* instance */,
                        std::vector<std::string> /* argn */,
                        std::vector<std::string> /* argv */)
IPC_MESSAGE_CONTROL1_ID(PpapiMsg_DestroyInstance, 0x470065, int /* instance */)
IPC_MESSAGE_CONTROL2_ID(PpapiMsg_HandleMessage,
                        0x470066,
                        int /* instance */,
                        std::string /* message */)
IPC_MESSAGE_CONTROL4_ID(PpapiMsg_ResourceReply,
                        0x470067,
                        int /* instance */,
                        int /* sequence */,
                        int32_t /* result */,
                        std::string /* reply */)
// Plug-in process to browser: DidCreate's answer.
IPC_MESSAGE_CONTROL2_ID(PpapiHostMsg_InstanceCreated,
                        0x470068,
                        int /* instance */,
                        bool /* ok */)
IPC_MESSAGE_CONTROL2_ID(PpapiHostMsg_PostMessage,
                        0x470069,
                        int /* instance */,
                        std::string /* message */)
IPC_MESSAGE_CONTROL4_ID(PpapiHostMsg_ResourceCall,
                        0x47006A,
                        int /* instance */,
                        int /* sequence */,
                        std::string /* create */,
                        std::string /* call */)

#endif  // CONTENT_COMMON_PEPPER_MESSAGES_H_
