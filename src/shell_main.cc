// The entry of every process of qv: browser, renderers and utility
// processes all start here.

#include "base/command_line.h"
#include "base/win/process_detach.h"
#include "content/browser/fork_server/fork_server.h"
#include "content/public/app/content_main.h"
#include "src/shell_main_delegate.h"
#include "src/win/dpi_awareness.h"

int main(int argc, char** argv) {
  // First of all, while this process has one thread: children of the
  // browser are forked from this point on, and return here as themselves.
  content::ForkServer::Start(&argc, &argv);
  base::CommandLine::Init(argc, argv);
  qv::EnableDpiAwareness();

  sandbox::SandboxInterfaceInfo sandbox_info;
  content::InitializeSandboxInfo(&sandbox_info);
  int result = 0;
  {
    content::ShellMainDelegate delegate;
    content::ContentMainParams params(&delegate);
    params.sandbox_info = &sandbox_info;
    result = content::ContentMain(params);
    base::win::SetShouldCrashOnProcessDetach(false);
  }
  return result;
}
