// The Host header rule of the remote-debugging handler: only a request
// addressed to an IP literal or "localhost" is served, so that a web page
// cannot reach the handler through a name it rebinds to the loopback
// address.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_

#include <string>

namespace content {

// Whether |host_header| (the header's value, with an optional ":port") names
// an IPv4 literal, a bracketed IPv6 literal or "localhost".
bool IsAllowedDevToolsHost(const std::string& host_header);

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_HOST_CHECK_H_
