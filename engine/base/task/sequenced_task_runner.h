// Copyright (c) The qv authors.
// A TaskRunner whose tasks run one at a time in posting order (delayed
// tasks by due time, then posting order). Non-nestable tasks never run
// inside a nested run loop.

#ifndef BASE_TASK_SEQUENCED_TASK_RUNNER_H_
#define BASE_TASK_SEQUENCED_TASK_RUNNER_H_

#include "base/bind.h"
#include "base/task/sequenced_task_runner_helpers.h"
#include "base/task/task_runner.h"

namespace base {

class SequencedTaskRunner : public TaskRunner {
 public:
  bool PostNonNestableTask(const tracked_objects::Location& from_here,
                           const Closure& task);

  virtual bool PostNonNestableDelayedTask(
      const tracked_objects::Location& from_here,
      const Closure& task,
      TimeDelta delay) = 0;

  // Deletes |object| in a later non-nestable task on this sequence. When
  // the task can no longer run, the object is leaked rather than deleted on
  // the wrong thread.
  template <class T>
  bool DeleteSoon(const tracked_objects::Location& from_here, const T* object) {
    return PostNonNestableTask(
        from_here, Bind(&DeleteHelper<T>::DoDelete, Unretained(object)));
  }

  // Releases one reference to |object| in a later non-nestable task.
  template <class T>
  bool ReleaseSoon(const tracked_objects::Location& from_here,
                   const T* object) {
    return PostNonNestableTask(
        from_here, Bind(&ReleaseHelper<T>::DoRelease, Unretained(object)));
  }

 protected:
  ~SequencedTaskRunner() override = default;
};

}  // namespace base

#endif  // BASE_TASK_SEQUENCED_TASK_RUNNER_H_
