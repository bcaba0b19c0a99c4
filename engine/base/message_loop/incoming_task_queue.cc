// Copyright (c) The qv authors.

#include "base/message_loop/incoming_task_queue.h"

#include <thread>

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

  MessageLoop* wake = nullptr;
  {
    AutoLock locked(incoming_queue_lock_);
    if (!message_loop_)
      return false;
    pending_task.sequence_num = next_sequence_num_++;
    bool was_empty = incoming_queue_.empty();
    incoming_queue_.push(std::move(pending_task));
    // The loop drains the whole inbox each time it looks, so only the first
    // task after a drain needs to wake it.
    if (was_empty) {
      wake = message_loop_;
      waking_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  // After unlocking, so that the woken loop does not block on the lock at
  // once; the loop's destructor waits for |waking_| to drop to zero.
  if (wake) {
    wake->ScheduleWork();
    waking_.fetch_sub(1, std::memory_order_release);
  }
  return true;
}

void IncomingTaskQueue::ReloadWorkQueue(TaskQueue* work_queue) {
  AutoLock locked(incoming_queue_lock_);
  incoming_queue_.swap(*work_queue);
}

void IncomingTaskQueue::WillDestroyCurrentMessageLoop() {
  {
    AutoLock locked(incoming_queue_lock_);
    message_loop_ = nullptr;
  }
  // A poster that took the loop before may still be waking it.
  while (waking_.load(std::memory_order_acquire) != 0)
    std::this_thread::yield();
}

}  // namespace internal
}  // namespace base
