// Copyright (c) The qv authors.

#include "base/threading/thread.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/message_loop/run_loop.h"

namespace base {

namespace {

// Runs a MessageLoop on a new thread and lets the owning thread start, await and stop it.
// StartWithOptionsNoWait() launches ThreadMain(), which builds the loop, signals loop_created_,
// calls Init(), signals init_done_ and then runs the loop. Stop() posts ThreadQuitHelper() through
// the loop's proxy and joins. The helper has to run as a task on that thread, because it quits
// whichever loop is current where it executes.
void ThreadQuitHelper() {
  MessageLoop::current()->QuitWhenIdle();
}

}  // namespace

Thread::Options::Options()
    : message_loop_type(MessageLoop::TYPE_DEFAULT), stack_size(0) {}

Thread::Options::Options(MessageLoop::Type type, size_t size)
    : message_loop_type(type), stack_size(size) {}

Thread::Options::Options(const Options& other) = default;
Thread::Options& Thread::Options::operator=(const Options& other) = default;
Thread::Options::~Options() = default;

Thread::Thread(const std::string& name)
    : name_(name), loop_created_(true, false), init_done_(true, false) {}

Thread::~Thread() {
  Stop();
}

bool Thread::Start() {
  return StartWithOptions(Options());
}

bool Thread::StartWithOptions(const Options& options) {
  if (!StartWithOptionsNoWait(options))
    return false;
  WaitUntilLoopCreated();
  return true;
}

void Thread::WaitUntilLoopCreated() {
  if (started_)
    loop_created_.Wait();
}

bool Thread::StartWithOptionsNoWait(const Options& options) {
  if (started_) {
    LOG(ERROR) << "thread " << name_ << " started twice";
    return false;
  }
  if (options.message_loop_type == MessageLoop::TYPE_CUSTOM &&
      options.message_pump_factory.is_null()) {
    LOG(ERROR) << "thread " << name_
               << ": TYPE_CUSTOM needs a message_pump_factory";
    return false;
  }
  // Options and events are prepared before the thread exists, as ThreadMain() reads options_ and
  // signals both events without taking lock_.
  options_ = options;
  loop_created_.Reset();
  init_done_.Reset();
  stopping_ = false;
  {
    // Set ahead of Create(): a thread that finished quickly would otherwise have its false
    // overwritten by a late true.
    AutoLock locked(lock_);
    running_ = true;
  }
  if (!PlatformThread::Create(options.stack_size, this, &thread_)) {
    AutoLock locked(lock_);
    running_ = false;
    return false;
  }
  started_ = true;
  return true;
}

bool Thread::WaitUntilThreadStarted() {
  if (!started_)
    return false;
  init_done_.Wait();
  return true;
}

void Thread::Stop() {
  if (!started_)
    return;
  CHECK_NE(PlatformThread::CurrentId(), thread_id())
      << "a thread cannot Stop() itself";
  StopSoon();
  PlatformThread::Join(thread_);
  // After the join the started thread no longer touches these members, so they can be cleared
  // without a lock and the object started again.
  thread_ = PlatformThreadHandle();
  message_loop_proxy_ = nullptr;
  started_ = false;
  stopping_ = false;
}

void Thread::StopSoon() {
  // stopping_ keeps StopSoon() followed by Stop() from posting a second quit task.
  if (stopping_ || !message_loop_proxy_)
    return;
  stopping_ = true;
  // Through the proxy: the loop may already have ended on its own.
  message_loop_proxy_->PostTask(FROM_HERE, Bind(&ThreadQuitHelper));
}

PlatformThreadId Thread::thread_id() const {
  AutoLock locked(lock_);
  return thread_id_;
}

bool Thread::IsRunning() const {
  AutoLock locked(lock_);
  return running_;
}

void Thread::Run(MessageLoop* message_loop) {
  RunLoop().Run();
}

void Thread::ThreadMain() {
  {
    AutoLock locked(lock_);
    thread_id_ = PlatformThread::CurrentId();
  }
  PlatformThread::SetName(name_.c_str());

  std::unique_ptr<MessageLoop> message_loop;
  // A factory wins over message_loop_type, whatever that says.
  if (!options_.message_pump_factory.is_null()) {
    message_loop.reset(new MessageLoop(options_.message_pump_factory.Run()));
  } else if (options_.message_loop_type == MessageLoop::TYPE_IO) {
    // The subclasses, so that MessageLoopForIO/UI::current() see their type.
    message_loop.reset(new MessageLoopForIO());
  } else if (options_.message_loop_type == MessageLoop::TYPE_UI) {
    message_loop.reset(new MessageLoopForUI());
  } else {
    message_loop.reset(new MessageLoop(options_.message_loop_type));
  }
  message_loop->set_thread_name(name_);
  // Both are set before the signal, since a caller released by loop_created_ reads them without a
  // lock. Init() hasn't run at that point; init_done_ covers that.
  message_loop_ = message_loop.get();
  message_loop_proxy_ = message_loop->message_loop_proxy();
  loop_created_.Signal();

  Init();
  init_done_.Signal();

  Run(message_loop_);

  // Runs while the loop object still exists, so an override can still use it.
  CleanUp();
  {
    AutoLock locked(lock_);
    running_ = false;
  }
  message_loop.reset();
  message_loop_ = nullptr;
}

}  // namespace base
