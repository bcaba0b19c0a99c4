// Copyright (c) The qv authors.

#include "base/message_loop/message_loop.h"

#include <atomic>

#include "base/logging.h"
#include "base/message_loop/message_pump_default.h"
#include "base/message_loop/run_loop.h"
#include "base/task/thread_task_runner_handle.h"

namespace base {

namespace {

thread_local MessageLoop* g_current_loop = nullptr;

std::atomic<MessageLoop::MessagePumpFactory*> g_ui_pump_factory{nullptr};
std::atomic<MessageLoop::MessagePumpFactory*> g_node_pump_factory{nullptr};

// Deleting a task may post more (DeleteSoon from a destructor); give up
// after this many rounds rather than spin forever.
const int kMaxDeletePasses = 100;

}  // namespace

MessageLoop::MessageLoop(Type type) : type_(type) {
  CHECK(type != TYPE_CUSTOM)
      << "a TYPE_CUSTOM MessageLoop takes its pump in the constructor";
  BindToCurrentThread();
  pump_ = CreateMessagePumpForType(type);
}

MessageLoop::MessageLoop(std::unique_ptr<MessagePump> pump)
    : pump_(std::move(pump)), type_(TYPE_CUSTOM) {
  CHECK(pump_) << "MessageLoop needs a pump";
  BindToCurrentThread();
}

void MessageLoop::BindToCurrentThread() {
  CHECK(!g_current_loop) << "a thread can have only one MessageLoop";
  g_current_loop = this;
  incoming_task_queue_ = new internal::IncomingTaskQueue(this);
  message_loop_proxy_ = new MessageLoopProxy(incoming_task_queue_);
  task_runner_ = message_loop_proxy_;
  thread_task_runner_handle_.reset(new ThreadTaskRunnerHandle(task_runner_));
}

MessageLoop::~MessageLoop() {
  CHECK_EQ(g_current_loop, this)
      << "a MessageLoop must be destroyed on its own thread";
  CHECK(!run_loop_) << "a MessageLoop must not be destroyed while it runs";

  for (int i = 0; i < kMaxDeletePasses; ++i) {
    DeletePendingTasks();
    ReloadWorkQueue();
    if (!DeletePendingTasks())
      break;
  }

  FOR_EACH_OBSERVER(DestructionObserver, destruction_observers_,
                    WillDestroyCurrentMessageLoop());

  thread_task_runner_handle_.reset();
  // From here on, posting fails and never touches the pump.
  incoming_task_queue_->WillDestroyCurrentMessageLoop();
  // What came in after the last pass (from another thread, or from an
  // observer above) is deleted too. Left in the inbox, a task that holds
  // this loop's task runner would keep the inbox, and so itself, forever.
  ReloadWorkQueue();
  DeletePendingTasks();
  incoming_task_queue_ = nullptr;
  task_runner_ = nullptr;
  message_loop_proxy_ = nullptr;
  g_current_loop = nullptr;
}

// static
MessageLoop* MessageLoop::current() {
  return g_current_loop;
}

// static
bool MessageLoop::InitMessagePumpForUIFactory(MessagePumpFactory* factory) {
  MessagePumpFactory* expected = nullptr;
  return g_ui_pump_factory.compare_exchange_strong(expected, factory);
}

// static
void MessageLoop::SetMessagePumpForNodeFactory(MessagePumpFactory* factory) {
  g_node_pump_factory.store(factory);
}

// static
std::unique_ptr<MessagePump> MessageLoop::CreateMessagePumpForType(Type type) {
  std::unique_ptr<MessagePump> pump;
  switch (type) {
    case TYPE_DEFAULT:
      pump.reset(new MessagePumpDefault());
      break;
    case TYPE_UI:
      if (MessagePumpFactory* factory = g_ui_pump_factory.load())
        pump = factory();
      else
        pump.reset(new MessagePumpDefault());
      break;
    case TYPE_IO:
      pump.reset(new MessagePumpLibevent());
      break;
    case TYPE_NODE: {
      MessagePumpFactory* factory = g_node_pump_factory.load();
      CHECK(factory) << "MessageLoop::TYPE_NODE has no pump: register one "
                        "with MessageLoop::SetMessagePumpForNodeFactory()";
      pump = factory();
      break;
    }
    case TYPE_CUSTOM:
      CHECK(false) << "a TYPE_CUSTOM MessageLoop has no pump of its own";
      break;
  }
  CHECK(pump) << "no message pump for MessageLoop type "
              << static_cast<int>(type);
  return pump;
}

void MessageLoop::AddDestructionObserver(DestructionObserver* observer) {
  destruction_observers_.AddObserver(observer);
}

void MessageLoop::RemoveDestructionObserver(DestructionObserver* observer) {
  destruction_observers_.RemoveObserver(observer);
}

void MessageLoop::AddTaskObserver(TaskObserver* task_observer) {
  task_observers_.AddObserver(task_observer);
}

void MessageLoop::RemoveTaskObserver(TaskObserver* task_observer) {
  task_observers_.RemoveObserver(task_observer);
}

bool MessageLoop::PostTask(const tracked_objects::Location& from_here,
                           const Closure& task) {
  return incoming_task_queue_->AddToIncomingQueue(from_here, task, TimeDelta(),
                                                  true);
}

bool MessageLoop::PostDelayedTask(const tracked_objects::Location& from_here,
                                  const Closure& task,
                                  TimeDelta delay) {
  return incoming_task_queue_->AddToIncomingQueue(from_here, task, delay, true);
}

bool MessageLoop::PostNonNestableTask(
    const tracked_objects::Location& from_here,
    const Closure& task) {
  return incoming_task_queue_->AddToIncomingQueue(from_here, task, TimeDelta(),
                                                  false);
}

bool MessageLoop::PostNonNestableDelayedTask(
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return incoming_task_queue_->AddToIncomingQueue(from_here, task, delay,
                                                  false);
}

void MessageLoop::Run() {
  RunLoop run_loop;
  run_loop.Run();
}

void MessageLoop::RunUntilIdle() {
  RunLoop run_loop;
  run_loop.RunUntilIdle();
}

void MessageLoop::QuitWhenIdle() {
  if (!run_loop_) {
    LOG(ERROR) << "MessageLoop::QuitWhenIdle() outside Run()";
    return;
  }
  run_loop_->quit_when_idle_received_ = true;
}

void MessageLoop::QuitNow() {
  if (!run_loop_) {
    LOG(ERROR) << "MessageLoop::QuitNow() outside Run()";
    return;
  }
  pump_->Quit();
}

// static
void MessageLoop::QuitCurrentWhenIdle() {
  if (MessageLoop* loop = current())
    loop->QuitWhenIdle();
  else
    LOG(ERROR) << "quit closure run on a thread without a MessageLoop";
}

void MessageLoop::SetNestableTasksAllowed(bool allowed) {
  if (allowed == nestable_tasks_allowed_)
    return;
  nestable_tasks_allowed_ = allowed;
  // Tasks may have queued up while they were not allowed.
  if (allowed)
    pump_->ScheduleWork();
}

bool MessageLoop::IsNested() {
  return run_loop_ && run_loop_->run_depth_ > 1;
}

void MessageLoop::ScheduleWork() {
  pump_->ScheduleWork();
}

void MessageLoop::RunHandler() {
  pump_->Run(this);
}

void MessageLoop::RunTask(const PendingTask& pending_task) {
  CHECK(nestable_tasks_allowed_);
  // A task is assumed not reentrant: a nested loop inside it runs nothing
  // unless the task allows it.
  nestable_tasks_allowed_ = false;
  FOR_EACH_OBSERVER(TaskObserver, task_observers_,
                    WillProcessTask(pending_task));
  pending_task.task.Run();
  FOR_EACH_OBSERVER(TaskObserver, task_observers_,
                    DidProcessTask(pending_task));
  nestable_tasks_allowed_ = true;
}

bool MessageLoop::DeferOrRunPendingTask(const PendingTask& pending_task) {
  if (pending_task.nestable || run_loop_->run_depth_ == 1) {
    RunTask(pending_task);
    return true;
  }
  deferred_non_nestable_work_queue_.push(pending_task);
  return false;
}

bool MessageLoop::ProcessNextDelayedNonNestableTask() {
  if (run_loop_->run_depth_ != 1)
    return false;
  if (deferred_non_nestable_work_queue_.empty())
    return false;
  PendingTask pending_task =
      std::move(deferred_non_nestable_work_queue_.front());
  deferred_non_nestable_work_queue_.pop();
  RunTask(pending_task);
  return true;
}

void MessageLoop::AddToDelayedWorkQueue(const PendingTask& pending_task) {
  delayed_work_queue_.push(pending_task);
}

void MessageLoop::ReloadWorkQueue() {
  if (work_queue_.empty())
    incoming_task_queue_->ReloadWorkQueue(&work_queue_);
}

bool MessageLoop::DeletePendingTasks() {
  bool did_work = !work_queue_.empty() || !delayed_work_queue_.empty() ||
                  !deferred_non_nestable_work_queue_.empty();
  // Move them out first: a dying task may post (and so touch the queues).
  TaskQueue work;
  work.swap(work_queue_);
  DelayedTaskQueue delayed;
  delayed.swap(delayed_work_queue_);
  TaskQueue deferred;
  deferred.swap(deferred_non_nestable_work_queue_);
  return did_work;
}

bool MessageLoop::DoWork() {
  if (!nestable_tasks_allowed_)
    return false;
  for (;;) {
    ReloadWorkQueue();
    if (work_queue_.empty())
      break;
    do {
      PendingTask pending_task = std::move(work_queue_.front());
      work_queue_.pop();
      if (!pending_task.delayed_run_time.is_null()) {
        int sequence_num = pending_task.sequence_num;
        TimeTicks delayed_run_time = pending_task.delayed_run_time;
        AddToDelayedWorkQueue(pending_task);
        // A new earliest task moves the pump's wake-up forward.
        if (delayed_work_queue_.top().sequence_num == sequence_num)
          pump_->ScheduleDelayedWork(delayed_run_time);
      } else if (DeferOrRunPendingTask(pending_task)) {
        return true;
      }
    } while (!work_queue_.empty());
  }
  return false;
}

bool MessageLoop::DoDelayedWork(TimeTicks* next_delayed_work_time) {
  if (!nestable_tasks_allowed_ || delayed_work_queue_.empty()) {
    recent_time_ = *next_delayed_work_time = TimeTicks();
    return false;
  }
  TimeTicks next_run_time = delayed_work_queue_.top().delayed_run_time;
  if (next_run_time > recent_time_) {
    recent_time_ = TimeTicks::Now();
    if (next_run_time > recent_time_) {
      *next_delayed_work_time = next_run_time;
      return false;
    }
  }
  PendingTask pending_task = delayed_work_queue_.top();
  delayed_work_queue_.pop();
  *next_delayed_work_time = delayed_work_queue_.empty()
                                ? TimeTicks()
                                : delayed_work_queue_.top().delayed_run_time;
  return DeferOrRunPendingTask(pending_task);
}

bool MessageLoop::DoIdleWork() {
  if (ProcessNextDelayedNonNestableTask())
    return true;
  if (run_loop_->quit_when_idle_received_)
    pump_->Quit();
  return false;
}

// MessageLoopForUI ------------------------------------------------------------

// static
MessageLoopForUI* MessageLoopForUI::current() {
  MessageLoop* loop = MessageLoop::current();
  if (!loop)
    return nullptr;
  CHECK_EQ(static_cast<int>(loop->type()), static_cast<int>(TYPE_UI))
      << "the current MessageLoop is not a UI loop";
  return static_cast<MessageLoopForUI*>(loop);
}

// static
bool MessageLoopForUI::IsCurrent() {
  MessageLoop* loop = MessageLoop::current();
  return loop && loop->type() == TYPE_UI;
}

// MessageLoopForIO ------------------------------------------------------------

// static
MessageLoopForIO* MessageLoopForIO::current() {
  MessageLoop* loop = MessageLoop::current();
  if (!loop)
    return nullptr;
  CHECK_EQ(static_cast<int>(loop->type()), static_cast<int>(TYPE_IO))
      << "the current MessageLoop is not an IO loop";
  return static_cast<MessageLoopForIO*>(loop);
}

// static
bool MessageLoopForIO::IsCurrent() {
  MessageLoop* loop = MessageLoop::current();
  return loop && loop->type() == TYPE_IO;
}

bool MessageLoopForIO::WatchFileDescriptor(int fd,
                                           bool persistent,
                                           Mode mode,
                                           FileDescriptorWatcher* controller,
                                           Watcher* delegate) {
  return static_cast<MessagePumpLibevent*>(pump_.get())
      ->WatchFileDescriptor(fd, persistent, mode, controller, delegate);
}

}  // namespace base
