// Copyright (c) The qv authors.

#ifndef BASE_TASK_RUNNER_UTIL_H_
#define BASE_TASK_RUNNER_UTIL_H_

#include "base/task/task_runner_util.h"

#endif  // BASE_TASK_RUNNER_UTIL_H_
