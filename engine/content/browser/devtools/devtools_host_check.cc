/*
 * Decides from a Host header, an Origin header or the two ends of a socket whether a caller may be
 * served. The header checks work on text alone and keep no state, so neither depends on the other
 * having run. The peer check takes both addresses of a connection, loads the kernel's table of TCP
 * sockets, looks up the uid of the row with the ends swapped and compares it with this process's
 * effective uid. A table that cannot be read or has no such row means refusal.
 */
#include "content/browser/devtools/devtools_host_check.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_split.h"
#include "url/gurl.h"

namespace content {

namespace {

// One to five digits. Empty text fails, so "localhost:" with nothing after the colon is refused.
bool IsPort(const std::string& text) {
  if (text.empty() || text.size() > 5)
    return false;
  for (char c : text) {
    if (!isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

// Strict dotted decimal: four parts of 0..255 without leading zeros.
bool IsIPv4Literal(const std::string& text) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('.', start);
    std::string part = text.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
      return false;
    for (char c : part) {
      if (!isdigit(static_cast<unsigned char>(c)))
        return false;
    }
    if (std::stoi(part) > 255)
      return false;
    ++parts;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return parts == 4;
}

// "0100007F:1F90": the kernel prints the address as the hex of its 32-bit
// network-order value read in host order, and the port in plain hex.
bool ParseProcAddress(const std::string& text, uint32_t* ip, uint16_t* port) {
  size_t colon = text.find(':');
  // Eight hex digits, a colon and four more make 13 characters. The table's heading line fails
  // here, having no colon at that place.
  if (colon != 8 || text.size() != 13)
    return false;
  uint32_t raw = 0;
  int port_value = 0;
  if (!base::HexStringToUInt(text.substr(0, 8), &raw) ||
      !base::HexStringToInt(text.substr(9), &port_value)) {
    return false;
  }
  *ip = ntohl(raw);
  *port = static_cast<uint16_t>(port_value);
  return true;
}

}  // namespace

long FindTcpSocketUid(const std::string& proc_net_tcp,
                      uint32_t local_ip,
                      uint16_t local_port,
                      uint32_t remote_ip,
                      uint16_t remote_port) {
  for (const std::string& line :
       base::SplitString(proc_net_tcp, "\n", base::TRIM_WHITESPACE,
                         base::SPLIT_WANT_NONEMPTY)) {
    std::vector<std::string> fields = base::SplitString(
        line, " ", base::TRIM_WHITESPACE, base::SPLIT_WANT_NONEMPTY);
    // sl local rem st tx:rx tr:when retrnsmt uid ...
    if (fields.size() < 8)
      continue;
    uint32_t ip = 0, rem_ip = 0;
    uint16_t port = 0, rem_port = 0;
    if (!ParseProcAddress(fields[1], &ip, &port) ||
        !ParseProcAddress(fields[2], &rem_ip, &rem_port) || ip != local_ip ||
        port != local_port || rem_ip != remote_ip || rem_port != remote_port) {
      continue;
    }
    int64_t uid = 0;
    if (!base::StringToInt64(fields[7], &uid) || uid < 0)
      return -1;
    return static_cast<long>(uid);
  }
  return -1;
}

bool IsPeerOfThisUser(int fd) {
  sockaddr_in self = {};
  sockaddr_in peer = {};
  socklen_t self_length = sizeof(self);
  socklen_t peer_length = sizeof(peer);
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&self), &self_length) != 0 ||
      getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0 ||
      self.sin_family != AF_INET || peer.sin_family != AF_INET) {
    return false;
  }
  std::string table;
  if (!base::ReadFileToStringWithMaxSize(base::FilePath("/proc/net/tcp"),
                                         &table, 64 << 20)) {
    LOG(WARNING) << "Cannot read /proc/net/tcp to tell who connects";
    return false;
  }
  // The peer's own socket: its local end is our remote one.
  const long uid =
      FindTcpSocketUid(table, ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port),
                       ntohl(self.sin_addr.s_addr), ntohs(self.sin_port));
  // The sign test must come first: cast to the unsigned uid_t, -1 would become a large uid instead
  // of meaning "not found".
  return uid >= 0 && static_cast<uid_t>(uid) == geteuid();
}

bool IsAllowedDevToolsHost(const std::string& host_header) {
  std::string host = host_header;
  std::string port;
  if (!host.empty() && host[0] == '[') {
    size_t close = host.find(']');
    if (close == std::string::npos)
      return false;
    std::string rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':' || !IsPort(rest.substr(1)))
        return false;
    }
    // For "[::1]:9222" close is 4, so rest is ":9222" and literal is "::1".
    std::string literal = host.substr(1, close - 1);
    in6_addr address;
    return inet_pton(AF_INET6, literal.c_str(), &address) == 1;
  }
  // An unbracketed "::1" is cut at its first colon and refused, since ":1" is not a port.
  size_t colon = host.find(':');
  if (colon != std::string::npos) {
    if (!IsPort(host.substr(colon + 1)))
      return false;
    host = host.substr(0, colon);
  }
  if (strcasecmp(host.c_str(), "localhost") == 0)
    return true;
  return IsIPv4Literal(host);
}

bool IsAllowedDevToolsOrigin(bool has_origin,
                             const std::string& origin_header,
                             int port) {
  if (!has_origin)
    return true;
  // "null" and an empty header value give no valid URL and are refused here. EffectiveIntPort is
  // 80 for an http origin that names no port, so such an origin passes only when the handler
  // listens on 80.
  const GURL origin(origin_header);
  if (!origin.is_valid() || !origin.SchemeIs("http") ||
      origin.EffectiveIntPort() != port || origin.has_username() ||
      origin.has_password() || origin.has_query() || origin.has_ref() ||
      (origin.path() != "/" && !origin.path().empty())) {
    return false;
  }
  // The serialised origin has no path: "http://127.0.0.1:9222/" is not one.
  if (!origin_header.empty() && origin_header.back() == '/')
    return false;
  const std::string host = origin.host();
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace content
