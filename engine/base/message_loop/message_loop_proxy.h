// Copyright (c) The qv authors.
// The task runner of a MessageLoop. It may outlive its loop: posting then
// fails (returns false) instead of crashing.

#ifndef BASE_MESSAGE_LOOP_MESSAGE_LOOP_PROXY_H_
#define BASE_MESSAGE_LOOP_MESSAGE_LOOP_PROXY_H_

#include "base/message_loop/incoming_task_queue.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/platform_thread.h"

namespace base {

class MessageLoopProxy : public SingleThreadTaskRunner {
 public:
  // The proxy of the current thread's loop, or null without one.
  static scoped_refptr<MessageLoopProxy> current();

  explicit MessageLoopProxy(
      const scoped_refptr<internal::IncomingTaskQueue>& incoming_queue);

  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const Closure& task,
                       TimeDelta delay) override;
  bool PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                  const Closure& task,
                                  TimeDelta delay) override;
  bool RunsTasksOnCurrentThread() const override;

 private:
  ~MessageLoopProxy() override;

  scoped_refptr<internal::IncomingTaskQueue> incoming_queue_;
  const PlatformThreadId valid_thread_id_;
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_LOOP_PROXY_H_
