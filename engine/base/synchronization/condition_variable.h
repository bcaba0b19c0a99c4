// Copyright (c) The qv authors.
// A condition variable tied to one base::Lock, which the caller holds around
// Wait and TimedWait. Wake-ups may be spurious: wait in a loop on a predicate.

#ifndef BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_
#define BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_

#include <condition_variable>

#include "base/synchronization/lock.h"
#include "base/time/time.h"

namespace base {

class ConditionVariable {
 public:
  explicit ConditionVariable(Lock* user_lock) : user_lock_(user_lock) {}
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;

  void Wait();
  void TimedWait(const TimeDelta& max_time);
  void Broadcast() { cv_.notify_all(); }
  void Signal() { cv_.notify_one(); }

 private:
  Lock* user_lock_;
  std::condition_variable cv_;
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_
