// Copyright (c) The qv authors.

#ifndef BASE_TASK_RUNNER_H_
#define BASE_TASK_RUNNER_H_

#include "base/task/task_runner.h"

#endif  // BASE_TASK_RUNNER_H_
