// Pages' WebSocket connections in a renderer: each handle the frames ask
// for is one connection the browser makes; the dispatcher gives each an id
// and routes the browser's reports to it. Main thread only.

#ifndef CONTENT_RENDERER_WEBSOCKET_WEBSOCKET_DISPATCHER_H_
#define CONTENT_RENDERER_WEBSOCKET_WEBSOCKET_DISPATCHER_H_

#include <map>
#include <memory>
#include <string>

#include "blink/public/platform/web_socket_handle.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class WebSocketBridge;

class WebSocketDispatcher {
 public:
  explicit WebSocketDispatcher(IPC::Sender* sender);
  ~WebSocketDispatcher();

  WebSocketDispatcher(const WebSocketDispatcher&) = delete;
  WebSocketDispatcher& operator=(const WebSocketDispatcher&) = delete;

  // A new connection's handle (the caller owns it).
  blink::WebSocketHandle* CreateHandle();

  // True when |message| was a WebSocket message.
  bool OnMessageReceived(const IPC::Message& message);

 private:
  friend class WebSocketBridge;

  void OnDidConnect(int socket_id,
                    const std::string& protocol,
                    const std::string& extensions);
  void OnDidReceiveMessage(int socket_id, bool binary, const std::string& data);
  void OnDidFail(int socket_id, const std::string& message);
  void OnDidClose(int socket_id,
                  bool was_clean,
                  int code,
                  const std::string& reason);
  WebSocketBridge* Find(int socket_id) const;

  IPC::Sender* sender_;
  int next_id_ = 1;
  std::map<int, WebSocketBridge*> bridges_;
};

}  // namespace content

#endif  // CONTENT_RENDERER_WEBSOCKET_WEBSOCKET_DISPATCHER_H_
