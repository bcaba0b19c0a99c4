// Copyright (c) The qv authors.

#include "base/task/task_runner.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/thread_task_runner_handle.h"

namespace base {

namespace {

// Carries a task to its runner and the reply back to the origin. The task
// and reply are released on the origin thread, since their bound arguments
// may belong to it. When the target drops the task unrun (it is shutting
// down) the relay is leaked rather than destroyed on the wrong thread.
class PostTaskAndReplyRelay {
 public:
  PostTaskAndReplyRelay(const tracked_objects::Location& from_here,
                        const Closure& task,
                        const Closure& reply)
      : from_here_(from_here),
        origin_(ThreadTaskRunnerHandle::Get()),
        task_(task),
        reply_(reply) {}

  // On the target.
  void RunTaskAndPostReply() {
    task_.Run();
    origin_->PostTask(from_here_,
                      Bind(&PostTaskAndReplyRelay::RunReplyAndSelfDestruct,
                           Unretained(this)));
  }

 private:
  // On the origin.
  void RunReplyAndSelfDestruct() {
    // Drop the task first: the reply may expect the task's bound state gone.
    task_.Reset();
    reply_.Run();
    reply_.Reset();
    delete this;
  }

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
  PostTaskAndReplyRelay* relay =
      new PostTaskAndReplyRelay(from_here, task, reply);
  if (!PostTask(from_here, Bind(&PostTaskAndReplyRelay::RunTaskAndPostReply,
                                Unretained(relay)))) {
    delete relay;
    return false;
  }
  return true;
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
