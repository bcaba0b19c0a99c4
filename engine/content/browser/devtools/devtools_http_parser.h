// What the debugging port reads from a peer, without the socket: the head of
// an HTTP/1.1 request and client WebSocket frames. Kept apart from the
// server so that both can be tested and fuzzed on bytes alone.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_PARSER_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_PARSER_H_

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace content {

struct DevToolsHttpRequest;

// Bounds what one peer can make the handler hold.
constexpr size_t kMaxDevToolsHeaderSize = 64 * 1024;
constexpr uint64_t kMaxDevToolsMessageSize = 16 * 1024 * 1024;
constexpr size_t kMaxDevToolsHeaderCount = 100;
// What may wait to be written to one connection.
constexpr size_t kMaxDevToolsOutputSize = 64 * 1024 * 1024;

// Parses the head of a request (up to, not including, the blank line);
// false when it is malformed: no HTTP/1.x request line, control characters
// in it, a line without a colon or with an empty name, more than
// kMaxDevToolsHeaderCount headers, or Host or Origin given twice (the
// checks on them must see the one value there is).
bool ParseDevToolsRequestHead(const std::string& head,
                              DevToolsHttpRequest* request);

struct WebSocketFrame {
  bool fin = false;
  int opcode = 0;
  // Unmasked.
  std::string payload;
};

enum class WebSocketFrameResult {
  // |input| holds less than one whole frame: read more.
  kIncomplete,
  // One frame was taken from the front of |input|.
  kFrame,
  // Unmasked, or larger than kMaxDevToolsMessageSize: close the connection.
  kError,
};

// Decodes the client frame at the front of |input|; on kFrame, |*consumed|
// is its size in bytes.
WebSocketFrameResult DecodeWebSocketFrame(const std::string& input,
                                          WebSocketFrame* frame,
                                          size_t* consumed);

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HTTP_PARSER_H_
