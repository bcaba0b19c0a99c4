// Runs a task once or repeatedly after a delay, on the thread that started
// the timer. Stopping or destroying the timer cancels the pending run.

#ifndef BASE_TIMER_TIMER_H_
#define BASE_TIMER_TIMER_H_

#include "base/bind.h"
#include "base/callback.h"
#include "base/location.h"
#include "base/memory/weak_ptr.h"
#include "base/time/time.h"

namespace base {

class Timer {
 public:
  // |retain_user_task|: keep the task after it ran or was stopped, so that
  // Reset() can start it again.
  Timer(bool retain_user_task, bool is_repeating);
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool IsRunning() const { return is_running_; }
  TimeDelta GetCurrentDelay() const { return delay_; }
  const Closure& user_task() const { return user_task_; }

  // Needs a ThreadTaskRunnerHandle on the calling thread.
  virtual void Start(const tracked_objects::Location& posted_from,
                     TimeDelta delay,
                     const Closure& user_task);
  virtual void Stop();
  // Starts again with the last task and delay.
  virtual void Reset();

 private:
  void PostNewScheduledTask(TimeDelta delay);
  void RunScheduledTask(int generation);

  tracked_objects::Location posted_from_;
  TimeDelta delay_;
  Closure user_task_;
  const bool retain_user_task_;
  const bool is_repeating_;
  bool is_running_ = false;
  // Bumped whenever a pending run must be ignored.
  int generation_ = 0;
  WeakPtrFactory<Timer> weak_factory_;
};

template <class Receiver, bool kIsRepeating>
class BaseTimerMethodPointer : public Timer {
 public:
  using ReceiverMethod = void (Receiver::*)();

  BaseTimerMethodPointer() : Timer(kIsRepeating, kIsRepeating) {}

  using Timer::Start;
  void Start(const tracked_objects::Location& posted_from,
             TimeDelta delay,
             Receiver* receiver,
             ReceiverMethod method) {
    Timer::Start(posted_from, delay, Bind(method, Unretained(receiver)));
  }
};

template <class Receiver>
class OneShotTimer : public BaseTimerMethodPointer<Receiver, false> {};

template <class Receiver>
class RepeatingTimer : public BaseTimerMethodPointer<Receiver, true> {};

}  // namespace base

#endif  // BASE_TIMER_TIMER_H_
