/*
 * Starts one child process per launcher, waits for its end and reports both events on the client's
 * own loop. The launcher is a thin handle over a reference-counted Context, which the launch task,
 * the waiting thread and the posted reports also hold, so it can outlive the launcher. Launch asks
 * the fork server first, falls back to fork and exec, and then leaves a detached thread blocked in
 * waitpid. State shared between these threads sits behind lock_. The flags the client sees change
 * on the client thread, just before the matching report, while reaped_ changes as soon as the
 * child is collected.
 */
#include "content/browser/child_process_launcher.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/browser/fork_server/fork_server.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/common/content_switches.h"

namespace content {

namespace {

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void RunChild(int ipc_fd,
                           pid_t parent_pid,
                           const char* program,
                           char* const* argv) {
  // dup2 gives the copy a clear close-on-exec flag. When the socket already is descriptor 3, dup2
  // would change nothing, so the flag is cleared by hand; otherwise exec could close the channel.
  if (ipc_fd != ChildProcessLauncher::kChildIpcFd) {
    if (dup2(ipc_fd, ChildProcessLauncher::kChildIpcFd) < 0)
      _exit(126);
  } else if (fcntl(ipc_fd, F_SETFD, 0) < 0) {
    _exit(126);
  }
  // End with the browser; a browser that died before this line is caught by
  // the parent check.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent_pid)
    _exit(1);
    // No descriptor of the browser beyond the standard ones and the channel.
#ifdef SYS_close_range
  if (syscall(SYS_close_range, ChildProcessLauncher::kChildIpcFd + 1, ~0U, 0) !=
      0)
#endif
  {
    // Reached when the syscall number is unknown at build time or the kernel refuses the call.
    // Closing a number that is not open just fails.
    for (int fd = ChildProcessLauncher::kChildIpcFd + 1; fd < 4096; ++fd)
      close(fd);
  }
  // Signals the browser blocked or ignored must not stay so in the child.
  sigset_t empty;
  sigemptyset(&empty);
  sigprocmask(SIG_SETMASK, &empty, nullptr);
  execv(program, argv);
  // execv returns only on failure. The fork has already counted as a launch, so the client hears
  // of a started child that exits, not of a failed launch.
  _exit(127);
}

}  // namespace

class ChildProcessLauncher::Context
    : public base::RefCountedThreadSafe<ChildProcessLauncher::Context> {
 public:
  Context(Client* client, scoped_refptr<base::MessageLoopProxy> client_runner)
      : client_(client), client_runner_(std::move(client_runner)) {}

  void ResetClient() { client_ = nullptr; }

  // Launcher thread (or the client's thread when no launcher thread runs).
  void Launch(std::unique_ptr<base::CommandLine> command_line, int ipc_fd) {
    // The pointers refer to strings owned by command_line, which lives until Launch returns. The
    // array is built before the fork because allocating memory is not async-signal-safe.
    const std::vector<std::string>& args = command_line->argv();
    std::vector<char*> argv;
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string program = command_line->GetProgram().value();

    // Read before the fork, so that the child can compare it with getppid() and notice a browser
    // that is already gone.
    const pid_t parent_pid = getpid();
    pid_t pid = -1;
    switch (ForkServer::Launch(args, ipc_fd, &pid)) {
      case ForkServer::Result::kLaunched:
        from_fork_server_ = true;
        break;
      // A failure of the fork server is final; plain fork is tried only when the server was not
      // used at all.
      case ForkServer::Result::kFailed:
        pid = -1;
        break;
      case ForkServer::Result::kNotUsed:
        pid = fork();
        if (pid == 0)
          RunChild(ipc_fd, parent_pid, program.c_str(), argv.data());
        break;
    }
    // Closed on success and failure alike. If the browser kept the child's end open, its own end
    // would not see the channel close when the child dies.
    close(ipc_fd);
    if (pid < 0) {
      PLOG(ERROR) << "Cannot fork a child process";
      PostToClient(base::Bind(&Context::NotifyLaunchFailed, this));
      return;
    }
    VLOG(1) << "Launched child " << pid << ": "
            << command_line->GetCommandLineString();
    {
      // Stored before NotifyLaunched is posted, so GetHandle() already gives the pid inside
      // OnProcessLaunched.
      std::lock_guard<std::mutex> hold(lock_);
      pid_ = pid;
    }
    // Posted before the waiting thread exists, so even a child that dies at once is reported as
    // launched first and exited second.
    PostToClient(base::Bind(&Context::NotifyLaunched, this));
    // The thread is detached and nobody joins it; this reference keeps the Context alive until the
    // child has been collected.
    scoped_refptr<Context> self(this);
    std::thread([self, pid]() { self->WaitForChild(pid); }).detach();
  }

  // Follows exited_, not reaped_, so the pid turns to 0 on the client thread, just before
  // OnProcessExited.
  pid_t pid() const {
    std::lock_guard<std::mutex> hold(lock_);
    return exited_ ? 0 : pid_;
  }
  bool starting() const {
    std::lock_guard<std::mutex> hold(lock_);
    return !launched_ && !launch_failed_;
  }
  bool exited() const {
    std::lock_guard<std::mutex> hold(lock_);
    return exited_;
  }

  bool Kill() {
    std::lock_guard<std::mutex> hold(lock_);
    // The pid stays ours until the reaper collected it, so it cannot name
    // another process here.
    if (pid_ <= 0 || reaped_)
      return false;
    return kill(pid_, SIGKILL) == 0;
  }

  // Waits for reaped_, which the waiting thread sets. exited_ would not do: it is set by a task on
  // the client's loop, which cannot run while that thread blocks here. A failed launch also ends
  // the wait with true.
  bool WaitForExit(base::TimeDelta timeout) {
    std::unique_lock<std::mutex> hold(lock_);
    return exit_cv_.wait_for(
        hold, std::chrono::microseconds(timeout.InMicroseconds()),
        [this] { return reaped_ || launch_failed_; });
  }

  void set_terminate_on_shutdown(bool value) { terminate_on_shutdown_ = value; }
  bool terminate_on_shutdown() const { return terminate_on_shutdown_; }

 private:
  friend class base::RefCountedThreadSafe<Context>;
  // Private, so that the Context goes away with its last reference and not by a direct delete.
  ~Context() {}

  void PostToClient(const base::Closure& task) {
    if (!client_runner_->PostTask(FROM_HERE, task))
      VLOG(1) << "The child launcher's client loop is gone";
  }

  void WaitForChild(pid_t pid) {
    if (from_fork_server_) {
      // Ended, not yet reaped: the fork server's list lets it go first.
      siginfo_t info;
      // WNOWAIT leaves the ended child uncollected, so its pid cannot be reused before
      // ForgetChild() has run. The waitpid below then collects it.
      while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) < 0 &&
             errno == EINTR) {
      }
      ForkServer::ForgetChild(pid);
    }
    int status = 0;
    pid_t result;
    do {
      result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    // Without a status the child is treated as ended with wait status 0, so waiters still wake and
    // the client still gets its report.
    if (result < 0) {
      PLOG(ERROR) << "waitpid(" << pid << ")";
      status = 0;
    }
    {
      std::lock_guard<std::mutex> hold(lock_);
      reaped_ = true;
      wait_status_ = status;
    }
    exit_cv_.notify_all();
    PostToClient(base::Bind(&Context::NotifyExited, this));
  }

  // Client thread.
  void NotifyLaunched() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      launched_ = true;
    }
    if (client_)
      client_->OnProcessLaunched();
  }
  void NotifyLaunchFailed() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      launch_failed_ = true;
    }
    exit_cv_.notify_all();
    if (client_)
      client_->OnProcessLaunchFailed();
  }
  void NotifyExited() {
    // Copied out so that the client is called without lock_ held; OnProcessExited may call
    // GetHandle() or HasExited(), which take the same non-recursive mutex.
    int wait_status;
    {
      std::lock_guard<std::mutex> hold(lock_);
      exited_ = true;
      wait_status = wait_status_;
    }
    int exit_code = 0;
    base::TerminationStatus status =
        base::TerminationStatusFromWaitStatus(wait_status, &exit_code);
    if (client_)
      client_->OnProcessExited(status, exit_code);
  }

  Client* client_;  // Client thread only.
  scoped_refptr<base::MessageLoopProxy> client_runner_;
  bool terminate_on_shutdown_ = false;
  bool from_fork_server_ = false;  // Set before the reaper starts.

  mutable std::mutex lock_;
  std::condition_variable exit_cv_;
  pid_t pid_ = 0;               // Guarded.
  bool launched_ = false;       // Guarded.
  bool launch_failed_ = false;  // Guarded.
  bool reaped_ = false;         // Guarded.
  bool exited_ = false;         // Guarded; set on the client thread.
  int wait_status_ = 0;         // Guarded.
};

ChildProcessLauncher::ChildProcessLauncher(
    std::unique_ptr<base::CommandLine> command_line,
    int ipc_fd,
    Client* client) {
  scoped_refptr<base::MessageLoopProxy> runner =
      base::MessageLoopProxy::current();
  CHECK(runner) << "ChildProcessLauncher needs a message loop";
  context_ = new Context(client, runner);
  // base::Passed moves the command line out when the closure runs, so it can run once only: on the
  // launcher thread, or right here when the post was refused.
  base::Closure launch =
      base::Bind([](scoped_refptr<Context> context,
                    std::unique_ptr<base::CommandLine> command_line,
                    int fd) { context->Launch(std::move(command_line), fd); },
                 context_, base::Passed(&command_line), ipc_fd);
  if (!BrowserThread::PostTask(BrowserThread::PROCESS_LAUNCHER, FROM_HERE,
                               launch)) {
    launch.Run();
  }
}

ChildProcessLauncher::~ChildProcessLauncher() {
  // Reports already queued still run, but find no client and only update the flags.
  context_->ResetClient();
  if (context_->terminate_on_shutdown())
    context_->Kill();
}

bool ChildProcessLauncher::IsStarting() const {
  return context_->starting();
}

pid_t ChildProcessLauncher::GetHandle() const {
  return context_->pid();
}

bool ChildProcessLauncher::HasExited() const {
  return context_->exited();
}

void ChildProcessLauncher::SetTerminateOnShutdown(bool terminate_on_shutdown) {
  context_->set_terminate_on_shutdown(terminate_on_shutdown);
}

bool ChildProcessLauncher::Kill() {
  return context_->Kill();
}

bool ChildProcessLauncher::WaitForExit(base::TimeDelta timeout) {
  return context_->WaitForExit(timeout);
}

// static
base::FilePath ChildProcessLauncher::GetChildPath() {
  if (base::CommandLine::InitializedForCurrentProcess()) {
    base::FilePath path =
        base::CommandLine::ForCurrentProcess()->GetSwitchValuePath(
            switches::kBrowserSubprocessPath);
    if (!path.empty())
      return path;
  }
  char buffer[4096];
  // readlink adds no terminating null, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0)
    return base::FilePath("/proc/self/exe");
  return base::FilePath(std::string(buffer, length));
}

}  // namespace content
