#include "src/browser/shell_exit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "base/bind.h"
#include "base/callback.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "content/public/browser/browser_thread.h"

namespace qv {

namespace {

int g_signal_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnExitSignal(int signal_number) {
  const char byte = static_cast<char>(signal_number);
  ssize_t ignored = write(g_signal_pipe[1], &byte, 1);
  (void)ignored;
}

// Lives on the IO thread for the rest of the process.
class SignalPipeWatcher : public base::MessageLoopForIO::Watcher {
 public:
  explicit SignalPipeWatcher(const base::Closure& quit) : quit_(quit) {}

  void Start() {
    base::MessageLoopForIO::current()->WatchFileDescriptor(
        g_signal_pipe[0], true, base::MessageLoopForIO::WATCH_READ,
        &controller_, this);
  }

  void OnFileCanReadWithoutBlocking(int fd) override {
    char bytes[16];
    ssize_t count = read(fd, bytes, sizeof(bytes));
    if (count <= 0 || quitting_)
      return;
    quitting_ = true;
    LOG(INFO) << "Signal " << static_cast<int>(bytes[0])
              << " received: closing the application";
    content::BrowserThread::PostTask(content::BrowserThread::UI, FROM_HERE,
                                     quit_);
  }

  void OnFileCanWriteWithoutBlocking(int fd) override {}

 private:
  base::Closure quit_;
  bool quitting_ = false;
  base::MessageLoopForIO::FileDescriptorWatcher controller_;
};

void StartWatching(SignalPipeWatcher* watcher) {
  watcher->Start();
}

}  // namespace

void InstallExitSignalHandlers(const base::Closure& quit) {
  if (g_signal_pipe[0] >= 0)
    return;
  if (pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    PLOG(ERROR) << "No exit-signal pipe";
    return;
  }
  // Kept until the process ends, since signals may arrive until then; held
  // by a global so that it stays reachable (and so is no leak).
  static SignalPipeWatcher* watcher = nullptr;
  watcher = new SignalPipeWatcher(quit);
  content::BrowserThread::PostTask(content::BrowserThread::IO, FROM_HERE,
                                   base::Bind(&StartWatching, watcher));

  struct sigaction action = {};
  action.sa_handler = &OnExitSignal;
  // A second signal of the same kind takes the default action: a user who
  // insists ends the process at once.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal_number, &action, nullptr);
}

}  // namespace qv
