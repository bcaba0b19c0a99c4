// The browser's WebSocket client: the accept key, client frames, and a
// connection against loopback servers (one that speaks WebSocket, one that
// answers plain HTTP), and the renderer's dispatcher routing by id.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/base64.h"
#include "base/sha1.h"
#include "content/browser/websocket/websocket_connection.h"
#include "content/common/websocket_messages.h"
#include "content/renderer/websocket/websocket_dispatcher.h"
#include "ipc/ipc_sender.h"

namespace content {
namespace {

using Event = WebSocketConnection::Event;

TEST(WebSocketConnectionTest, AcceptKeyAndFrames) {
  // The handshake example of RFC 6455.
  EXPECT_EQ("s3pPLMBiTxaQ9kYGzzhZRbK+xOo=",
            WebSocketConnection::AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="));
  const unsigned char mask[4] = {0x37, 0xfa, 0x21, 0x3d};
  // "Hello", masked, as in the RFC.
  EXPECT_EQ(std::string("\x81\x85\x37\xfa\x21\x3d\x7f\x9f\x4d\x51\x58", 11),
            WebSocketConnection::EncodeFrame(0x1, "Hello", mask));
  std::string big =
      WebSocketConnection::EncodeFrame(0x2, std::string(300, 'x'), mask);
  EXPECT_EQ(std::string("\x82\xfe\x01\x2c", 4), big.substr(0, 4));
  EXPECT_EQ(4u + 4u + 300u, big.size());
  std::string huge =
      WebSocketConnection::EncodeFrame(0x2, std::string(70000, 'x'), mask);
  EXPECT_EQ(std::string("\x82\xff\0\0\0\0\0\x01\x11\x70", 10),
            huge.substr(0, 10));
}

// A loopback server that answers one connection with |answer| once it has
// read the request head, then echoes the first frame's payload back (as an
// unmasked text frame) and sends a close frame.
class OneShotServer {
 public:
  explicit OneShotServer(bool websocket) : websocket_(websocket) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(fd_, 1);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  int port() const { return port_; }
  std::string request() {
    std::lock_guard<std::mutex> hold(lock_);
    return request_;
  }

 private:
  void Serve() {
    int client = accept(fd_, nullptr, nullptr);
    if (client < 0)
      return;
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0)
        break;
      head.append(buffer, n);
    }
    {
      std::lock_guard<std::mutex> hold(lock_);
      request_ = head;
    }
    if (!websocket_) {
      std::string answer =
          "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
      send(client, answer.data(), answer.size(), 0);
      close(client);
      return;
    }
    size_t at = head.find("Sec-WebSocket-Key: ");
    std::string key = head.substr(at + 19, head.find("\r\n", at) - at - 19);
    std::string answer =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
        WebSocketConnection::AcceptKey(key) + "\r\n\r\n";
    send(client, answer.data(), answer.size(), 0);
    // One masked client frame with a short payload.
    unsigned char frame[2 + 4 + 125];
    ssize_t n = recv(client, frame, 6, MSG_WAITALL);
    if (n == 6) {
      size_t length = frame[1] & 0x7f;
      recv(client, frame + 6, length, MSG_WAITALL);
      std::string reply = {'\x81', static_cast<char>(length)};
      for (size_t i = 0; i < length; i++)
        reply.push_back(static_cast<char>(frame[6 + i] ^ frame[2 + i % 4]));
      reply += std::string("\x88\x02\x03\xe8", 4);  // Close 1000.
      send(client, reply.data(), reply.size(), 0);
      recv(client, frame, sizeof(frame), 0);  // The client's close.
    }
    close(client);
  }

  bool websocket_;
  int fd_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::string request_;
};

// Collects a connection's reports until it closes.
class Recorder {
 public:
  WebSocketConnection::Report report() {
    return [this](Event event) {
      std::lock_guard<std::mutex> hold(lock_);
      events_.push_back(event);
      done_.notify_all();
    };
  }
  std::vector<Event> WaitForClose() {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait_for(hold, std::chrono::seconds(20), [this] {
      return !events_.empty() && events_.back().kind == Event::kClosed;
    });
    return events_;
  }
  bool WaitForConnected() {
    std::unique_lock<std::mutex> hold(lock_);
    return done_.wait_for(hold, std::chrono::seconds(20), [this] {
      return !events_.empty();
    }) && events_[0].kind == Event::kConnected;
  }

 private:
  std::mutex lock_;
  std::condition_variable done_;
  std::vector<Event> events_;
};

TEST(WebSocketConnectionTest, HandshakeMessageAndClose) {
  OneShotServer server(true);
  Recorder recorder;
  auto connection = std::make_shared<WebSocketConnection>(
      GURL("ws://127.0.0.1:" + std::to_string(server.port()) + "/p?q"),
      std::vector<std::string>{"chat"}, GURL("http://page.test/"),
      recorder.report());
  connection->Start();
  ASSERT_TRUE(recorder.WaitForConnected());
  connection->Send(false, "ping me");
  std::vector<Event> events = recorder.WaitForClose();
  ASSERT_EQ(3u, events.size());
  EXPECT_EQ(Event::kMessage, events[1].kind);
  EXPECT_EQ("ping me", events[1].text);
  EXPECT_FALSE(events[1].binary);
  EXPECT_EQ(Event::kClosed, events[2].kind);
  EXPECT_TRUE(events[2].was_clean);
  EXPECT_EQ(1000, events[2].code);
  std::string request = server.request();
  EXPECT_EQ(0u, request.find("GET /p?q HTTP/1.1\r\n")) << request;
  EXPECT_NE(std::string::npos, request.find("Origin: http://page.test\r\n"));
  EXPECT_NE(std::string::npos,
            request.find("Sec-WebSocket-Protocol: chat\r\n"));
  EXPECT_NE(std::string::npos, request.find("Sec-WebSocket-Version: 13\r\n"));
}

TEST(WebSocketConnectionTest, NotAnUpgradeFails) {
  OneShotServer server(false);
  Recorder recorder;
  auto connection = std::make_shared<WebSocketConnection>(
      GURL("ws://127.0.0.1:" + std::to_string(server.port()) + "/"),
      std::vector<std::string>(), GURL(), recorder.report());
  connection->Start();
  std::vector<Event> events = recorder.WaitForClose();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ(Event::kFailed, events[0].kind);
  EXPECT_NE(std::string::npos, events[0].text.find("404")) << events[0].text;
  EXPECT_FALSE(events[1].was_clean);
  EXPECT_EQ(1006, events[1].code);
  EXPECT_NE(std::string::npos, server.request().find("Origin: null\r\n"));
}

class RecordingSender : public IPC::Sender {
 public:
  bool Send(IPC::Message* message) override {
    sent.emplace_back(message);
    return true;
  }
  std::vector<std::unique_ptr<IPC::Message>> sent;
};

class RecordingClient : public blink::WebSocketHandleClient {
 public:
  void didConnect(const std::string& protocol,
                  const std::string& extensions) override {
    log.push_back("connect:" + protocol);
  }
  void didReceiveMessage(bool binary, const std::string& data) override {
    log.push_back((binary ? "binary:" : "text:") + data);
  }
  void didFail(const std::string& message) override {
    log.push_back("fail:" + message);
  }
  void didClose(bool was_clean, int code, const std::string& reason) override {
    log.push_back("close:" + std::to_string(code));
  }
  std::vector<std::string> log;
};

TEST(WebSocketDispatcherTest, RoutesByIdAndDropsForgottenHandles) {
  RecordingSender sender;
  WebSocketDispatcher dispatcher(&sender);
  RecordingClient first, second;
  std::unique_ptr<blink::WebSocketHandle> a(dispatcher.CreateHandle());
  std::unique_ptr<blink::WebSocketHandle> b(dispatcher.CreateHandle());
  a->connect(GURL("ws://a.test/"), {}, GURL(), &first);
  b->connect(GURL("ws://b.test/"), {"p"}, GURL(), &second);
  ASSERT_EQ(2u, sender.sent.size());
  WebSocketHostMsg_Connect::Param connect_a, connect_b;
  ASSERT_TRUE(WebSocketHostMsg_Connect::Read(sender.sent[0].get(), &connect_a));
  ASSERT_TRUE(WebSocketHostMsg_Connect::Read(sender.sent[1].get(), &connect_b));
  const int id_a = std::get<0>(connect_a);
  const int id_b = std::get<0>(connect_b);
  EXPECT_NE(id_a, id_b);
  EXPECT_TRUE(dispatcher.OnMessageReceived(
      WebSocketMsg_DidReceiveMessage(id_b, false, "to b")));
  EXPECT_TRUE(
      dispatcher.OnMessageReceived(WebSocketMsg_DidConnect(id_a, "", "")));
  EXPECT_EQ(std::vector<std::string>{"connect:"}, first.log);
  EXPECT_EQ(std::vector<std::string>{"text:to b"}, second.log);
  // A handle the page let go of tells the browser and hears nothing more.
  a.reset();
  ASSERT_EQ(3u, sender.sent.size());
  WebSocketHostMsg_Close::Param close;
  ASSERT_TRUE(WebSocketHostMsg_Close::Read(sender.sent[2].get(), &close));
  EXPECT_EQ(id_a, std::get<0>(close));
  EXPECT_EQ(-1, std::get<1>(close));
  EXPECT_TRUE(dispatcher.OnMessageReceived(
      WebSocketMsg_DidClose(id_a, true, 1000, "")));
  EXPECT_EQ(1u, first.log.size());
  EXPECT_TRUE(dispatcher.OnMessageReceived(
      WebSocketMsg_DidClose(id_b, true, 1000, "")));
  EXPECT_EQ("close:1000", second.log.back());
}

}  // namespace
}  // namespace content
