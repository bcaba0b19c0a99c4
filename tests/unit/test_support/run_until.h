// Turns the current thread's message loop until a condition holds.

#ifndef TESTS_UNIT_TEST_SUPPORT_RUN_UNTIL_H_
#define TESTS_UNIT_TEST_SUPPORT_RUN_UNTIL_H_

#include <functional>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/time/time.h"

namespace testing_support {

// Runs |loop| (the current thread's) in slices of |poll| until |done| holds
// or |timeout| passed; returns whether |done| held.
inline bool RunLoopUntil(
    base::MessageLoop* loop,
    const std::function<bool()>& done,
    base::TimeDelta timeout = base::TimeDelta::FromSeconds(20),
    base::TimeDelta poll = base::TimeDelta::FromMilliseconds(5)) {
  const base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
  while (!done()) {
    if (base::TimeTicks::Now() > deadline)
      return false;
    base::RunLoop run_loop;
    loop->PostDelayedTask(
        FROM_HERE, base::Bind(&base::RunLoop::Quit, base::Unretained(&run_loop)),
        poll);
    run_loop.Run();
  }
  return true;
}

}  // namespace testing_support

#endif  // TESTS_UNIT_TEST_SUPPORT_RUN_UNTIL_H_
