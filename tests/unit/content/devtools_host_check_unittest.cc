/*
 * Tests who may talk to the local DevTools server. The Host and Origin checks work on header text,
 * and the uid lookup on a string laid out like /proc/net/tcp, so these need no socket. The peer
 * check does: a forked child connects over loopback, as this user or another, and the parent asks
 * about the end it accepted. The last two tests compare exact reply strings.
 */
#include "content/browser/devtools/devtools_host_check.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/browser/devtools/devtools_http_server.h"
#include "content/public/browser/devtools_agent_host.h"
#include "gtest/gtest.h"

namespace content {

// An IPv4 address needs all four parts, so 127.1 is refused although inet_aton takes it, and an
// IPv6 address needs its brackets. A port may be left out, but a colon without digits after it is
// an error. A DNS name can resolve to loopback, so the text of the host decides, not where it
// leads.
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
    // The flag alone tells a missing header, which is allowed, from an empty one, which is not:
    // both pass an empty string.
    EXPECT_EQ(c.allowed,
              IsAllowedDevToolsOrigin(c.origin != nullptr,
                                      c.origin ? c.origin : "", 9222))
        << (c.origin ? c.origin : "(none)");
  }
}

TEST(DevToolsHostCheckTest, FindsTheUidOfASocketInProcNetTcp) {
  const std::string table =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when "
      "retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:23F0 00000000:0000 0A 00000000:00000000 00:00000000 "
      "00000000  1000        0 1 1 0 100 0 0 10 0\n"
      "   1: 0100007F:D431 0100007F:23F0 01 00000000:00000000 00:00000000 "
      "00000000  1001        0 2 1 0 20 4 30 10 -1\n"
      "   2: 0100007F:23F0 0100007F:D431 01 00000000:00000000 00:00000000 "
      "00000000  1000        0 3 1 0 20 4 30 10 -1\n";
  // The table prints ports in hex, 23F0 for 9200 and D431 for 54321, and the address as a
  // little-endian machine reads the network-order word, so 0100007F there is 0x7F000001 here.
  const uint32_t loopback = 0x7F000001;
  // The client's end (port 54321 towards 9200) belongs to uid 1001.
  EXPECT_EQ(1001, FindTcpSocketUid(table, loopback, 54321, loopback, 9200));
  EXPECT_EQ(1000, FindTcpSocketUid(table, loopback, 9200, loopback, 54321));
  // -1 means that no row matched; 0 could not serve, as it is root's uid.
  EXPECT_EQ(-1, FindTcpSocketUid(table, loopback, 54322, loopback, 9200));
  EXPECT_EQ(-1,
            FindTcpSocketUid("garbage\n1: x y\n", loopback, 1, loopback, 2));
}

// A listening loopback socket and the accepted end of a connection made by
// a child running as |uid| (or this process's own user with -1).
bool AcceptedPeerIsThisUser(int uid) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  EXPECT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address),
                    sizeof(address)));
  EXPECT_EQ(0, listen(listener, 1));
  // The port was left 0 for the kernel to pick. It is read back before the fork so that the
  // child's copy of the address has it.
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  pid_t child = fork();
  if (child == 0) {
    if (uid >= 0 && setuid(uid) != 0)
      _exit(2);
    int client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<sockaddr*>(&address),
                sizeof(address)) != 0)
      _exit(3);
    char byte;
    // Keeps the connection until the parent has looked.
    (void)read(client, &byte, 1);
    _exit(0);
  }
  int accepted = accept(listener, nullptr, nullptr);
  const bool same = IsPeerOfThisUser(accepted);
  // Ends the child's read and so lets it exit; waiting for the child before this would never
  // return.
  close(accepted);
  close(listener);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return same;
}

TEST(DevToolsHostCheckTest, ServesOnlyThisUsersConnections) {
  EXPECT_TRUE(AcceptedPeerIsThisUser(-1));
  if (geteuid() != 0)
    GTEST_SKIP() << "another user's connection needs root to make";
  EXPECT_FALSE(AcceptedPeerIsThisUser(65534));
}

TEST(DevToolsHttpServerTest, WebSocketAcceptKey) {
  // The handshake example of the WebSocket protocol.
  EXPECT_EQ("s3pPLMBiTxaQ9kYGzzhZRbK+xOo=",
            DevToolsHttpServer::ComputeAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="));
}

// The id is copied from the command so that a client can pair the reply with it. Text that does
// not parse has no id, and the reply leaves the member out.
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
