// Copyright (c) The qv authors.

#ifndef BASE_SEQUENCED_TASK_RUNNER_H_
#define BASE_SEQUENCED_TASK_RUNNER_H_

#include "base/task/sequenced_task_runner.h"

#endif  // BASE_SEQUENCED_TASK_RUNNER_H_
