/*
 * Runs the utility process from the check of its IPC channel to the end of its main loop,
 * returning 1 if the channel is missing or cannot connect and 0 after the loop quits.
 */
#include "content/utility/utility_main.h"

#include <memory>

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "content/child/child_process.h"
#include "content/utility/utility_thread_impl.h"

namespace content {

int UtilityMain(const MainFunctionParams& parameters) {
  if (!ChildThreadImpl::HasChannelDescriptor()) {
    LOG(ERROR) << "A utility process needs its IPC socket at descriptor 3; "
                  "it is started by the browser process";
    return 1;
  }
  base::MessageLoop main_message_loop(base::MessageLoop::TYPE_DEFAULT);
  main_message_loop.set_thread_name("CrUtilityMain");
  {
    // Declared before the thread so that it is destroyed after it; the block ends both while the
    // message loop still exists.
    ChildProcess child_process;
    std::unique_ptr<UtilityThreadImpl> utility_thread(new UtilityThreadImpl());
    if (!utility_thread->Init()) {
      LOG(ERROR) << "The utility process cannot connect to the browser";
      return 1;
    }
    base::RunLoop().Run();
  }
  return 0;
}

}  // namespace content
