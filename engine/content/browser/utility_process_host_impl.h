/*
 * Declares a host that owns the channel and launcher of a utility child process and stands between
 * them and a client. It listens to both itself, and it deletes itself once the launcher reports a
 * failed launch or an exit.
 */
#ifndef CONTENT_BROWSER_UTILITY_PROCESS_HOST_IMPL_H_
#define CONTENT_BROWSER_UTILITY_PROCESS_HOST_IMPL_H_

#include <memory>

#include "base/memory/ref_counted.h"
#include "content/browser/child_process_launcher.h"
#include "content/public/browser/utility_process_host.h"
#include "ipc/ipc_listener.h"

namespace base {
class CommandLine;
class SequencedTaskRunner;
}  // namespace base

namespace IPC {
class ChannelProxy;
}

namespace content {

class UtilityProcessHostClient;

class UtilityProcessHostImpl : public UtilityProcessHost,
                               public IPC::Listener,
                               public ChildProcessLauncher::Client {
 public:
  UtilityProcessHostImpl(
      const scoped_refptr<UtilityProcessHostClient>& client,
      const scoped_refptr<base::SequencedTaskRunner>& client_task_runner);
  ~UtilityProcessHostImpl() override;

  // UtilityProcessHost:
  bool Send(IPC::Message* message) override;
  bool StartBatchMode() override;
  void EndBatchMode() override;
  int GetID() const override;
  int GetProcessId() const override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;
  void OnChannelError() override;

  // ChildProcessLauncher::Client:
  void OnProcessLaunched() override;
  void OnProcessLaunchFailed() override;
  void OnProcessExited(base::TerminationStatus status, int exit_code) override;

  std::unique_ptr<base::CommandLine> BuildCommandLine();

  // Deletes every host whose process has not ended yet (at shutdown, on
  // the thread the hosts live on, before it stops).
  static void DeleteAllHosts();

 private:
  // Launches on the first call; true means that there is a channel to send on.
  bool StartProcess();

  const int id_;
  scoped_refptr<UtilityProcessHostClient> client_;
  scoped_refptr<base::SequencedTaskRunner> client_task_runner_;
  // Null until a launch gets as far as a channel, which makes it the test for a successful start.
  std::unique_ptr<IPC::ChannelProxy> channel_;
  std::unique_ptr<ChildProcessLauncher> launcher_;
  // Set by the first attempt even if it fails, so there is no retry.
  bool started_ = false;
  bool is_batch_mode_ = false;
  // Set when deletion is queued; from then on Send refuses messages.
  bool deleting_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_UTILITY_PROCESS_HOST_IMPL_H_
