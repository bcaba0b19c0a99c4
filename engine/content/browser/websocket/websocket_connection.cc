/*
 * Runs a WebSocket client on a detached thread: Run connects, starts TLS for wss, performs the
 * HTTP upgrade, then loops over sending queued frames, parsing received ones and polling. Send and
 * Close are called from outside that thread and never touch the socket; they leave encoded frames
 * in a queue under |lock_| or set the atomic |stop_|, then write a byte to a pipe that the thread
 * polls beside the socket. What the thread learns goes out through |report_|, with kClosed as the
 * last event. Start must be called on an object already owned by a shared_ptr, since the thread
 * keeps a reference to it.
 */
#include "content/browser/websocket/websocket_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/base64.h"
#include "base/rand_util.h"
#include "base/sha1.h"
#include "base/strings/string_util.h"

namespace content {

namespace {

// Run relies on the numbering: opcodes from kClose upwards are control frames, which may not be
// fragmented and carry at most 125 bytes.
enum Opcode {
  kContinuation = 0x0,
  kText = 0x1,
  kBinary = 0x2,
  kClose = 0x8,
  kPing = 0x9,
  kPong = 0xA,
};

// Checked before each read of the response, so the buffer can pass this by less than one 4096-byte
// read.
constexpr size_t kMaxHandshakeSize = 64 * 1024;
// Longest sleep of Run's main loop, and so roughly how late an idle connection notices that its
// close deadline has passed.
constexpr int kPollMilliseconds = 500;
// How long a started closing handshake waits for the server's answer.
constexpr int kCloseWaitSeconds = 5;

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait for ever". Fractions are cut off, so
// 0.7 ms left already counts as expired.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The code goes first in network byte order: 1000 is 0x03E8 and becomes the bytes 03 E8, followed
// by the reason. Without a positive code the reason is dropped too, since a close payload cannot
// hold a reason alone.
std::string ClosePayload(int code, const std::string& reason) {
  if (code <= 0)
    return std::string();
  std::string payload;
  payload.push_back(static_cast<char>((code >> 8) & 0xff));
  payload.push_back(static_cast<char>(code & 0xff));
  return payload + reason;
}

// Calls |found| with what follows the colon of each header |name| (lower
// case) in |head|, in order, while it returns true.
template <typename Found>
void ForEachHeader(const std::string& head,
                   const std::string& name,
                   Found found) {
  // Starting at the first line break skips the status line. |at| stays on the break before the
  // next line, and the size test ends the loop at the break that closes |head|.
  size_t at = head.find("\r\n");
  while (at != std::string::npos && at + 2 < head.size()) {
    size_t start = at + 2;
    size_t end = head.find("\r\n", start);
    std::string line = head.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    size_t colon = line.find(':');
    if (colon != std::string::npos &&
        base::ToLowerASCII(line.substr(0, colon)) == name &&
        !found(line.substr(colon + 1))) {
      return;
    }
    at = end;
  }
}

// The value of the first header |name| (lower case) in |head|, or empty.
std::string HeaderValue(const std::string& head, const std::string& name) {
  std::string result;
  ForEachHeader(head, name, [&result](const std::string& value) {
    size_t first = value.find_first_not_of(" \t");
    size_t last = value.find_last_not_of(" \t");
    if (first != std::string::npos)
      result = value.substr(first, last - first + 1);
    // Returning false stops the walk at the first match, even when its value is blank.
    return false;
  });
  return result;
}

// Every value of header |name| (lower case) in |head|.
std::vector<std::string> HeaderValues(const std::string& head,
                                      const std::string& name) {
  std::vector<std::string> values;
  ForEachHeader(head, name, [&values](const std::string& value) {
    size_t first = value.find_first_not_of(" \t");
    if (first != std::string::npos)
      values.push_back(value.substr(first));
    return true;
  });
  return values;
}

}  // namespace

WebSocketConnection::WebSocketConnection(const GURL& url,
                                         std::vector<std::string> protocols,
                                         const GURL& origin,
                                         Report report)
    : url_(url),
      protocols_(std::move(protocols)),
      origin_(origin),
      report_(std::move(report)) {}

// Runs on whichever thread drops the last reference. SSL_set_fd does not make the TLS object own
// the socket, so the descriptor is closed separately, after SSL_free. Objects left by a failed
// Connect or StartTls are released here as well.
WebSocketConnection::~WebSocketConnection() {
  if (tls_)
    SSL_free(tls_);
  if (tls_context_)
    SSL_CTX_free(tls_context_);
  for (int fd : {fd_, wake_[0], wake_[1]}) {
    if (fd >= 0)
      close(fd);
  }
}

void WebSocketConnection::Start() {
  started_ = true;
  if (pipe(wake_) != 0) {
    // Without a pipe Wake does nothing and the polls watch the socket alone; the main loop then
    // finds queued frames when its poll times out.
    wake_[0] = wake_[1] = -1;
  } else {
    // Both ends must be non-blocking: the reader drains until read fails, which would otherwise
    // hang on an empty pipe, and the writer must not block the caller of Send or Close on a full
    // one.
    fcntl(wake_[0], F_SETFL, O_NONBLOCK);
    fcntl(wake_[1], F_SETFL, O_NONBLOCK);
  }
  // The captured shared_ptr keeps the object alive until Run returns, whatever the owner does
  // meanwhile.
  std::thread([self = shared_from_this()] { self->Run(); }).detach();
}

void WebSocketConnection::Wake() {
  if (wake_[1] >= 0) {
    char byte = 0;
    // A failed write to a full pipe loses nothing, because the bytes already in it make the read
    // end readable.
    ssize_t ignored = write(wake_[1], &byte, 1);
    (void)ignored;
  }
}

// static
std::string WebSocketConnection::AcceptKey(const std::string& key) {
  // The raw 20-byte SHA-1 digest is encoded, not its hex form, so the result has 28 characters.
  std::string accept;
  base::Base64Encode(
      base::SHA1HashString(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"),
      &accept);
  return accept;
}

// static
std::string WebSocketConnection::EncodeFrame(int opcode,
                                             const std::string& payload,
                                             const unsigned char mask[4]) {
  std::string frame;
  // 0x80 is the FIN bit: outgoing messages are sent as one frame, never split.
  frame.push_back(static_cast<char>(0x80 | opcode));
  const uint64_t size = payload.size();
  // The 0x80 in the second byte marks the frame as masked. The size takes the shortest of three
  // forms: 5 bytes give 85, 300 bytes give FE 01 2C, and anything above 65535 gives FF and eight
  // bytes, highest first.
  if (size < 126) {
    frame.push_back(static_cast<char>(0x80 | size));
  } else if (size <= 0xffff) {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>((size >> 8) & 0xff));
    frame.push_back(static_cast<char>(size & 0xff));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8)
      frame.push_back(static_cast<char>((size >> shift) & 0xff));
  }
  frame.append(reinterpret_cast<const char*>(mask), 4);
  const size_t start = frame.size();
  frame += payload;
  // The mask repeats every four payload bytes and starts at the payload, not at the frame header.
  for (size_t i = 0; i < payload.size(); i++)
    frame[start + i] = static_cast<char>(frame[start + i] ^ mask[i % 4]);
  return frame;
}

// Draws a fresh random mask for each frame and encodes before taking |lock_|, so that copying a
// large payload does not hold up the thread. The limit counts encoded bytes, header and mask
// included. It takes |lock_| itself, so callers must not hold it.
void WebSocketConnection::QueueFrame(int opcode, const std::string& payload) {
  unsigned char mask[4];
  base::RandBytes(mask, sizeof(mask));
  std::string frame = EncodeFrame(opcode, payload, mask);
  std::lock_guard<std::mutex> hold(lock_);
  if (queued_bytes_ + frame.size() > kMaxQueuedBytes) {
    // The page sends faster than the server takes: give up.
    stop_ = true;
    return;
  }
  queued_bytes_ += frame.size();
  outgoing_.push_back(std::move(frame));
}

// Any event on the socket ends the wait with true, including an error or hang-up; the caller's
// next read, write or SO_ERROR check finds out which. Interrupted polls and wake-ups go round
// again with the time that remains, so they do not stretch the deadline.
bool WebSocketConnection::WaitFor(short events, int milliseconds) {
  pollfd polls[2] = {{fd_, events, 0}, {wake_[0], POLLIN, 0}};
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!stop_) {
    int left = MillisecondsLeft(deadline);
    if (!left)
      return false;
    int ready = poll(polls, wake_[0] >= 0 ? 2 : 1, left);
    if (ready < 0 && errno != EINTR)
      return false;
    if (polls[0].revents)
      return true;
    if (wake_[0] >= 0 && (polls[1].revents & POLLIN)) {
      // A send or a close: only a stop ends the wait.
      char drain[64];
      // Emptying the pipe here loses no queued frame, since Run looks at the queue on each pass
      // before it polls.
      while (read(wake_[0], drain, sizeof(drain)) > 0) {
      }
    }
  }
  return false;
}

void WebSocketConnection::Send(bool binary, const std::string& data) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Once a close frame has been queued or answered, no more data may follow it, so the message
    // is dropped.
    if (close_sent_)
      return;
  }
  QueueFrame(binary ? kBinary : kText, data);
  Wake();
}

void WebSocketConnection::Close(int code, const std::string& reason) {
  if (code < 0 || !connected_) {
    // Dropped, or closed while still opening: the connection fails.
    if (code < 0)
      dropped_ = true;
    // |dropped_| is set before |stop_|, so a thread that sees the stop also sees whether it should
    // stay silent.
    stop_ = true;
    Wake();
    return;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (close_sent_)
      return;
    // Set under the lock before the frame is queued, so that a second Close does nothing and Run
    // does not answer the server's reply with another close frame.
    close_sent_ = true;
  }
  QueueFrame(kClose, ClosePayload(code, reason));
  Wake();
}

// Tries the resolved addresses in order until one connects, leaving the non-blocking socket in
// |fd_|. On failure |error| describes the last outcome recorded.
bool WebSocketConnection::Connect(std::string* error) {
  const std::string host = url_.host();
  const int port = url_.EffectiveIntPort();
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string bare = host;
  // URLs write IPv6 hosts in brackets, which getaddrinfo does not accept: "[::1]" becomes "::1".
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']')
    bare = bare.substr(1, bare.size() - 2);
  if (getaddrinfo(bare.c_str(), std::to_string(port).c_str(), &hints, &found) !=
          0 ||
      !found) {
    *error = "Name not resolved.";
    return false;
  }
  // One deadline covers all the addresses: if the first uses 20 of the 30 seconds, 10 are left for
  // the rest.
  const auto deadline =
      Clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
  *error = "Connection refused.";
  for (addrinfo* a = found; a && !stop_; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, 0);
    if (fd < 0)
      continue;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    int result = connect(fd, a->ai_addr, a->ai_addrlen);
    if (result != 0 && errno == EINPROGRESS) {
      result = -1;
      // WaitFor polls |fd_|, so the socket is lent to it for the wait and taken back afterwards.
      // Were it left there, the destructor would close a descriptor that this loop had already
      // closed.
      fd_ = fd;
      const bool writable = WaitFor(POLLOUT, MillisecondsLeft(deadline));
      fd_ = -1;
      if (writable) {
        // Writable means only that the attempt has ended; SO_ERROR tells whether it succeeded.
        int so_error = 0;
        socklen_t length = sizeof(so_error);
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &length);
        result = so_error == 0 ? 0 : -1;
      } else {
        *error = "Connection timed out.";
      }
    }
    if (result == 0) {
      fd_ = fd;
      freeaddrinfo(found);
      return true;
    }
    close(fd);
  }
  freeaddrinfo(found);
  return false;
}

// Returns the bytes read, 0 when the peer closed, or -1 on an error. |again| separates a wait from
// a real failure and must be checked before giving up.
ssize_t WebSocketConnection::Read(char* buffer, size_t size, bool* again) {
  *again = false;
  if (!tls_) {
    ssize_t n = recv(fd_, buffer, size, 0);
    *again =
        n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return n;
  }
  int n = SSL_read(tls_, buffer, static_cast<int>(size));
  if (n > 0)
    return n;
  int error = SSL_get_error(tls_, n);
  if (error == SSL_ERROR_ZERO_RETURN)
    return 0;
  *again = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
  // TLS may have to write before it can read, so the event to wait for is noted for the next poll.
  tls_wants_ = error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN;
  return -1;
}

ssize_t WebSocketConnection::Write(const char* data, size_t size, bool* again) {
  *again = false;
  if (!tls_) {
    ssize_t n = send(fd_, data, size, MSG_NOSIGNAL);
    *again =
        n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return n;
  }
  int n = SSL_write(tls_, data, static_cast<int>(size));
  if (n > 0)
    return n;
  int error = SSL_get_error(tls_, n);
  *again = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
  tls_wants_ = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
  return -1;
}

// A short write advances |done| and goes on with the rest. The timeout applies to each wait, not
// to the whole buffer, so a slow peer that keeps taking data is not cut off.
bool WebSocketConnection::WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    bool again;
    ssize_t n = Write(bytes.data() + done, bytes.size() - done, &again);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (!again)
      return false;
    // |done| has not moved, so the next Write repeats the same pointer and length, as OpenSSL
    // requires when SSL_write is retried.
    if (!WaitFor(tls_ ? tls_wants_ : POLLOUT, kConnectTimeoutSeconds * 1000))
      return false;
  }
  return true;
}

bool WebSocketConnection::StartTls(std::string* error) {
  tls_context_ = SSL_CTX_new(TLS_client_method());
  if (!tls_context_) {
    *error = "TLS is not available.";
    return false;
  }
  SSL_CTX_set_default_verify_paths(tls_context_);
  // With SSL_VERIFY_PEER a client's SSL_connect fails if the certificate chain or the host set
  // below does not check out.
  SSL_CTX_set_verify(tls_context_, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_min_proto_version(tls_context_, TLS1_2_VERSION);
  tls_ = SSL_new(tls_context_);
  if (!tls_ || SSL_set_fd(tls_, fd_) != 1) {
    *error = "TLS is not available.";
    return false;
  }
  std::string host = url_.host();
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  X509_VERIFY_PARAM* param = SSL_get0_param(tls_);
  unsigned char address[16];
  // An address is matched against the certificate's IP entries and is not sent as the server name,
  // which may hold only DNS names. A DNS name is both sent and checked.
  if (inet_pton(AF_INET, host.c_str(), address) == 1 ||
      inet_pton(AF_INET6, host.c_str(), address) == 1) {
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  } else {
    SSL_set_tlsext_host_name(tls_, host.c_str());
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
  }
  const auto deadline =
      Clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
  // The socket is non-blocking, so SSL_connect is called repeatedly, waiting in between for the
  // direction it asks for, all within one deadline.
  for (;;) {
    int result = SSL_connect(tls_);
    if (result == 1)
      return true;
    int reason = SSL_get_error(tls_, result);
    if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
      if (!WaitFor(reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT,
                   MillisecondsLeft(deadline))) {
        *error = "The TLS handshake timed out.";
        return false;
      }
      continue;
    }
    // Tells a rejected certificate from other handshake failures, so that the message can name the
    // cause.
    long verify = SSL_get_verify_result(tls_);
    *error = verify != X509_V_OK
                 ? std::string("The server's certificate is not trusted: ") +
                       X509_verify_cert_error_string(verify)
                 : "The TLS handshake failed.";
    return false;
  }
}

// Sends the upgrade request, then reads until the blank line that ends the response headers and
// checks them. The output arguments are to be used only when it returns true.
bool WebSocketConnection::Handshake(std::string* protocol,
                                    std::string* extensions,
                                    std::vector<std::string>* set_cookies,
                                    std::string* error) {
  std::string key;
  // 16 random bytes become a 24-character key, new for each connection, against which the answer
  // is checked.
  base::Base64Encode(base::RandBytesAsString(16), &key);
  std::string path = url_.path().empty() ? "/" : url_.path();
  if (url_.has_query())
    path += "?" + url_.query();
  std::string host = url_.host();
  if (url_.has_port())
    host += ":" + url_.port();
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: " +
                        key + "\r\nSec-WebSocket-Version: 13\r\n";
  std::string origin = origin_.is_valid() ? origin_.spec() : "null";
  // An Origin header carries no trailing slash, while the URL's spec ends in one.
  if (origin.size() > 1 && origin.back() == '/')
    origin.pop_back();
  request += "Origin: " + origin + "\r\n";
  if (!cookie_header_.empty())
    request += "Cookie: " + cookie_header_ + "\r\n";
  if (!protocols_.empty()) {
    std::string list;
    for (const std::string& offered : protocols_)
      list += (list.empty() ? "" : ", ") + offered;
    request += "Sec-WebSocket-Protocol: " + list + "\r\n";
  }
  request += "\r\n";
  if (!WriteAll(request)) {
    *error = "The handshake request could not be sent.";
    return false;
  }

  const auto deadline =
      Clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
  std::string head;
  size_t end;
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    if (head.size() > kMaxHandshakeSize || stop_) {
      *error = "The handshake response is too large.";
      return false;
    }
    // Bytes that OpenSSL has already decrypted do not make the socket readable, so waiting for
    // them could time out with the answer in hand.
    if (!(tls_ && SSL_pending(tls_) > 0) &&
        !WaitFor(tls_ ? (tls_wants_ ? tls_wants_ : POLLIN) : POLLIN,
                 MillisecondsLeft(deadline))) {
      *error = "The handshake timed out.";
      return false;
    }
    char buffer[4096];
    bool again;
    ssize_t n = Read(buffer, sizeof(buffer), &again);
    if (n <= 0) {
      if (again)
        continue;
      *error = "The connection closed during the handshake.";
      return false;
    }
    head.append(buffer, static_cast<size_t>(n));
  }
  // The server may send frames right behind its response. They are kept for Run, and |head| keeps
  // one final line break so that its last header still ends like the others.
  pending_input_ = head.substr(end + 4);
  head.resize(end + 2);
  if (head.compare(0, 12, "HTTP/1.1 101") != 0) {
    *error = "Error during WebSocket handshake: Unexpected response code: " +
             head.substr(9, 3);
    return false;
  }
  // Connection can be a list such as "keep-alive, Upgrade", hence the search within it. Both
  // values are compared without regard to case.
  if (base::ToLowerASCII(HeaderValue(head, "upgrade")) != "websocket" ||
      base::ToLowerASCII(HeaderValue(head, "connection")).find("upgrade") ==
          std::string::npos) {
    *error = "Error during WebSocket handshake: not an upgrade to websocket.";
    return false;
  }
  // A match shows that the answer was computed from this request's key and is not a stale or
  // unrelated 101 response.
  if (HeaderValue(head, "sec-websocket-accept") != AcceptKey(key)) {
    *error =
        "Error during WebSocket handshake: Incorrect 'Sec-WebSocket-Accept' "
        "header value";
    return false;
  }
  *protocol = HeaderValue(head, "sec-websocket-protocol");
  // The server may choose no protocol, but one that it names must be among those offered.
  if (!protocol->empty()) {
    bool offered = false;
    for (const std::string& p : protocols_)
      offered = offered || p == *protocol;
    if (!offered) {
      *error =
          "Error during WebSocket handshake: 'Sec-WebSocket-Protocol' header "
          "value '" +
          *protocol + "' in response does not match any of sent values";
      return false;
    }
  }
  *set_cookies = HeaderValues(head, "set-cookie");
  *extensions = HeaderValue(head, "sec-websocket-extensions");
  // The request offers no extensions, and the frame parser depends on that: it treats any reserved
  // bit as an error.
  if (!extensions->empty()) {
    *error = "Error during WebSocket handshake: extensions were not asked for.";
    return false;
  }
  return true;
}

// Runs on the connection's thread, so |finished_| needs no lock. The flag keeps kClosed from being
// reported twice.
void WebSocketConnection::Finish(bool clean,
                                 int code,
                                 const std::string& reason) {
  if (finished_)
    return;
  finished_ = true;
  Event event(Event::kClosed, reason);
  event.was_clean = clean;
  event.code = code;
  report_(std::move(event));
}

void WebSocketConnection::Run() {
  std::string error;
  std::string protocol, extensions;
  std::vector<std::string> set_cookies;
  // |stop_| is tested after each stage because a Close during the opening may come just as the
  // stage succeeds.
  if (!Connect(&error) || stop_ ||
      (url_.SchemeIs("wss") && !StartTls(&error)) || stop_ ||
      !Handshake(&protocol, &extensions, &set_cookies, &error) || stop_) {
    if (dropped_)
      return;
    // The stage's own error would mislead here, as it failed only because the wait was cut short.
    if (stop_)
      error = "WebSocket is closed before the connection is established.";
    report_(Event(Event::kFailed, error));
    Finish(false, 1006, std::string());
    return;
  }
  // Set before the report, so that a Close made in answer to kConnected performs the closing
  // handshake instead of being taken for an aborted opening.
  connected_ = true;
  {
    Event event(Event::kConnected, protocol);
    event.extensions = extensions;
    event.set_cookies = std::move(set_cookies);
    report_(std::move(event));
  }

  std::string input = std::move(pending_input_);
  std::string message;
  // -1 means that no message is open; otherwise it is the opcode of the first fragment, which
  // continuation frames lack.
  int message_opcode = -1;
  Clock::time_point close_deadline = Clock::time_point::max();

  // Writes the close frame directly, because the queue is not flushed again once Run returns. The
  // write's result is ignored, as the connection is ending anyway. kFailed goes before kClosed,
  // after which the receiver forgets the connection.
  auto fail = [&](int code, const std::string& why) {
    unsigned char mask[4];
    base::RandBytes(mask, sizeof(mask));
    WriteAll(EncodeFrame(kClose, ClosePayload(code, ""), mask));
    report_(Event(Event::kFailed, why));
    Finish(false, 1006, std::string());
  };

  while (!finished_) {
    // A stop ends the connection without a close frame. It is reported as 1006 unless the owner
    // dropped the connection.
    if (stop_) {
      if (!dropped_)
        Finish(false, 1006, std::string());
      return;
    }
    // Frames the page queued.
    std::deque<std::string> frames;
    bool closing;
    {
      std::lock_guard<std::mutex> hold(lock_);
      // Taking the whole queue at once keeps the lock free during the writes, so Send is not held
      // up by a slow server.
      frames.swap(outgoing_);
      closing = close_sent_;
    }
    for (const std::string& frame : frames) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        // Released frame by frame, so that frames taken from the queue but still waiting their
        // turn count towards the limit.
        queued_bytes_ -= frame.size();
      }
      if (!WriteAll(frame)) {
        fail(1006, "The connection was lost while sending.");
        return;
      }
    }
    // The maximum time point stands for "not started"; the first pass that sees the close starts
    // the five seconds.
    if (closing && close_deadline == Clock::time_point::max())
      close_deadline = Clock::now() + std::chrono::seconds(kCloseWaitSeconds);
    if (closing && Clock::now() >= close_deadline) {
      Finish(false, 1006, std::string());
      return;
    }

    // Whole frames already read.
    for (;;) {
      if (input.size() < 2)
        break;
      const unsigned char b0 = input[0];
      const unsigned char b1 = input[1];
      const bool fin = b0 & 0x80;
      const int opcode = b0 & 0x0f;
      // For example, a first byte of C1 is FIN, one reserved bit and the text opcode, and is
      // refused.
      if (b0 & 0x70) {
        fail(1002, "One or more reserved bits are on.");
        return;
      }
      if (b1 & 0x80) {
        fail(1002, "A server must not mask any frames that it sends.");
        return;
      }
      uint64_t length = b1 & 0x7f;
      size_t at = 2;
      // 126 and 127 are markers for a longer length field: 7E 01 00 means 256 bytes, with the
      // payload starting at offset 4.
      if (length == 126) {
        if (input.size() < 4)
          break;
        length = (static_cast<unsigned char>(input[2]) << 8) |
                 static_cast<unsigned char>(input[3]);
        at = 4;
      } else if (length == 127) {
        if (input.size() < 10)
          break;
        length = 0;
        for (int i = 2; i < 10; i++)
          length = (length << 8) | static_cast<unsigned char>(input[i]);
        at = 10;
      }
      // Checked as soon as the length is known, before the payload is buffered. Testing |length|
      // alone first also keeps the sum from overflowing, and the sum bounds a message made of many
      // fragments.
      if (length > kMaxMessageSize ||
          message.size() + length > kMaxMessageSize) {
        fail(1009, "The message is too big.");
        return;
      }
      if (opcode >= kClose && (!fin || length > 125)) {
        fail(1002, "A control frame is fragmented or too long.");
        return;
      }
      if (input.size() < at + length)
        break;
      std::string payload = input.substr(at, static_cast<size_t>(length));
      input.erase(0, at + static_cast<size_t>(length));
      switch (opcode) {
        case kText:
        case kBinary:
          if (message_opcode != -1) {
            fail(1002, "A new message started before the last one ended.");
            return;
          }
          message_opcode = opcode;
          message = payload;
          break;
        case kContinuation:
          if (message_opcode == -1) {
            fail(1002, "A continuation frame without a message.");
            return;
          }
          message += payload;
          break;
        case kPing:
          // Echoes the ping's payload. The pong is sent at the start of the next pass, after a
          // poll of at most 500 ms.
          QueueFrame(kPong, payload);
          break;
        case kPong:
          break;
        case kClose: {
          // 1005 is reported when the close frame carries no code; it is not sent.
          int code = 1005;
          std::string reason;
          if (payload.size() >= 2) {
            code = (static_cast<unsigned char>(payload[0]) << 8) |
                   static_cast<unsigned char>(payload[1]);
            reason = payload.substr(2);
          }
          bool answer;
          {
            std::lock_guard<std::mutex> hold(lock_);
            // Deciding and marking under one lock means that a Close at the same moment cannot
            // send a second close frame. If ours has gone out already, this one is its answer.
            answer = !close_sent_;
            close_sent_ = true;
          }
          if (answer) {
            unsigned char mask[4];
            base::RandBytes(mask, sizeof(mask));
            // Repeats just the two code bytes, or nothing if there were none, without the reason.
            WriteAll(EncodeFrame(kClose, payload.substr(0, 2), mask));
          }
          if (!base::IsStringUTF8(reason))
            reason.clear();
          Finish(true, code, reason);
          return;
        }
        default:
          fail(1002, "Unrecognized frame opcode: " + std::to_string(opcode));
          return;
      }
      // Control frames have FIN set too but may arrive between fragments, so they must not end the
      // message. Text "Hel" without FIN, a ping, then a continuation "lo" with FIN gives "Hello".
      if (fin &&
          (opcode == kText || opcode == kBinary || opcode == kContinuation)) {
        // Tested on the whole message, because a character may be split between two fragments.
        if (message_opcode == kText && !base::IsStringUTF8(message)) {
          fail(1007, "Could not decode a text frame as UTF-8.");
          return;
        }
        Event event(Event::kMessage, std::move(message));
        event.binary = message_opcode == kBinary;
        // The string was moved from, so it is cleared to a known state before the next message.
        message.clear();
        message_opcode = -1;
        report_(std::move(event));
      }
    }
    // Bytes TLS already decrypted are read without waiting.
    const bool pending = tls_ && SSL_pending(tls_) > 0;
    pollfd polls[2] = {
        {fd_, static_cast<short>(tls_ && tls_wants_ ? tls_wants_ : POLLIN), 0},
        {wake_[0], POLLIN, 0}};
    int ready =
        pending ? 1 : poll(polls, wake_[0] >= 0 ? 2 : 1, kPollMilliseconds);
    if (pending)
      polls[0].revents = POLLIN;
    if (ready < 0 && errno != EINTR) {
      fail(1006, "The connection failed.");
      return;
    }
    // The pipe has to be emptied, or poll would return at once on each pass. The queue itself is
    // read at the top of the loop.
    if (wake_[0] >= 0 && (polls[1].revents & POLLIN)) {
      char drain[64];
      while (read(wake_[0], drain, sizeof(drain)) > 0) {
      }
    }
    if (polls[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[64 * 1024];
      bool again;
      ssize_t n = Read(buffer, sizeof(buffer), &again);
      if (n > 0) {
        if (tls_)
          tls_wants_ = 0;
        input.append(buffer, static_cast<size_t>(n));
      } else if (!again) {
        // Closed without a closing handshake.
        Finish(false, 1006, std::string());
        return;
      }
    }
  }
}

}  // namespace content
