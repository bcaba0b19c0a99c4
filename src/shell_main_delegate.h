// The system's hooks into the start-up of every process role.

#ifndef QV_SRC_SHELL_MAIN_DELEGATE_H_
#define QV_SRC_SHELL_MAIN_DELEGATE_H_

#include <memory>
#include <string>

#include "content/public/app/content_main_delegate.h"
#include "content/public/renderer/content_renderer_client.h"
#include "src/common/shell_content_client.h"

namespace content {

class ShellContentBrowserClient;
class ShellContentRendererClient;

class ShellMainDelegate : public ContentMainDelegate {
 public:
  ShellMainDelegate();
  ~ShellMainDelegate() override;
  ShellMainDelegate(const ShellMainDelegate&) = delete;
  ShellMainDelegate& operator=(const ShellMainDelegate&) = delete;

  bool BasicStartupComplete(int* exit_code) override;
  void PreSandboxStartup() override;
  void SandboxInitialized(const std::string& process_type) override;
  int RunProcess(const std::string& process_type,
                 const MainFunctionParams& main_function_params) override;
  void ProcessExiting(const std::string& process_type) override;
  bool ShouldEnableTerminationOnHeapCorruption() override;
  ContentBrowserClient* CreateContentBrowserClient() override;
  ContentRendererClient* CreateContentRendererClient() override;
  ContentUtilityClient* CreateContentUtilityClient() override;

  // Sets up the engine's logging: "debug.log" beside the executable only
  // with "enable-logging", nothing at all otherwise.
  static void InitLogging();

 private:
  // Members go in reverse order: the content client, then the renderer
  // client, then the browser client.
  std::unique_ptr<ShellContentBrowserClient> browser_client_;
  std::unique_ptr<ContentRendererClient> renderer_client_;
  ShellContentClient content_client_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_MAIN_DELEGATE_H_
