// Copyright (c) The qv authors.
// A renderer gives memory back once after its page loads, not over and over.

#include "content/renderer/idle_memory_reducer.h"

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

TEST(IdleMemoryReducerTest, LoadsInARowGiveOneReductionAndAQuietProcessNoMore) {
  base::MessageLoop loop;
  IdleMemoryReducer reducer(base::TimeDelta::FromMilliseconds(30));
  RunFor(&loop, 60);
  EXPECT_EQ(0, reducer.reductions());  // Nothing before a load.

  reducer.PageLoaded();
  reducer.PageLoaded();
  RunFor(&loop, 10);
  reducer.PageLoaded();
  RunFor(&loop, 150);
  EXPECT_EQ(1, reducer.reductions());
  RunFor(&loop, 100);
  EXPECT_EQ(1, reducer.reductions());  // It does not start itself again.

  reducer.PageLoaded();  // The next page.
  RunFor(&loop, 150);
  EXPECT_EQ(2, reducer.reductions());
}

}  // namespace
}  // namespace content
