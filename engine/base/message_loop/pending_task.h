// Copyright (c) The qv authors.
// A task waiting in a MessageLoop, with where it was posted from, when it
// is due and whether it may run inside a nested loop.

#ifndef BASE_MESSAGE_LOOP_PENDING_TASK_H_
#define BASE_MESSAGE_LOOP_PENDING_TASK_H_

#include <queue>
#include <vector>

#include "base/callback.h"
#include "base/location.h"
#include "base/time/time.h"

namespace base {

struct PendingTask {
  PendingTask(const tracked_objects::Location& posted_from,
              const Closure& task);
  PendingTask(const tracked_objects::Location& posted_from,
              const Closure& task,
              TimeTicks delayed_run_time,
              bool nestable);
  PendingTask(const PendingTask& other);
  PendingTask(PendingTask&& other);
  PendingTask& operator=(const PendingTask& other);
  PendingTask& operator=(PendingTask&& other);
  ~PendingTask();

  // Priority-queue order: true when |other| should run before this (an
  // earlier due time, or the same time and posted earlier).
  bool operator<(const PendingTask& other) const;

  Closure task;
  tracked_objects::Location posted_from;
  // Posting order within one loop; breaks ties between equal due times.
  int sequence_num;
  // Null for immediate tasks.
  TimeTicks delayed_run_time;
  bool nestable;
};

typedef std::queue<PendingTask> TaskQueue;
typedef std::priority_queue<PendingTask> DelayedTaskQueue;

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_PENDING_TASK_H_
