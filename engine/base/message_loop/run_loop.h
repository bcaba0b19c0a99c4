// Copyright (c) The qv authors.
// One run of the current thread's MessageLoop. RunLoops nest: a RunLoop run
// from inside a task returns when quit, and quitting an outer RunLoop while
// an inner one runs ends the outer one as soon as the inner one returns.
// Each RunLoop runs at most once.

#ifndef BASE_MESSAGE_LOOP_RUN_LOOP_H_
#define BASE_MESSAGE_LOOP_RUN_LOOP_H_

#include "base/callback.h"
#include "base/memory/weak_ptr.h"

namespace base {

class MessageLoop;

class RunLoop {
 public:
  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Runs until Quit() (or QuitWhenIdle() and then idle).
  void Run();
  // Runs until nothing is ready to run, then returns.
  void RunUntilIdle();

  bool running() const { return running_; }

  // Ends this run after the current task; when called before Run(), Run()
  // returns at once. On the loop's thread.
  void Quit();
  // Ends this run once nothing is ready to run.
  void QuitWhenIdle();

  // Closures that call Quit() / QuitWhenIdle() on this RunLoop, and do
  // nothing once it is destroyed. Run them on the loop's thread.
  Closure QuitClosure();
  Closure QuitWhenIdleClosure();

 private:
  friend class MessageLoop;

  bool BeforeRun();
  void AfterRun();

  MessageLoop* loop_;
  RunLoop* previous_run_loop_ = nullptr;
  int run_depth_ = 0;
  bool run_called_ = false;
  bool quit_called_ = false;
  bool running_ = false;
  bool quit_when_idle_received_ = false;

  WeakPtrFactory<RunLoop> weak_factory_;
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_RUN_LOOP_H_
