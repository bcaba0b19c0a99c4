// Copyright (c) The qv authors.

#include <atomic>
#include <thread>

#include "base/synchronization/cancellation_flag.h"
#include "base/synchronization/condition_variable.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/platform_thread.h"
#include "base/time/time.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// An upper limit for waits that should end early: a lost signal makes a test fail after ten
// seconds rather than hang.
const TimeDelta kLong = TimeDelta::FromSeconds(10);

TEST(WaitableEventTest, ManualAndAutoReset) {
  // The first argument selects manual reset and the second is the initial state, as the checks on
  // the two events here show.
  WaitableEvent manual(true, false);
  EXPECT_FALSE(manual.IsSignaled());
  manual.Signal();
  EXPECT_TRUE(manual.IsSignaled());
  EXPECT_TRUE(manual.IsSignaled());  // Stays signaled.
  EXPECT_TRUE(manual.TimedWait(TimeDelta()));
  manual.Reset();
  EXPECT_FALSE(manual.IsSignaled());

  WaitableEvent automatic(false, true);
  EXPECT_TRUE(automatic.IsSignaled());
  EXPECT_FALSE(automatic.IsSignaled());  // The first check consumed it.
  automatic.Signal();
  EXPECT_TRUE(automatic.TimedWait(kLong));
  // The wait before this one consumed the signal, and a zero timeout only polls, so this returns
  // false at once.
  EXPECT_FALSE(automatic.TimedWait(TimeDelta()));
}

TEST(WaitableEventTest, TimedWaitTimesOutThenWakesOnSignal) {
  WaitableEvent event(false, false);
  TimeTicks start = TimeTicks::Now();
  EXPECT_FALSE(event.TimedWait(TimeDelta::FromMilliseconds(50)));
  EXPECT_GE(TimeTicks::Now() - start, TimeDelta::FromMilliseconds(50));

  std::thread signaler([&event] {
    PlatformThread::Sleep(TimeDelta::FromMilliseconds(20));
    event.Signal();
  });
  start = TimeTicks::Now();
  EXPECT_TRUE(event.TimedWait(kLong));
  // Five seconds is far above the 20 ms the signaler sleeps and well below kLong, so it tells a
  // wake by signal from a wait that ran out.
  EXPECT_LT(TimeTicks::Now() - start, TimeDelta::FromSeconds(5));
  signaler.join();
}

TEST(WaitableEventTest, AutoResetReleasesOneWaiterPerSignal) {
  WaitableEvent event(false, false);
  std::atomic<int> woken{0};
  std::thread a([&] {
    if (event.TimedWait(kLong))
      ++woken;
  });
  std::thread b([&] {
    if (event.TimedWait(kLong))
      ++woken;
  });
  // Gives both threads time to block. The count does not hinge on it, since an unclaimed signal
  // stays set until one waiter takes it.
  PlatformThread::Sleep(TimeDelta::FromMilliseconds(30));
  event.Signal();
  // Leaves time for a second waiter, if one signal wrongly released both, to raise the count
  // before it is checked.
  PlatformThread::Sleep(TimeDelta::FromMilliseconds(100));
  EXPECT_EQ(1, woken.load());
  event.Signal();
  a.join();
  b.join();
  EXPECT_EQ(2, woken.load());
  EXPECT_FALSE(event.IsSignaled());
}

TEST(WaitableEventTest, WaitManyReturnsTheSignaledIndex) {
  WaitableEvent e0(false, false), e1(false, false), e2(true, false);
  WaitableEvent* events[] = {&e0, &e1, &e2};
  // Signaled before e1 on purpose for the check: the answer 1 then follows array order, not signal
  // order.
  e2.Signal();
  e1.Signal();
  EXPECT_EQ(1u, WaitableEvent::WaitMany(events, 3));  // Lowest index first.
  EXPECT_FALSE(e1.IsSignaled());                      // Auto-reset consumed.
  EXPECT_EQ(2u, WaitableEvent::WaitMany(events, 3));
  EXPECT_TRUE(e2.IsSignaled());  // Manual stays signaled.
  // Without this the next WaitMany would return 2 immediately and never wait for e0.
  e2.Reset();

  std::thread signaler([&e0] {
    PlatformThread::Sleep(TimeDelta::FromMilliseconds(20));
    e0.Signal();
  });
  EXPECT_EQ(0u, WaitableEvent::WaitMany(events, 3));
  signaler.join();
  // The woken waiter left every list: a later signal is not lost.
  e1.Signal();
  EXPECT_TRUE(e1.TimedWait(TimeDelta()));
}

TEST(LockTest, ConditionVariableHandsOverUnderTheLock) {
  Lock lock;
  ConditionVariable cv(&lock);
  bool ready = false;
  // The producer may take the lock before the main thread does. Its signal then finds no waiter,
  // but the flag it set under the lock keeps the main thread from waiting at all.
  std::thread producer([&] {
    AutoLock locked(lock);
    ready = true;
    cv.Signal();
  });
  {
    AutoLock locked(lock);
    TimeTicks deadline = TimeTicks::Now() + kLong;
    // Wakes can be spurious, so the flag is tested again after each one, and each wait gets only
    // the time left until the deadline.
    while (!ready && TimeTicks::Now() < deadline)
      cv.TimedWait(deadline - TimeTicks::Now());
    EXPECT_TRUE(ready);
    EXPECT_TRUE(lock.IsAcquiredByCurrentThread());
    {
      // Gives up the lock for this scope and takes it back at the end, so that the outer AutoLock
      // still has a held lock to release.
      AutoUnlock unlocked(lock);
      EXPECT_FALSE(lock.IsAcquiredByCurrentThread());
    }
  }
  producer.join();
  // Succeeds only if both threads have let go of the lock; a successful Try has to be paired with
  // Release.
  EXPECT_TRUE(lock.Try());
  lock.Release();

  CancellationFlag flag;
  EXPECT_FALSE(flag.IsSet());
  flag.Set();
  EXPECT_TRUE(flag.IsSet());
}

}  // namespace
}  // namespace base
