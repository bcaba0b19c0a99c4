// Copyright (c) The qv authors.
// A pool of up to |max_threads| worker threads for blocking work (file IO
// and the like). Plain worker tasks run in any order on any worker; tasks
// that share a SequenceToken run one at a time in posting order (delayed
// ones by due time). Threads start on demand and carry the name prefix.
//
// Shutdown() refuses new tasks, drops the queued tasks that may be skipped
// (CONTINUE_ON_SHUTDOWN, SKIP_ON_SHUTDOWN and every delayed task), and
// waits for the BLOCK_SHUTDOWN ones, queued or running, to finish.

#ifndef BASE_THREADING_SEQUENCED_WORKER_POOL_H_
#define BASE_THREADING_SEQUENCED_WORKER_POOL_H_

#include <stddef.h>

#include <string>

#include "base/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/task_runner.h"
#include "base/time/time.h"

namespace base {

class SequencedWorkerPool : public TaskRunner {
 public:
  enum WorkerShutdown {
    // Not waited for; dropped when not started by Shutdown().
    CONTINUE_ON_SHUTDOWN,
    // Dropped when not started by Shutdown(); waited for when running.
    SKIP_ON_SHUTDOWN,
    // Shutdown() waits until it has run.
    BLOCK_SHUTDOWN,
  };

  class SequenceToken {
   public:
    SequenceToken() : id_(0) {}
    bool Equals(const SequenceToken& other) const { return id_ == other.id_; }
    bool IsValid() const { return id_ != 0; }

   private:
    friend class SequencedWorkerPool;
    explicit SequenceToken(int id) : id_(id) {}
    int id_;
  };

  SequencedWorkerPool(size_t max_threads,
                      const std::string& thread_name_prefix);

  SequenceToken GetSequenceToken();
  // The same name gives the same token for the life of the pool.
  SequenceToken GetNamedSequenceToken(const std::string& name);
  scoped_refptr<SequencedTaskRunner> GetSequencedTaskRunner(
      SequenceToken token);
  scoped_refptr<SequencedTaskRunner> GetSequencedTaskRunnerWithShutdownBehavior(
      SequenceToken token,
      WorkerShutdown shutdown_behavior);
  // Unsequenced tasks with |shutdown_behavior|.
  scoped_refptr<TaskRunner> GetTaskRunnerWithShutdownBehavior(
      WorkerShutdown shutdown_behavior);

  // All return false (the task is destroyed unrun) after Shutdown().
  bool PostWorkerTask(const tracked_objects::Location& from_here,
                      const Closure& task);
  bool PostWorkerTaskWithShutdownBehavior(
      const tracked_objects::Location& from_here,
      const Closure& task,
      WorkerShutdown shutdown_behavior);
  bool PostSequencedWorkerTask(SequenceToken sequence_token,
                               const tracked_objects::Location& from_here,
                               const Closure& task);
  bool PostNamedSequencedWorkerTask(const std::string& token_name,
                                    const tracked_objects::Location& from_here,
                                    const Closure& task);
  bool PostDelayedSequencedWorkerTask(
      SequenceToken sequence_token,
      const tracked_objects::Location& from_here,
      const Closure& task,
      TimeDelta delay);
  bool PostSequencedWorkerTaskWithShutdownBehavior(
      SequenceToken sequence_token,
      const tracked_objects::Location& from_here,
      const Closure& task,
      WorkerShutdown shutdown_behavior);

  // TaskRunner:
  bool PostDelayedTask(const tracked_objects::Location& from_here,
                       const Closure& task,
                       TimeDelta delay) override;
  // True on any worker of this pool.
  bool RunsTasksOnCurrentThread() const override;

  bool IsRunningSequenceOnCurrentThread(SequenceToken sequence_token) const;

  // Call once, from outside the pool's workers.
  void Shutdown();
  bool IsShutdownInProgress();

  class Inner;

 protected:
  ~SequencedWorkerPool() override;

 private:
  bool PostTaskInternal(int sequence_id,
                        WorkerShutdown shutdown_behavior,
                        const tracked_objects::Location& from_here,
                        const Closure& task,
                        TimeDelta delay);

  const scoped_refptr<Inner> inner_;
};

}  // namespace base

#endif  // BASE_THREADING_SEQUENCED_WORKER_POOL_H_
