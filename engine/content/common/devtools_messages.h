// Devtools protocol sessions of a page, routed on its view: the browser
// attaches, feeds and detaches a session by its id; the renderer answers on
// the same id.

#include <string>

#include "ipc/ipc_message_macros.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START DevToolsMsgStart

// Browser -> renderer.
IPC_MESSAGE_ROUTED1(DevToolsAgentMsg_Attach, int /* session_id */)
IPC_MESSAGE_ROUTED2(DevToolsAgentMsg_Dispatch,
                    int /* session_id */,
                    std::string /* message */)
IPC_MESSAGE_ROUTED1(DevToolsAgentMsg_Detach, int /* session_id */)

// Renderer -> browser: an answer or an event of one session.
IPC_MESSAGE_ROUTED2(DevToolsAgentHostMsg_Message,
                    int /* session_id */,
                    std::string /* message */)
