// Copyright (c) The qv authors.

#include "base/synchronization/waitable_event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <vector>

#include "base/logging.h"

namespace base {

// One blocked thread. Events fire it under their own lock; the waiter's
// lock makes "fired" and "gave up" mutually exclusive, so an auto-reset
// signal is never handed to a waiter that has already timed out.
class WaitableEvent::Waiter {
 public:
  // Returns false when the waiter was already fired or gave up.
  bool Fire(WaitableEvent* event) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (done_)
        return false;
      done_ = true;
      signaled_by_ = event;
    }
    // Outside the waiter's lock, so that the woken thread does not wake only
    // to block on it. The waiter still exists: it leaves the firing event's
    // list under that event's lock, which the caller holds.
    cv_.notify_all();
    return true;
  }

  // Waits until fired or until |deadline| (null: forever). Returns the event
  // that fired it, or null on timeout.
  WaitableEvent* Wait(TimeTicks deadline) {
    std::unique_lock<std::mutex> guard(lock_);
    while (!done_) {
      if (deadline.is_null() || deadline.is_max()) {
        cv_.wait(guard);
        continue;
      }
      TimeDelta left = deadline - TimeTicks::Now();
      if (left <= TimeDelta()) {
        done_ = true;  // Gave up; later Fire() calls fail.
        break;
      }
      cv_.wait_for(guard, std::chrono::microseconds(left.InMicroseconds()));
    }
    return signaled_by_;
  }

 private:
  std::mutex lock_;
  std::condition_variable cv_;
  bool done_ = false;
  WaitableEvent* signaled_by_ = nullptr;
};

WaitableEvent::WaitableEvent(bool manual_reset, bool initially_signaled)
    : manual_reset_(manual_reset), signaled_(initially_signaled) {}

WaitableEvent::~WaitableEvent() {
  std::lock_guard<std::mutex> guard(lock_);
  DCHECK(waiters_.empty()) << "WaitableEvent destroyed while waited on";
}

void WaitableEvent::Reset() {
  std::lock_guard<std::mutex> guard(lock_);
  signaled_ = false;
}

void WaitableEvent::Signal() {
  std::lock_guard<std::mutex> guard(lock_);
  if (manual_reset_) {
    signaled_ = true;
    for (Waiter* waiter : waiters_)
      waiter->Fire(this);
    waiters_.clear();
    return;
  }
  while (!waiters_.empty()) {
    Waiter* waiter = waiters_.front();
    waiters_.pop_front();
    if (waiter->Fire(this))
      return;
  }
  signaled_ = true;
}

bool WaitableEvent::TakeSignalLocked() {
  if (!signaled_)
    return false;
  if (!manual_reset_)
    signaled_ = false;
  return true;
}

bool WaitableEvent::IsSignaled() {
  std::lock_guard<std::mutex> guard(lock_);
  return TakeSignalLocked();
}

void WaitableEvent::Wait() {
  TimedWait(TimeDelta::Max());
}

bool WaitableEvent::TimedWait(const TimeDelta& max_time) {
  TimeTicks deadline =
      max_time.is_max() ? TimeTicks::Max() : TimeTicks::Now() + max_time;
  Waiter waiter;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (TakeSignalLocked())
      return true;
    if (max_time <= TimeDelta())
      return false;
    waiters_.push_back(&waiter);
  }
  bool fired = waiter.Wait(deadline) != nullptr;
  RemoveWaiter(&waiter);
  return fired;
}

void WaitableEvent::RemoveWaiter(Waiter* waiter) {
  std::lock_guard<std::mutex> guard(lock_);
  waiters_.remove(waiter);
}

// static
size_t WaitableEvent::WaitMany(WaitableEvent** waitables, size_t count) {
  CHECK(count > 0) << "WaitMany needs at least one event";
  // Lock every distinct event in address order so that the check for an
  // already signaled event and the enqueueing are one atomic step.
  std::vector<WaitableEvent*> sorted(waitables, waitables + count);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (WaitableEvent* event : sorted)
    event->lock_.lock();

  for (size_t i = 0; i < count; ++i) {
    if (waitables[i]->TakeSignalLocked()) {
      for (WaitableEvent* event : sorted)
        event->lock_.unlock();
      return i;
    }
  }

  Waiter waiter;
  for (WaitableEvent* event : sorted)
    event->waiters_.push_back(&waiter);
  for (WaitableEvent* event : sorted)
    event->lock_.unlock();

  WaitableEvent* fired = waiter.Wait(TimeTicks());
  for (WaitableEvent* event : sorted)
    event->RemoveWaiter(&waiter);
  for (size_t i = 0; i < count; ++i) {
    if (waitables[i] == fired)
      return i;
  }
  NOTREACHED();
  return 0;
}

}  // namespace base
