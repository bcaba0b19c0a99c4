// A renderer's WebSocket connections in the browser: makes each one the
// renderer asks for (ws: only), passes the page's messages on and reports
// back, until the page closes it or the renderer goes. UI thread only.

#ifndef CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_MESSAGE_HANDLER_H_
#define CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_MESSAGE_HANDLER_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "content/browser/websocket/websocket_connection.h"

class GURL;

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class WebSocketMessageHandler {
 public:
  // At most this many connections per renderer.
  static constexpr size_t kMaxConnections = 255;

  // |sender| (the renderer's host, not owned) carries the reports.
  explicit WebSocketMessageHandler(IPC::Sender* sender);
  ~WebSocketMessageHandler();

  WebSocketMessageHandler(const WebSocketMessageHandler&) = delete;
  WebSocketMessageHandler& operator=(const WebSocketMessageHandler&) = delete;

  // True when |message| was a WebSocket message.
  bool OnMessageReceived(const IPC::Message& message);

  // The renderer went: every connection is dropped.
  void DropAll();

 private:
  void OnConnect(int socket_id,
                 const GURL& url,
                 const std::vector<std::string>& protocols,
                 const GURL& origin);
  void OnSend(int socket_id, bool binary, const std::string& data);
  void OnClose(int socket_id, int code, const std::string& reason);
  // A connection's report, on the UI thread.
  void OnReport(int socket_id, WebSocketConnection::Event event);
  // Fails |socket_id| at once (never connected).
  void Refuse(int socket_id, const std::string& why);

  IPC::Sender* const sender_;
  std::map<int, std::shared_ptr<WebSocketConnection>> connections_;
  base::WeakPtrFactory<WebSocketMessageHandler> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_MESSAGE_HANDLER_H_
