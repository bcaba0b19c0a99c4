// Copyright (c) The qv authors.

#include "base/message_loop/message_pump.h"

namespace base {

MessagePump::MessagePump() = default;
MessagePump::~MessagePump() = default;

void MessagePump::SetTimerSlack(TimerSlack) {}

}  // namespace base
