/*
 * Sorts a raw wait status into a termination status plus a code, and gives each status a short
 * text.
 */
#include "content/public/common/termination_status.h"

#include <signal.h>
#include <sys/wait.h>

namespace base {

TerminationStatus TerminationStatusFromWaitStatus(int wait_status,
                                                  int* exit_code) {
  // WEXITSTATUS has a meaning only after WIFEXITED holds, and WTERMSIG only after WIFSIGNALED.
  if (WIFEXITED(wait_status)) {
    *exit_code = WEXITSTATUS(wait_status);
    return *exit_code == 0 ? TERMINATION_STATUS_NORMAL_TERMINATION
                           : TERMINATION_STATUS_ABNORMAL_TERMINATION;
  }
  if (WIFSIGNALED(wait_status)) {
    const int signal_number = WTERMSIG(wait_status);
    *exit_code = signal_number;
    // Signals that usually come from the process's own fault or abort count as a crash, the rest
    // as a kill: SIGKILL gives code 9 and "killed".
    switch (signal_number) {
      case SIGSEGV:
      case SIGABRT:
      case SIGILL:
      case SIGBUS:
      case SIGFPE:
      case SIGSYS:
      case SIGTRAP:
        return TERMINATION_STATUS_PROCESS_CRASHED;
      default:
        return TERMINATION_STATUS_PROCESS_WAS_KILLED;
    }
  }
  *exit_code = 0;
  // Neither exited nor ended by a signal, for example merely stopped.
  return TERMINATION_STATUS_STILL_RUNNING;
}

const char* TerminationStatusToString(TerminationStatus status) {
  switch (status) {
    case TERMINATION_STATUS_NORMAL_TERMINATION:
      return "normal termination";
    case TERMINATION_STATUS_ABNORMAL_TERMINATION:
      return "abnormal termination";
    case TERMINATION_STATUS_PROCESS_WAS_KILLED:
      return "killed";
    case TERMINATION_STATUS_PROCESS_CRASHED:
      return "crashed";
    case TERMINATION_STATUS_STILL_RUNNING:
      return "still running";
    case TERMINATION_STATUS_LAUNCH_FAILED:
      return "launch failed";
    case TERMINATION_STATUS_MAX_ENUM:
      break;
  }
  // Reached for the MAX_ENUM marker and for values outside the enum.
  return "unknown";
}

}  // namespace base
