// Copyright (c) The qv authors.

#include "base/message_loop/message_loop_proxy.h"

#include "base/message_loop/message_loop.h"

namespace base {

// static
scoped_refptr<MessageLoopProxy> MessageLoopProxy::current() {
  MessageLoop* loop = MessageLoop::current();
  if (!loop)
    return nullptr;
  return loop->message_loop_proxy();
}

MessageLoopProxy::MessageLoopProxy(
    const scoped_refptr<internal::IncomingTaskQueue>& incoming_queue)
    : incoming_queue_(incoming_queue),
      valid_thread_id_(PlatformThread::CurrentId()) {}

MessageLoopProxy::~MessageLoopProxy() = default;

bool MessageLoopProxy::PostDelayedTask(
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return incoming_queue_->AddToIncomingQueue(from_here, task, delay, true);
}

bool MessageLoopProxy::PostNonNestableDelayedTask(
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return incoming_queue_->AddToIncomingQueue(from_here, task, delay, false);
}

bool MessageLoopProxy::RunsTasksOnCurrentThread() const {
  return valid_thread_id_ == PlatformThread::CurrentId();
}

}  // namespace base
