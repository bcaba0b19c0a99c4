/*
 * Runs a closure after a delay by posting delayed tasks that carry a weak pointer and the current
 * generation. Start() stores the task and delay, then Reset() opens a new generation and posts.
 * RunScheduledTask() returns early unless its generation still matches, which is how Stop() and
 * Reset() cancel runs already queued.
 */
#include "base/timer/timer.h"

#include "base/logging.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/thread_task_runner_handle.h"

namespace base {

Timer::Timer(bool retain_user_task, bool is_repeating)
    : retain_user_task_(retain_user_task),
      is_repeating_(is_repeating),
      weak_factory_(this) {}

Timer::~Timer() {
  Stop();
}

void Timer::Start(const tracked_objects::Location& posted_from,
                  TimeDelta delay,
                  const Closure& user_task) {
  posted_from_ = posted_from;
  delay_ = delay;
  user_task_ = user_task;
  Reset();
}

void Timer::Stop() {
  is_running_ = false;
  ++generation_;
  if (!retain_user_task_)
    user_task_.Reset();
}

void Timer::Reset() {
  if (user_task_.is_null())
    return;
  ++generation_;
  is_running_ = true;
  PostNewScheduledTask(delay_);
}

void Timer::PostNewScheduledTask(TimeDelta delay) {
  if (!ThreadTaskRunnerHandle::IsSet()) {
    LOG(ERROR) << "Timer started on a thread without a task runner";
    is_running_ = false;
    return;
  }
  ThreadTaskRunnerHandle::Get()->PostDelayedTask(
      posted_from_,
      Bind(&Timer::RunScheduledTask, weak_factory_.GetWeakPtr(), generation_),
      delay);
}

void Timer::RunScheduledTask(int generation) {
  if (!is_running_ || generation != generation_)
    return;
  // Copy first: the task may restart, stop or delete the timer.
  Closure task = user_task_;
  if (is_repeating_) {
    // Posted before the task runs, so a Stop() inside the task also cancels this next run, and no
    // member is touched after task.Run().
    PostNewScheduledTask(delay_);
  } else {
    is_running_ = false;
    if (!retain_user_task_)
      user_task_.Reset();
  }
  task.Run();
}

}  // namespace base
