// Copyright (c) The qv authors.

#include "content/browser/devtools/devtools_http_parser.h"

#include <string>

#include "content/browser/devtools/devtools_http_server.h"
#include "gtest/gtest.h"

namespace content {
namespace {

// A head is passed without the blank line that ends it. The query stays part of the path, which
// has to start with a slash. Header names compare without case, so Host and host count as the same
// header twice, while repeating X is accepted.
TEST(DevToolsHttpParserTest, RequestHeads) {
  struct Case {
    const char* head;
    bool ok;
    const char* method;
    const char* path;
  } cases[] = {
      {"GET /json HTTP/1.1\r\nHost: localhost\r\nX-A:  b  ", true, "GET",
       "/json"},
      {"PUT /json/new?about:blank HTTP/1.0", true, "PUT",
       "/json/new?about:blank"},
      {"GET json HTTP/1.1", false, "", ""},
      {"GET /json", false, "", ""},
      {"GET", false, "", ""},
      {"", false, "", ""},
      {"GET /json FTP/1.1", false, "", ""},
      {"GET /json HTTP/1.1\r\nno colon here", false, "", ""},
      // Hostile heads: control characters, a nameless header, Host or
      // Origin twice (a check must not see one value and use another).
      {"GET /json\x7f HTTP/1.1", false, "", ""},
      {"GET /json HTTP/1.1\r\n: value", false, "", ""},
      {"GET /json HTTP/1.1\r\nHost: evil.example\r\nhost: 127.0.0.1", false, "",
       ""},
      {"GET /json HTTP/1.1\r\nOrigin: a\r\nORIGIN: b", false, "", ""},
      {"GET /json HTTP/1.1\r\nX: 1\r\nX: 2", true, "GET", "/json"},
  };
  for (const Case& c : cases) {
    DevToolsHttpRequest request;
    EXPECT_EQ(c.ok, ParseDevToolsRequestHead(c.head, &request)) << c.head;
    // A refused head promises nothing about the request's fields, so they are compared only after
    // success.
    if (!c.ok)
      continue;
    EXPECT_EQ(c.method, request.method);
    EXPECT_EQ(c.path, request.path);
  }
  DevToolsHttpRequest request;
  ASSERT_TRUE(ParseDevToolsRequestHead(
      "GET / HTTP/1.1\r\nHOST: localhost:9222\r\nX-A:  b  ", &request));
  EXPECT_EQ("localhost:9222", request.GetHeader("host"));
  EXPECT_EQ("b", request.GetHeader("x-a"));

  // The explicit length keeps the NUL in the head. As a plain C string it would end at "GET /js"
  // and be refused for its missing version instead.
  EXPECT_FALSE(ParseDevToolsRequestHead(std::string("GET /js\0on HTTP/1.1", 20),
                                        &request));

  // A bounded number of headers.
  std::string many = "GET / HTTP/1.1";
  // Exactly the maximum is still accepted; the one header added below tips it over.
  for (size_t i = 0; i < kMaxDevToolsHeaderCount; ++i)
    many += "\r\nX-" + std::to_string(i) + ": v";
  EXPECT_TRUE(ParseDevToolsRequestHead(many, &request));
  EXPECT_FALSE(ParseDevToolsRequestHead(many + "\r\nOne-More: v", &request));
}

// Builds a frame as a client sends it. The first byte holds the FIN bit and the opcode, so 0x81 is
// a final text frame and 0x02 an unfinished binary one. Sizes below 126 fit in the second byte;
// larger ones follow as 16 bits, high byte first, so 300 becomes 01 2C. Payloads above 65535 bytes
// do not fit this helper.
std::string MaskedFrame(int first_byte, const std::string& payload) {
  std::string frame(1, static_cast<char>(first_byte));
  const char mask[4] = {0x11, 0x22, 0x33, 0x44};
  if (payload.size() < 126) {
    frame.push_back(static_cast<char>(0x80 | payload.size()));
  } else {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(payload.size() >> 8));
    frame.push_back(static_cast<char>(payload.size() & 0xFF));
  }
  frame.append(mask, 4);
  for (size_t i = 0; i < payload.size(); ++i)
    frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
  return frame;
}

TEST(DevToolsHttpParserTest, WebSocketFrames) {
  const std::string text = MaskedFrame(0x81, "hello");
  const std::string longer = MaskedFrame(0x02, std::string(300, 'x'));
  WebSocketFrame frame;
  size_t consumed = 0;
  // Two frames arrive in one buffer. Only the first is decoded, and consumed is its 2 + 4 + 5 = 11
  // bytes, which tells the caller where the next one starts.
  ASSERT_EQ(WebSocketFrameResult::kFrame,
            DecodeWebSocketFrame(text + longer, &frame, &consumed));
  EXPECT_EQ(text.size(), consumed);
  EXPECT_TRUE(frame.fin);
  EXPECT_EQ(1, frame.opcode);
  EXPECT_EQ("hello", frame.payload);
  ASSERT_EQ(WebSocketFrameResult::kFrame,
            DecodeWebSocketFrame(longer, &frame, &consumed));
  EXPECT_FALSE(frame.fin);
  EXPECT_EQ(std::string(300, 'x'), frame.payload);
  // Every cut of a frame asks for more.
  for (size_t cut = 0; cut < longer.size(); ++cut) {
    // The cuts fall in the size, the mask and the payload in turn, and include an empty buffer.
    EXPECT_EQ(WebSocketFrameResult::kIncomplete,
              DecodeWebSocketFrame(longer.substr(0, cut), &frame, &consumed))
        << cut;
  }
  // Unmasked, and a 64-bit size past the bound (no overflow of the sum).
  EXPECT_EQ(
      WebSocketFrameResult::kError,
      DecodeWebSocketFrame(std::string("\x81\x05hello", 7), &frame, &consumed));
  // All 14 header bytes are there, so the size alone causes the error. Answering kIncomplete would
  // have the caller wait for a payload that large.
  EXPECT_EQ(WebSocketFrameResult::kError,
            DecodeWebSocketFrame(std::string("\x81\xFF\xFF\xFF\xFF\xFF\xFF"
                                             "\xFF\xFF\xF0\0\0\0\0",
                                             14),
                                 &frame, &consumed));
}

}  // namespace
}  // namespace content
