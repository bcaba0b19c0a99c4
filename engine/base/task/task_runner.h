// Copyright (c) The qv authors.
// TaskRunner: something that runs posted closures, possibly after a delay.
// Posting is thread-safe. A false answer means the task will never run (the
// target is shutting down); the task is then destroyed.

#ifndef BASE_TASK_TASK_RUNNER_H_
#define BASE_TASK_TASK_RUNNER_H_

#include "base/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace base {

struct TaskRunnerTraits;

class TaskRunner : public RefCountedThreadSafe<TaskRunner, TaskRunnerTraits> {
 public:
  bool PostTask(const tracked_objects::Location& from_here,
                const Closure& task);

  virtual bool PostDelayedTask(const tracked_objects::Location& from_here,
                               const Closure& task,
                               TimeDelta delay) = 0;

  virtual bool RunsTasksOnCurrentThread() const = 0;

  // Runs |task| here, then |reply| on the thread that called this (which
  // must have a ThreadTaskRunnerHandle). Both are destroyed on the calling
  // thread. Returns false when |task| could not be posted.
  bool PostTaskAndReply(const tracked_objects::Location& from_here,
                        const Closure& task,
                        const Closure& reply);

 protected:
  friend struct TaskRunnerTraits;
  TaskRunner();
  virtual ~TaskRunner();

  // Called when the last reference goes; deletes by default.
  virtual void OnDestruct() const;
};

struct TaskRunnerTraits {
  static void Destruct(const TaskRunner* task_runner);
};

}  // namespace base

#endif  // BASE_TASK_TASK_RUNNER_H_
