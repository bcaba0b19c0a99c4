// Copyright (c) The qv authors.
// The renderer main thread's pump: it waits in libuv, so one thread serves
// both the engine's tasks and Node's timers, I/O, ticks and promise jobs.

#ifndef SRC_RENDERER_MESSAGE_PUMP_UV_H_
#define SRC_RENDERER_MESSAGE_PUMP_UV_H_

#include <uv.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "base/message_loop/message_pump.h"
#include "base/time/time.h"

namespace node {
class Environment;
}

namespace qv {

class MessagePumpUV : public base::MessagePump {
 public:
  // The libuv calls that decide when the pump sleeps, and the Node step, as
  // replaceable functions so that tests can watch them.
  struct Calls {
    int (*run)(uv_loop_t* loop, uv_run_mode mode) = uv_run;
    int (*timer_start)(uv_timer_t* timer,
                       uv_timer_cb callback,
                       uint64_t timeout_ms,
                       uint64_t repeat_ms) = uv_timer_start;
    // Runs Node's tick callback for |env| (node::CallTickCallback).
    void (*tick)(node::Environment* env) = CallTick;
  };

  MessagePumpUV();
  explicit MessagePumpUV(const Calls& calls);
  ~MessagePumpUV() override;

  // base::MessagePump:
  void Run(Delegate* delegate) override;
  void Quit() override;
  void ScheduleWork() override;
  void ScheduleDelayedWork(const base::TimeTicks& delayed_work_time) override;

  int run_depth() const { return run_depth_; }

  // Nested libuv loops that could not be closed (a handle was left on
  // them) and were kept rather than freed. Zero unless something is wrong.
  static int nested_loops_left_open();

 private:
  static void CallTick(node::Environment* env);

  // The Node step after a pass that did work; only with an environment.
  void RunNodeStep(uv_loop_t* loop);

  const Calls calls_;
  bool keep_running_ = true;
  int run_depth_ = 0;
  // Wake-up handles of the runs outside the current one, innermost last.
  std::vector<uv_async_t*> outer_wakeups_;
  // Guards |wakeup_| against a swap while another thread posts to it.
  std::mutex wakeup_lock_;
  uv_async_t* wakeup_ = nullptr;
  base::TimeTicks delayed_work_time_;
};

// Makes MessageLoop::TYPE_NODE loops use MessagePumpUV. Call once at
// renderer start-up, before the main thread's loop is made.
void RegisterMessagePumpUV();

}  // namespace qv

#endif  // SRC_RENDERER_MESSAGE_PUMP_UV_H_
