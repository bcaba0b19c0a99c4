// The header rules of the remote-debugging handler: only a request
// addressed to an IP literal or "localhost" is served, so that a web page
// cannot reach the handler through a name it rebinds to the loopback
// address; a request that a web page sends (it carries the page's Origin)
// is served only when that page is the handler's own front end; and only
// connections of this user's own sockets are served.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_

#include <stdint.h>

#include <string>

namespace content {

// Whether |host_header| (the header's value, with an optional ":port") names
// an IPv4 literal, a bracketed IPv6 literal or "localhost".
bool IsAllowedDevToolsHost(const std::string& host_header);

// Whether a request with |has_origin| and |origin_header| may be served by
// the handler listening on |port|: no Origin header (a tool, not a page),
// or exactly the origin of a page the handler itself serves
// ("http://127.0.0.1:<port>", "http://localhost:<port>",
// "http://[::1]:<port>"). "null", other schemes, hosts or ports are
// foreign.
bool IsAllowedDevToolsOrigin(bool has_origin,
                             const std::string& origin_header,
                             int port);

// The uid of the TCP socket whose local end is |local_ip|:|local_port| and
// remote end |remote_ip|:|remote_port| (IPv4, host byte order), read from
// |proc_net_tcp| (the text of /proc/net/tcp); -1 when no line has them.
long FindTcpSocketUid(const std::string& proc_net_tcp,
                      uint32_t local_ip,
                      uint16_t local_port,
                      uint32_t remote_ip,
                      uint16_t remote_port);

// Whether the other end of the accepted loopback connection |fd| is a
// socket of this process's user: any local user can reach the port, and
// what it opens runs with this user's rights. False when it cannot be told.
bool IsPeerOfThisUser(int fd);

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_
