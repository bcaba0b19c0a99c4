/*
 * Forks real children and checks how their wait statuses are mapped: a child that exits reports
 * its exit code, and one ended by a signal reports the signal number.
 */
#include "content/public/common/termination_status.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gtest/gtest.h"

namespace base {
namespace {

// Real wait statuses: a child that exits or dies as asked.
int WaitStatusOf(int exit_code, int signal_number) {
  pid_t pid = fork();
  if (pid == 0) {
    if (signal_number) {
      // A forked child inherits signal dispositions, so the default is restored to make sure that
      // raise ends it.
      signal(signal_number, SIG_DFL);
      raise(signal_number);
    }
    // _exit skips the exit handlers and stream buffers copied from the test process.
    _exit(exit_code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(TerminationStatusTest, MapsWaitStatuses) {
  struct Case {
    int exit_code;
    int signal_number;
    TerminationStatus status;
    int reported_code;
  } cases[] = {
      {0, 0, TERMINATION_STATUS_NORMAL_TERMINATION, 0},
      {3, 0, TERMINATION_STATUS_ABNORMAL_TERMINATION, 3},
      {255, 0, TERMINATION_STATUS_ABNORMAL_TERMINATION, 255},
      {0, SIGKILL, TERMINATION_STATUS_PROCESS_WAS_KILLED, SIGKILL},
      {0, SIGTERM, TERMINATION_STATUS_PROCESS_WAS_KILLED, SIGTERM},
      {0, SIGSEGV, TERMINATION_STATUS_PROCESS_CRASHED, SIGSEGV},
      {0, SIGABRT, TERMINATION_STATUS_PROCESS_CRASHED, SIGABRT},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so an unwritten code fails.
    int code = -1;
    EXPECT_EQ(c.status, TerminationStatusFromWaitStatus(
                            WaitStatusOf(c.exit_code, c.signal_number), &code))
        << c.exit_code << "/" << c.signal_number;
    EXPECT_EQ(c.reported_code, code);
  }
}

}  // namespace
}  // namespace base
