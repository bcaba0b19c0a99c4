/*
 * Links the socket ids in IPC messages to WebSocketConnection objects. Connect, send and close
 * requests arrive through OnMessageReceived and act on the map |connections_|; events come back
 * from each connection's thread as UI-thread tasks, and OnReport turns them into replies. An entry
 * lasts until its kClosed event, a close with a negative code, or DropAll.
 */
#include "content/browser/websocket/websocket_message_handler.h"

#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "content/common/websocket_messages.h"
#include "content/public/browser/browser_thread.h"
#include "ipc/ipc_sender.h"

namespace content {

WebSocketMessageHandler::WebSocketMessageHandler(IPC::Sender* sender)
    : sender_(sender), weak_factory_(this) {}

WebSocketMessageHandler::~WebSocketMessageHandler() {
  DropAll();
}

bool WebSocketMessageHandler::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(WebSocketMessageHandler, message)
  IPC_MESSAGE_HANDLER(WebSocketHostMsg_Connect, OnConnect)
  IPC_MESSAGE_HANDLER(WebSocketHostMsg_Send, OnSend)
  IPC_MESSAGE_HANDLER(WebSocketHostMsg_Close, OnClose)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

// Close must come before the clear: dropping the reference alone would leave the threads running,
// as each holds its own.
void WebSocketMessageHandler::DropAll() {
  for (auto& entry : connections_)
    entry.second->Close(-1, std::string());
  // Each thread ends by itself, soon, and lets its connection go.
  connections_.clear();
}

// Sends the same pair, in the same order, as a connection that fails while opening. No map entry
// exists, so the id stays free.
void WebSocketMessageHandler::Refuse(int socket_id, const std::string& why) {
  sender_->Send(new WebSocketMsg_DidFail(socket_id, why));
  sender_->Send(new WebSocketMsg_DidClose(socket_id, false, 1006, ""));
}

void WebSocketMessageHandler::OnConnect(
    int socket_id,
    const GURL& url,
    const std::vector<std::string>& protocols,
    const GURL& origin) {
  // Replacing the entry would mix two connections' events under one id.
  if (connections_.count(socket_id)) {
    LOG(ERROR) << "A renderer reused WebSocket id " << socket_id;
    return;
  }
  if (!url.is_valid() || !url.SchemeIs("ws")) {
    Refuse(socket_id, url.SchemeIs("wss")
                          ? "wss: connections are not supported."
                          : "Only ws: URLs can be opened.");
    return;
  }
  if (connections_.size() >= kMaxConnections) {
    Refuse(socket_id, "Too many WebSocket connections.");
    return;
  }
  // The callback runs on the connection's thread, so it merely passes the weak pointer on; a task
  // that arrives after the handler is gone is skipped.
  base::WeakPtr<WebSocketMessageHandler> self = weak_factory_.GetWeakPtr();
  auto connection = std::make_shared<WebSocketConnection>(
      url, protocols, origin,
      [self, socket_id](WebSocketConnection::Event event) {
        BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                                base::Bind(&WebSocketMessageHandler::OnReport,
                                           self, socket_id, std::move(event)));
      });
  // Stored before Start, so that even the earliest report finds its entry.
  connections_[socket_id] = connection;
  connection->Start();
}

void WebSocketMessageHandler::OnSend(int socket_id,
                                     bool binary,
                                     const std::string& data) {
  auto it = connections_.find(socket_id);
  if (it != connections_.end() &&
      data.size() <= WebSocketConnection::kMaxMessageSize)
    it->second->Send(binary, data);
}

void WebSocketMessageHandler::OnClose(int socket_id,
                                      int code,
                                      const std::string& reason) {
  auto it = connections_.find(socket_id);
  if (it == connections_.end())
    return;
  if (code < 0) {
    // The page let go of it: nobody hears about it any more.
    it->second->Close(-1, std::string());
    connections_.erase(it);
    return;
  }
  // A control frame holds 125 bytes, two of them the code, which leaves 123. A longer reason is
  // dropped whole, since cutting it could split a UTF-8 character.
  it->second->Close(code, reason.size() <= 123 ? reason : std::string());
}

void WebSocketMessageHandler::OnReport(int socket_id,
                                       WebSocketConnection::Event event) {
  // Tasks already posted when a connection was dropped still arrive here and are ignored.
  auto it = connections_.find(socket_id);
  if (it == connections_.end())
    return;
  switch (event.kind) {
    case WebSocketConnection::Event::kConnected:
      sender_->Send(
          new WebSocketMsg_DidConnect(socket_id, event.text, event.extensions));
      break;
    case WebSocketConnection::Event::kMessage:
      sender_->Send(new WebSocketMsg_DidReceiveMessage(socket_id, event.binary,
                                                       event.text));
      break;
    case WebSocketConnection::Event::kFailed:
      sender_->Send(new WebSocketMsg_DidFail(socket_id, event.text));
      break;
    case WebSocketConnection::Event::kClosed:
      sender_->Send(new WebSocketMsg_DidClose(socket_id, event.was_clean,
                                              event.code, event.text));
      // |it| is invalid after this. The connection itself lives on until its thread lets go.
      connections_.erase(it);
      break;
  }
}

}  // namespace content
