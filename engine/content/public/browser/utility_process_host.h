// A utility child process for one job (or a batch of them). The host lives
// on the thread that made it (the IO thread in the engine) and deletes
// itself when its process ends; callers keep a WeakPtr.

#ifndef CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_H_
#define CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_H_

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "ipc/ipc_sender.h"

namespace base {
class SequencedTaskRunner;
}

namespace content {

class UtilityProcessHostClient;

class UtilityProcessHost : public IPC::Sender,
                           public base::SupportsWeakPtr<UtilityProcessHost> {
 public:
  // |client| hears of messages and crashes on |client_task_runner|.
  static UtilityProcessHost* Create(
      const scoped_refptr<UtilityProcessHostClient>& client,
      const scoped_refptr<base::SequencedTaskRunner>& client_task_runner);

  ~UtilityProcessHost() override {}

  // Launches the process on the first message.
  bool Send(IPC::Message* message) override = 0;

  // Keeps the process for several messages; EndBatchMode lets it end.
  virtual bool StartBatchMode() = 0;
  virtual void EndBatchMode() = 0;

  // The child's unique id among the browser's children.
  virtual int GetID() const = 0;
  // The child's process id once its channel is connected, else -1.
  virtual int GetProcessId() const { return -1; }
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_UTILITY_PROCESS_HOST_H_
