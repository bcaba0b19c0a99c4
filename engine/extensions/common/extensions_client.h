// What the embedder tells the extension framework in every process: which
// API permissions exist and which schemes are the framework's.

#ifndef EXTENSIONS_COMMON_EXTENSIONS_CLIENT_H_
#define EXTENSIONS_COMMON_EXTENSIONS_CLIENT_H_

#include <string>
#include <vector>

namespace extensions {

class ExtensionsClient {
 public:
  virtual ~ExtensionsClient() {}

  // The process's client, or null.
  static ExtensionsClient* Get();
  // Installs |client| (not owned); null removes it.
  static void Set(ExtensionsClient* client);

  // Whether a manifest may name |permission|; unknown ones are warned
  // about and ignored.
  virtual bool IsKnownAPIPermission(const std::string& permission) const = 0;
  // Schemes whose URLs are extension resources.
  virtual std::vector<std::string> GetExtensionSchemes() const = 0;
};

}  // namespace extensions

#endif  // EXTENSIONS_COMMON_EXTENSIONS_CLIENT_H_
