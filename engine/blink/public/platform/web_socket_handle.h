// A page's WebSocket connection, which the embedder makes (content asks
// the browser). One handle per connection; the client hears from it on the
// main thread until didClose.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_SOCKET_HANDLE_H_
#define BLINK_PUBLIC_PLATFORM_WEB_SOCKET_HANDLE_H_

#include <string>
#include <vector>

#include "blink/public/platform/web_url.h"

namespace blink {

class WebSocketHandleClient {
 public:
  virtual void didConnect(const std::string& protocol,
                          const std::string& extensions) = 0;
  virtual void didReceiveMessage(bool binary, const std::string& data) = 0;
  // Why the connection failed; didClose follows.
  virtual void didFail(const std::string& message) = 0;
  // The last call the client gets.
  virtual void didClose(bool was_clean,
                        int code,
                        const std::string& reason) = 0;

 protected:
  virtual ~WebSocketHandleClient() = default;
};

class WebSocketHandle {
 public:
  virtual ~WebSocketHandle() = default;

  // |client| must outlive the handle's calls (until didClose or the
  // handle's deletion).
  virtual void connect(const WebURL& url,
                       const std::vector<std::string>& protocols,
                       const WebURL& origin,
                       WebSocketHandleClient* client) = 0;
  virtual void send(bool binary, const std::string& data) = 0;
  // |code| 0: no code.
  virtual void close(int code, const std::string& reason) = 0;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_SOCKET_HANDLE_H_
