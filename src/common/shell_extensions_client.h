// The system's extension client, in the browser and in extension
// processes: the permissions a manifest may name and the extension
// schemes.

#ifndef QV_SRC_COMMON_SHELL_EXTENSIONS_CLIENT_H_
#define QV_SRC_COMMON_SHELL_EXTENSIONS_CLIENT_H_

#include <string>
#include <vector>

#include "extensions/common/extensions_client.h"

namespace extensions {

class ShellExtensionsClient : public ExtensionsClient {
 public:
  ShellExtensionsClient();
  ~ShellExtensionsClient() override;
  ShellExtensionsClient(const ShellExtensionsClient&) = delete;
  ShellExtensionsClient& operator=(const ShellExtensionsClient&) = delete;

  bool IsKnownAPIPermission(const std::string& permission) const override;
  std::vector<std::string> GetExtensionSchemes() const override;
};

}  // namespace extensions

#endif  // QV_SRC_COMMON_SHELL_EXTENSIONS_CLIENT_H_
