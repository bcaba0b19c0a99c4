// Copyright (c) The qv authors.
// base::Thread: a named thread that runs a MessageLoop. Start() returns once
// the loop exists, so message_loop() and task_runner() are usable at once.
// Stop() lets the loop finish the tasks already posted (it quits when idle),
// then joins; delayed tasks not yet due are deleted with the loop.

#ifndef BASE_THREADING_THREAD_H_
#define BASE_THREADING_THREAD_H_

#include <stddef.h>

#include <memory>
#include <string>

#include "base/callback.h"
#include "base/message_loop/message_loop.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/platform_thread.h"

namespace base {

class Thread : PlatformThread::Delegate {
 public:
  struct Options {
    typedef Callback<std::unique_ptr<MessagePump>()> MessagePumpFactory;

    Options();
    Options(MessageLoop::Type type, size_t size);
    Options(const Options& other);
    Options& operator=(const Options& other);
    ~Options();

    MessageLoop::Type message_loop_type;
    // 0: the platform's default.
    size_t stack_size;
    // When set, the loop is TYPE_CUSTOM on the pump this makes.
    MessagePumpFactory message_pump_factory;
  };

  explicit Thread(const std::string& name);
  // Stops the thread. Subclasses that override CleanUp() must call Stop()
  // in their own destructor.
  ~Thread() override;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts with a TYPE_DEFAULT loop. Returns false when the thread could
  // not be created or was started already.
  bool Start();
  bool StartWithOptions(const Options& options);
  // StartWithOptions() in two halves, so that a caller starting several
  // threads waits for them together rather than one after the other:
  // message_loop() and task_runner() are usable only once
  // WaitUntilLoopCreated() returned.
  bool StartWithOptionsNoWait(const Options& options);
  void WaitUntilLoopCreated();
  // Blocks until Init() has run on the new thread.
  bool WaitUntilThreadStarted();

  // Quits the loop once idle and joins. Safe to call more than once; must
  // not be called on the thread itself.
  void Stop();
  // Asks the loop to quit once idle without waiting for it.
  void StopSoon();

  // Null before Start() and after Stop().
  MessageLoop* message_loop() const { return message_loop_; }
  // Null before Start() and after Stop(); posting fails once the loop
  // has ended.
  scoped_refptr<SingleThreadTaskRunner> task_runner() const {
    return message_loop_proxy_;
  }
  scoped_refptr<MessageLoopProxy> message_loop_proxy() const {
    return message_loop_proxy_;
  }

  const std::string& thread_name() const { return name_; }
  PlatformThreadHandle thread_handle() { return thread_; }
  // The kernel id of the thread; kInvalidThreadId before Start().
  PlatformThreadId thread_id() const;
  // True from a successful Start() until the loop stops running.
  bool IsRunning() const;

 protected:
  // On the new thread, before / after the loop runs.
  virtual void Init() {}
  virtual void Run(MessageLoop* message_loop);
  virtual void CleanUp() {}

 private:
  // PlatformThread::Delegate:
  void ThreadMain() override;

  const std::string name_;
  Options options_;
  PlatformThreadHandle thread_;
  bool started_ = false;
  bool stopping_ = false;

  mutable Lock lock_;
  bool running_ = false;
  PlatformThreadId thread_id_ = kInvalidThreadId;

  // Owned by the thread; set before Start() returns.
  MessageLoop* message_loop_ = nullptr;
  scoped_refptr<MessageLoopProxy> message_loop_proxy_;
  WaitableEvent loop_created_;
  WaitableEvent init_done_;
};

}  // namespace base

#endif  // BASE_THREADING_THREAD_H_
