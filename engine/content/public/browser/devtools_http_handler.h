// The remote-debugging HTTP handler: a loopback HTTP/1.1 server on a thread
// of its own. GET "/" (the discovery page), "/json" and "/json/list" (the
// targets), "/json/new?<url>", "/json/activate/<id>", "/json/close/<id>",
// "/json/version", "/devtools/devtools.html" (the bundled front-end page)
// and the WebSocket "/devtools/page/<id>", which attaches to the target's
// agent host as its client. Requests whose Host header is not an IP
// literal or "localhost" are refused. Start, Stop and the accessors are
// for the UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_H_
#define CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_H_

#include <memory>
#include <string>

#include "base/files/file_path.h"
#include "url/gurl.h"

namespace content {

class DevToolsAgentHost;
class DevToolsHttpHandlerDelegate;

class DevToolsHttpHandler {
 public:
  // Makes the listening socket of the server.
  class ServerSocketFactory {
   public:
    ServerSocketFactory(const std::string& address, int port, int backlog);
    virtual ~ServerSocketFactory();

    // A bound, listening, non-blocking TCP socket, or -1 (|error| says why).
    virtual int CreateForHttpServer(std::string* error);

    const std::string& address() const { return address_; }
    int port() const { return port_; }
    int backlog() const { return backlog_; }

   private:
    std::string address_;
    int port_;
    int backlog_;
  };

  // Starts listening now and serving on the handler's thread. The manager
  // delegate comes from the content browser client. |frontend_url| empty
  // means the bundled "/devtools/devtools.html". No port file is written
  // when |active_port_output_dir| is empty. Null when the socket could not
  // be made (logged). |delegate| is owned by the handler.
  static DevToolsHttpHandler* Start(
      std::unique_ptr<ServerSocketFactory> server_socket_factory,
      const std::string& frontend_url,
      DevToolsHttpHandlerDelegate* delegate,
      const base::FilePath& active_port_output_dir);

  // Closes every connection, stops the thread and deletes the handler.
  virtual void Stop() = 0;
  // The front-end page's URL for debugging |agent_host|.
  virtual GURL GetFrontendURL(DevToolsAgentHost* agent_host) = 0;
  // Asks the manager delegate for the targets again.
  virtual void RefreshTargets() = 0;
  // The port the server listens on.
  virtual int port() const = 0;

 protected:
  virtual ~DevToolsHttpHandler() {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DEVTOOLS_HTTP_HANDLER_H_
