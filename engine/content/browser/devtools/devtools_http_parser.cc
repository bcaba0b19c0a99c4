/*
 * Turns bytes from a debugging client into a request or a WebSocket frame, keeping no state
 * between calls. The server first collects a request head and parses it once; after an upgrade it
 * calls the frame decoder repeatedly on its input buffer. The decoder leaves that buffer alone and
 * reports how much to remove, so an incomplete frame is simply tried again when more bytes have
 * come.
 */
#include "content/browser/devtools/devtools_http_parser.h"

#include <cctype>

#include "base/strings/string_util.h"
#include "content/browser/devtools/devtools_http_server.h"

namespace content {

namespace {

// The casts matter: isspace() is undefined for the negative values a plain char can have.
std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return text.substr(begin, end - begin);
}

}  // namespace

bool ParseDevToolsRequestHead(const std::string& head,
                              DevToolsHttpRequest* request) {
  // A request without headers has no line break here; the whole head is then the request line and
  // the header loop does not run.
  size_t line_end = head.find("\r\n");
  std::string request_line = head.substr(0, line_end);
  size_t first = request_line.find(' ');
  if (first == std::string::npos)
    return false;
  size_t second = request_line.find(' ', first + 1);
  if (second == std::string::npos)
    return false;
  // Compared as unsigned, or bytes from 0x80 up could count as control characters where char is
  // signed.
  for (char c : request_line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  }
  request->method = request_line.substr(0, first);
  // For "GET /json HTTP/1.1" the spaces are at 3 and 9, which gives the five characters from 4,
  // "/json".
  request->path = request_line.substr(first + 1, second - first - 1);
  if (request->path.empty() || request->path[0] != '/')
    return false;
  if (!base::StartsWith(request_line.substr(second + 1), "HTTP/1.",
                        base::CompareCase::SENSITIVE)) {
    return false;
  }
  size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
  size_t count = 0;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string::npos)
      end = head.size();
    std::string line = head.substr(pos, end - pos);
    pos = end + 2;
    if (line.empty())
      continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos || ++count > kMaxDevToolsHeaderCount)
      return false;
    // Trimmed and lower-cased before the duplicate test, so "Host" and "host " count as the same
    // header.
    const std::string name = base::ToLowerASCII(Trim(line.substr(0, colon)));
    if (name.empty())
      return false;
    if ((name == "host" || name == "origin") && request->headers.count(name))
      return false;
    // For other repeated headers the last value stays.
    request->headers[name] = Trim(line.substr(colon + 1));
  }
  return true;
}

WebSocketFrameResult DecodeWebSocketFrame(const std::string& input,
                                          WebSocketFrame* frame,
                                          size_t* consumed) {
  if (input.size() < 2)
    return WebSocketFrameResult::kIncomplete;
  const unsigned char* data =
      reinterpret_cast<const unsigned char*>(input.data());
  const bool masked = data[1] & 0x80;
  uint64_t size = data[1] & 0x7F;
  size_t pos = 2;
  if (size == 126) {
    if (input.size() < 4)
      return WebSocketFrameResult::kIncomplete;
    // Big-endian: bytes 0x01 0x2C give 300.
    size = (data[2] << 8) | data[3];
    pos = 4;
  } else if (size == 127) {
    if (input.size() < 10)
      return WebSocketFrameResult::kIncomplete;
    size = 0;
    for (int i = 0; i < 8; ++i)
      size = (size << 8) | data[2 + i];
    pos = 10;
  }
  // Clients must mask what they send.
  if (!masked || size > kMaxDevToolsMessageSize)
    return WebSocketFrameResult::kError;
  // The size limit was tested first, so a huge 64-bit length cannot wrap this sum.
  if (input.size() < pos + 4 + size)
    return WebSocketFrameResult::kIncomplete;
  const unsigned char* mask = data + pos;
  frame->fin = data[0] & 0x80;
  frame->opcode = data[0] & 0x0F;
  frame->payload = input.substr(pos + 4, size);
  for (size_t i = 0; i < frame->payload.size(); ++i)
    frame->payload[i] ^= mask[i % 4];
  *consumed = pos + 4 + size;
  return WebSocketFrameResult::kFrame;
}

}  // namespace content
