// Copyright (c) The qv authors.
// Measures the time since construction (or the last Reset) on the monotonic
// clock.

#ifndef BASE_TIME_ELAPSED_TIMER_H_
#define BASE_TIME_ELAPSED_TIMER_H_

#include "base/time/time.h"

namespace base {

class ElapsedTimer {
 public:
  ElapsedTimer() : begin_(TimeTicks::Now()) {}
  ElapsedTimer(const ElapsedTimer&) = delete;
  ElapsedTimer& operator=(const ElapsedTimer&) = delete;

  TimeDelta Elapsed() const { return TimeTicks::Now() - begin_; }
  void Reset() { begin_ = TimeTicks::Now(); }

 private:
  TimeTicks begin_;
};

}  // namespace base

#endif  // BASE_TIME_ELAPSED_TIMER_H_
