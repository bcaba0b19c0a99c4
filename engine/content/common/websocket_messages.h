// Pages' WebSocket connections between a renderer and the browser, which
// makes them: control messages of class WebSocketMsgStart (96), each naming
// the connection by the id its renderer gave it.

#ifndef CONTENT_COMMON_WEBSOCKET_MESSAGES_H_
#define CONTENT_COMMON_WEBSOCKET_MESSAGES_H_

#include <string>
#include <vector>

#include "content/common/content_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "url/gurl.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START WebSocketMsgStart

// Renderer to browser: opens |url| (ws:) for a page of |origin|, offering
// |protocols|.
IPC_MESSAGE_CONTROL4(WebSocketHostMsg_Connect,
                     int /* socket_id */,
                     GURL /* url */,
                     std::vector<std::string> /* protocols */,
                     GURL /* origin */)

// Renderer to browser: one whole message, text (UTF-8) or binary.
IPC_MESSAGE_CONTROL3(WebSocketHostMsg_Send,
                     int /* socket_id */,
                     bool /* binary */,
                     std::string /* data */)

// Renderer to browser: starts the closing handshake (|code| 0: none); a
// connection still opening is dropped.
IPC_MESSAGE_CONTROL3(WebSocketHostMsg_Close,
                     int /* socket_id */,
                     int /* code */,
                     std::string /* reason */)

// Browser to renderer: the handshake succeeded.
IPC_MESSAGE_CONTROL3(WebSocketMsg_DidConnect,
                     int /* socket_id */,
                     std::string /* protocol */,
                     std::string /* extensions */)

// Browser to renderer: a whole message came.
IPC_MESSAGE_CONTROL3(WebSocketMsg_DidReceiveMessage,
                     int /* socket_id */,
                     bool /* binary */,
                     std::string /* data */)

// Browser to renderer: why the connection failed (for the console); a
// DidClose follows.
IPC_MESSAGE_CONTROL2(WebSocketMsg_DidFail,
                     int /* socket_id */,
                     std::string /* message */)

// Browser to renderer: the connection is gone; the last message for it.
IPC_MESSAGE_CONTROL4(WebSocketMsg_DidClose,
                     int /* socket_id */,
                     bool /* was_clean */,
                     int /* code */,
                     std::string /* reason */)

#endif  // CONTENT_COMMON_WEBSOCKET_MESSAGES_H_
