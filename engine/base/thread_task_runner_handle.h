// Copyright (c) The qv authors.

#ifndef BASE_THREAD_TASK_RUNNER_HANDLE_H_
#define BASE_THREAD_TASK_RUNNER_HANDLE_H_

#include "base/task/thread_task_runner_handle.h"

#endif  // BASE_THREAD_TASK_RUNNER_HANDLE_H_
