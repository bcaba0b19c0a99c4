#include "content/browser/websocket/websocket_message_handler.h"

#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/common/websocket_messages.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/resource_context.h"
#include "ipc/ipc_sender.h"
#include "net/cookies/cookie_options.h"
#include "net/cookies/cookie_store.h"
#include "net/url_request/url_request_context.h"

namespace content {

namespace {

net::CookieStore* CookieStoreOf(ResourceContext* resource_context) {
  net::URLRequestContext* context =
      ResourceContext::LiveRequestContext(resource_context);
  return context ? context->cookie_store() : nullptr;
}

void IgnoreStored(bool) {}

// IO thread: the cookies |url|'s handshake carries (HttpOnly ones too: the
// browser makes the request), answered on the UI thread.
void ReadCookies(ResourceContext* resource_context,
                 const GURL& url,
                 const base::Callback<void(const std::string&)>& done) {
  net::CookieStore* store = CookieStoreOf(resource_context);
  if (!store) {
    BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                            base::Bind(done, std::string()));
    return;
  }
  net::CookieOptions options;
  options.set_include_httponly();
  store->GetCookiesWithOptionsAsync(
      url, options,
      base::Bind(
          [](const base::Callback<void(const std::string&)>& done,
             const std::string& cookies) {
            BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                                    base::Bind(done, cookies));
          },
          done));
}

// IO thread: stores the handshake answer's Set-Cookie lines.
void StoreCookies(ResourceContext* resource_context,
                  const GURL& url,
                  const std::vector<std::string>& lines) {
  net::CookieStore* store = CookieStoreOf(resource_context);
  if (!store)
    return;
  net::CookieOptions options;
  options.set_include_httponly();
  for (const std::string& line : lines)
    store->SetCookieWithOptionsAsync(url, line, options,
                                     base::Bind(&IgnoreStored));
}

}  // namespace

WebSocketMessageHandler::WebSocketMessageHandler(
    IPC::Sender* sender,
    int render_process_id,
    BrowserContext* browser_context)
    : sender_(sender),
      render_process_id_(render_process_id),
      browser_context_(browser_context),
      weak_factory_(this) {}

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

void WebSocketMessageHandler::DropAll() {
  for (auto& entry : connections_)
    entry.second->Close(-1, std::string());
  // Each thread ends by itself, soon, and lets its connection go.
  connections_.clear();
}

void WebSocketMessageHandler::Refuse(int socket_id, const std::string& why) {
  sender_->Send(new WebSocketMsg_DidFail(socket_id, why));
  sender_->Send(new WebSocketMsg_DidClose(socket_id, false, 1006, ""));
}

void WebSocketMessageHandler::OnConnect(
    int socket_id,
    const GURL& url,
    const std::vector<std::string>& protocols,
    const GURL& origin) {
  if (connections_.count(socket_id)) {
    LOG(ERROR) << "A renderer reused WebSocket id " << socket_id;
    return;
  }
  if (!url.is_valid() || (!url.SchemeIs("ws") && !url.SchemeIs("wss"))) {
    Refuse(socket_id, "Only ws: and wss: URLs can be opened.");
    return;
  }
  if (connections_.size() >= kMaxConnections) {
    Refuse(socket_id, "Too many WebSocket connections.");
    return;
  }
  base::WeakPtr<WebSocketMessageHandler> self = weak_factory_.GetWeakPtr();
  auto connection = std::make_shared<WebSocketConnection>(
      url, protocols, origin,
      [self, socket_id](WebSocketConnection::Event event) {
        BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                                base::Bind(&WebSocketMessageHandler::OnReport,
                                           self, socket_id, std::move(event)));
      });
  connections_[socket_id] = connection;
  ResourceContext* resource_context =
      browser_context_ ? browser_context_->GetResourceContext() : nullptr;
  if (!resource_context ||
      !ChildProcessSecurityPolicyImpl::GetInstance()->CanAccessCookiesForOrigin(
          render_process_id_, url)) {
    connection->Start();
    return;
  }
  BrowserThread::PostTask(
      BrowserThread::IO, FROM_HERE,
      base::Bind(&ReadCookies, resource_context, url,
                 base::Callback<void(const std::string&)>(base::Bind(
                     &WebSocketMessageHandler::OnCookies, self, socket_id))));
}

void WebSocketMessageHandler::OnCookies(int socket_id,
                                        const std::string& cookies) {
  auto it = connections_.find(socket_id);
  if (it == connections_.end() || it->second->started())
    return;
  it->second->SetCookieHeader(cookies);
  it->second->Start();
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
  it->second->Close(code, reason.size() <= 123 ? reason : std::string());
}

void WebSocketMessageHandler::OnReport(int socket_id,
                                       WebSocketConnection::Event event) {
  auto it = connections_.find(socket_id);
  if (it == connections_.end())
    return;
  switch (event.kind) {
    case WebSocketConnection::Event::kConnected: {
      ResourceContext* resource_context =
          browser_context_ ? browser_context_->GetResourceContext() : nullptr;
      if (resource_context && !event.set_cookies.empty()) {
        BrowserThread::PostTask(
            BrowserThread::IO, FROM_HERE,
            base::Bind(&StoreCookies, resource_context, it->second->url(),
                       event.set_cookies));
      }
      sender_->Send(
          new WebSocketMsg_DidConnect(socket_id, event.text, event.extensions));
      break;
    }
    case WebSocketConnection::Event::kMessage:
      sender_->Send(new WebSocketMsg_DidReceiveMessage(socket_id, event.binary,
                                                       event.text));
      break;
    case WebSocketConnection::Event::kFailed:
      VLOG(1) << "WebSocket " << socket_id << " failed: " << event.text;
      sender_->Send(new WebSocketMsg_DidFail(socket_id, event.text));
      break;
    case WebSocketConnection::Event::kClosed:
      sender_->Send(new WebSocketMsg_DidClose(socket_id, event.was_clean,
                                              event.code, event.text));
      connections_.erase(it);
      break;
  }
}

}  // namespace content
