// Copyright (c) The qv authors.
// Process ids and handles (both the pid on this platform).

#ifndef BASE_PROCESS_PROCESS_HANDLE_H_
#define BASE_PROCESS_PROCESS_HANDLE_H_

#include <sys/types.h>

namespace base {

typedef pid_t ProcessHandle;
typedef pid_t ProcessId;
const ProcessHandle kNullProcessHandle = 0;
const ProcessId kNullProcessId = 0;

ProcessId GetCurrentProcId();
ProcessHandle GetCurrentProcessHandle();
ProcessId GetProcId(ProcessHandle process);
// The parent of |process|, from /proc; -1 when unknown.
ProcessId GetParentProcessId(ProcessHandle process);

}  // namespace base

#endif  // BASE_PROCESS_PROCESS_HANDLE_H_
