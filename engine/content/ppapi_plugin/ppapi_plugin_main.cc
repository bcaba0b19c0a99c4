/*
 * Runs a plug-in process from start to exit: it checks for the IPC channel, loads the library,
 * connects to the browser and runs the main loop until that quits. Each failure on the way ends
 * with exit code 1.
 */
#include "content/ppapi_plugin/ppapi_plugin_main.h"

#include <memory>

#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "content/child/child_process.h"
#include "content/ppapi_plugin/ppapi_thread.h"
#include "content/public/common/content_switches.h"

namespace content {

int PpapiPluginMain(const MainFunctionParams& parameters) {
  if (!ChildThreadImpl::HasChannelDescriptor()) {
    LOG(ERROR) << "A plug-in process needs its IPC socket at descriptor 3; "
                  "it is started by the browser process";
    return 1;
  }
  const base::FilePath path =
      base::CommandLine::ForCurrentProcess()->GetSwitchValuePath(
          switches::kPpapiPluginPath);
  base::MessageLoop main_message_loop(base::MessageLoop::TYPE_DEFAULT);
  main_message_loop.set_thread_name("CrPPAPIMain");
  {
    // This inner scope destroys the thread, and so shuts the module down, while the message loop
    // still exists.
    ChildProcess child_process;
    std::unique_ptr<PpapiThread> thread(new PpapiThread());
    // Loading comes before Init() because the message handlers use the plug-in's instance
    // interface without a null check.
    if (path.empty() || !thread->LoadPlugin(path))
      return 1;
    if (!thread->Init()) {
      LOG(ERROR) << "The plug-in process cannot connect to the browser";
      return 1;
    }
    base::RunLoop().Run();
  }
  return 0;
}

}  // namespace content
