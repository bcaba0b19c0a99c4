// Copyright (c) The qv authors.
// A MessagePump is the wait-and-dispatch core under a MessageLoop: Run()
// keeps asking its Delegate (the loop) for work and sleeps when there is
// none, until woken by ScheduleWork() (any thread), by the time given to
// ScheduleDelayedWork(), or by its own event sources. Other pumps (a UI
// toolkit's, an event library's) plug in by deriving from this class.

#ifndef BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_
#define BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_

#include "base/message_loop/timer_slack.h"
#include "base/time/time.h"

namespace base {

class MessagePump {
 public:
  class Delegate {
   public:
    virtual ~Delegate() = default;

    // Runs one immediate task if there is one. Returns true when more work
    // may be waiting (call again without sleeping).
    virtual bool DoWork() = 0;

    // Runs one due delayed task. Sets |*next_delayed_work_time| to when the
    // next delayed task is due, or null when there is none. Returns true
    // when it ran a task.
    virtual bool DoDelayedWork(TimeTicks* next_delayed_work_time) = 0;

    // Called before sleeping. Returns true when it did work (do not sleep).
    virtual bool DoIdleWork() = 0;
  };

  MessagePump();
  virtual ~MessagePump();
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  // Runs until Quit(). May be nested: Quit() ends the innermost Run().
  virtual void Run(Delegate* delegate) = 0;

  // Called on the pump's thread, normally from inside a task.
  virtual void Quit() = 0;

  // Wakes the pump so it calls DoWork soon. Thread-safe.
  virtual void ScheduleWork() = 0;

  // Called on the pump's thread: the next delayed task is due at
  // |delayed_work_time|.
  virtual void ScheduleDelayedWork(const TimeTicks& delayed_work_time) = 0;

  virtual void SetTimerSlack(TimerSlack timer_slack);
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_
