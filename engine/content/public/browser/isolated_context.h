// File systems made for one purpose and named by a random id (a plug-in's
// private storage): the registry of their ids, types and root names.
// Thread-safe.

#ifndef CONTENT_PUBLIC_BROWSER_ISOLATED_CONTEXT_H_
#define CONTENT_PUBLIC_BROWSER_ISOLATED_CONTEXT_H_

#include <string>

namespace content {

enum IsolatedFileSystemType {
  kFileSystemTypePluginPrivate = 1,
};

class IsolatedContext {
 public:
  static IsolatedContext* GetInstance();

  // A new file system's id (32 upper-case hexadecimal digits).
  virtual std::string RegisterFileSystemForVirtualPath(
      IsolatedFileSystemType type,
      const std::string& root_name) = 0;
  // False for an id never registered.
  virtual bool GetFileSystemType(const std::string& filesystem_id,
                                 IsolatedFileSystemType* type,
                                 std::string* root_name) = 0;

 protected:
  virtual ~IsolatedContext() = default;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_ISOLATED_CONTEXT_H_
