// Copyright (c) The qv authors.

#ifndef BASE_RUN_LOOP_H_
#define BASE_RUN_LOOP_H_

#include "base/message_loop/run_loop.h"

#endif  // BASE_RUN_LOOP_H_
