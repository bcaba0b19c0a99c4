#include "src/common/shell_extensions_client.h"

namespace extensions {

namespace {

const char* const kKnownPermissions[] = {
    "webview",      "webRequest",   "webRequestBlocking",
    "audioCapture", "videoCapture", "geolocation",
};

}  // namespace

ShellExtensionsClient::ShellExtensionsClient() = default;
ShellExtensionsClient::~ShellExtensionsClient() = default;

bool ShellExtensionsClient::IsKnownAPIPermission(
    const std::string& permission) const {
  for (const char* known : kKnownPermissions) {
    if (permission == known)
      return true;
  }
  return false;
}

std::vector<std::string> ShellExtensionsClient::GetExtensionSchemes() const {
  return {"chrome-extension", "chrome-extension-resource"};
}

}  // namespace extensions
