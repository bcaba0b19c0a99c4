// Copyright (c) The qv authors.

#include "base/synchronization/condition_variable.h"

#include <chrono>

namespace base {

// Both waits lend the caller's already locked mutex to std::condition_variable and return with it
// locked again. The recorded owner is cleared before blocking, because another thread may take the
// lock meanwhile, and set again afterwards.
void ConditionVariable::Wait() {
  user_lock_->AssertAcquired();
  std::unique_lock<std::mutex> guard(user_lock_->mutex_, std::adopt_lock);
  user_lock_->owner_.store(std::thread::id(), std::memory_order_relaxed);
  cv_.wait(guard);
  user_lock_->owner_.store(std::this_thread::get_id(),
                           std::memory_order_relaxed);
  // Without this the guard's destructor would unlock the mutex that the caller still holds.
  guard.release();
}

void ConditionVariable::TimedWait(const TimeDelta& max_time) {
  user_lock_->AssertAcquired();
  std::unique_lock<std::mutex> guard(user_lock_->mutex_, std::adopt_lock);
  user_lock_->owner_.store(std::thread::id(), std::memory_order_relaxed);
  if (max_time > TimeDelta()) {
    // An unlimited wait is cut to 365 days, since wait_for adds the time to a clock reading, which
    // a huge value could overflow.
    int64_t us = max_time.is_max() ? int64_t{365} * 24 * 3600 * 1000000
                                   : max_time.InMicroseconds();
    cv_.wait_for(guard, std::chrono::microseconds(us));
  }
  user_lock_->owner_.store(std::this_thread::get_id(),
                           std::memory_order_relaxed);
  guard.release();
}

}  // namespace base
