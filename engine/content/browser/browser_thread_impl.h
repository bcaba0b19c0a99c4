// A running browser thread. The UI thread wraps the main thread's existing
// loop; the others own a base::Thread.

#ifndef CONTENT_BROWSER_BROWSER_THREAD_IMPL_H_
#define CONTENT_BROWSER_BROWSER_THREAD_IMPL_H_

#include <memory>

#include "content/public/browser/browser_thread.h"

namespace base {
class MessageLoop;
class Thread;
}  // namespace base

namespace content {

class BrowserThreadImpl : public BrowserThread {
 public:
  // A thread named for |identifier|, not started.
  explicit BrowserThreadImpl(ID identifier);
  // |identifier| runs on |message_loop|, which already exists (the UI
  // thread, or a test's loop).
  BrowserThreadImpl(ID identifier, base::MessageLoop* message_loop);
  ~BrowserThreadImpl();
  BrowserThreadImpl(const BrowserThreadImpl&) = delete;
  BrowserThreadImpl& operator=(const BrowserThreadImpl&) = delete;

  // Starts the thread with the loop type the engine gives |identifier| (IO
  // for IO, FILE and CACHE; default for the others).
  bool Start();
  // Start() in two halves: several threads started with StartNoWait() come
  // up together; each is registered (and usable) once FinishStart() returned.
  bool StartNoWait();
  void FinishStart();
  // Quits the thread's loop once it is idle and joins it. Tasks posted after
  // this point are refused. A wrapped loop is only unregistered.
  void Stop();

  ID identifier() const { return identifier_; }
  base::MessageLoop* message_loop() const;

  // The blocking pool's life is tied to the browser threads'.
  static void CreateBlockingPool();
  static void ShutdownThreadPool();

 private:
  void Register(base::MessageLoop* loop);
  void Unregister();

  const ID identifier_;
  std::unique_ptr<base::Thread> thread_;
  base::MessageLoop* wrapped_loop_ = nullptr;
  bool start_finished_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_BROWSER_THREAD_IMPL_H_
