/*
 * Carries WebSocket traffic between page-side handles and the browser process over IPC, keyed by
 * an integer id. CreateHandle makes a bridge that enters itself in the dispatcher's map; the
 * bridge's calls go out through the dispatcher's sender, and incoming reports are looked up with
 * Find and passed to the bridge's client. The map does not own its bridges, so each side breaks
 * the link when it dies: a bridge erases its entry, and the dispatcher detaches the bridges that
 * remain.
 */
#include "content/renderer/websocket/websocket_dispatcher.h"

#include "content/common/websocket_messages.h"
#include "ipc/ipc_sender.h"

namespace content {

// One connection: forwards the page's calls to the browser and the
// browser's reports to the page's client.
class WebSocketBridge : public blink::WebSocketHandle {
 public:
  WebSocketBridge(WebSocketDispatcher* dispatcher, int id)
      : dispatcher_(dispatcher), id_(id) {
    dispatcher_->bridges_[id_] = this;
  }

  ~WebSocketBridge() override {
    // Null after Detach: the dispatcher died first, so its map and sender must not be touched.
    if (!dispatcher_)
      return;
    dispatcher_->bridges_.erase(id_);
    // A page that lets go of an open connection ends it.
    if (client_ && !closed_)
      dispatcher_->sender_->Send(new WebSocketHostMsg_Close(id_, -1, ""));
  }

  void connect(const blink::WebURL& url,
               const std::vector<std::string>& protocols,
               const blink::WebURL& origin,
               blink::WebSocketHandleClient* client) override {
    // A set client marks the id as in use, so a second connect sends nothing.
    if (client_ || !dispatcher_)
      return;
    // Set before the message goes out, because Find skips a bridge without a client and its
    // reports would be dropped.
    client_ = client;
    dispatcher_->sender_->Send(
        new WebSocketHostMsg_Connect(id_, url, protocols, origin));
  }

  void send(bool binary, const std::string& data) override {
    if (client_ && !closed_ && dispatcher_)
      dispatcher_->sender_->Send(new WebSocketHostMsg_Send(id_, binary, data));
  }

  void close(int code, const std::string& reason) override {
    if (client_ && !closed_ && dispatcher_)
      dispatcher_->sender_->Send(new WebSocketHostMsg_Close(id_, code, reason));
  }

  blink::WebSocketHandleClient* client() const { return client_; }
  void MarkClosed() { closed_ = true; }
  void Detach() { dispatcher_ = nullptr; }

 private:
  WebSocketDispatcher* dispatcher_;
  const int id_;
  blink::WebSocketHandleClient* client_ = nullptr;
  // Set by OnDidClose; from then on send, close and the destructor send nothing.
  bool closed_ = false;
};

WebSocketDispatcher::WebSocketDispatcher(IPC::Sender* sender)
    : sender_(sender) {}

WebSocketDispatcher::~WebSocketDispatcher() {
  // Handles belong to their callers and may outlive the dispatcher; once detached, their calls do
  // nothing.
  for (const auto& entry : bridges_)
    entry.second->Detach();
}

blink::WebSocketHandle* WebSocketDispatcher::CreateHandle() {
  // Ids count up from 1 and a deleted handle's id is not given out again, so a late report cannot
  // reach a newer connection.
  return new WebSocketBridge(this, next_id_++);
}

bool WebSocketDispatcher::OnMessageReceived(const IPC::Message& message) {
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(WebSocketDispatcher, message)
  IPC_MESSAGE_HANDLER(WebSocketMsg_DidConnect, OnDidConnect)
  IPC_MESSAGE_HANDLER(WebSocketMsg_DidReceiveMessage, OnDidReceiveMessage)
  IPC_MESSAGE_HANDLER(WebSocketMsg_DidFail, OnDidFail)
  IPC_MESSAGE_HANDLER(WebSocketMsg_DidClose, OnDidClose)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

WebSocketBridge* WebSocketDispatcher::Find(int socket_id) const {
  auto it = bridges_.find(socket_id);
  // A bridge that has not connected counts as not found, so callers may use client() unchecked.
  return it == bridges_.end() || !it->second->client() ? nullptr : it->second;
}

void WebSocketDispatcher::OnDidConnect(int socket_id,
                                       const std::string& protocol,
                                       const std::string& extensions) {
  if (WebSocketBridge* bridge = Find(socket_id))
    bridge->client()->didConnect(protocol, extensions);
}

void WebSocketDispatcher::OnDidReceiveMessage(int socket_id,
                                              bool binary,
                                              const std::string& data) {
  if (WebSocketBridge* bridge = Find(socket_id))
    bridge->client()->didReceiveMessage(binary, data);
}

void WebSocketDispatcher::OnDidFail(int socket_id, const std::string& message) {
  if (WebSocketBridge* bridge = Find(socket_id))
    bridge->client()->didFail(message);
}

void WebSocketDispatcher::OnDidClose(int socket_id,
                                     bool was_clean,
                                     int code,
                                     const std::string& reason) {
  WebSocketBridge* bridge = Find(socket_id);
  if (!bridge)
    return;
  // Marked before the client is told, so that a bridge deleted inside didClose does not send a
  // Close for a connection that has already ended.
  bridge->MarkClosed();
  // The client may delete the bridge here: nothing touches it after.
  bridge->client()->didClose(was_clean, code, reason);
}

}  // namespace content
