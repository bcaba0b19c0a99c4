/*
 * Drives one-shot and repeating timers with a real MessageLoop on the test's own thread. The
 * timers call a Counter, which counts firings and can stop its timer or quit the run loop at a
 * chosen count, so a waiting test is ended from inside its own callback. Tests that expect no
 * further firing drain the loop with RunUntilIdle instead.
 */
#include "base/timer/timer.h"

#include <gtest/gtest.h>

#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"

namespace base {
namespace {

class Counter {
 public:
  // Both checks use equality after the increment, so with stop_after at 3 only the third tick
  // stops and quits. A null timer or loop skips its step.
  void Tick() {
    ++ticks;
    if (ticks == stop_after && timer)
      timer->Stop();
    if (ticks == stop_after && loop)
      loop->Quit();
  }
  int ticks = 0;
  int stop_after = 1;
  Timer* timer = nullptr;
  RunLoop* loop = nullptr;
};

TEST(TimerTest, OneShotRunsOnceAfterDelay) {
  MessageLoop message_loop;
  RunLoop run_loop;
  Counter counter;
  counter.loop = &run_loop;
  OneShotTimer<Counter> timer;
  const TimeTicks start = TimeTicks::Now();
  timer.Start(FROM_HERE, TimeDelta::FromMilliseconds(20), &counter,
              &Counter::Tick);
  EXPECT_TRUE(timer.IsRunning());
  run_loop.Run();
  EXPECT_GE((TimeTicks::Now() - start).InMilliseconds(), 20);
  EXPECT_EQ(1, counter.ticks);
  EXPECT_FALSE(timer.IsRunning());
}

TEST(TimerTest, RepeatingRunsUntilStopped) {
  MessageLoop message_loop;
  RunLoop run_loop;
  Counter counter;
  RepeatingTimer<Counter> timer;
  counter.stop_after = 3;
  counter.timer = &timer;
  counter.loop = &run_loop;
  timer.Start(FROM_HERE, TimeDelta::FromMilliseconds(1), &counter,
              &Counter::Tick);
  run_loop.Run();
  EXPECT_EQ(3, counter.ticks);
  EXPECT_FALSE(timer.IsRunning());
}

TEST(TimerTest, StopAndDestructionCancelAndResetRestarts) {
  MessageLoop message_loop;
  Counter counter;
  {
    // Goes out of scope while its task is still pending. The zero delay would let it run in the
    // drain below, so a count of 0 shows that destruction cancelled it.
    OneShotTimer<Counter> destroyed;
    destroyed.Start(FROM_HERE, TimeDelta(), &counter, &Counter::Tick);
  }
  OneShotTimer<Counter> stopped;
  stopped.Start(FROM_HERE, TimeDelta(), &counter, &Counter::Tick);
  stopped.Stop();
  RunLoop().RunUntilIdle();
  EXPECT_EQ(0, counter.ticks);

  // A restart supersedes the run that was pending.
  Timer timer(true, false);
  timer.Start(FROM_HERE, TimeDelta(), Bind(&Counter::Tick, Unretained(&counter)));
  timer.Reset();
  RunLoop().RunUntilIdle();
  EXPECT_EQ(1, counter.ticks);
  // The one-shot has already fired here, yet Reset runs it again, because this timer keeps its
  // task after the run.
  timer.Reset();
  RunLoop().RunUntilIdle();
  EXPECT_EQ(2, counter.ticks);
}

}  // namespace
}  // namespace base
