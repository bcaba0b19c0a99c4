#include "src/shell_browser_main.h"

#include <memory>

#include "content/public/browser/browser_main_runner.h"
#include "src/qv_shell.h"

int g_exit_code = 0;

int ShellBrowserMain(const content::MainFunctionParams& parameters) {
  std::unique_ptr<content::BrowserMainRunner> main_runner =
      content::BrowserMainRunner::Create();

  int exit_code = main_runner->Initialize(parameters);
  if (exit_code >= 0)
    return exit_code;

  main_runner->Run();
  content::Shell::CloseAll();
  main_runner->Shutdown();
  return g_exit_code;
}
