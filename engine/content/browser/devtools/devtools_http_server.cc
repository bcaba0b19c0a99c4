/*
 * Runs the debugging port's sockets on the IO thread without blocking. Accepted peers become
 * connections held by number; each gathers bytes, parses one request, then waits while the
 * delegate decides on the UI thread. The answer either ends the connection after its response or
 * turns it into a WebSocket, whose messages are posted to the delegate as they complete. Output is
 * queued and written as the socket takes it. Any write can remove the connection, so the server
 * looks its number up again before going on with it.
 */
#include "content/browser/devtools/devtools_http_server.h"

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/base64.h"
#include "base/bind.h"
#include "base/logging.h"
#include "base/sha1.h"
#include "base/single_thread_task_runner.h"
#include "base/strings/string_util.h"
#include "content/browser/devtools/devtools_host_check.h"
#include "content/browser/devtools/devtools_http_parser.h"

namespace content {

namespace {

// Joined to the client's key in ComputeAcceptKey(). The WebSocket standard fixes the value; with
// another one clients would reject the handshake.
const char kWebSocketGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

enum Opcode {
  kContinuation = 0x0,
  kText = 0x1,
  kBinary = 0x2,
  kClose = 0x8,
  kPing = 0x9,
  kPong = 0xA,
};

// A status without a case here is sent with the text of 500, so a new code needs its own case.
std::string StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Internal Server Error";
  }
}

// Builds one unfragmented frame: 0x80 marks it as final. The mask bit stays clear, since only
// clients mask. The length takes the shortest of three forms: 300 bytes of text start with 0x81,
// 126, 0x01, 0x2C, while 5 bytes start with 0x81, 5.
std::string EncodeFrame(int opcode, const std::string& data) {
  std::string frame;
  frame.push_back(static_cast<char>(0x80 | opcode));
  const uint64_t size = data.size();
  if (size < 126) {
    frame.push_back(static_cast<char>(size));
  } else if (size <= 0xFFFF) {
    frame.push_back(126);
    frame.push_back(static_cast<char>(size >> 8));
    frame.push_back(static_cast<char>(size & 0xFF));
  } else {
    frame.push_back(127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame.push_back(static_cast<char>((size >> shift) & 0xFF));
  }
  return frame + data;
}

}  // namespace

DevToolsHttpRequest::DevToolsHttpRequest() = default;
DevToolsHttpRequest::DevToolsHttpRequest(const DevToolsHttpRequest& other) =
    default;
DevToolsHttpRequest::~DevToolsHttpRequest() = default;

// A missing header and an empty one look the same to the caller.
std::string DevToolsHttpRequest::GetHeader(
    const std::string& lower_case_name) const {
  auto it = headers.find(lower_case_name);
  return it == headers.end() ? std::string() : it->second;
}

// Forwards readiness of the listening socket to the server. Destroying it also ends the watch, as
// the watcher is its member.
class DevToolsHttpServer::Acceptor : public base::MessageLoopForIO::Watcher {
 public:
  explicit Acceptor(DevToolsHttpServer* server) : server_(server) {}
  void OnFileCanReadWithoutBlocking(int fd) override { server_->OnAccept(); }
  void OnFileCanWriteWithoutBlocking(int fd) override {}
  base::MessageLoopForIO::FileDescriptorWatcher watcher;

 private:
  DevToolsHttpServer* server_;
};

// One accepted socket, owned by the server's map. It goes from reading a request, to waiting for
// the delegate, to either WebSocket frames or closing. RemoveConnection() detaches it at once but
// deletes it from a later task, so methods that are still on the stack can finish. Shutdown()
// deletes it directly and so must not be called from inside one.
class DevToolsHttpServer::Connection : public base::MessageLoopForIO::Watcher {
 public:
  Connection(DevToolsHttpServer* server, int id, int fd)
      : server_(server), id_(id), fd_(fd) {}
  // The watch ends before the descriptor closes; otherwise the message pump could be left watching
  // a number that the system gives to another file.
  ~Connection() override {
    watcher_.StopWatchingFileDescriptor();
    close(fd_);
  }

  void Start() { WatchRead(); }

  // Out of the server: nothing more is read or written.
  void Detach() {
    closed_ = true;
    watcher_.StopWatchingFileDescriptor();
  }

  // Tries to send at once and keeps what the socket does not take. The connection may have been
  // removed when this returns.
  void Write(const std::string& data) {
    if (closed_)
      return;
    // With 60 MiB waiting, another 5 MiB would pass the 64 MiB limit and drop the client.
    if (output_.size() + data.size() > kMaxDevToolsOutputSize) {
      // A client that does not read what it is sent is dropped rather than
      // held in memory without end.
      LOG(WARNING) << "Remote debugging closes a connection that does not "
                      "read its messages";
      server_->RemoveConnection(id_);  // Deleted later.
      return;
    }
    output_ += data;
    Flush();
  }

  // Closes once the output is written. May delete this.
  void CloseWhenWritten() {
    // When output remains, Flush() sees this flag and removes the connection after the last byte.
    close_after_write_ = true;
    if (output_.empty())
      server_->RemoveConnection(id_);
  }

  // Call only after the handshake has been passed to Write(), since a ping already waiting in the
  // input is answered from here and its pong must not come first.
  void BecomeWebSocket() {
    websocket_ = true;
    waiting_ = false;
    // Frames may already have arrived behind the handshake.
    if (!input_.empty())
      ReadFrames();
  }

  void OnFileCanReadWithoutBlocking(int fd) override {
    if (closed_)
      return;
    char buffer[16 * 1024];
    // Drains the socket until it would block. A read of 0 means the peer has closed, and ends the
    // connection just as a real error does.
    while (true) {
      ssize_t n = read(fd_, buffer, sizeof(buffer));
      if (n > 0) {
        input_.append(buffer, n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        break;
      if (n < 0 && errno == EINTR)
        continue;
      server_->RemoveConnection(id_);  // Deletes this.
      return;
    }
    // What was read stays in the input buffer; BecomeWebSocket() picks it up after a wait.
    if (waiting_ || close_after_write_)
      return;
    if (websocket_)
      ReadFrames();
    else
      ReadRequest();
  }

  void OnFileCanWriteWithoutBlocking(int fd) override {
    if (!closed_)
      Flush();
  }

 private:
  void WatchRead() {
    base::MessageLoopForIO::current()->WatchFileDescriptor(
        fd_, true, base::MessageLoopForIO::WATCH_READ, &watcher_, this);
  }

  void Flush() {
    while (!output_.empty()) {
      // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE, which by
      // default ends the process.
      ssize_t n = send(fd_, output_.data(), output_.size(), MSG_NOSIGNAL);
      if (n > 0) {
        output_.erase(0, n);
        continue;
      }
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The socket is full: ask once to be told when it takes more, and leave the rest queued.
        if (!watching_write_) {
          watching_write_ = true;
          base::MessageLoopForIO::current()->WatchFileDescriptor(
              fd_, true, base::MessageLoopForIO::WATCH_WRITE, &watcher_, this);
        }
        return;
      }
      server_->RemoveConnection(id_);
      return;
    }
    // A socket with room is nearly always writable, so a write watch kept without output would
    // wake the thread over and over. Stopping the watcher ends reading too, hence the new read
    // watch.
    if (watching_write_) {
      watching_write_ = false;
      watcher_.StopWatchingFileDescriptor();
      WatchRead();
    }
    if (close_after_write_)
      server_->RemoveConnection(id_);
  }

  void ReadRequest() {
    size_t end = input_.find("\r\n\r\n");
    // More than 64 KiB without the blank line closes the connection with no response.
    if (end == std::string::npos) {
      if (input_.size() > kMaxDevToolsHeaderSize)
        server_->RemoveConnection(id_);
      return;
    }
    DevToolsHttpRequest request;
    const bool parsed =
        ParseDevToolsRequestHead(input_.substr(0, end), &request);
    // Removes the head and the four bytes of its blank line. What follows may be the first
    // WebSocket frames.
    input_.erase(0, end + 4);
    if (!parsed) {
      server_->SendResponse(id_, 400, "text/plain", "Malformed request\n");
      return;
    }
    // Tested before anything is posted, so a request with a refused Host does not reach the
    // delegate. A missing Host is tested as an empty string.
    if (!IsAllowedDevToolsHost(request.GetHeader("host"))) {
      server_->SendResponse(id_, 403, "text/plain",
                            "Host header is not an IP address or localhost\n");
      return;
    }
    const bool upgrade =
        base::ToLowerASCII(request.GetHeader("upgrade")) == "websocket";
    // PUT is for the one request that changes something (/json/new); the
    // handler decides which path takes which.
    if (request.method != "GET" && (upgrade || request.method != "PUT")) {
      // Also the answer to a PUT that asks for an upgrade.
      server_->SendResponse(id_, 405, "text/plain",
                            "Only GET and PUT are served\n");
      return;
    }
    // Set before the request is posted; from here further input is only stored.
    waiting_ = true;
    DevToolsHttpServer* server = server_;
    const int id = id_;
    // Only copied on this thread. It is tested and used in the posted task, on the UI thread where
    // the delegate lives.
    base::WeakPtr<Delegate> delegate = server->delegate_;
    if (upgrade) {
      server->Post(base::Bind(
          [](base::WeakPtr<Delegate> d, int id, DevToolsHttpRequest r) {
            if (d)
              d->OnWebSocketRequest(id, r);
          },
          delegate, id, request));
    } else {
      server->Post(base::Bind(
          [](base::WeakPtr<Delegate> d, int id, DevToolsHttpRequest r) {
            if (d)
              d->OnHttpRequest(id, r);
          },
          delegate, id, request));
    }
  }

  void ReadFrames() {
    // One read may bring several frames, or part of one, so this goes on until the buffer holds no
    // whole frame.
    while (true) {
      WebSocketFrame frame;
      size_t consumed = 0;
      const WebSocketFrameResult result =
          DecodeWebSocketFrame(input_, &frame, &consumed);
      if (result == WebSocketFrameResult::kIncomplete)
        return;
      if (result == WebSocketFrameResult::kError) {
        server_->RemoveConnection(id_);
        return;
      }
      input_.erase(0, consumed);
      const int opcode = frame.opcode;
      const std::string& payload = frame.payload;

      // Answers with an empty close frame and drops an unfinished message. If the write already
      // removed the connection, closing it again does nothing.
      if (opcode == kClose) {
        Write(EncodeFrame(kClose, std::string()));
        CloseWhenWritten();
        return;
      }
      // Pings and pongs may come between the fragments of a message and leave the collected part
      // untouched.
      if (opcode == kPing) {
        Write(EncodeFrame(kPong, payload));
        continue;
      }
      if (opcode == kPong)
        continue;
      if (opcode != kContinuation && opcode != kText && opcode != kBinary) {
        server_->RemoveConnection(id_);
        return;
      }
      // Fragments collect here until one is final: "ab" without the final bit, then "cd" with it,
      // are posted as "abcd".
      message_ += payload;
      // The decoder limits single frames only; many small fragments need this limit on their sum.
      if (message_.size() > kMaxDevToolsMessageSize) {
        server_->RemoveConnection(id_);
        return;
      }
      if (!frame.fin)
        continue;
      std::string message;
      // Leaves the member empty for the next message.
      message.swap(message_);
      server_->Post(base::Bind(
          [](base::WeakPtr<Delegate> d, int id, std::string m) {
            if (d)
              d->OnWebSocketMessage(id, m);
          },
          server_->delegate_, id_, message));
    }
  }

  DevToolsHttpServer* server_;
  const int id_;
  const int fd_;
  base::MessageLoopForIO::FileDescriptorWatcher watcher_;
  std::string input_;
  std::string output_;
  std::string message_;
  bool websocket_ = false;
  // A request went to the delegate; nothing more is read until it answers.
  bool waiting_ = false;
  // Once set, input is still read off the socket but no longer acted on.
  bool close_after_write_ = false;
  bool closed_ = false;
  bool watching_write_ = false;
};

DevToolsHttpServer::DevToolsHttpServer(
    int listen_fd,
    scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
    base::WeakPtr<Delegate> delegate)
    : listen_fd_(listen_fd),
      ui_task_runner_(ui_task_runner),
      delegate_(delegate) {}

DevToolsHttpServer::~DevToolsHttpServer() {
  // Shutdown() sets the descriptor to -1, so it is not closed twice.
  if (listen_fd_ >= 0)
    close(listen_fd_);
}

void DevToolsHttpServer::Init() {
  // Must run on the IO thread, because the watch belongs to the current thread's message loop.
  acceptor_.reset(new Acceptor(this));
  base::MessageLoopForIO::current()->WatchFileDescriptor(
      listen_fd_, true, base::MessageLoopForIO::WATCH_READ, &acceptor_->watcher,
      acceptor_.get());
}

void DevToolsHttpServer::Shutdown() {
  // Deletes the connections at once, with unsent output, and posts no OnClose().
  connections_.clear();
  acceptor_.reset();
  if (listen_fd_ >= 0)
    close(listen_fd_);
  listen_fd_ = -1;
}

void DevToolsHttpServer::OnAccept() {
  // Takes every connection that is waiting. The listening socket must be non-blocking, or the last
  // accept4() would hold up the thread.
  while (true) {
    int fd =
        accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    // Tested before a Connection exists, so nothing a refused peer sent is read.
    if (!IsPeerOfThisUser(fd)) {
      LOG(WARNING) << "Remote debugging refused a connection that is not "
                      "this user's";
      close(fd);
      continue;
    }
    // Each protocol message is one small write, sent at once.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    // Numbers count up and are not handed out again, so a late answer for a closed connection
    // cannot reach a newer one.
    const int id = next_connection_id_++;
    Connection* connection = new Connection(this, id, fd);
    connections_[id].reset(connection);
    connection->Start();
  }
}

void DevToolsHttpServer::Post(const base::Closure& task) {
  ui_task_runner_->PostTask(FROM_HERE, task);
}

DevToolsHttpServer::Connection* DevToolsHttpServer::Find(int connection_id) {
  auto it = connections_.find(connection_id);
  return it == connections_.end() ? nullptr : it->second.get();
}

// Does nothing for an unknown number, so repeated calls are harmless and OnClose() is posted once.
void DevToolsHttpServer::RemoveConnection(int connection_id) {
  auto it = connections_.find(connection_id);
  if (it == connections_.end())
    return;
  // Deleted after the call that got here has returned into the pump.
  std::unique_ptr<Connection> gone = std::move(it->second);
  connections_.erase(it);
  gone->Detach();
  base::MessageLoop::current()->DeleteSoon(FROM_HERE, gone.release());
  // Uses the same task runner as requests and messages, so the delegate hears of the close after
  // everything read before it.
  Post(base::Bind(
      [](base::WeakPtr<Delegate> d, int id) {
        if (d)
          d->OnClose(id);
      },
      delegate_, connection_id));
}

void DevToolsHttpServer::SendResponse(int connection_id,
                                      int status,
                                      const std::string& content_type,
                                      const std::string& body) {
  Connection* connection = Find(connection_id);
  if (!connection)
    return;
  std::string response = "HTTP/1.1 " + std::to_string(status) + " " +
                         StatusText(status) + "\r\n" +
                         "Content-Type: " + content_type + "\r\n" +
                         "Content-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n\r\n" + body;
  connection->Write(response);
  // The write may have removed the connection, on a send error or a full queue.
  if (Find(connection_id))
    connection->CloseWhenWritten();
}

void DevToolsHttpServer::AcceptWebSocket(int connection_id,
                                         const std::string& key) {
  Connection* connection = Find(connection_id);
  if (!connection)
    return;
  connection->Write(
      "HTTP/1.1 101 WebSocket Protocol Handshake\r\n"
      "Upgrade: WebSocket\r\n"
      "Connection: Upgrade\r\n"
      "Sec-WebSocket-Accept: " +
      ComputeAcceptKey(key) + "\r\n\r\n");
  if (Find(connection_id))
    connection->BecomeWebSocket();
}

void DevToolsHttpServer::SendOverWebSocket(int connection_id,
                                           const std::string& data) {
  if (Connection* connection = Find(connection_id))
    connection->Write(EncodeFrame(kText, data));
}

void DevToolsHttpServer::Close(int connection_id) {
  Connection* connection = Find(connection_id);
  if (!connection)
    return;
  // Goes behind the messages already queued, so the client gets those first.
  connection->Write(EncodeFrame(kClose, std::string()));
  if (Find(connection_id))
    connection->CloseWhenWritten();
}

// static
std::string DevToolsHttpServer::ComputeAcceptKey(const std::string& key) {
  std::string accept;
  // Encodes the raw 20-byte digest, not its hexadecimal text, which gives 28 characters.
  base::Base64Encode(base::SHA1HashString(key + kWebSocketGuid), &accept);
  return accept;
}

}  // namespace content
