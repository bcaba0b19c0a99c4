// Copyright (c) The qv authors.

#ifndef BASE_SINGLE_THREAD_TASK_RUNNER_H_
#define BASE_SINGLE_THREAD_TASK_RUNNER_H_

#include "base/task/single_thread_task_runner.h"

#endif  // BASE_SINGLE_THREAD_TASK_RUNNER_H_
