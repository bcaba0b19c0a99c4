// The messages between the browser and its fork server: a request carries
// the child's command line and environment (the child's IPC socket rides
// along as an SCM_RIGHTS descriptor), the reply the child's pid or an error.

#ifndef CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_PROTOCOL_H_
#define CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_PROTOCOL_H_

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace content {
namespace fork_server {

// One request is one datagram of a SOCK_SEQPACKET socket; a larger command
// line and environment go the usual way (fork and exec).
constexpr size_t kMaxRequestBytes = 128 * 1024;

struct Request {
  std::vector<std::string> argv;  // argv[0] is the program.
  std::vector<std::string> env;   // "NAME=value" entries.
};

// False when |request| cannot be sent: no program, a string with a NUL in
// it, or more than kMaxRequestBytes in all.
bool EncodeRequest(const Request& request, std::string* out);
// False for anything but what EncodeRequest makes.
bool DecodeRequest(const char* data, size_t size, Request* out);

// The reply: the child's pid (> 0), or minus the errno of the failed fork.
constexpr size_t kReplyBytes = sizeof(int32_t);
void EncodeReply(int32_t pid_or_error, char out[kReplyBytes]);
int32_t DecodeReply(const char in[kReplyBytes]);

}  // namespace fork_server
}  // namespace content

#endif  // CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_PROTOCOL_H_
