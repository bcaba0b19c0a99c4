// The system's stages of the browser process's start and stop: the package,
// the two browser contexts, the single instance and the first window.

#ifndef QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_
#define QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_

#include <memory>
#include <string>

#include "base/timer/timer.h"
#include "chrome/process_singleton/process_singleton.h"
#include "content/public/browser/browser_main_parts.h"

namespace base {
class CommandLine;
class FilePath;
}  // namespace base

namespace qv {
class Package;
}

namespace printing {
class PrintJobManager;
}
namespace extensions {
class ShellExtensionsBrowserClient;
class ShellExtensionsClient;
class ShellExtensionSystem;
}  // namespace extensions

namespace content {

class DevToolsHttpHandler;
class ShellBrowserContext;
struct MainFunctionParams;

class ShellBrowserMainParts : public BrowserMainParts {
 public:
  // The exit code of a run that could not start: the data folder cannot be
  // made.
  static constexpr int kStartupFailedExitCode = 11;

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

  ShellBrowserContext* browser_context() { return browser_context_.get(); }
  ShellBrowserContext* off_the_record_browser_context() {
    return off_the_record_browser_context_.get();
  }
  qv::Package* package() { return package_.get(); }
  // The remote-debugging handler; null before the start and after the end
  // of the main loop, or when it could not listen.
  DevToolsHttpHandler* devtools_http_handler() {
    return devtools_http_handler_;
  }

  // Runs in the running instance when a second launch hands over; answers
  // whether the hand-over was accepted.
  bool ProcessSingletonNotificationCallback(
      const base::CommandLine& command_line,
      const base::FilePath& current_directory);

  // The second launch's command line text without the switches every
  // process appends to itself.
  static std::string StripSelfAppendedSwitches(std::string command_line);

  // How long the first window waits for the background page to load.
  static constexpr int kBackgroundPageWaitSeconds = 10;

 private:
  void Init();
  // Ends the run before it starts: |message| reaches standard error and the
  // exit code is kStartupFailedExitCode.
  void FailStartup(const std::string& message);
  // The extension clients, the extension system and its keyed services.
  void InitExtensions();
  // Loads and launches the built-in app; then the first window.
  void StartBuiltInApp();
  void OpenFirstWindow();

  std::unique_ptr<printing::PrintJobManager> print_job_manager_;
  std::unique_ptr<ShellBrowserContext> browser_context_;
  std::unique_ptr<ShellBrowserContext> off_the_record_browser_context_;
  std::unique_ptr<qv::Package> package_;
  std::unique_ptr<ProcessSingleton> process_singleton_;
  std::unique_ptr<extensions::ShellExtensionsClient> extensions_client_;
  std::unique_ptr<extensions::ShellExtensionsBrowserClient>
      extensions_browser_client_;
  // The browser context's; not owned.
  extensions::ShellExtensionSystem* extension_system_ = nullptr;
  bool first_window_opened_ = false;
  base::OneShotTimer<ShellBrowserMainParts> first_window_timer_;
  // Deletes itself when stopped.
  DevToolsHttpHandler* devtools_http_handler_ = nullptr;
  const MainFunctionParams& parameters_;
  bool run_message_loop_ = true;
  ProcessSingleton::NotifyResult notify_result_ =
      ProcessSingleton::PROCESS_NONE;
};

}  // namespace content

#endif  // QV_SRC_SHELL_BROWSER_MAIN_PARTS_H_
