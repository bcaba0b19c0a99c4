// A shell window: one top-level browser window and its contents.

#ifndef QV_SRC_QV_SHELL_H_
#define QV_SRC_QV_SHELL_H_

#include <vector>

namespace content {

class Shell {
 public:
  virtual ~Shell();

  // Deletes every remaining shell window.
  static void CloseAll();

  static const std::vector<Shell*>& windows() { return windows_; }

 private:
  // Every live shell window; holds no ownership.
  static std::vector<Shell*> windows_;
};

}  // namespace content

#endif  // QV_SRC_QV_SHELL_H_
