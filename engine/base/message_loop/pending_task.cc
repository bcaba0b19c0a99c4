// Copyright (c) The qv authors.

#include "base/message_loop/pending_task.h"

namespace base {

PendingTask::PendingTask(const tracked_objects::Location& posted_from,
                         const Closure& task)
    : task(task), posted_from(posted_from), sequence_num(0), nestable(true) {}

PendingTask::PendingTask(const tracked_objects::Location& posted_from,
                         const Closure& task,
                         TimeTicks delayed_run_time,
                         bool nestable)
    : task(task),
      posted_from(posted_from),
      sequence_num(0),
      delayed_run_time(delayed_run_time),
      nestable(nestable) {}

PendingTask::PendingTask(const PendingTask& other) = default;
PendingTask::PendingTask(PendingTask&& other) = default;
PendingTask& PendingTask::operator=(const PendingTask& other) = default;
PendingTask& PendingTask::operator=(PendingTask&& other) = default;
PendingTask::~PendingTask() = default;

bool PendingTask::operator<(const PendingTask& other) const {
  if (delayed_run_time < other.delayed_run_time)
    return false;
  if (delayed_run_time > other.delayed_run_time)
    return true;
  // Same time: the lower sequence number runs first. Compare by difference
  // so that wrap-around of the counter keeps the order.
  return (sequence_num - other.sequence_num) > 0;
}

}  // namespace base
