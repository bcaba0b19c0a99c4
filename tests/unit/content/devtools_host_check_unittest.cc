#include "content/browser/devtools/devtools_host_check.h"

#include "content/browser/devtools/devtools_http_server.h"
#include "content/public/browser/devtools_agent_host.h"
#include "gtest/gtest.h"

namespace content {

TEST(DevToolsHostCheckTest, OnlyIpLiteralsAndLocalhost) {
  struct Case {
    const char* host;
    bool allowed;
  } cases[] = {
      {"127.0.0.1", true},       {"127.0.0.1:9222", true},
      {"localhost", true},       {"LocalHost:80", true},
      {"[::1]", true},           {"[::1]:9222", true},
      {"10.1.2.3:1", true},      {"", false},
      {"evil.example", false},   {"evil.example:9222", false},
      {"localhost.evil", false}, {"127.0.0.1.evil", false},
      {"256.0.0.1", false},      {"127.0.0.1:", false},
      {"127.0.0.1:x", false},    {"[::1", false},
      {"[not-ip]:1", false},     {"::1", false},
      {"127.1", false},          {"localhost:9222:1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.allowed, IsAllowedDevToolsHost(c.host)) << c.host;
}

TEST(DevToolsHostCheckTest, OnlyNoOriginOrTheHandlersOwn) {
  struct Case {
    const char* origin;  // Null: no Origin header.
    bool allowed;
  } cases[] = {
      {nullptr, true},
      {"http://127.0.0.1:9222", true},
      {"http://localhost:9222", true},
      {"http://LOCALHOST:9222", true},
      {"http://[::1]:9222", true},
      {"", false},
      {"null", false},
      {"http://evil.example", false},
      {"http://evil.example:9222", false},
      {"http://127.0.0.1", false},
      {"http://127.0.0.1:9223", false},
      {"https://127.0.0.1:9222", false},
      {"ws://127.0.0.1:9222", false},
      {"file://", false},
      {"http://127.0.0.1:9222/", false},
      {"http://127.0.0.1:9222/x", false},
      {"http://user@127.0.0.1:9222", false},
      {"http://127.0.0.1.evil:9222", false},
      {"http://10.0.0.1:9222", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.allowed,
              IsAllowedDevToolsOrigin(c.origin != nullptr,
                                      c.origin ? c.origin : "", 9222))
        << (c.origin ? c.origin : "(none)");
  }
}

TEST(DevToolsHttpServerTest, WebSocketAcceptKey) {
  // The handshake example of the WebSocket protocol.
  EXPECT_EQ("s3pPLMBiTxaQ9kYGzzhZRbK+xOo=",
            DevToolsHttpServer::ComputeAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="));
}

TEST(DevToolsAgentHostTest, EveryCommandIsNotSupported) {
  EXPECT_EQ(
      "{\"error\":{\"code\":-32601,\"message\":\"not supported\"},"
      "\"id\":7}",
      DevToolsAgentHost::NotSupportedReply(
          "{\"id\":7,\"method\":\"Runtime.evaluate\"}"));
  EXPECT_EQ("{\"error\":{\"code\":-32601,\"message\":\"not supported\"}}",
            DevToolsAgentHost::NotSupportedReply("not json"));
}

}  // namespace content
