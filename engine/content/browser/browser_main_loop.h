// Owns the browser process's main message loop and drives the embedder's
// BrowserMainParts through start-up and shut-down.

#ifndef CONTENT_BROWSER_BROWSER_MAIN_LOOP_H_
#define CONTENT_BROWSER_BROWSER_MAIN_LOOP_H_

#include <memory>

#include "content/public/browser/browser_thread.h"

namespace base {
class MessageLoop;
}

namespace content {

class BrowserMainParts;
class BrowserThreadImpl;
class NotificationServiceImpl;
class ResourceDispatcherHostImpl;
struct MainFunctionParams;

class BrowserMainLoop {
 public:
  explicit BrowserMainLoop(const MainFunctionParams& parameters);
  ~BrowserMainLoop();
  BrowserMainLoop(const BrowserMainLoop&) = delete;
  BrowserMainLoop& operator=(const BrowserMainLoop&) = delete;

  void Init();
  void EarlyInitialization();
  void InitializeToolkit();
  void MainMessageLoopStart();
  // PreCreateThreads, the browser threads, PreMainMessageLoopRun. A non-zero
  // result ends start-up with that exit code.
  int CreateStartupTasks();
  void RunMainMessageLoopParts();
  // PostMainMessageLoopRun, then the render process hosts still alive are
  // closed, the threads stop (IO first, DB last), the blocking pool ends and
  // PostDestroyThreads runs.
  void ShutdownThreadsAndCleanUp();

  // Starts DB, FILE, FILE_USER_BLOCKING, PROCESS_LAUNCHER, CACHE and IO, in
  // that order, and the blocking pool.
  int CreateThreads();

  int result_code() const { return result_code_; }

 private:
  const MainFunctionParams& parameters_;
  int result_code_ = 0;
  std::unique_ptr<BrowserMainParts> parts_;
  std::unique_ptr<base::MessageLoop> main_message_loop_;
  std::unique_ptr<NotificationServiceImpl> notification_service_;
  std::unique_ptr<BrowserThreadImpl> main_thread_;
  // Indexed by BrowserThread::ID; UI stays empty.
  std::unique_ptr<BrowserThreadImpl> threads_[BrowserThread::ID_COUNT];
  // Made once the threads run; lives and dies on the IO thread's side.
  std::unique_ptr<ResourceDispatcherHostImpl> resource_dispatcher_host_;
  bool threads_created_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_BROWSER_MAIN_LOOP_H_
