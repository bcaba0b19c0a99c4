/*
 * Assembles the user agent string from the system's name, a fixed engine version and the caller's
 * product, and checks agent strings for control characters.
 */
#include "content/public/common/user_agent.h"

#include <sys/utsname.h>

namespace content {

namespace {
const char kWebKitVersion[] = "537.36";
}  // namespace

std::string GetWebKitVersion() {
  return kWebKitVersion;
}

std::string BuildOSCpuInfo() {
  struct utsname name;
  // These values stay in use when uname() fails.
  std::string system = "Linux";
  std::string machine = "x86_64";
  if (uname(&name) == 0) {
    system = name.sysname;
    machine = name.machine;
  }
  return "X11; " + system + " " + machine;
}

std::string BuildUserAgentFromProduct(const std::string& product) {
  return "Mozilla/5.0 (" + BuildOSCpuInfo() + ") AppleWebKit/" +
         kWebKitVersion + " (KHTML, like Gecko) " + product + " Safari/" +
         kWebKitVersion;
}

bool IsValidUserAgent(const std::string& agent) {
  for (unsigned char c : agent) {
    // With a signed char, bytes from 0x80 up would be negative and be refused.
    if (c < 0x20 || c == 0x7F)
      return false;
  }
  return true;
}

}  // namespace content
