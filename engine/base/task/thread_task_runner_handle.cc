// Copyright (c) The qv authors.

#include "base/task/thread_task_runner_handle.h"

#include "base/logging.h"

namespace base {

namespace {
// Each thread has its own pointer to the handle installed on it, so lookups need no lock. The
// constructor sets the pointer, Get() reads the runner through it, and the destructor clears it.
thread_local ThreadTaskRunnerHandle* g_current_handle = nullptr;
}  // namespace

// static
scoped_refptr<SingleThreadTaskRunner> ThreadTaskRunnerHandle::Get() {
  CHECK(g_current_handle)
      << "no task runner on this thread (no MessageLoop running here)";
  return g_current_handle->task_runner_;
}

// static
bool ThreadTaskRunnerHandle::IsSet() {
  return g_current_handle != nullptr;
}

ThreadTaskRunnerHandle::ThreadTaskRunnerHandle(
    const scoped_refptr<SingleThreadTaskRunner>& task_runner)
    : task_runner_(task_runner) {
  CHECK(task_runner_) << "null task runner";
  CHECK(task_runner_->BelongsToCurrentThread())
      << "the task runner must run tasks on this thread";
  CHECK(!g_current_handle) << "this thread already has a task runner";
  g_current_handle = this;
}

ThreadTaskRunnerHandle::~ThreadTaskRunnerHandle() {
  // Fails when the handle is destroyed on a thread other than its own, where the pointer differs;
  // the installing thread would otherwise keep a dangling pointer.
  CHECK_EQ(g_current_handle, this);
  g_current_handle = nullptr;
}

}  // namespace base
