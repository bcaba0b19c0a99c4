// Copyright (c) The qv authors.
// Publishes the task runner of the current thread. A message loop installs
// one for its thread; Get() fails hard when none is set (check IsSet()).

#ifndef BASE_TASK_THREAD_TASK_RUNNER_HANDLE_H_
#define BASE_TASK_THREAD_TASK_RUNNER_HANDLE_H_

#include "base/memory/ref_counted.h"
#include "base/task/single_thread_task_runner.h"

namespace base {

class ThreadTaskRunnerHandle {
 public:
  static scoped_refptr<SingleThreadTaskRunner> Get();
  static bool IsSet();

  // Makes |task_runner| the current thread's until destroyed; a thread has
  // at most one.
  explicit ThreadTaskRunnerHandle(
      const scoped_refptr<SingleThreadTaskRunner>& task_runner);
  ~ThreadTaskRunnerHandle();
  ThreadTaskRunnerHandle(const ThreadTaskRunnerHandle&) = delete;
  ThreadTaskRunnerHandle& operator=(const ThreadTaskRunnerHandle&) = delete;

 private:
  scoped_refptr<SingleThreadTaskRunner> task_runner_;
};

}  // namespace base

#endif  // BASE_TASK_THREAD_TASK_RUNNER_HANDLE_H_
