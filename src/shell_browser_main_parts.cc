#include "src/shell_browser_main_parts.h"

#include "base/logging.h"
#include "content/public/common/main_function_params.h"
#include "src/qv_package.h"
#include "url/gurl.h"

namespace content {

ShellBrowserMainParts::ShellBrowserMainParts(
    const MainFunctionParams& parameters)
    : parameters_(parameters) {}

ShellBrowserMainParts::~ShellBrowserMainParts() = default;

void ShellBrowserMainParts::ToolkitInitialized() {}

int ShellBrowserMainParts::PreCreateThreads() {
  int result = BrowserMainParts::PreCreateThreads();
  // Locating the package applies "chromium-args" to this process's command
  // line, so it happens before any browser thread starts.
  package_.reset(new qv::Package());
  return result;
}

void ShellBrowserMainParts::PreMainMessageLoopRun() {
  Init();
}

bool ShellBrowserMainParts::MainMessageLoopRun(int* result_code) {
  return !run_message_loop_;
}

void ShellBrowserMainParts::PostMainMessageLoopRun() {}

void ShellBrowserMainParts::PostDestroyThreads() {}

void ShellBrowserMainParts::Init() {
  // Shell windows are not built yet: name the page the first window would
  // open, and end.
  const GURL url = package_->GetStartupURL();
  VLOG(1) << "First window URL: " << url.possibly_invalid_spec();
  run_message_loop_ = false;
}

}  // namespace content
