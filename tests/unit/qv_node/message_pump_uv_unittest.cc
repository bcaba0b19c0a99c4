// Copyright (c) The qv authors.

#include "src/renderer/message_pump_uv.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <uv.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "engine_changes/libuv/uv_async_send_qv.h"
#include "engine_changes/node/node_environment.h"
#include "gtest/gtest.h"
#include "tests/unit/qv_node/node_test_harness.h"

namespace qv {
namespace {

using base::TimeDelta;
using base::TimeTicks;

// A minimal loop: immediate tasks (postable from any thread) and delayed
// tasks, in the delegate protocol the engine's MessageLoop follows.
class FakeDelegate : public base::MessagePump::Delegate {
 public:
  explicit FakeDelegate(MessagePumpUV* pump) : pump_(pump) {}

  void Post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      tasks_.push_back(std::move(task));
    }
    pump_->ScheduleWork();
  }

  // Pump thread only.
  void PostDelayed(TimeDelta delay, std::function<void()> task) {
    TimeTicks due = TimeTicks::Now() + delay;
    delayed_.push_back({due, std::move(task)});
    pump_->ScheduleDelayedWork(NextDue());
  }

  bool DoWork() override {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (tasks_.empty())
        return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    std::lock_guard<std::mutex> hold(lock_);
    return !tasks_.empty();
  }

  bool DoDelayedWork(TimeTicks* next) override {
    TimeTicks now = TimeTicks::Now();
    for (size_t i = 0; i < delayed_.size(); ++i) {
      if (delayed_[i].due <= now) {
        std::function<void()> task = std::move(delayed_[i].task);
        delayed_.erase(delayed_.begin() + i);
        *next = NextDue();
        task();
        return true;
      }
    }
    *next = NextDue();
    return false;
  }

  bool DoIdleWork() override {
    ++idle_calls;
    return false;
  }

  int idle_calls = 0;

 private:
  struct Delayed {
    TimeTicks due;
    std::function<void()> task;
  };

  TimeTicks NextDue() const {
    TimeTicks next;
    for (const Delayed& d : delayed_) {
      if (next.is_null() || d.due < next)
        next = d.due;
    }
    return next;
  }

  MessagePumpUV* pump_;
  std::mutex lock_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Delayed> delayed_;
};

// What the pump asked of libuv and Node.
struct Recorded {
  int run_once = 0;
  int run_nowait = 0;
  int ticks = 0;
  std::vector<uint64_t> timer_timeouts;
};
Recorded* g_recorded = nullptr;

MessagePumpUV::Calls RecordingCalls() {
  MessagePumpUV::Calls calls;
  calls.run = [](uv_loop_t* loop, uv_run_mode mode) {
    if (mode == UV_RUN_ONCE)
      ++g_recorded->run_once;
    if (mode == UV_RUN_NOWAIT)
      ++g_recorded->run_nowait;
    return uv_run(loop, mode);
  };
  calls.timer_start = [](uv_timer_t* timer, uv_timer_cb cb, uint64_t timeout,
                         uint64_t repeat) {
    g_recorded->timer_timeouts.push_back(timeout);
    return uv_timer_start(timer, cb, timeout, repeat);
  };
  calls.tick = [](node::Environment*) { ++g_recorded->ticks; };
  return calls;
}

int CountHandles(uv_loop_t* loop) {
  int count = 0;
  uv_walk(
      loop, [](uv_handle_t*, void* arg) { ++*static_cast<int*>(arg); }, &count);
  return count;
}

double MillisecondsSince(TimeTicks start) {
  return (TimeTicks::Now() - start).InMillisecondsF();
}

class MessagePumpUVTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pump asks V8 for the current isolate whenever an environment
    // exists, which is only defined once V8 is initialised; a renderer with
    // Node has it initialised and its isolate entered, so the tests do too.
    // First, so that Node's own handles are counted as already there.
    testing_support::NodeProcess* node = testing_support::NodeProcess::Get();
    // Work that earlier tests left to V8's platform (collections, their
    // follow-up tasks) would wake the loop under test at random moments.
    node->platform()->DrainTasks(node->isolate());
    g_recorded = &recorded_;
    handles_before_ = CountHandles(uv_default_loop());
    pump_ = std::make_unique<MessagePumpUV>(RecordingCalls());
    delegate_ = std::make_unique<FakeDelegate>(pump_.get());
  }

  void TearDown() override {
    node::g_env = nullptr;
    delegate_.reset();
    pump_.reset();
    uv_run(uv_default_loop(), UV_RUN_NOWAIT);  // Completes the closes.
    EXPECT_EQ(handles_before_, CountHandles(uv_default_loop()));
    g_recorded = nullptr;
  }

  // Stands in for an environment: the pump only passes it to the tick.
  void PretendNodeIsRunning() {
    node::g_env = reinterpret_cast<node::Environment*>(&recorded_);
  }

  Recorded recorded_;
  int handles_before_ = 0;
  std::unique_ptr<MessagePumpUV> pump_;
  std::unique_ptr<FakeDelegate> delegate_;
};

TEST_F(MessagePumpUVTest, RunsTasksInOrderAndTicksOnlyWithAnEnvironment) {
  for (bool with_env : {false, true}) {
    SCOPED_TRACE(with_env ? "with environment" : "without environment");
    recorded_ = Recorded();
    node::g_env = nullptr;
    if (with_env)
      PretendNodeIsRunning();
    std::vector<int> order;
    delegate_->Post([&] { order.push_back(1); });
    delegate_->Post([&] { order.push_back(2); });
    delegate_->Post([&] {
      order.push_back(3);
      pump_->Quit();
    });
    pump_->Run(delegate_.get());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
    EXPECT_EQ(0, pump_->run_depth());
    // Two passes found more work after them; the Quit pass ends the run.
    EXPECT_EQ(with_env ? 2 : 0, recorded_.ticks);
    EXPECT_EQ(with_env ? 2 : 0, recorded_.run_nowait);
  }
}

TEST_F(MessagePumpUVTest, WaitingPassesDoNotTick) {
  PretendNodeIsRunning();
  delegate_->PostDelayed(TimeDelta::FromMilliseconds(20),
                         [&] { pump_->Quit(); });
  pump_->Run(delegate_.get());
  EXPECT_GE(recorded_.run_once, 1);
  EXPECT_EQ(0, recorded_.ticks);
  EXPECT_GE(delegate_->idle_calls, 1);
}

TEST_F(MessagePumpUVTest, DelayedWorkWakesOnTime) {
  TimeTicks start = TimeTicks::Now();
  double fired_after = -1;
  delegate_->PostDelayed(TimeDelta::FromMilliseconds(60), [&] {
    fired_after = MillisecondsSince(start);
    pump_->Quit();
  });
  pump_->Run(delegate_.get());
  EXPECT_GE(fired_after, 60.0);
  EXPECT_LT(fired_after, 60.0 + 250.0);
  // It slept in a few long waits. Truncation to whole milliseconds leaves
  // a last stretch under 1 ms that runs on 0 ms timers.
  int long_waits = 0;
  for (uint64_t timeout : recorded_.timer_timeouts)
    long_waits += timeout > 0;
  EXPECT_GE(long_waits, 1);
  EXPECT_LE(long_waits, 3);
}

TEST_F(MessagePumpUVTest, TimerDelayIsTruncatedToWholeMilliseconds) {
  struct Case {
    int64_t delay_us;
    uint64_t expected_ms;
  } cases[] = {{500, 0}, {1950, 1}, {25950, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay_us);
    recorded_.timer_timeouts.clear();
    delegate_->PostDelayed(TimeDelta::FromMicroseconds(c.delay_us),
                           [&] { pump_->Quit(); });
    pump_->Run(delegate_.get());
    ASSERT_FALSE(recorded_.timer_timeouts.empty());
    // Time passes before the pump computes the delay; allow one ms less.
    uint64_t first = recorded_.timer_timeouts.front();
    EXPECT_TRUE(first == c.expected_ms ||
                (c.expected_ms > 0 && first == c.expected_ms - 1))
        << first;
  }
}

// The due time has passed by the time the pump would wait: it clears the
// time and goes back to the delegate without running libuv.
class PastDueDelegate : public base::MessagePump::Delegate {
 public:
  explicit PastDueDelegate(MessagePumpUV* pump) : pump_(pump) {}
  bool DoWork() override { return false; }
  bool DoDelayedWork(TimeTicks* next) override {
    ++calls;
    if (calls == 1) {
      *next = TimeTicks::Now() - TimeDelta::FromMilliseconds(1);
    } else {
      cleared_on_second_call = next->is_null();
      pump_->Quit();
    }
    return false;
  }
  bool DoIdleWork() override { return false; }

  int calls = 0;
  bool cleared_on_second_call = false;

 private:
  MessagePumpUV* pump_;
};

TEST_F(MessagePumpUVTest, PastDueTimeIsClearedWithoutRunningLibuv) {
  PastDueDelegate delegate(pump_.get());
  pump_->Run(&delegate);
  EXPECT_EQ(2, delegate.calls);
  EXPECT_TRUE(delegate.cleared_on_second_call);
  EXPECT_EQ(0, recorded_.run_once);
  EXPECT_TRUE(recorded_.timer_timeouts.empty());
}

void OnLongTimer(uv_timer_t* timer) {
  *static_cast<bool*>(timer->data) = true;
}

TEST_F(MessagePumpUVTest, WorkFromAnotherThreadWakesABlockedPump) {
  // A Node-style timer far in the future must not hold the task up.
  bool long_timer_fired = false;
  uv_timer_t long_timer;
  uv_timer_init(uv_default_loop(), &long_timer);
  long_timer.data = &long_timer_fired;
  uv_timer_start(&long_timer, OnLongTimer, 10000, 0);

  TimeTicks posted;
  double ran_after = -1;
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    posted = TimeTicks::Now();
    delegate_->Post([&] {
      ran_after = MillisecondsSince(posted);
      pump_->Quit();
    });
  });
  pump_->Run(delegate_.get());
  poster.join();
  EXPECT_GE(ran_after, 0.0);
  EXPECT_LT(ran_after, 200.0);
  EXPECT_FALSE(long_timer_fired);
  uv_close(reinterpret_cast<uv_handle_t*>(&long_timer), nullptr);
  uv_run(uv_default_loop(), UV_RUN_NOWAIT);
}

void OnNodeTimer(uv_timer_t* timer) {
  auto* on_fire = static_cast<std::function<void()>*>(timer->data);
  (*on_fire)();
}

TEST_F(MessagePumpUVTest, NestedRunUsesItsOwnLoopAndQuitEndsOnlyIt) {
  std::vector<std::string> events;
  std::function<void()> on_node_timer = [&] {
    events.push_back("node timer");
    delegate_->Post([&] { pump_->Quit(); });
  };
  uv_timer_t node_timer;
  uv_timer_init(uv_default_loop(), &node_timer);
  node_timer.data = &on_node_timer;

  std::thread poster;
  delegate_->Post([&] {
    // Due while the nested run is busy; served only after it ends.
    uv_timer_start(&node_timer, OnNodeTimer, 10, 0);
    EXPECT_EQ(1, pump_->run_depth());
    poster = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      delegate_->Post([&] {
        events.push_back("nested quit");
        EXPECT_EQ(2, pump_->run_depth());
        pump_->Quit();
      });
    });
    pump_->Run(delegate_.get());  // A modal loop inside a task.
    events.push_back("nested returned");
    EXPECT_EQ(1, pump_->run_depth());
  });
  pump_->Run(delegate_.get());
  poster.join();

  EXPECT_EQ((std::vector<std::string>{"nested quit", "nested returned",
                                      "node timer"}),
            events);
  EXPECT_EQ(0, MessagePumpUV::nested_loops_left_open());
  uv_close(reinterpret_cast<uv_handle_t*>(&node_timer), nullptr);
  uv_run(uv_default_loop(), UV_RUN_NOWAIT);
}

// The wake-ups waiting on |loop|'s wake-up descriptor, left as they were:
// an eventfd's counter (read, then written back), or a pipe's bytes.
uint64_t PendingWakeUps(uv_loop_t* loop) {
  if (loop->async_wfd != -1) {
    int bytes = 0;
    ioctl(loop->async_io_watcher.fd, FIONREAD, &bytes);
    return static_cast<uint64_t>(bytes);
  }
  uint64_t count = 0;
  if (read(loop->async_io_watcher.fd, &count, sizeof(count)) != sizeof(count)) {
    return 0;
  }
  EXPECT_EQ(static_cast<ssize_t>(sizeof(count)),
            write(loop->async_io_watcher.fd, &count, sizeof(count)));
  return count;
}

TEST(MessagePumpUVAsyncTest, WakeUpIsPostedOnEveryCall) {
  uv_loop_t loop;
  ASSERT_EQ(0, uv_loop_init(&loop));
  uv_async_t async;
  int callbacks = 0;
  async.data = &callbacks;
  ASSERT_EQ(0, uv_async_init(&loop, &async, [](uv_async_t* handle) {
              ++*static_cast<int*>(handle->data);
            }));
  ASSERT_EQ(0u, PendingWakeUps(&loop));
  unsigned long long before = uv_async_send_qv_count();
  // uv_async_send() alone would not wake the loop again for a handle that
  // is already pending; every call here leaves one more wake-up.
  EXPECT_EQ(0, uv_async_send_qv(&async));
  EXPECT_EQ(1u, PendingWakeUps(&loop));
  EXPECT_EQ(0, uv_async_send_qv(&async));
  EXPECT_EQ(2u, PendingWakeUps(&loop));
  EXPECT_EQ(before + 2, uv_async_send_qv_count());
  // The loop drains them all and runs the callback once for both.
  uv_run(&loop, UV_RUN_NOWAIT);
  EXPECT_EQ(1, callbacks);
  EXPECT_EQ(0u, PendingWakeUps(&loop));

  uv_timer_t not_async;
  uv_timer_init(&loop, &not_async);
  EXPECT_EQ(-1, uv_async_send_qv(reinterpret_cast<uv_async_t*>(&not_async)));
  EXPECT_EQ(-1, uv_async_send_qv(nullptr));
  EXPECT_EQ(0u, PendingWakeUps(&loop));

  uv_close(reinterpret_cast<uv_handle_t*>(&async), nullptr);
  uv_close(reinterpret_cast<uv_handle_t*>(&not_async), nullptr);
  uv_run(&loop, UV_RUN_NOWAIT);
  EXPECT_EQ(0, uv_loop_close(&loop));
}

TEST(MessagePumpUVLoopTest, NodeLoopTypeRunsOnThisPump) {
  RegisterMessagePumpUV();
  {
    base::MessageLoop loop(base::MessageLoop::TYPE_NODE);
    std::vector<std::string> order;
    base::RunLoop run_loop;
    std::thread poster([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      loop.PostTask(FROM_HERE, base::Bind(
                                   [](std::vector<std::string>* order) {
                                     order->push_back("from thread");
                                   },
                                   &order));
    });
    loop.PostDelayedTask(
        FROM_HERE,
        base::Bind(
            [](std::vector<std::string>* order, base::RunLoop* run_loop) {
              order->push_back("delayed");
              run_loop->Quit();
            },
            &order, &run_loop),
        TimeDelta::FromMilliseconds(100));
    run_loop.Run();
    poster.join();
    EXPECT_EQ((std::vector<std::string>{"from thread", "delayed"}), order);
  }
  base::MessageLoop::SetMessagePumpForNodeFactory(nullptr);
  uv_run(uv_default_loop(), UV_RUN_NOWAIT);
}

}  // namespace
}  // namespace qv
