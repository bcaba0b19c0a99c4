// Pieces of the engine's user agent.

#ifndef CONTENT_PUBLIC_COMMON_USER_AGENT_H_
#define CONTENT_PUBLIC_COMMON_USER_AGENT_H_

#include <string>

namespace content {

// The web engine's version, e.g. "537.36".
std::string GetWebKitVersion();

// What the user agent carries in parentheses, e.g. "X11; Linux x86_64".
std::string BuildOSCpuInfo();

// "Mozilla/5.0 (<os>) AppleWebKit/<v> (KHTML, like Gecko) <product>
// Safari/<v>".
std::string BuildUserAgentFromProduct(const std::string& product);

// Whether |agent| may go into a User-Agent header: no control characters
// (they would end or split the header line).
bool IsValidUserAgent(const std::string& agent);

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_USER_AGENT_H_
