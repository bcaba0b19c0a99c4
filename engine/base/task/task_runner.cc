// Copyright (c) The qv authors.

#include "base/task/task_runner.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/thread_task_runner_handle.h"

namespace base {

namespace {

// Carries a task to its runner and the reply back to the origin. Each
// closure that carries the relay owns it, so a relay whose closure is
// dropped unrun (its loop is shutting down, or refused it) is destroyed with
// that closure. The task and reply are released on the origin thread, since
// their bound arguments may belong to it; when the origin takes no more
// tasks its loop has run its last one, and they are released where the
// relay dies: kept, they would hold the origin's task runner, and with it
// the inbox of a loop that is gone, forever.
class PostTaskAndReplyRelay {
 public:
  PostTaskAndReplyRelay(const tracked_objects::Location& from_here,
                        const Closure& task,
                        const Closure& reply)
      : from_here_(from_here),
        origin_(ThreadTaskRunnerHandle::Get()),
        task_(task),
        reply_(reply) {}

  ~PostTaskAndReplyRelay() {
    if (reply_.is_null() || !origin_ || origin_->RunsTasksOnCurrentThread())
      return;
    // Dropped unrun away from the origin: the closures are freed there.
    // Taken out first, so that the last reference to their state is never
    // this thread's.
    Closure* task = new Closure(task_);
    Closure* reply = new Closure(reply_);
    task_.Reset();
    reply_.Reset();
    origin_->PostTask(from_here_,
                      Bind(&DropOnOrigin, Owned(task), Owned(reply)));
  }

  // On the target.
  static void RunTaskAndPostReply(PostTaskAndReplyRelay* relay) {
    relay->task_.Run();
    // The reply's closure takes the relay over from the task's.
    PostTaskAndReplyRelay* moved = new PostTaskAndReplyRelay(*relay);
    relay->task_.Reset();
    relay->reply_.Reset();
    moved->origin_->PostTask(
        moved->from_here_,
        Bind(&PostTaskAndReplyRelay::RunReply, Owned(moved)));
  }

 private:
  PostTaskAndReplyRelay(const PostTaskAndReplyRelay& other) = default;

  // On the origin.
  static void RunReply(PostTaskAndReplyRelay* relay) {
    // Drop the task first: the reply may expect the task's bound state gone.
    relay->task_.Reset();
    relay->reply_.Run();
  }

  static void DropOnOrigin(Closure* task, Closure* reply) {}

  tracked_objects::Location from_here_;
  scoped_refptr<SingleThreadTaskRunner> origin_;
  Closure task_;
  Closure reply_;
};

}  // namespace

TaskRunner::TaskRunner() = default;
TaskRunner::~TaskRunner() = default;

bool TaskRunner::PostTask(const tracked_objects::Location& from_here,
                          const Closure& task) {
  return PostDelayedTask(from_here, task, TimeDelta());
}

bool TaskRunner::PostTaskAndReply(const tracked_objects::Location& from_here,
                                  const Closure& task,
                                  const Closure& reply) {
  CHECK(!task.is_null()) << "PostTaskAndReply needs a task";
  CHECK(!reply.is_null()) << "PostTaskAndReply needs a reply";
  // Refused, the relay goes with the closure, here on the origin.
  return PostTask(
      from_here,
      Bind(&PostTaskAndReplyRelay::RunTaskAndPostReply,
           Owned(new PostTaskAndReplyRelay(from_here, task, reply))));
}

void TaskRunner::OnDestruct() const {
  delete this;
}

// static
void TaskRunnerTraits::Destruct(const TaskRunner* task_runner) {
  task_runner->OnDestruct();
}

bool SequencedTaskRunner::PostNonNestableTask(
    const tracked_objects::Location& from_here,
    const Closure& task) {
  return PostNonNestableDelayedTask(from_here, task, TimeDelta());
}

}  // namespace base
