// The description of the protocol that /json/protocol serves.

#ifndef CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_PROTOCOL_DOMAINS_H_
#define CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_PROTOCOL_DOMAINS_H_

#include <string>

namespace content {

// {"version", "domains": [{"domain", "commands": [{"name"}], "events"}]}.
std::string DevToolsProtocolDescription();

}  // namespace content

#endif  // CONTENT_BROWSER_DEVTOOLS_DEVTOOLS_PROTOCOL_DOMAINS_H_
