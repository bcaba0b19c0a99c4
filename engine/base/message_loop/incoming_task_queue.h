// Copyright (c) The qv authors.
// The thread-safe inbox of a MessageLoop. Any thread adds tasks; the loop's
// thread takes them all at once. It outlives the loop when task runners
// still hold it, and refuses tasks once the loop is gone.

#ifndef BASE_MESSAGE_LOOP_INCOMING_TASK_QUEUE_H_
#define BASE_MESSAGE_LOOP_INCOMING_TASK_QUEUE_H_

#include <atomic>

#include "base/memory/ref_counted.h"
#include "base/message_loop/pending_task.h"
#include "base/synchronization/lock.h"

namespace base {

class MessageLoop;

namespace internal {

class IncomingTaskQueue : public RefCountedThreadSafe<IncomingTaskQueue> {
 public:
  explicit IncomingTaskQueue(MessageLoop* message_loop);

  // Returns false when the task can never run (null task, or the loop is
  // being destroyed). Wakes the loop when the inbox was empty.
  bool AddToIncomingQueue(const tracked_objects::Location& from_here,
                          const Closure& task,
                          TimeDelta delay,
                          bool nestable);

  // Loop thread: moves every queued task into the empty |work_queue|.
  void ReloadWorkQueue(TaskQueue* work_queue);

  // Loop thread, from the loop's destructor: no task is accepted after it.
  void WillDestroyCurrentMessageLoop();

 private:
  friend class RefCountedThreadSafe<IncomingTaskQueue>;
  ~IncomingTaskQueue();

  Lock incoming_queue_lock_;
  TaskQueue incoming_queue_;
  MessageLoop* message_loop_;
  int next_sequence_num_ = 0;
  // Posters waking the loop after the lock; the loop's destruction waits
  // for them.
  std::atomic<int> waking_{0};
};

}  // namespace internal
}  // namespace base

#endif  // BASE_MESSAGE_LOOP_INCOMING_TASK_QUEUE_H_
