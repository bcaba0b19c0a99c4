// How the driver reaches the UI thread's loop by default.

#include "ui/desktop/driver.h"

#include "base/bind.h"
#include "base/bind_helpers.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/thread_task_runner_handle.h"
#include "base/time/time.h"

namespace ui {

namespace {

// Runs on the loop's thread; base::Owned deletes the heap copy of the function together with the
// callback.
void RunDriverTask(std::function<void()>* task) {
  (*task)();
}

}  // namespace

bool PostToCurrentLoop(std::function<void()> task, int delay_ms) {
  // Without this check, Get() would be called on a thread that has no task runner.
  if (!base::ThreadTaskRunnerHandle::IsSet())
    return false;
  // Negative delays count as zero, so -5 posts as 0 ms.
  base::ThreadTaskRunnerHandle::Get()->PostDelayedTask(
      FROM_HERE,
      base::Bind(&RunDriverTask,
                 base::Owned(new std::function<void()>(std::move(task)))),
      base::TimeDelta::FromMilliseconds(delay_ms < 0 ? 0 : delay_ms));
  return true;
}

// static
Desktop::TaskPoster Driver::DefaultTaskPoster() {
  return [](std::function<void()> task, int delay_ms) {
    // The poster returns nothing, so a failed post can only be logged.
    if (!PostToCurrentLoop(std::move(task), delay_ms)) {
      LOG(ERROR) << "Desktop driver: no message loop on this thread; "
                    "action dropped";
    }
  };
}

}  // namespace ui
