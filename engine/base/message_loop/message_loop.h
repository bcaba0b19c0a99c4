// Copyright (c) The qv authors.
// MessageLoop: the per-thread task loop. Tasks posted (from any thread) run
// on the loop's thread in posting order; delayed tasks run once due, by due
// time then posting order. A task that runs a nested loop must allow
// nestable tasks (ScopedNestableTaskAllower) for the nested loop to run
// anything, and non-nestable tasks always wait for the outermost loop.
//
// The pump that waits for work depends on the type: TYPE_DEFAULT a plain
// event, TYPE_UI the UI pump factory's (or the default pump), TYPE_IO one
// that also watches file descriptors, TYPE_NODE the pump the embedder
// registers with SetMessagePumpForNodeFactory(), TYPE_CUSTOM one passed in.

#ifndef BASE_MESSAGE_LOOP_MESSAGE_LOOP_H_
#define BASE_MESSAGE_LOOP_MESSAGE_LOOP_H_

#include <memory>
#include <string>

#include "base/bind.h"
#include "base/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/message_loop/incoming_task_queue.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/message_loop/message_pump.h"
#include "base/message_loop/message_pump_libevent.h"
#include "base/message_loop/pending_task.h"
#include "base/observer_list.h"
#include "base/task/sequenced_task_runner_helpers.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace base {

class RunLoop;
class ThreadTaskRunnerHandle;

class MessageLoop : public MessagePump::Delegate {
 public:
  enum Type {
    TYPE_DEFAULT = 0,
    TYPE_UI = 1,
    TYPE_CUSTOM = 2,
    TYPE_IO = 3,
    TYPE_NODE = 4,
  };

  explicit MessageLoop(Type type = TYPE_DEFAULT);
  // A TYPE_CUSTOM loop on |pump|.
  explicit MessageLoop(std::unique_ptr<MessagePump> pump);
  // Deletes the tasks that never ran (and any they post while dying).
  ~MessageLoop() override;
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // The loop of the calling thread, or null.
  static MessageLoop* current();

  using MessagePumpFactory = std::unique_ptr<MessagePump>();
  // Installs the pump maker of TYPE_UI loops. Returns false (and changes
  // nothing) when one was installed already.
  static bool InitMessagePumpForUIFactory(MessagePumpFactory* factory);
  // Installs (or with null removes) the pump maker of TYPE_NODE loops.
  static void SetMessagePumpForNodeFactory(MessagePumpFactory* factory);
  static std::unique_ptr<MessagePump> CreateMessagePumpForType(Type type);

  class DestructionObserver {
   public:
    // The loop is about to go; its pending tasks are already deleted.
    virtual void WillDestroyCurrentMessageLoop() = 0;

   protected:
    virtual ~DestructionObserver() = default;
  };
  void AddDestructionObserver(DestructionObserver* destruction_observer);
  void RemoveDestructionObserver(DestructionObserver* destruction_observer);

  class TaskObserver {
   public:
    virtual void WillProcessTask(const PendingTask& pending_task) = 0;
    virtual void DidProcessTask(const PendingTask& pending_task) = 0;

   protected:
    virtual ~TaskObserver() = default;
  };
  void AddTaskObserver(TaskObserver* task_observer);
  void RemoveTaskObserver(TaskObserver* task_observer);

  // Thread-safe. Returns false when the task will never run.
  bool PostTask(const tracked_objects::Location& from_here,
                const Closure& task);
  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const Closure& task,
                       TimeDelta delay);
  bool PostNonNestableTask(const tracked_objects::Location& from_here,
                           const Closure& task);
  bool PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                  const Closure& task,
                                  TimeDelta delay);

  template <class T>
  void DeleteSoon(const tracked_objects::Location& from_here, const T* object) {
    PostNonNestableTask(from_here,
                        Bind(&DeleteHelper<T>::DoDelete, Unretained(object)));
  }
  template <class T>
  void ReleaseSoon(const tracked_objects::Location& from_here,
                   const T* object) {
    PostNonNestableTask(from_here,
                        Bind(&ReleaseHelper<T>::DoRelease, Unretained(object)));
  }

  // Runs until quit; same as RunLoop().Run().
  void Run();
  // Runs until there is nothing left to do now, then returns.
  void RunUntilIdle();

  // Quit() is QuitWhenIdle(): the innermost run returns once no task is
  // ready. QuitNow() returns as soon as the running task ends. Both only
  // on the loop's thread, inside Run.
  void Quit() { QuitWhenIdle(); }
  void QuitWhenIdle();
  void QuitNow();
  // Quits the current thread's loop when idle; post it to quit another's.
  static Closure QuitClosure() {
    return Bind(&MessageLoop::QuitCurrentWhenIdle);
  }
  static Closure QuitWhenIdleClosure() { return QuitClosure(); }

  // Whether tasks may run now (false while a task runs, unless allowed).
  void SetNestableTasksAllowed(bool allowed);
  bool NestableTasksAllowed() const { return nestable_tasks_allowed_; }

  class ScopedNestableTaskAllower {
   public:
    explicit ScopedNestableTaskAllower(MessageLoop* loop)
        : loop_(loop), old_state_(loop->NestableTasksAllowed()) {
      loop_->SetNestableTasksAllowed(true);
    }
    ~ScopedNestableTaskAllower() { loop_->SetNestableTasksAllowed(old_state_); }
    ScopedNestableTaskAllower(const ScopedNestableTaskAllower&) = delete;
    ScopedNestableTaskAllower& operator=(const ScopedNestableTaskAllower&) =
        delete;

   private:
    MessageLoop* loop_;
    bool old_state_;
  };

  // True inside a nested run.
  bool IsNested();
  bool is_running() const { return run_loop_ != nullptr; }
  Type type() const { return type_; }

  const scoped_refptr<SingleThreadTaskRunner>& task_runner() const {
    return task_runner_;
  }
  scoped_refptr<MessageLoopProxy> message_loop_proxy() const {
    return message_loop_proxy_;
  }

  void set_thread_name(const std::string& name) { thread_name_ = name; }
  const std::string& thread_name() const { return thread_name_; }

  // Wakes the pump; used by the incoming queue.
  void ScheduleWork();

 protected:
  std::unique_ptr<MessagePump> pump_;

 private:
  friend class RunLoop;

  static void QuitCurrentWhenIdle();

  void BindToCurrentThread();
  void RunHandler();
  void RunTask(const PendingTask& pending_task);
  // Runs the task now, or defers it when it may not run nested.
  bool DeferOrRunPendingTask(const PendingTask& pending_task);
  bool ProcessNextDelayedNonNestableTask();
  void AddToDelayedWorkQueue(const PendingTask& pending_task);
  void ReloadWorkQueue();
  // Deletes every queued task; returns whether there were any.
  bool DeletePendingTasks();

  // MessagePump::Delegate:
  bool DoWork() override;
  bool DoDelayedWork(TimeTicks* next_delayed_work_time) override;
  bool DoIdleWork() override;

  Type type_;
  ObserverList<DestructionObserver> destruction_observers_;
  ObserverList<TaskObserver> task_observers_;
  bool nestable_tasks_allowed_ = true;

  // Loop-thread queues: immediate tasks taken from the inbox, delayed
  // tasks by due time, and non-nestable tasks held back in nested runs.
  TaskQueue work_queue_;
  DelayedTaskQueue delayed_work_queue_;
  TaskQueue deferred_non_nestable_work_queue_;
  // A cached Now(), refreshed only when a delayed task looks due.
  TimeTicks recent_time_;

  RunLoop* run_loop_ = nullptr;
  std::string thread_name_;

  scoped_refptr<internal::IncomingTaskQueue> incoming_task_queue_;
  scoped_refptr<MessageLoopProxy> message_loop_proxy_;
  scoped_refptr<SingleThreadTaskRunner> task_runner_;
  std::unique_ptr<ThreadTaskRunnerHandle> thread_task_runner_handle_;
};

// Make UI and IO loops as these subclasses (base::Thread does) so that
// their current() accessors return an object of the right type.
class MessageLoopForUI : public MessageLoop {
 public:
  MessageLoopForUI() : MessageLoop(TYPE_UI) {}
  // The current loop, which must be TYPE_UI; null without a loop.
  static MessageLoopForUI* current();
  static bool IsCurrent();
};

class MessageLoopForIO : public MessageLoop {
 public:
  typedef MessagePumpLibevent::Watcher Watcher;
  typedef MessagePumpLibevent::FileDescriptorWatcher FileDescriptorWatcher;
  enum Mode {
    WATCH_READ = MessagePumpLibevent::WATCH_READ,
    WATCH_WRITE = MessagePumpLibevent::WATCH_WRITE,
    WATCH_READ_WRITE = MessagePumpLibevent::WATCH_READ_WRITE
  };

  MessageLoopForIO() : MessageLoop(TYPE_IO) {}
  // The current loop, which must be TYPE_IO; null without a loop.
  static MessageLoopForIO* current();
  static bool IsCurrent();

  // See MessagePumpLibevent::WatchFileDescriptor.
  bool WatchFileDescriptor(int fd,
                           bool persistent,
                           Mode mode,
                           FileDescriptorWatcher* controller,
                           Watcher* delegate);
};

// MessageLoopForUI and MessageLoopForIO are views of a MessageLoop of their
// type, so they must not add data members.
static_assert(sizeof(MessageLoop) == sizeof(MessageLoopForUI),
              "MessageLoopForUI must not add members");
static_assert(sizeof(MessageLoop) == sizeof(MessageLoopForIO),
              "MessageLoopForIO must not add members");

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_LOOP_H_
