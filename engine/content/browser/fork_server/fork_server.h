// A copy of the browser made at the very start of its main(), while it has
// one thread and has set nothing up, that forks child processes on the
// browser's request. A child so made skips exec and the dynamic linker
// (loading and relocating every library again, tens of milliseconds) and
// runs main() afresh with its own command line and environment.
//
// Each child is made with CLONE_PARENT: it is the browser's child, not the
// server's, so the browser waits for it, kills it and reads how it ended
// exactly as for a child it forked itself. The child asks for SIGKILL when
// the browser's main thread ends, checks that its parent is the browser,
// keeps only the standard descriptors and its IPC socket (at
// ChildProcessLauncher::kChildIpcFd) and starts with no signal blocked.
//
// The children share the browser's address space layout and stack canary
// (one exec for all); the server holds nothing of the browser's (no
// profile, no sockets, no keys) since it is made before any of it exists.

#ifndef CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_H_
#define CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_H_

#include <sys/types.h>

#include <string>
#include <vector>

namespace content {

class ForkServer {
 public:
  // Switch that keeps the server from starting: children are forked and
  // exec'd by the launcher.
  static const char kNoForkServerSwitch[];

  // Called first in main(). In the browser (no "--type" switch, not a plain
  // ".js" script) forks the server and returns. In a child the server made
  // it returns too, with |*argc| and |*argv| replaced by the child's command
  // line (its environment is replaced as well). The server itself stays in
  // its loop until the browser goes away.
  static void Start(int* argc, char*** argv);

  enum class Result {
    kLaunched,  // |*pid| is the browser's new child.
    kNotUsed,   // No server, or it cannot take this: fork and exec instead.
    kFailed,    // The server took the request and broke: no child.
  };
  // Browser, any thread. Asks for a child running |argv| (argv[0] must be
  // this executable) in this process's current environment, with |ipc_fd|
  // (which stays the caller's) as its IPC socket. Waits at most a few
  // seconds for the answer.
  static Result Launch(const std::vector<std::string>& argv,
                       int ipc_fd,
                       pid_t* pid);

  // Browser: a child Launch() made has ended; called before it is reaped,
  // so that its pid cannot name another process meanwhile.
  static void ForgetChild(pid_t pid);
  // Browser: SIGKILL to each child Launch() made that has not ended, as an
  // exec'd child gets when the thread that forked it ends (the launcher
  // thread, at shutdown); the launcher's waits still reap them.
  static void KillChildren();

  // Whether the server is there to take requests (tests).
  static bool IsRunning();
};

}  // namespace content

#endif  // CONTENT_BROWSER_FORK_SERVER_FORK_SERVER_H_
