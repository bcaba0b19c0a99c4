// How a child process ended. The engine keeps this in its process layer;
// here it lives with the content layer that reports it.

#ifndef CONTENT_PUBLIC_COMMON_TERMINATION_STATUS_H_
#define CONTENT_PUBLIC_COMMON_TERMINATION_STATUS_H_

namespace base {

enum TerminationStatus {
  TERMINATION_STATUS_NORMAL_TERMINATION,    // Exit code 0.
  TERMINATION_STATUS_ABNORMAL_TERMINATION,  // Non-zero exit code.
  TERMINATION_STATUS_PROCESS_WAS_KILLED,    // SIGKILL, SIGTERM, SIGINT...
  TERMINATION_STATUS_PROCESS_CRASHED,       // SIGSEGV, SIGABRT, SIGILL...
  TERMINATION_STATUS_STILL_RUNNING,
  TERMINATION_STATUS_LAUNCH_FAILED,  // The child never started.
  TERMINATION_STATUS_MAX_ENUM
};

// Maps a waitpid() status to a termination status and the exit code the
// engine reports: the exit status for a process that exited, the signal
// number for one that a signal ended.
TerminationStatus TerminationStatusFromWaitStatus(int wait_status,
                                                  int* exit_code);

const char* TerminationStatusToString(TerminationStatus status);

}  // namespace base

#endif  // CONTENT_PUBLIC_COMMON_TERMINATION_STATUS_H_
