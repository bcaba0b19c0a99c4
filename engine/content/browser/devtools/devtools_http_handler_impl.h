// The UI-thread half of the remote-debugging handler: answers the requests
// that its server reads, keeps the list of targets and the WebSocket
// clients attached to agent hosts.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_HANDLER_IMPL_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_HANDLER_IMPL_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/threading/thread.h"
#include "content/browser/devtools/devtools_http_server.h"
#include "content/public/browser/devtools_http_handler.h"
#include "content/public/browser/devtools_manager_delegate.h"

namespace base {
class DictionaryValue;
class Value;
}  // namespace base

namespace content {

class DevToolsBrowserTarget;
class DevToolsHttpHandlerDelegate;
class DevToolsTarget;

// Every connection is known here only by the number the server gave it. Calls come as tasks posted
// from the IO thread, so a connection may be gone by the time its request is handled; the server
// ignores an answer to a number it no longer has.
class DevToolsHttpHandlerImpl : public DevToolsHttpHandler,
                                public DevToolsHttpServer::Delegate {
 public:
  DevToolsHttpHandlerImpl(int listen_fd,
                          int port,
                          const std::string& frontend_url,
                          DevToolsHttpHandlerDelegate* delegate,
                          DevToolsManagerDelegate* manager_delegate);

  // DevToolsHttpHandler:
  void Stop() override;
  GURL GetFrontendURL(DevToolsAgentHost* agent_host) override;
  void RefreshTargets() override;
  int port() const override { return port_; }

  // DevToolsHttpServer::Delegate:
  void OnHttpRequest(int connection_id,
                     const DevToolsHttpRequest& request) override;
  // The connection stays in its waiting state until the server is told to accept it or to send a
  // response, so each path has to end in one of the two.
  void OnWebSocketRequest(int connection_id,
                          const DevToolsHttpRequest& request) override;
  // |data| is one whole message, already joined from its fragments. Text and binary messages
  // arrive alike.
  void OnWebSocketMessage(int connection_id, const std::string& data) override;
  // Also comes for plain HTTP connections once their response is written, so the number need not
  // be in either client map. Connections dropped by the server's Shutdown() are not reported.
  void OnClose(int connection_id) override;

 private:
  class Client;

  // Private, so outside code cannot delete the handler through this type.
  ~DevToolsHttpHandlerImpl() override;

  void ReplaceTargets(const DevToolsManagerDelegate::TargetList& targets);
  void SendJsonTargets(int connection_id,
                       const std::string& host,
                       const DevToolsManagerDelegate::TargetList& targets);
  DevToolsTarget* FindTarget(const std::string& id);
  // Logs and answers false for a request a foreign web page sent.
  bool IsAllowedOrigin(const DevToolsHttpRequest& request) const;
  std::unique_ptr<base::DictionaryValue> SerializeTarget(
      const DevToolsTarget& target,
      const std::string& host);
  void Send(int connection_id,
            int status,
            const std::string& content_type,
            const std::string& body);
  void SendJson(int connection_id, int status, const base::Value& value);
  void ClientClosed(int connection_id);
  std::string FrontendPath(const std::string& host, const std::string& id);
  // The description of the domains and methods this handler serves.
  std::string ProtocolDescription() const;
  void AcceptBrowserClient(int connection_id, const std::string& key);

  const int port_;
  const std::string frontend_url_;
  // The browser endpoint is /devtools/browser/<browser_id_>.
  const std::string browser_id_;
  std::unique_ptr<DevToolsHttpHandlerDelegate> delegate_;
  std::unique_ptr<DevToolsManagerDelegate> manager_delegate_;
  // Owns the targets: a raw pointer into the list is good only while its entry stays.
  std::vector<std::unique_ptr<DevToolsTarget>> targets_;
  std::map<int, std::unique_ptr<Client>> clients_;
  std::map<int, std::unique_ptr<DevToolsBrowserTarget>> browser_clients_;
  base::Thread thread_;
  // Built on the UI thread but used on the IO thread, where Shutdown() has to run before this is
  // destroyed.
  std::unique_ptr<DevToolsHttpServer> server_;
  // Last, so that it is destroyed first and weak pointers are void before the other members go.
  base::WeakPtrFactory<DevToolsHttpHandlerImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_HANDLER_IMPL_H_
