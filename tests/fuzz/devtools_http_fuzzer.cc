// What a peer of the debugging port sends: the head of an HTTP request,
// then (as after an upgrade) WebSocket frames, decoded and reassembled as
// the server does, within its bounds.

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/logging.h"
#include "content/browser/devtools/devtools_host_check.h"
#include "content/browser/devtools/devtools_http_parser.h"
#include "content/browser/devtools/devtools_http_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find("\r\n\r\n");
  if (end != std::string::npos) {
    content::DevToolsHttpRequest request;
    if (content::ParseDevToolsRequestHead(input.substr(0, end), &request)) {
      CHECK(!request.path.empty() && request.path[0] == '/');
      content::IsAllowedDevToolsHost(request.GetHeader("host"));
      content::DevToolsHttpServer::ComputeAcceptKey(
          request.GetHeader("sec-websocket-key"));
    }
    input.erase(0, end + 4);
  }
  std::string message;
  while (true) {
    content::WebSocketFrame frame;
    size_t consumed = 0;
    const content::WebSocketFrameResult result =
        content::DecodeWebSocketFrame(input, &frame, &consumed);
    if (result != content::WebSocketFrameResult::kFrame)
      break;
    CHECK_GT(consumed, 0u);
    CHECK_LE(consumed, input.size());
    CHECK_LE(frame.payload.size(), content::kMaxDevToolsMessageSize);
    input.erase(0, consumed);
    message += frame.payload;
    if (message.size() > content::kMaxDevToolsMessageSize)
      break;
    if (frame.fin)
      message.clear();
  }
  return 0;
}
