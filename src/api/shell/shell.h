// The "Shell" static calls of pages: ask the OS shell to open a URI, open a
// file with its application, or show a file in its folder. The requests go
// through platform_util, which starts no command line from them (see
// docs/desktop_model.md, "The OS shell"). UI thread.

#ifndef QV_SRC_API_SHELL_SHELL_H_
#define QV_SRC_API_SHELL_SHELL_H_

#include <string>

namespace base {
class ListValue;
}

namespace qvapi {

class Shell {
 public:
  Shell() = delete;

  // "OpenExternal" [uri], "OpenItem" [path], "ShowItemInFolder" [path];
  // other names, and arguments that are not one string, are ignored
  // (logged).
  static void Call(const std::string& method, const base::ListValue& arguments);
};

}  // namespace qvapi

#endif  // QV_SRC_API_SHELL_SHELL_H_
