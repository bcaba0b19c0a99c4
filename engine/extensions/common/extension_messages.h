// The framework's messages between renderers and the browser (class 43).
// Types are fixed numbers of the wire protocol.

#ifndef EXTENSIONS_COMMON_EXTENSION_MESSAGES_H_
#define EXTENSIONS_COMMON_EXTENSION_MESSAGES_H_

#include <string>

#include "base/values.h"
#include "content/common/content_param_traits.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

// A call of an extension function from a page's bindings.
IPC_STRUCT_BEGIN(ExtensionHostMsg_Request_Params)
// "runtime.getPlatformInfo", ...
IPC_STRUCT_MEMBER(std::string, name)
IPC_STRUCT_MEMBER(base::ListValue, arguments)
IPC_STRUCT_MEMBER(std::string, extension_id)
// The URL of the calling context's document.
IPC_STRUCT_MEMBER(GURL, source_url)
// Chosen by the renderer; the response names it.
IPC_STRUCT_MEMBER(int, request_id, 0)
IPC_STRUCT_MEMBER(bool, has_callback, false)
IPC_STRUCT_MEMBER(bool, user_gesture, false)
IPC_STRUCT_END()

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ExtensionMsgStart

// Browser to renderer: the extensions this process may run, each a
// dictionary {"id", "path", "location", "manifest"}.
IPC_MESSAGE_CONTROL1_ID(ExtensionMsg_Loaded,
                        0x2B022E,
                        base::ListValue /* extensions */)

// Browser to renderer: the process runs |extension_id|'s own pages.
IPC_MESSAGE_CONTROL1_ID(ExtensionMsg_ActivateExtension,
                        0x2B0233,
                        std::string /* extension_id */)

// Browser to renderer, routed to the calling view: the answer to a
// request.
IPC_MESSAGE_ROUTED4_ID(ExtensionMsg_Response,
                       0x2B0239,
                       int /* request_id */,
                       bool /* success */,
                       base::ListValue /* response */,
                       std::string /* error */)

// Browser to renderer: calls |function_name| of the bindings' module
// |module_name| in every context of |extension_id| (an empty id: every
// context with bindings), e.g. ("event_bindings", "dispatchEvent",
// [event name, event arguments]).
IPC_MESSAGE_CONTROL4_ID(ExtensionMsg_MessageInvoke,
                        0x2B0240,
                        std::string /* extension_id */,
                        std::string /* module_name */,
                        std::string /* function_name */,
                        base::ListValue /* args */)

// Renderer to browser, routed on the calling view: an extension function
// call.
IPC_MESSAGE_ROUTED1_ID(ExtensionHostMsg_Request,
                       0x2B0247,
                       ExtensionHostMsg_Request_Params)

#endif  // EXTENSIONS_COMMON_EXTENSION_MESSAGES_H_
