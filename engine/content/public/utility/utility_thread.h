// The utility process's main thread and its channel to the browser.

#ifndef CONTENT_PUBLIC_UTILITY_UTILITY_THREAD_H_
#define CONTENT_PUBLIC_UTILITY_UTILITY_THREAD_H_

#include "ipc/ipc_sender.h"

namespace content {

class UtilityThread : public IPC::Sender {
 public:
  // Null outside a utility process.
  static UtilityThread* Get();

  ~UtilityThread() override {}

  // Ends the process once the current task is done.
  virtual void ReleaseProcessIfNeeded() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_UTILITY_UTILITY_THREAD_H_
