/*
 * Runs a helper child process for a client and relays what the child sends to the client's own
 * task runner. The first Send or StartBatchMode call launches the child through StartProcess; the
 * launcher later reports a failed launch or an exit, and either report queues the host's own
 * deletion. Creators therefore do not delete a host. Live hosts also sit in a locked global set,
 * which DeleteAllHosts empties at shutdown.
 */
#include "content/browser/utility_process_host_impl.h"

#include <mutex>
#include <set>

#include "base/bind.h"
#include "base/command_line.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/task/sequenced_task_runner.h"
#include "content/browser/child_process_id.h"
#include "content/common/child_process_messages.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/utility_process_host_client.h"
#include "content/public/common/content_client.h"
#include "content/public/common/content_switches.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_message.h"

namespace content {

namespace {

// This and the next two are free functions that take a counted reference, so the client outlives
// the posted task even when the host is already deleted.
void DeliverMessage(scoped_refptr<UtilityProcessHostClient> client,
                    const IPC::Message& message) {
  client->OnMessageReceived(message);
}

void DeliverCrash(scoped_refptr<UtilityProcessHostClient> client,
                  int exit_code) {
  client->OnProcessCrashed(exit_code);
}

void DeliverLaunchFailure(scoped_refptr<UtilityProcessHostClient> client) {
  client->OnProcessLaunchFailed();
}

}  // namespace

// static
UtilityProcessHost* UtilityProcessHost::Create(
    const scoped_refptr<UtilityProcessHostClient>& client,
    const scoped_refptr<base::SequencedTaskRunner>& client_task_runner) {
  return new UtilityProcessHostImpl(client, client_task_runner);
}

namespace {

// Not destroyed at exit, so hosts deleted late can still take the lock.
std::mutex& HostsLock() {
  static auto* lock = new std::mutex();
  return *lock;
}

std::set<UtilityProcessHostImpl*>& LiveHosts() {
  static auto* hosts = new std::set<UtilityProcessHostImpl*>();
  return *hosts;
}

}  // namespace

UtilityProcessHostImpl::UtilityProcessHostImpl(
    const scoped_refptr<UtilityProcessHostClient>& client,
    const scoped_refptr<base::SequencedTaskRunner>& client_task_runner)
    : id_(GenerateChildProcessUniqueId()),
      client_(client),
      client_task_runner_(client_task_runner) {
  std::lock_guard<std::mutex> lock(HostsLock());
  LiveHosts().insert(this);
}

UtilityProcessHostImpl::~UtilityProcessHostImpl() {
  {
    // The lock covers just the set and is released before the channel and launcher are torn down.
    std::lock_guard<std::mutex> lock(HostsLock());
    LiveHosts().erase(this);
  }
  channel_.reset();
  launcher_.reset();
}

// static
void UtilityProcessHostImpl::DeleteAllHosts() {
  // Works on a copy: each destructor takes HostsLock and erases its own entry. Deleting under the
  // lock would deadlock on the non-recursive mutex, and walking the live set would break the
  // iterator.
  std::set<UtilityProcessHostImpl*> hosts;
  {
    std::lock_guard<std::mutex> lock(HostsLock());
    hosts = LiveHosts();
  }
  for (UtilityProcessHostImpl* host : hosts)
    delete host;
}

int UtilityProcessHostImpl::GetID() const {
  return id_;
}

int UtilityProcessHostImpl::GetProcessId() const {
  return channel_ ? channel_->GetPeerPID() : -1;
}

std::unique_ptr<base::CommandLine> UtilityProcessHostImpl::BuildCommandLine() {
  std::unique_ptr<base::CommandLine> command_line(
      new base::CommandLine(ChildProcessLauncher::GetChildPath()));
  command_line->AppendSwitchASCII(switches::kProcessType,
                                  switches::kUtilityProcess);
  // The parent's switches are copied by list, not wholesale.
  if (base::CommandLine::InitializedForCurrentProcess()) {
    command_line->CopySwitchesFrom(*base::CommandLine::ForCurrentProcess(),
                                   switches::kSwitchesCopiedToUtility,
                                   switches::kNumSwitchesCopiedToUtility);
  }
  ContentClient* client = GetContentClient();
  // Runs last, so the embedder sees the switches already chosen.
  if (client && client->browser())
    client->browser()->AppendExtraCommandLineSwitches(command_line.get(), id_);
  return command_line;
}

bool UtilityProcessHostImpl::StartProcess() {
  // The launch is tried once. Later calls just report whether it got a channel, so a failed start
  // stays failed.
  if (started_)
    return channel_ != nullptr;
  started_ = true;
  scoped_refptr<base::MessageLoopProxy> io_runner =
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::IO);
  // Without an IO thread the channel runs on the calling thread's loop, if it has one.
  if (!io_runner)
    io_runner = base::MessageLoopProxy::current();
  int browser_fd = -1;
  int child_fd = -1;
  if (!io_runner || !IPC::Channel::CreateSocketPair(&browser_fd, &child_fd)) {
    LOG(ERROR) << "Cannot make the utility process's channel";
    // The host is still valid after this call, because deletion is queued and not done in place;
    // Send can return false normally.
    OnProcessLaunchFailed();
    return false;
  }
  channel_ =
      IPC::ChannelProxy::Create(IPC::ChannelHandle(browser_fd),
                                IPC::Channel::MODE_SERVER, this, io_runner);
  // The child gets the other end of the socket pair whose browser end the channel holds.
  launcher_.reset(new ChildProcessLauncher(BuildCommandLine(), child_fd, this));
  return true;
}

bool UtilityProcessHostImpl::Send(IPC::Message* message) {
  // Owned from the start, so a refused message is freed on return.
  std::unique_ptr<IPC::Message> owned(message);
  if (deleting_ || !StartProcess())
    return false;
  return channel_->Send(owned.release());
}

bool UtilityProcessHostImpl::StartBatchMode() {
  is_batch_mode_ = StartProcess();
  return is_batch_mode_;
}

void UtilityProcessHostImpl::EndBatchMode() {
  is_batch_mode_ = false;
  // The host stays until the launcher reports the child's exit.
  if (channel_)
    channel_->Send(new ChildProcessMsg_Shutdown());
}

bool UtilityProcessHostImpl::OnMessageReceived(const IPC::Message& message) {
  // Reported as handled whatever the client makes of it, since the client sees the message later.
  client_task_runner_->PostTask(FROM_HERE,
                                base::Bind(&DeliverMessage, client_, message));
  return true;
}

void UtilityProcessHostImpl::OnChannelError() {
  // The end is reported when the child is reaped.
}

void UtilityProcessHostImpl::OnProcessLaunched() {}

void UtilityProcessHostImpl::OnProcessLaunchFailed() {
  client_task_runner_->PostTask(FROM_HERE,
                                base::Bind(&DeliverLaunchFailure, client_));
  // Deletion is deferred because StartProcess may still be on the stack, and the flag keeps it
  // from being queued twice.
  if (!deleting_) {
    deleting_ = true;
    base::MessageLoop::current()->DeleteSoon(FROM_HERE, this);
  }
}

void UtilityProcessHostImpl::OnProcessExited(base::TerminationStatus status,
                                             int exit_code) {
  // A normal exit tells the client nothing; the host just goes away.
  if (status != base::TERMINATION_STATUS_NORMAL_TERMINATION) {
    client_task_runner_->PostTask(
        FROM_HERE, base::Bind(&DeliverCrash, client_, exit_code));
  }
  if (!deleting_) {
    deleting_ = true;
    base::MessageLoop::current()->DeleteSoon(FROM_HERE, this);
  }
}

}  // namespace content
