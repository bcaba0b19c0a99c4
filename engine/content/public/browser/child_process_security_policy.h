// What each child process may request and read. Thread-safe; the browser's
// IO thread asks while the UI thread grants.

#ifndef CONTENT_PUBLIC_BROWSER_CHILD_PROCESS_SECURITY_POLICY_H_
#define CONTENT_PUBLIC_BROWSER_CHILD_PROCESS_SECURITY_POLICY_H_

#include <string>

class GURL;

namespace base {
class FilePath;
}

namespace content {

class ChildProcessSecurityPolicy {
 public:
  virtual ~ChildProcessSecurityPolicy() {}

  static ChildProcessSecurityPolicy* GetInstance();

  // Schemes every child may request ("http", "https", "data", ...).
  virtual void RegisterWebSafeScheme(const std::string& scheme) = 0;
  virtual bool IsWebSafeScheme(const std::string& scheme) = 0;

  // Every request, file and cookie check passes for |child_id| from now on,
  // until the child is removed.
  virtual void GrantUniversalPermissions(int child_id) = 0;

  virtual void GrantReadFile(int child_id, const base::FilePath& file) = 0;
  virtual bool CanReadFile(int child_id, const base::FilePath& file) = 0;

  // Creating, reading and writing in the isolated file system
  // |filesystem_id| (a plug-in's private one).
  virtual void GrantCreateReadWriteFileSystem(
      int child_id,
      const std::string& filesystem_id) = 0;
  virtual bool CanReadWriteFileSystem(int child_id,
                                      const std::string& filesystem_id) = 0;

  // |child_id| may request every URL of |scheme|.
  virtual void GrantScheme(int child_id, const std::string& scheme) = 0;
  virtual bool HasWebUIBindings(int child_id) = 0;

  // URLs of a local scheme ("file" from the start) are for the app's own
  // documents: only a document of a local scheme, or a child holding
  // universal permissions, may open a window onto one.
  virtual void RegisterLocalScheme(const std::string& scheme) = 0;
  virtual bool IsLocalScheme(const std::string& scheme) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_CHILD_PROCESS_SECURITY_POLICY_H_
