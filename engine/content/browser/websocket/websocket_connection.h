// One WebSocket client connection (ws: over TCP) of a page, made by the
// browser: the opening handshake, framing, ping/pong and the closing
// handshake run on a thread of the connection's own with bounded waits;
// what happens is reported to the delegate through |report| (called on
// that thread; the handler posts it to the UI thread).

#ifndef CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_CONNECTION_H_
#define CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_CONNECTION_H_

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "url/gurl.h"

namespace content {

// Made with std::make_shared: the connection's thread holds it too, so
// dropping it never waits for the network.
class WebSocketConnection
    : public std::enable_shared_from_this<WebSocketConnection> {
 public:
  struct Event {
    enum Kind { kConnected, kMessage, kFailed, kClosed };
    explicit Event(Kind k, std::string t = std::string())
        : kind(k), text(std::move(t)) {}
    Kind kind;
    bool binary = false;     // kMessage
    bool was_clean = false;  // kClosed
    int code = 0;            // kClosed
    std::string text;  // protocol (kConnected), data, failure, close reason
    std::string extensions;
  };
  using Report = std::function<void(Event)>;

  // Bounds: handshake and connect time, one message's size.
  static constexpr int kConnectTimeoutSeconds = 30;
  static constexpr size_t kMaxMessageSize = 64 * 1024 * 1024;
  // Bytes the page may queue before the connection is given up.
  static constexpr size_t kMaxQueuedBytes = 256 * 1024 * 1024;

  WebSocketConnection(const GURL& url,
                      std::vector<std::string> protocols,
                      const GURL& origin,
                      Report report);
  ~WebSocketConnection();

  WebSocketConnection(const WebSocketConnection&) = delete;
  WebSocketConnection& operator=(const WebSocketConnection&) = delete;

  // Starts the connection's thread, which keeps the connection until it
  // ends.
  void Start();
  void Send(bool binary, const std::string& data);
  // |code| 0: none; -1: drop the connection without a handshake.
  void Close(int code, const std::string& reason);

  // The Sec-WebSocket-Accept value for |key|.
  static std::string AcceptKey(const std::string& key);
  // A client frame (masked with |mask|) of |opcode|.
  static std::string EncodeFrame(int opcode,
                                 const std::string& payload,
                                 const unsigned char mask[4]);

 private:
  void Run();
  bool Connect(std::string* error);
  bool Handshake(std::string* protocol,
                 std::string* extensions,
                 std::string* error);
  // Writes everything, or fails (closed, stopped, or no progress for the
  // timeout).
  bool WriteAll(const std::string& bytes);
  // Waits for |events| on the socket; false when stopped or timed out.
  bool WaitFor(short events, int milliseconds);
  void Wake();
  void QueueFrame(int opcode, const std::string& payload);
  void Finish(bool clean, int code, const std::string& reason);

  const GURL url_;
  const std::vector<std::string> protocols_;
  const GURL origin_;
  Report report_;

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<bool> dropped_{false};  // Stopped by the page's side.
  std::atomic<bool> connected_{false};
  std::string pending_input_;  // Bytes read past the handshake.
  std::mutex lock_;
  std::deque<std::string> outgoing_;  // Encoded frames.
  size_t queued_bytes_ = 0;           // Guarded by |lock_|.
  bool close_sent_ = false;           // Guarded by |lock_|.
  bool finished_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_WEBSOCKET_WEBSOCKET_CONNECTION_H_
