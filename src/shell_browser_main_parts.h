// The system's stages of the browser process's start and stop.

#ifndef QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_
#define QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_

#include <memory>

#include "content/public/browser/browser_main_parts.h"

namespace qv {
class Package;
}

namespace content {

struct MainFunctionParams;

class ShellBrowserMainParts : public BrowserMainParts {
 public:
  explicit ShellBrowserMainParts(const MainFunctionParams& parameters);
  ~ShellBrowserMainParts() override;
  ShellBrowserMainParts(const ShellBrowserMainParts&) = delete;
  ShellBrowserMainParts& operator=(const ShellBrowserMainParts&) = delete;

  void ToolkitInitialized() override;
  int PreCreateThreads() override;
  void PreMainMessageLoopRun() override;
  bool MainMessageLoopRun(int* result_code) override;
  void PostMainMessageLoopRun() override;
  void PostDestroyThreads() override;

  qv::Package* package() { return package_.get(); }

 private:
  void Init();

  std::unique_ptr<qv::Package> package_;
  const MainFunctionParams& parameters_;
  bool run_message_loop_ = true;
};

}  // namespace content

#endif  // QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_
