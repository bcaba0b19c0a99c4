// Starts a child process (the browser's own executable, or the
// "browser-subprocess-path" program) with its IPC socket at descriptor 3,
// and reports, on the thread that made the launcher, when it started and
// when it ended.
//
// A child of the browser's own executable comes from the fork server
// (content/browser/fork_server) when it runs: no exec, and the child is the
// browser's, killed when the browser's main thread ends. Otherwise the
// launcher forks and execs on the PROCESS_LAUNCHER thread when it runs, else
// on the calling thread, and the child asks for SIGKILL when that thread
// ends (in the browser, the PROCESS_LAUNCHER thread at shutdown). Either
// way a dedicated thread per child waits for its end.

#ifndef CONTENT_BROWSER_CHILD_PROCESS_LAUNCHER_H_
#define CONTENT_BROWSER_CHILD_PROCESS_LAUNCHER_H_

#include <sys/types.h>

#include <memory>

#include "base/command_line.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"
#include "content/public/common/termination_status.h"

namespace content {

class ChildProcessLauncher {
 public:
  // The descriptor the child finds its IPC socket at.
  static constexpr int kChildIpcFd = 3;

  class Client {
   public:
    virtual void OnProcessLaunched() = 0;
    virtual void OnProcessLaunchFailed() {}
    // The child ended; called once, after OnProcessLaunched.
    virtual void OnProcessExited(base::TerminationStatus status,
                                 int exit_code) = 0;

   protected:
    virtual ~Client() {}
  };

  // Takes ownership of |ipc_fd| (the child's end of the socket pair); the
  // browser's copy is closed once the child has it. |client| is called on
  // the current thread's loop until the launcher is destroyed.
  ChildProcessLauncher(std::unique_ptr<base::CommandLine> command_line,
                       int ipc_fd,
                       Client* client);
  // Stops the reports; the child is killed only when
  // SetTerminateOnShutdown(true) was called (otherwise it ends on its own
  // when its channel closes).
  ~ChildProcessLauncher();
  ChildProcessLauncher(const ChildProcessLauncher&) = delete;
  ChildProcessLauncher& operator=(const ChildProcessLauncher&) = delete;

  bool IsStarting() const;
  // The child's pid; 0 while starting, after a failed launch and after it
  // ended.
  pid_t GetHandle() const;
  bool HasExited() const;

  void SetTerminateOnShutdown(bool terminate_on_shutdown);

  // Sends SIGKILL to a running child. True when the signal was sent.
  bool Kill();
  // Blocks until the child ended or |timeout| passed; true when it ended.
  bool WaitForExit(base::TimeDelta timeout);

  // The program children run: the "browser-subprocess-path" switch of the
  // browser, else this executable.
  static base::FilePath GetChildPath();

 private:
  class Context;
  scoped_refptr<Context> context_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_CHILD_PROCESS_LAUNCHER_H_
