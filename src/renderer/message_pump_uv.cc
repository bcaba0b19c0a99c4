// Copyright (c) The qv authors.
//
// Each nested run gets its own libuv loop and wake-up handle, so a modal
// loop inside a task waits only for the engine's work; Node's handles live
// on the default loop and only the outermost run serves them.
//
// libuv frees nothing itself: a closed handle is done only after a loop
// pass has run its close callback, and uv_loop_close() refuses a loop that
// still links handles. So the handles of a run are heap objects deleted by
// their close callbacks, and a nested loop is run once more after closing
// its handles and before it is closed.

#include "src/renderer/message_pump_uv.h"

#include <atomic>
#include <memory>
#include <optional>

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "engine_changes/libuv/uv_async_send_qv.h"
#include "engine_changes/node/node_environment.h"
#include "v8.h"

namespace qv {

namespace {

std::atomic<int> g_nested_loops_left_open{0};

void DoNothingAsync(uv_async_t*) {}
void DoNothingIdle(uv_idle_t*) {}

// The pass a timer ends must not block again: an active idle handle makes
// libuv poll without waiting.
void OnDelayedWorkTimer(uv_timer_t* timer) {
  uv_idle_start(static_cast<uv_idle_t*>(timer->data), DoNothingIdle);
}

template <typename Handle>
void DeleteOnClose(uv_handle_t* handle) {
  delete reinterpret_cast<Handle*>(handle);
}

template <typename Handle>
void CloseAndDelete(Handle* handle) {
  uv_close(reinterpret_cast<uv_handle_t*>(handle), DeleteOnClose<Handle>);
}

uv_async_t* NewWakeUp(uv_loop_t* loop) {
  uv_async_t* handle = new uv_async_t();
  CHECK_EQ(0, uv_async_init(loop, handle, DoNothingAsync));
  return handle;
}

std::unique_ptr<base::MessagePump> CreateMessagePumpUV() {
  return std::make_unique<MessagePumpUV>();
}

}  // namespace

MessagePumpUV::MessagePumpUV() : MessagePumpUV(Calls()) {}

MessagePumpUV::MessagePumpUV(const Calls& calls) : calls_(calls) {
  wakeup_ = NewWakeUp(uv_default_loop());
}

MessagePumpUV::~MessagePumpUV() {
  // The close completes on the default loop's next pass.
  std::lock_guard<std::mutex> hold(wakeup_lock_);
  CloseAndDelete(wakeup_);
  wakeup_ = nullptr;
}

void MessagePumpUV::Run(Delegate* delegate) {
  ++run_depth_;
  uv_loop_t* loop = uv_default_loop();
  std::unique_ptr<uv_loop_t> nested_loop;
  if (run_depth_ > 1) {
    nested_loop = std::make_unique<uv_loop_t>();
    CHECK_EQ(0, uv_loop_init(nested_loop.get()));
    loop = nested_loop.get();
    uv_async_t* nested_wakeup = NewWakeUp(loop);
    std::lock_guard<std::mutex> hold(wakeup_lock_);
    outer_wakeups_.push_back(wakeup_);
    wakeup_ = nested_wakeup;
  }

  uv_idle_t* idle = new uv_idle_t();
  uv_timer_t* timer = new uv_timer_t();
  CHECK_EQ(0, uv_idle_init(loop, idle));
  CHECK_EQ(0, uv_timer_init(loop, timer));
  timer->data = idle;

  bool more_work = delegate->DoWork();
  while (keep_running_) {
    bool did_delayed = delegate->DoDelayedWork(&delayed_work_time_);
    if (!keep_running_)
      break;

    if (more_work || did_delayed) {
      RunNodeStep(loop);
    } else {
      bool did_idle = delegate->DoIdleWork();
      if (!keep_running_)
        break;
      if (did_idle) {
        RunNodeStep(loop);
      } else if (delayed_work_time_.is_null()) {
        calls_.run(loop, UV_RUN_ONCE);
      } else {
        base::TimeDelta delay = delayed_work_time_ - base::TimeTicks::Now();
        if (delay > base::TimeDelta()) {
          // libuv times timers from its cached clock, which may date from
          // the last wait; refresh it so the timer is not due early.
          uv_update_time(loop);
          calls_.timer_start(timer, OnDelayedWorkTimer,
                             static_cast<uint64_t>(delay.InMilliseconds()), 0);
          calls_.run(loop, UV_RUN_ONCE);
          uv_idle_stop(idle);
          uv_timer_stop(timer);
        } else {
          delayed_work_time_ = base::TimeTicks();
        }
      }
    }
    more_work = delegate->DoWork();
  }

  CloseAndDelete(idle);
  CloseAndDelete(timer);
  if (nested_loop) {
    uv_async_t* nested_wakeup;
    {
      std::lock_guard<std::mutex> hold(wakeup_lock_);
      nested_wakeup = wakeup_;
      wakeup_ = outer_wakeups_.back();
      outer_wakeups_.pop_back();
    }
    CloseAndDelete(nested_wakeup);
    uv_run(loop, UV_RUN_NOWAIT);  // Runs the close callbacks.
    int closed = uv_loop_close(loop);
    if (closed != 0) {
      // Something else left a handle on the nested loop; keep the loop
      // rather than free memory libuv still links.
      LOG(ERROR) << "nested libuv loop still busy: " << uv_strerror(closed);
      nested_loop.release();
      ++g_nested_loops_left_open;
    }
  }

  --run_depth_;
  keep_running_ = true;
}

void MessagePumpUV::RunNodeStep(uv_loop_t* loop) {
  node::Environment* env = node::g_env;
  if (!env)
    return;
  v8::Isolate* isolate = v8::Isolate::TryGetCurrent();
  std::optional<v8::HandleScope> handle_scope;
  if (isolate)
    handle_scope.emplace(isolate);
  calls_.run(loop, UV_RUN_NOWAIT);
  calls_.tick(env);
}

// static
void MessagePumpUV::CallTick(node::Environment* env) {
  v8::Isolate* isolate = v8::Isolate::TryGetCurrent();
  if (!isolate)
    return;
  node::CallTickCallback(env, v8::Undefined(isolate));
}

void MessagePumpUV::Quit() {
  keep_running_ = false;
}

void MessagePumpUV::ScheduleWork() {
  std::lock_guard<std::mutex> hold(wakeup_lock_);
  if (wakeup_)
    uv_async_send_qv(wakeup_);
}

void MessagePumpUV::ScheduleDelayedWork(
    const base::TimeTicks& delayed_work_time) {
  delayed_work_time_ = delayed_work_time;
}

// static
int MessagePumpUV::nested_loops_left_open() {
  return g_nested_loops_left_open.load();
}

void RegisterMessagePumpUV() {
  base::MessageLoop::SetMessagePumpForNodeFactory(&CreateMessagePumpUV);
}

}  // namespace qv
