// Copyright (c) The qv authors.

#include "base/message_loop/run_loop.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"

namespace base {

// Binds this object to the loop of the constructing thread, so that thread must already have a
// MessageLoop. BeforeRun() later checks that Run() happens on the same one.
RunLoop::RunLoop() : loop_(MessageLoop::current()), weak_factory_(this) {
  CHECK(loop_) << "a RunLoop needs a MessageLoop on its thread";
}

RunLoop::~RunLoop() = default;

void RunLoop::Run() {
  if (!BeforeRun())
    return;
  loop_->RunHandler();
  AfterRun();
}

void RunLoop::RunUntilIdle() {
  quit_when_idle_received_ = true;
  Run();
}

// The flag is kept even when QuitNow() is not called: BeforeRun() reads it to refuse a run that
// has not started, and the inner run's AfterRun() reads it to end an outer one.
void RunLoop::Quit() {
  quit_called_ = true;
  // An outer RunLoop quit during an inner run ends in AfterRun of the inner.
  if (running_ && loop_->run_loop_ == this)
    loop_->QuitNow();
}

void RunLoop::QuitWhenIdle() {
  quit_when_idle_received_ = true;
}

Closure RunLoop::QuitClosure() {
  return Bind(&RunLoop::Quit, weak_factory_.GetWeakPtr());
}

Closure RunLoop::QuitWhenIdleClosure() {
  return Bind(&RunLoop::QuitWhenIdle, weak_factory_.GetWeakPtr());
}

bool RunLoop::BeforeRun() {
  CHECK(!run_called_) << "a RunLoop runs only once";
  CHECK_EQ(MessageLoop::current(), loop_)
      << "a RunLoop must run on the thread that made it";
  run_called_ = true;
  if (quit_called_)
    return false;
  previous_run_loop_ = loop_->run_loop_;
  // Depth counts from 1: an outermost run gets 1, a run started from one of its tasks gets 2.
  run_depth_ = previous_run_loop_ ? previous_run_loop_->run_depth_ + 1 : 1;
  loop_->run_loop_ = this;
  running_ = true;
  return true;
}

void RunLoop::AfterRun() {
  running_ = false;
  // The outer run must be current again before a quit it received meanwhile is passed on.
  loop_->run_loop_ = previous_run_loop_;
  if (previous_run_loop_ && previous_run_loop_->quit_called_)
    loop_->QuitNow();
}

}  // namespace base
