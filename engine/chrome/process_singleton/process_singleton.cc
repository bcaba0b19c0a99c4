// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/process_singleton/process_singleton.h"

#include <vector>

namespace {

// The command line this process was started with. The process's own
// command line may have grown since (switches that the program appends to
// itself, such as those from the application's manifest); the running
// instance gets only what the user gave.
base::CommandLine StartupCommandLine() {
  const base::CommandLine* current = base::CommandLine::ForCurrentProcess();
  int argc = current->argc_utf8();
  if (argc <= 0)
    return *current;
  char** argv = current->argv_utf8();
  return base::CommandLine(base::CommandLine::StringVector(argv, argv + argc));
}

}  // namespace

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessOrCreate() {
  return NotifyOtherProcessWithTimeoutOrCreate(
      StartupCommandLine(), kRetryAttempts,
      base::TimeDelta::FromSeconds(kTimeoutInSeconds));
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcess() {
  return NotifyOtherProcessWithTimeout(
      StartupCommandLine(), kRetryAttempts,
      base::TimeDelta::FromSeconds(kTimeoutInSeconds));
}

ProcessSingleton::NotifyResult
ProcessSingleton::NotifyOtherProcessWithTimeoutOrCreate(
    const base::CommandLine& command_line,
    int retry_attempts,
    const base::TimeDelta& timeout) {
  NotifyResult result =
      NotifyOtherProcessWithTimeout(command_line, retry_attempts, timeout);
  if (result != PROCESS_NONE)
    return result;
  if (Create())
    return PROCESS_NONE;
  if (lock_error_)
    return LOCK_ERROR;
  // Another launch took the lock between our look and our try; it is the
  // instance now, so hand over to it instead.
  result = NotifyOtherProcessWithTimeout(command_line, retry_attempts, timeout);
  if (result != PROCESS_NONE)
    return result;
  // Its lock turned out stale (it died at once): one more try to take over.
  if (Create())
    return PROCESS_NONE;
  return lock_error_ ? LOCK_ERROR : PROFILE_IN_USE;
}
