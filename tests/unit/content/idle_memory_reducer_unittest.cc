// Copyright (c) The qv authors.
// A renderer gives memory back once after its page loads and goes quiet,
// not over and over, and not while the page keeps its main thread busy.

#include "content/renderer/idle_memory_reducer.h"

#include <vector>

#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "gtest/gtest.h"

namespace content {
namespace {

void RunFor(base::MessageLoop* loop, int ms) {
  loop->PostDelayedTask(FROM_HERE, base::MessageLoop::QuitClosure(),
                        base::TimeDelta::FromMilliseconds(ms));
  base::RunLoop().Run();
}

const base::TimeDelta kWindow = base::TimeDelta::FromMilliseconds(10);

TEST(IdleMemoryReducerTest, LoadsInARowGiveOneReductionAndAQuietProcessNoMore) {
  base::MessageLoop loop;
  int windows = 0;
  IdleMemoryReducer reducer(kWindow, [&windows]() {
    ++windows;
    return 0.0;
  });
  RunFor(&loop, 40);
  EXPECT_EQ(0, reducer.reductions());  // Nothing before a load.

  reducer.PageLoaded();
  reducer.PageLoaded();
  RunFor(&loop, 2);
  reducer.PageLoaded();
  RunFor(&loop, 100);
  EXPECT_EQ(1, reducer.reductions());
  EXPECT_EQ(1, windows);
  RunFor(&loop, 50);
  EXPECT_EQ(1, reducer.reductions());  // It does not start itself again.

  reducer.PageLoaded();  // The next page.
  RunFor(&loop, 100);
  EXPECT_EQ(2, reducer.reductions());
}

// Runs |loop| until |done| holds, 10 s at most.
template <typename Condition>
void RunUntil(base::MessageLoop* loop, Condition done) {
  for (int i = 0; i < 500 && !done(); ++i)
    RunFor(loop, 20);
}

TEST(IdleMemoryReducerTest, WaitsForAQuietWindowAndGivesUpOnABusyPage) {
  base::MessageLoop loop;
  std::vector<double> shares = {0.9, 0.5, 0.1};
  size_t next = 0;
  IdleMemoryReducer reducer(kWindow, [&]() {
    const size_t window = next++;
    return window < shares.size() ? shares[window] : 1.0;
  });
  reducer.PageLoaded();
  RunUntil(&loop, [&]() { return reducer.reductions() > 0; });
  EXPECT_EQ(1, reducer.reductions());  // After the third window.
  EXPECT_EQ(3u, next);

  // Busy in every window: no reduction, and the windows stop.
  reducer.PageLoaded();
  const size_t last = 3u + IdleMemoryReducer::kMaxWindows;
  RunUntil(&loop, [&]() { return next >= last; });
  RunFor(&loop, 100);
  EXPECT_EQ(1, reducer.reductions());
  EXPECT_EQ(last, next);
}

}  // namespace
}  // namespace content
