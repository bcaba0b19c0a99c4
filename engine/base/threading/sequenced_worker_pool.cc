// Copyright (c) The qv authors.

#include "base/threading/sequenced_worker_pool.h"

#include <map>
#include <set>
#include <vector>

#include "base/logging.h"
#include "base/synchronization/condition_variable.h"
#include "base/synchronization/lock.h"
#include "base/threading/platform_thread.h"

namespace base {

namespace {

// Runs posted closures on a capped set of worker threads that share one locked queue. The pool's
// posting methods and both task runners end in Inner::Post(), which queues a PoolTask and may
// start a Worker. Workers loop, taking a due task under lock_, running it with the lock released
// and doing the bookkeeping under the lock again. One condition variable wakes idle workers and a
// waiting Shutdown() alike. Shutdown() refuses new posts, discards what may be skipped and waits
// on two counters that the workers keep current.
struct PoolTask {
  Closure task;
  tracked_objects::Location posted_from;
  int sequence_id;  // 0: unsequenced.
  SequencedWorkerPool::WorkerShutdown shutdown_behavior;
  TimeTicks run_time;  // Null: now.
  int64_t order;       // Posting order.
};

// What a worker thread is doing, for RunsTasksOnCurrentThread().
thread_local const SequencedWorkerPool::Inner* g_current_pool = nullptr;
thread_local int g_current_sequence = 0;

// The reference it holds keeps the pool alive for as long as the runner exists.
class PoolSequencedTaskRunner : public SequencedTaskRunner {
 public:
  PoolSequencedTaskRunner(scoped_refptr<SequencedWorkerPool> pool,
                          SequencedWorkerPool::SequenceToken token,
                          SequencedWorkerPool::WorkerShutdown behavior)
      : pool_(std::move(pool)), token_(token), behavior_(behavior) {}

  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const Closure& task,
                       TimeDelta delay) override {
    // behavior_ is not passed on for a delayed task: Post() turns each of those into
    // SKIP_ON_SHUTDOWN, whatever the caller asked for.
    if (delay > TimeDelta())
      return pool_->PostDelayedSequencedWorkerTask(token_, from_here, task,
                                                   delay);
    return pool_->PostSequencedWorkerTaskWithShutdownBehavior(token_, from_here,
                                                              task, behavior_);
  }
  // A pool never nests, so non-nestable tasks need nothing special.
  bool PostNonNestableDelayedTask(const tracked_objects::Location& from_here,
                                  const Closure& task,
                                  TimeDelta delay) override {
    return PostDelayedTask(from_here, task, delay);
  }
  bool RunsTasksOnCurrentThread() const override {
    return pool_->IsRunningSequenceOnCurrentThread(token_);
  }

 private:
  ~PoolSequencedTaskRunner() override = default;

  scoped_refptr<SequencedWorkerPool> pool_;
  SequencedWorkerPool::SequenceToken token_;
  SequencedWorkerPool::WorkerShutdown behavior_;
};

class PoolTaskRunner : public TaskRunner {
 public:
  PoolTaskRunner(scoped_refptr<SequencedWorkerPool> pool,
                 SequencedWorkerPool::WorkerShutdown behavior)
      : pool_(std::move(pool)), behavior_(behavior) {}

  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const Closure& task,
                       TimeDelta delay) override {
    if (delay > TimeDelta())
      return pool_->PostDelayedTask(from_here, task, delay);
    return pool_->PostWorkerTaskWithShutdownBehavior(from_here, task,
                                                     behavior_);
  }
  bool RunsTasksOnCurrentThread() const override {
    return pool_->RunsTasksOnCurrentThread();
  }

 private:
  ~PoolTaskRunner() override = default;

  scoped_refptr<SequencedWorkerPool> pool_;
  SequencedWorkerPool::WorkerShutdown behavior_;
};

}  // namespace

// The shared state; worker threads hold a reference, so it outlives the
// pool object while they wind down.
class SequencedWorkerPool::Inner
    : public RefCountedThreadSafe<SequencedWorkerPool::Inner> {
 public:
  // A limit of 0 is raised to 1, since with no worker allowed nothing queued could ever run.
  Inner(size_t max_threads, const std::string& prefix)
      : max_threads_(max_threads ? max_threads : 1),
        prefix_(prefix),
        cv_(&lock_) {}

  int NewSequenceId() {
    AutoLock locked(lock_);
    return next_sequence_id_++;
  }

  // Lookup and insertion happen under one hold of lock_, so two threads asking for a new name at
  // once get the same id. Unnamed sequences draw from the same counter, which keeps the two kinds
  // apart.
  int NamedSequenceId(const std::string& name) {
    AutoLock locked(lock_);
    auto it = named_sequences_.find(name);
    if (it != named_sequences_.end())
      return it->second;
    int id = next_sequence_id_++;
    named_sequences_[name] = id;
    return id;
  }

  bool Post(int sequence_id,
            WorkerShutdown behavior,
            const tracked_objects::Location& from_here,
            const Closure& task,
            TimeDelta delay) {
    if (task.is_null()) {
      LOG(ERROR) << "null task posted to the worker pool from "
                 << from_here.ToString();
      return false;
    }
    PoolTask pool_task{task, from_here, sequence_id, behavior, TimeTicks(), 0};
    if (delay > TimeDelta()) {
      pool_task.run_time = TimeTicks::Now() + delay;
      // A delayed task is never waited for at shutdown.
      pool_task.shutdown_behavior = SKIP_ON_SHUTDOWN;
    }
    AutoLock locked(lock_);
    if (shutdown_called_)
      return false;
    // Numbered under the same lock hold that queues the task, so the number reflects the order in
    // which posts got the lock. Before() uses it to break ties.
    pool_task.order = next_order_++;
    if (pool_task.shutdown_behavior == BLOCK_SHUTDOWN)
      ++blocking_pending_;
    pending_.push_back(std::move(pool_task));
    if (idle_workers_ == 0 && workers_ < max_threads_)
      StartWorkerLocked();
    cv_.Broadcast();
    return true;
  }

  bool RunsTasksOnCurrentThread() const { return g_current_pool == this; }

  // The pool test matters because g_current_sequence alone could hold the same number on a worker
  // of another pool.
  bool IsRunningSequence(int sequence_id) const {
    return g_current_pool == this && sequence_id != 0 &&
           g_current_sequence == sequence_id;
  }

  // A second call returns at once, even while the first is still waiting.
  void Shutdown() {
    // Declared outside the locked scope so that the discarded closures are destroyed after lock_
    // is released; destroying bound arguments may run code that posts to this pool and needs the
    // lock.
    std::vector<PoolTask> dropped;
    {
      AutoLock locked(lock_);
      if (shutdown_called_)
        return;
      shutdown_called_ = true;
      std::vector<PoolTask> kept;
      for (PoolTask& task : pending_) {
        if (task.shutdown_behavior == BLOCK_SHUTDOWN)
          kept.push_back(std::move(task));
        else
          dropped.push_back(std::move(task));
      }
      pending_.swap(kept);
      cv_.Broadcast();
      // A worker that shuts the pool down cannot wait for itself.
      if (g_current_pool != this) {
        // Two counters cover a blocking task from queue to finish: a worker moves it from
        // blocking_pending_ to waited_running_ in one hold of the lock, so this loop can't see a
        // moment when both miss it. A running SKIP_ON_SHUTDOWN task counts in waited_running_ as
        // well.
        while (blocking_pending_ > 0 || waited_running_ > 0)
          cv_.Wait();
      }
    }
  }

  bool IsShutdownInProgress() {
    AutoLock locked(lock_);
    return shutdown_called_;
  }

 private:
  friend class RefCountedThreadSafe<Inner>;
  ~Inner() = default;

  // The delegate for one pool thread. It owns itself once the thread has started, and its
  // reference keeps Inner, with the lock and the queue, valid until ThreadMain() ends.
  class Worker : public PlatformThread::Delegate {
   public:
    Worker(scoped_refptr<Inner> inner, const std::string& name)
        : inner_(std::move(inner)), name_(name) {}
    void ThreadMain() override {
      PlatformThread::SetName(name_.c_str());
      g_current_pool = inner_.get();
      inner_->WorkerLoop();
      g_current_pool = nullptr;
      // Has to come last: it destroys name_ and inner_ and may release the last reference to
      // Inner. WorkerLoop() has let go of lock_ by then.
      delete this;
    }

   private:
    scoped_refptr<Inner> inner_;
    std::string name_;
  };

  // Needs lock_ held. The name ends in the count of live workers plus one, so a prefix of "File"
  // gives "FileWorker1", then "FileWorker2". Workers leave only after shutdown, when Post() starts
  // no more, so numbers don't repeat.
  void StartWorkerLocked() {
    std::string name = prefix_ + "Worker" + std::to_string(workers_ + 1);
    Worker* worker = new Worker(this, name);
    if (!PlatformThread::CreateNonJoinable(0, worker)) {
      delete worker;
      return;
    }
    // The new thread may already be running, but it blocks on lock_ in WorkerLoop() until the
    // caller releases it, so it finds itself counted.
    ++workers_;
  }

  // Picks the runnable task that is due and first in order, skipping
  // sequences already running. Sets *next_due to the earliest future time.
  bool TakeTaskLocked(PoolTask* out, TimeTicks* next_due) {
    TimeTicks now = TimeTicks::Now();
    size_t best = pending_.size();
    // Within one sequence only its first task (by due time, then order)
    // may start.
    std::map<int, size_t> sequence_heads;
    // First pass: find the head of each sequence. If sequence 7 holds a task due in 5 seconds and
    // an immediate one is posted after it, the immediate one becomes the head, as its null
    // run_time sorts first.
    for (size_t i = 0; i < pending_.size(); ++i) {
      int seq = pending_[i].sequence_id;
      if (!seq)
        continue;
      auto it = sequence_heads.find(seq);
      if (it == sequence_heads.end() ||
          Before(pending_[i], pending_[it->second]))
        sequence_heads[seq] = i;
    }
    for (size_t i = 0; i < pending_.size(); ++i) {
      const PoolTask& task = pending_[i];
      // A task held back by its sequence adds nothing to *next_due: the worker that finishes the
      // sequence's current task broadcasts, and the scan is then repeated.
      if (task.sequence_id) {
        if (running_sequences_.count(task.sequence_id) ||
            sequence_heads[task.sequence_id] != i)
          continue;
      }
      if (!task.run_time.is_null() && task.run_time > now) {
        if (next_due->is_null() || task.run_time < *next_due)
          *next_due = task.run_time;
        continue;
      }
      if (best == pending_.size() || Before(task, pending_[best]))
        best = i;
    }
    if (best == pending_.size())
      return false;
    *out = std::move(pending_[best]);
    pending_.erase(pending_.begin() + best);
    return true;
  }

  // Immediate tasks have a null run_time and so come before a delayed task, even one that is
  // overdue.
  static bool Before(const PoolTask& a, const PoolTask& b) {
    if (a.run_time != b.run_time)
      return a.run_time < b.run_time;
    return a.order < b.order;
  }

  void WorkerLoop() {
    AutoLock locked(lock_);
    for (;;) {
      PoolTask task;
      TimeTicks next_due;
      if (TakeTaskLocked(&task, &next_due)) {
        bool waited = task.shutdown_behavior != CONTINUE_ON_SHUTDOWN;
        if (task.shutdown_behavior == BLOCK_SHUTDOWN)
          --blocking_pending_;
        if (waited)
          ++waited_running_;
        // Marking the sequence before the lock is released keeps a second worker from starting its
        // next task meanwhile.
        if (task.sequence_id)
          running_sequences_.insert(task.sequence_id);
        {
          AutoUnlock unlocked(lock_);
          g_current_sequence = task.sequence_id;
          task.task.Run();
          task.task.Reset();  // Bound arguments die outside the lock too.
          g_current_sequence = 0;
        }
        if (task.sequence_id)
          running_sequences_.erase(task.sequence_id);
        if (waited)
          --waited_running_;
        // Broadcast rather than wake one: the finished task may have freed its sequence for an
        // idle worker and may also be the last one Shutdown() waits for, and both sleep on cv_.
        cv_.Broadcast();
        continue;
      }
      // After shutdown a queue that isn't empty holds only blocking tasks. If their sequence is
      // busy on another worker, this one waits for that worker's broadcast instead of leaving.
      if (shutdown_called_ && pending_.empty())
        break;
      ++idle_workers_;
      if (next_due.is_null())
        cv_.Wait();
      else
        cv_.TimedWait(next_due - TimeTicks::Now());
      --idle_workers_;
    }
    --workers_;
  }

  const size_t max_threads_;
  const std::string prefix_;

  Lock lock_;
  ConditionVariable cv_;
  // Guarded by lock_, as are the members below it.
  std::vector<PoolTask> pending_;
  std::set<int> running_sequences_;
  std::map<std::string, int> named_sequences_;
  // Starts at 1 because 0 means unsequenced.
  int next_sequence_id_ = 1;
  int64_t next_order_ = 0;
  size_t workers_ = 0;
  size_t idle_workers_ = 0;
  int blocking_pending_ = 0;
  int waited_running_ = 0;
  bool shutdown_called_ = false;
};

SequencedWorkerPool::SequencedWorkerPool(size_t max_threads,
                                         const std::string& thread_name_prefix)
    : inner_(new Inner(max_threads, thread_name_prefix)) {}

// Runs when the last reference goes, which may be on a worker whose task held it. Inner then skips
// the wait, and the workers' own references keep Inner alive.
SequencedWorkerPool::~SequencedWorkerPool() {
  inner_->Shutdown();
}

SequencedWorkerPool::SequenceToken SequencedWorkerPool::GetSequenceToken() {
  return SequenceToken(inner_->NewSequenceId());
}

SequencedWorkerPool::SequenceToken SequencedWorkerPool::GetNamedSequenceToken(
    const std::string& name) {
  return SequenceToken(inner_->NamedSequenceId(name));
}

scoped_refptr<SequencedTaskRunner> SequencedWorkerPool::GetSequencedTaskRunner(
    SequenceToken token) {
  return GetSequencedTaskRunnerWithShutdownBehavior(token, BLOCK_SHUTDOWN);
}

scoped_refptr<SequencedTaskRunner>
SequencedWorkerPool::GetSequencedTaskRunnerWithShutdownBehavior(
    SequenceToken token,
    WorkerShutdown shutdown_behavior) {
  return new PoolSequencedTaskRunner(this, token, shutdown_behavior);
}

scoped_refptr<TaskRunner>
SequencedWorkerPool::GetTaskRunnerWithShutdownBehavior(
    WorkerShutdown shutdown_behavior) {
  return new PoolTaskRunner(this, shutdown_behavior);
}

bool SequencedWorkerPool::PostWorkerTask(
    const tracked_objects::Location& from_here,
    const Closure& task) {
  return PostTaskInternal(0, BLOCK_SHUTDOWN, from_here, task, TimeDelta());
}

bool SequencedWorkerPool::PostWorkerTaskWithShutdownBehavior(
    const tracked_objects::Location& from_here,
    const Closure& task,
    WorkerShutdown shutdown_behavior) {
  return PostTaskInternal(0, shutdown_behavior, from_here, task, TimeDelta());
}

bool SequencedWorkerPool::PostSequencedWorkerTask(
    SequenceToken sequence_token,
    const tracked_objects::Location& from_here,
    const Closure& task) {
  // A default-constructed token has id 0, so its task is queued as unsequenced rather than
  // refused.
  return PostTaskInternal(sequence_token.id_, BLOCK_SHUTDOWN, from_here, task,
                          TimeDelta());
}

bool SequencedWorkerPool::PostNamedSequencedWorkerTask(
    const std::string& token_name,
    const tracked_objects::Location& from_here,
    const Closure& task) {
  return PostSequencedWorkerTask(GetNamedSequenceToken(token_name), from_here,
                                 task);
}

bool SequencedWorkerPool::PostDelayedSequencedWorkerTask(
    SequenceToken sequence_token,
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return PostTaskInternal(sequence_token.id_, BLOCK_SHUTDOWN, from_here, task,
                          delay);
}

bool SequencedWorkerPool::PostSequencedWorkerTaskWithShutdownBehavior(
    SequenceToken sequence_token,
    const tracked_objects::Location& from_here,
    const Closure& task,
    WorkerShutdown shutdown_behavior) {
  return PostTaskInternal(sequence_token.id_, shutdown_behavior, from_here,
                          task, TimeDelta());
}

bool SequencedWorkerPool::PostDelayedTask(
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return PostTaskInternal(0, BLOCK_SHUTDOWN, from_here, task, delay);
}

bool SequencedWorkerPool::RunsTasksOnCurrentThread() const {
  return inner_->RunsTasksOnCurrentThread();
}

bool SequencedWorkerPool::IsRunningSequenceOnCurrentThread(
    SequenceToken sequence_token) const {
  return inner_->IsRunningSequence(sequence_token.id_);
}

void SequencedWorkerPool::Shutdown() {
  inner_->Shutdown();
}

bool SequencedWorkerPool::IsShutdownInProgress() {
  return inner_->IsShutdownInProgress();
}

bool SequencedWorkerPool::PostTaskInternal(
    int sequence_id,
    WorkerShutdown shutdown_behavior,
    const tracked_objects::Location& from_here,
    const Closure& task,
    TimeDelta delay) {
  return inner_->Post(sequence_id, shutdown_behavior, from_here, task, delay);
}

}  // namespace base
