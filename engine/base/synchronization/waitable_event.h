// Copyright (c) The qv authors.
// An event threads can wait on. A manual-reset event stays signaled until
// Reset(); an auto-reset event releases exactly one waiter per Signal() and
// then resets itself. WaitMany waits for the first of several events.

#ifndef BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_
#define BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_

#include <stddef.h>

#include <list>
#include <mutex>

#include "base/time/time.h"

namespace base {

class WaitableEvent {
 public:
  WaitableEvent(bool manual_reset, bool initially_signaled);
  ~WaitableEvent();
  WaitableEvent(const WaitableEvent&) = delete;
  WaitableEvent& operator=(const WaitableEvent&) = delete;

  void Reset();
  void Signal();
  // On an auto-reset event a true answer consumes the signal.
  bool IsSignaled();
  void Wait();
  // Returns true when signaled before |max_time| elapsed.
  bool TimedWait(const TimeDelta& max_time);

  // Blocks until one of |waitables| is signaled and returns the index of
  // the one that woke it (the lowest index when several already were).
  // |count| must be positive.
  static size_t WaitMany(WaitableEvent** waitables, size_t count);

  class Waiter;

 private:
  // Caller holds lock_. Consumes the signal of an auto-reset event.
  bool TakeSignalLocked();
  void RemoveWaiter(Waiter* waiter);

  std::mutex lock_;
  const bool manual_reset_;
  bool signaled_;
  std::list<Waiter*> waiters_;
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_
