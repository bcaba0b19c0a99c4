// Copyright (c) The qv authors.

#ifndef BASE_MESSAGE_LOOP_TIMER_SLACK_H_
#define BASE_MESSAGE_LOOP_TIMER_SLACK_H_

namespace base {

// How much a pump may coalesce its timers; pumps here may ignore it.
enum TimerSlack { TIMER_SLACK_NONE, TIMER_SLACK_MAXIMUM };

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_TIMER_SLACK_H_
