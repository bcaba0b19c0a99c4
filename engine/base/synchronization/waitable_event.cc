// Copyright (c) The qv authors.

#include "base/synchronization/waitable_event.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/logging.h"

namespace base {

// One blocked thread, woken by a futex: a condition variable's wake-up
// takes its mutex back marked contended, which costs the woken thread a
// system call more, and waking under the event's lock made the woken thread
// block on that lock at once. An event claims a waiter under its own lock
// (one compare-and-swap decides between "fired" and "gave up", so an
// auto-reset signal is never handed to a waiter that has already timed out)
// and wakes it after unlocking. A claimed waiter does not return before its
// wake-up's store, so it outlives every access but the futex call itself,
// which touches no memory.
class WaitableEvent::Waiter {
 public:
  // Caller holds |event|'s lock. False when the waiter was already claimed
  // or gave up.
  bool Claim(WaitableEvent* event) {
    WaitableEvent* none = nullptr;
    return fired_by_.compare_exchange_strong(none, event,
                                             std::memory_order_acq_rel);
  }

  // Once, after a successful Claim(), without the event's lock.
  void Wake() {
    word_.store(1, std::memory_order_release);
    syscall(SYS_futex, &word_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }

  // Waits until woken or until |deadline| (null: forever). Returns the event
  // that fired it, or null on timeout.
  WaitableEvent* Wait(TimeTicks deadline) {
    for (;;) {
      if (word_.load(std::memory_order_acquire))
        return fired_by_.load(std::memory_order_acquire);
      struct timespec left_ts;
      struct timespec* timeout = nullptr;
      if (!deadline.is_null() && !deadline.is_max() &&
          fired_by_.load(std::memory_order_acquire) == nullptr) {
        TimeDelta left = deadline - TimeTicks::Now();
        if (left <= TimeDelta()) {
          WaitableEvent* none = nullptr;
          if (fired_by_.compare_exchange_strong(none, GaveUp(),
                                                std::memory_order_acq_rel)) {
            return nullptr;
          }
          continue;  // Claimed meanwhile: its wake-up follows at once.
        }
        int64_t us = left.InMicroseconds();
        left_ts.tv_sec = static_cast<time_t>(us / 1000000);
        left_ts.tv_nsec = static_cast<long>((us % 1000000) * 1000);
        timeout = &left_ts;
      }
      // Returns at once when the word is set already.
      syscall(SYS_futex, &word_, FUTEX_WAIT_PRIVATE, 0, timeout, nullptr, 0);
    }
  }

 private:
  static WaitableEvent* GaveUp() {
    return reinterpret_cast<WaitableEvent*>(alignof(WaitableEvent));
  }

  std::atomic<WaitableEvent*> fired_by_{nullptr};
  std::atomic<int> word_{0};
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
  Waiter* one = nullptr;
  std::list<Waiter*> all;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (manual_reset_) {
      signaled_ = true;
      for (Waiter* waiter : waiters_) {
        if (waiter->Claim(this))
          all.push_back(waiter);
      }
      waiters_.clear();
    } else {
      while (!waiters_.empty() && !one) {
        Waiter* waiter = waiters_.front();
        waiters_.pop_front();
        if (waiter->Claim(this))
          one = waiter;
      }
      if (!one)
        signaled_ = true;
    }
  }
  // Not under lock_, which the woken threads take next.
  if (one)
    one->Wake();
  for (Waiter* waiter : all)
    waiter->Wake();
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
  if (waiter.Wait(deadline))
    return true;  // Signal() took it off the list.
  RemoveWaiter(&waiter);
  return false;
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
