// Copyright (c) The qv authors.

#include "base/message_loop/incoming_task_queue.h"

#include "base/logging.h"
#include "base/message_loop/message_loop.h"

namespace base {
namespace internal {

IncomingTaskQueue::IncomingTaskQueue(MessageLoop* message_loop)
    : message_loop_(message_loop) {}

IncomingTaskQueue::~IncomingTaskQueue() {
  // Tasks posted after the loop died are deleted here, unrun.
}

bool IncomingTaskQueue::AddToIncomingQueue(
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay,
    bool nestable) {
  if (task.is_null()) {
    LOG(ERROR) << "null task posted from " << from_here.ToString();
    return false;
  }
  TimeTicks delayed_run_time;
  if (delay > TimeDelta())
    delayed_run_time = TimeTicks::Now() + delay;
  PendingTask pending_task(from_here, task, delayed_run_time, nestable);

  AutoLock locked(incoming_queue_lock_);
  if (!message_loop_)
    return false;
  pending_task.sequence_num = next_sequence_num_++;
  bool was_empty = incoming_queue_.empty();
  incoming_queue_.push(std::move(pending_task));
  // The loop drains the whole inbox each time it looks, so only the first
  // task after a drain needs to wake it. Calling under the lock keeps the
  // pump alive: the loop clears message_loop_ under it before destruction.
  if (was_empty)
    message_loop_->ScheduleWork();
  return true;
}

void IncomingTaskQueue::ReloadWorkQueue(TaskQueue* work_queue) {
  AutoLock locked(incoming_queue_lock_);
  incoming_queue_.swap(*work_queue);
}

void IncomingTaskQueue::WillDestroyCurrentMessageLoop() {
  AutoLock locked(incoming_queue_lock_);
  message_loop_ = nullptr;
}

}  // namespace internal
}  // namespace base
