// The socket side of the remote-debugging handler: accepts connections on
// its listening socket, reads HTTP/1.1 requests and WebSocket frames, and
// writes what the handler answers. Everything but construction runs on the
// handler's IO thread; what it reads is posted to the UI thread's
// Delegate (dropped once the delegate has gone).

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_SERVER_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_SERVER_H_

#include <map>
#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_loop.h"

namespace base {
class SingleThreadTaskRunner;
}

namespace content {

struct DevToolsHttpRequest {
  DevToolsHttpRequest();
  DevToolsHttpRequest(const DevToolsHttpRequest& other);
  ~DevToolsHttpRequest();

  std::string method;
  // The request target: path and query.
  std::string path;
  // By lower-case name.
  std::map<std::string, std::string> headers;

  std::string GetHeader(const std::string& lower_case_name) const;
};

class DevToolsHttpServer {
 public:
  // Called on the UI thread.
  class Delegate {
   public:
    virtual void OnHttpRequest(int connection_id,
                               const DevToolsHttpRequest& request) = 0;
    virtual void OnWebSocketRequest(int connection_id,
                                    const DevToolsHttpRequest& request) = 0;
    virtual void OnWebSocketMessage(int connection_id,
                                    const std::string& data) = 0;
    virtual void OnClose(int connection_id) = 0;

   protected:
    virtual ~Delegate() {}
  };

  // Takes |listen_fd|. The delegate's calls go through |ui_task_runner|.
  DevToolsHttpServer(int listen_fd,
                     scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
                     base::WeakPtr<Delegate> delegate);
  ~DevToolsHttpServer();
  DevToolsHttpServer(const DevToolsHttpServer&) = delete;
  DevToolsHttpServer& operator=(const DevToolsHttpServer&) = delete;

  // IO thread from here on.
  void Init();
  // Closes every connection and the listening socket.
  void Shutdown();
  // Writes a whole HTTP response, then closes the connection.
  void SendResponse(int connection_id,
                    int status,
                    const std::string& content_type,
                    const std::string& body);
  // Answers the upgrade of |connection_id| and reads WebSocket frames from
  // then on.
  void AcceptWebSocket(int connection_id, const std::string& key);
  void SendOverWebSocket(int connection_id, const std::string& data);
  // Closes after what is queued has been written.
  void Close(int connection_id);

  // The WebSocket accept value for |key|.
  static std::string ComputeAcceptKey(const std::string& key);

 private:
  class Connection;

  void OnAccept();
  void Post(const base::Closure& task);
  void RemoveConnection(int connection_id);
  Connection* Find(int connection_id);

  class Acceptor;
  std::unique_ptr<Acceptor> acceptor_;
  int listen_fd_;
  int next_connection_id_ = 1;
  std::map<int, std::unique_ptr<Connection>> connections_;
  scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner_;
  base::WeakPtr<Delegate> delegate_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_SERVER_H_
