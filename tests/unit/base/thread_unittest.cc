// Copyright (c) The qv authors.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/task_runner_util.h"
#include "base/thread_task_runner_handle.h"
#include "base/threading/platform_thread.h"
#include "base/threading/sequenced_worker_pool.h"
#include "base/threading/thread.h"
#include "base/threading/thread_checker.h"
#include "base/threading/thread_local.h"
#include "base/time/time.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Upper bound for the waits below, so that a lost task makes a test fail instead of hanging. It is
// not a delay that a passing run sits out.
const TimeDelta kTimeout = TimeDelta::FromSeconds(10);

// Takes no lock: the tasks run one after another on a single thread, and the test reads the vector
// only after Stop() has joined that thread.
void Append(std::vector<int>* out, int value) {
  out->push_back(value);
}

// Follows one thread through its life. The tasks write straight into locals of the test, which
// works because Stop() runs all of them and joins before the locals are read.
TEST(ThreadTest, StartRunsTasksAndStopDrainsThem) {
  Thread thread("worker");
  EXPECT_EQ(nullptr, thread.message_loop());
  EXPECT_FALSE(thread.IsRunning());
  ASSERT_TRUE(thread.Start());
  EXPECT_FALSE(thread.Start());  // Only once.
  EXPECT_TRUE(thread.WaitUntilThreadStarted());
  EXPECT_TRUE(thread.IsRunning());
  ASSERT_TRUE(thread.message_loop());
  EXPECT_NE(PlatformThread::CurrentId(), thread.thread_id());

  std::vector<int> order;
  PlatformThreadId ran_on = 0;
  std::string name;
  thread.task_runner()->PostTask(
      FROM_HERE, Bind(
                     [](PlatformThreadId* id, std::string* name) {
                       *id = PlatformThread::CurrentId();
                       *name = PlatformThread::GetName();
                       EXPECT_TRUE(ThreadTaskRunnerHandle::IsSet());
                     },
                     &ran_on, &name));
  for (int i = 0; i < 50; ++i)
    thread.task_runner()->PostTask(FROM_HERE, Bind(&Append, &order, i));
  // Kept beyond Stop(), when the thread no longer has a loop, to see what a leftover runner does
  // with new tasks.
  scoped_refptr<SingleThreadTaskRunner> runner = thread.task_runner();
  thread.Stop();  // Runs everything already posted, then joins.
  // The id can still be read after the thread has ended.
  EXPECT_EQ(thread.thread_id(), ran_on);
  EXPECT_EQ("worker", name);
  ASSERT_EQ(50u, order.size());
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(i, order[i]);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(nullptr, thread.message_loop());
  // A runner that outlives its thread reports the refusal by returning false.
  EXPECT_FALSE(runner->PostTask(FROM_HERE, Bind(&DoNothing)));
  thread.Stop();  // Harmless again.
}

TEST(ThreadTest, IOThreadAndReplyToOrigin) {
  // The calling thread needs a loop of its own, because the reply is posted back to it.
  MessageLoop loop;
  Thread io("io");
  ASSERT_TRUE(io.StartWithOptions(Thread::Options(MessageLoop::TYPE_IO, 0)));
  EXPECT_EQ(MessageLoop::TYPE_IO, io.message_loop()->type());
  bool on_io = false, reply_on_origin = false;
  RunLoop run_loop;
  scoped_refptr<SingleThreadTaskRunner> io_runner = io.task_runner();
  // The first closure runs on the IO thread. Once it is done, the second one runs on the thread
  // that made this call and ends the run loop.
  io_runner->PostTaskAndReply(
      FROM_HERE,
      Bind(
          [](bool* on_io) {
            *on_io = MessageLoopForIO::IsCurrent() &&
                     MessageLoopForIO::current() != nullptr;
          },
          &on_io),
      Bind(
          [](bool* flag, RunLoop* run_loop, MessageLoop* origin) {
            *flag = MessageLoop::current() == origin;
            run_loop->Quit();
          },
          &reply_on_origin, &run_loop, &loop));
  // Guards against a reply that never comes: the loop then quits after the timeout and the checks
  // below fail. Unretained() holds no reference, and the loop lives on this stack for the whole
  // run.
  loop.PostDelayedTask(
      FROM_HERE, Bind(&MessageLoop::QuitNow, Unretained(&loop)), kTimeout);
  run_loop.Run();
  EXPECT_TRUE(on_io);
  EXPECT_TRUE(reply_on_origin);
}

// Records on which thread the bound state of a closure was destroyed.
class FreedOn {
 public:
  // The target is atomic since the destructor may write it on another thread than the one reading
  // it. The tests start it at 0, which then means not destroyed yet.
  explicit FreedOn(std::atomic<PlatformThreadId>* freed_on)
      : freed_on_(freed_on) {}
  // Bound with Owned(), the object dies together with the closure's state, so this is the thread
  // that let go of the closure.
  ~FreedOn() { *freed_on_ = PlatformThread::CurrentId(); }
  // Counts real runs, which tells a closure that ran from one that was merely deleted.
  void Run(std::atomic<int>* runs) { ++*runs; }

 private:
  // Not owned, so it must outlive every closure that holds this object.
  std::atomic<PlatformThreadId>* freed_on_;
};

// Blocks its thread until |release| is signalled, then ends its loop at
// once, leaving what was posted behind it unrun.
void BlockThenQuitNow(WaitableEvent* release) {
  // Waits without a time limit, so the test must signal before it calls Stop() on this thread.
  release->Wait();
  MessageLoop::current()->QuitNow();
}

// A task and its reply are accepted by a thread that quits before reaching them. Neither may run,
// and the state bound to both must be destroyed on the thread that posted them, not on the target.
TEST(ThreadTest, PostTaskAndReplyDroppedByAStoppingTargetIsFreedOnOrigin) {
  MessageLoop loop;
  Thread target("target");
  ASSERT_TRUE(target.Start());
  // With true as its first argument the event is reset by hand: once signalled it stays so, and a
  // wait that begins late still returns.
  WaitableEvent release(true, false);
  // Must be posted first. It holds the thread, so the pair posted next is certain to be still
  // queued when the loop quits.
  target.task_runner()->PostTask(FROM_HERE, Bind(&BlockThenQuitNow, &release));
  std::atomic<PlatformThreadId> task_freed_on{0}, reply_freed_on{0};
  std::atomic<int> runs{0};
  // Posting succeeds even though the task will never run, so a true result is no promise of
  // execution.
  ASSERT_TRUE(target.task_runner()->PostTaskAndReply(
      FROM_HERE, Bind(&FreedOn::Run, Owned(new FreedOn(&task_freed_on)), &runs),
      Bind(&FreedOn::Run, Owned(new FreedOn(&reply_freed_on)), &runs)));
  // Signalled before Stop(), which joins the target and would otherwise wait for a thread that is
  // itself still waiting.
  release.Signal();
  target.Stop();
  // The target's loop deleted the task unrun; both closures come back.
  RunLoop().RunUntilIdle();
  EXPECT_EQ(0, runs.load());
  EXPECT_EQ(PlatformThread::CurrentId(), task_freed_on.load());
  EXPECT_EQ(PlatformThread::CurrentId(), reply_freed_on.load());
}

// The opposite case: the target is fine, but the thread that should get the reply is gone. The
// task still runs, the reply can't, and both must be freed all the same.
TEST(ThreadTest, PostTaskAndReplyToAnOriginThatStoppedIsFreed) {
  Thread origin("origin");
  Thread target("target");
  ASSERT_TRUE(origin.Start());
  ASSERT_TRUE(target.Start());
  WaitableEvent release(true, false);
  // Holds the target back so that the task can't finish, and its reply can't be sent, while the
  // origin is still alive.
  target.task_runner()->PostTask(
      FROM_HERE,
      Bind([](WaitableEvent* release) { release->Wait(); }, &release));
  std::atomic<PlatformThreadId> task_freed_on{0}, reply_freed_on{0};
  std::atomic<int> task_runs{0}, reply_runs{0};
  scoped_refptr<SingleThreadTaskRunner> target_runner = target.task_runner();
  WaitableEvent posted(true, false);
  // The pair has to be posted from a task on the origin, because the reply goes to whichever
  // thread makes the call. The bound scoped_refptr keeps the target's runner alive for that task.
  origin.task_runner()->PostTask(
      FROM_HERE,
      Bind(
          [](scoped_refptr<SingleThreadTaskRunner> target_runner,
             std::atomic<PlatformThreadId>* task_freed_on,
             std::atomic<PlatformThreadId>* reply_freed_on,
             std::atomic<int>* task_runs, std::atomic<int>* reply_runs,
             WaitableEvent* posted) {
            EXPECT_TRUE(target_runner->PostTaskAndReply(
                FROM_HERE,
                Bind(&FreedOn::Run, Owned(new FreedOn(task_freed_on)),
                     task_runs),
                Bind(&FreedOn::Run, Owned(new FreedOn(reply_freed_on)),
                     reply_runs)));
            posted->Signal();
          },
          target_runner, &task_freed_on, &reply_freed_on, &task_runs,
          &reply_runs, &posted));
  // Makes sure the pair is queued before the origin is stopped.
  ASSERT_TRUE(posted.TimedWait(kTimeout));
  // The origin's loop ends before the task runs: its reply can never run.
  origin.Stop();
  // Only now may the target go on, with the origin already joined.
  release.Signal();
  target.Stop();
  EXPECT_EQ(1, task_runs.load());
  EXPECT_EQ(0, reply_runs.load());
  // Any value but 0 proves that the destructor ran. Which thread it ran on is left open here.
  EXPECT_NE(0, task_freed_on.load());
  EXPECT_NE(0, reply_freed_on.load());
}

int ComputeOnWorker() {
  return PlatformThread::CurrentId() != 0 ? 42 : 0;
}

TEST(ThreadTest, PostTaskAndReplyWithResultThroughAPool) {
  MessageLoop loop;
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(2, "Blk"));
  scoped_refptr<TaskRunner> runner = pool->GetTaskRunnerWithShutdownBehavior(
      SequencedWorkerPool::SKIP_ON_SHUTDOWN);
  int got = 0;
  RunLoop run_loop;
  // The Bind() results are converted to Callback types by name, which spells out int as both the
  // result of the task and the argument of the reply.
  ASSERT_TRUE(PostTaskAndReplyWithResult(
      runner.get(), FROM_HERE, Callback<int()>(Bind(&ComputeOnWorker)),
      Callback<void(int)>(Bind(
          [](int* got, RunLoop* run_loop, int value) {
            *got = value;
            // The reply runs inside the run loop on the test's own thread, so the result can be
            // read after Run() without a lock.
            run_loop->Quit();
          },
          &got, &run_loop))));
  loop.PostDelayedTask(
      FROM_HERE, Bind(&MessageLoop::QuitNow, Unretained(&loop)), kTimeout);
  run_loop.Run();
  EXPECT_EQ(42, got);
  pool->Shutdown();
  // After Shutdown() a runner obtained earlier refuses work too.
  EXPECT_FALSE(runner->PostTask(FROM_HERE, Bind(&DoNothing)));
}

// Records when the two hooks are called. They run on the new thread while the test reads the list
// from its own, hence the lock.
class InitCleanUpThread : public Thread {
 public:
  InitCleanUpThread() : Thread("subclass") {}
  // Stop() has to be called here and not left to the base class. Once this destructor is over,
  // events_ and lock_ are gone and a virtual call to CleanUp() would no longer reach this class.
  ~InitCleanUpThread() override { Stop(); }
  std::vector<std::string> events_;
  Lock lock_;

 protected:
  void Init() override { Add("init"); }
  void CleanUp() override { Add("cleanup"); }

 private:
  void Add(const std::string& e) {
    AutoLock locked(lock_);
    events_.push_back(e);
  }
};

TEST(ThreadTest, InitAndCleanUpRunOnTheThread) {
  InitCleanUpThread thread;
  ASSERT_TRUE(thread.Start());
  thread.WaitUntilThreadStarted();
  // Joins the thread, so "cleanup" is in the list before it is examined. The destructor calls
  // Stop() a second time, which does nothing more.
  thread.Stop();
  AutoLock locked(thread.lock_);
  ASSERT_EQ(2u, thread.events_.size());
  EXPECT_EQ("init", thread.events_[0]);
  EXPECT_EQ("cleanup", thread.events_[1]);
}

TEST(ThreadLocalTest, SlotsAreSeparatePerThread) {
  ThreadLocalPointer<int> slot;
  ThreadLocalBoolean flag;
  int value = 5;
  slot.Set(&value);
  flag.Set(true);
  // Both start with the values set on this thread, so null and false can only come from the other
  // thread's empty slots.
  int* seen = &value;
  bool seen_flag = true;
  Thread other("tls");
  ASSERT_TRUE(other.Start());
  WaitableEvent done(true, false);
  other.task_runner()->PostTask(
      FROM_HERE, Bind(
                     [](ThreadLocalPointer<int>* slot, ThreadLocalBoolean* flag,
                        int** seen, bool* seen_flag, WaitableEvent* done) {
                       *seen = slot->Get();
                       *seen_flag = flag->Get();
                       done->Signal();
                     },
                     &slot, &flag, &seen, &seen_flag, &done));
  ASSERT_TRUE(done.TimedWait(kTimeout));
  EXPECT_EQ(nullptr, seen);
  EXPECT_FALSE(seen_flag);
  EXPECT_EQ(&value, slot.Get());

  // Belongs to the thread that creates it, here the test's.
  ThreadChecker checker;
  EXPECT_TRUE(checker.CalledOnValidThread());
  bool valid_elsewhere = true;
  // The event is still signalled from the first task. Without the reset the next wait would return
  // at once, and valid_elsewhere might be read before the task has written it.
  done.Reset();
  other.task_runner()->PostTask(
      FROM_HERE,
      Bind(
          [](ThreadChecker* checker, bool* valid, WaitableEvent* done) {
            *valid = checker->CalledOnValidThread();
            done->Signal();
          },
          &checker, &valid_elsewhere, &done));
  ASSERT_TRUE(done.TimedWait(kTimeout));
  EXPECT_FALSE(valid_elsewhere);
}

TEST(SequencedWorkerPoolTest, SequencesRunInOrderOneAtATime) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(4, "Pool"));
  // Each call gives a new sequence, while a named token is the same for the same name.
  SequencedWorkerPool::SequenceToken token = pool->GetSequenceToken();
  EXPECT_TRUE(token.Equals(token));
  EXPECT_FALSE(token.Equals(pool->GetSequenceToken()));
  EXPECT_TRUE(pool->GetNamedSequenceToken("a").Equals(
      pool->GetNamedSequenceToken("a")));

  Lock lock;
  std::vector<int> order;
  std::atomic<int> in_sequence{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < 40; ++i) {
    pool->PostSequencedWorkerTask(
        token, FROM_HERE,
        Bind(
            [](Lock* lock, std::vector<int>* order, std::atomic<int>* in_seq,
               std::atomic<bool>* overlapped, SequencedWorkerPool* pool,
               SequencedWorkerPool::SequenceToken token, int i) {
              // fetch_add() returns the count before the addition. Anything but 0 means that
              // another task of the sequence is inside at this moment, which four workers would
              // make possible if the order were not enforced.
              if (in_seq->fetch_add(1) != 0)
                overlapped->store(true);
              EXPECT_TRUE(pool->IsRunningSequenceOnCurrentThread(token));
              EXPECT_TRUE(pool->RunsTasksOnCurrentThread());
              // Stretches each task so that an overlap has time to show.
              PlatformThread::Sleep(TimeDelta::FromMicroseconds(200));
              {
                AutoLock locked(*lock);
                order->push_back(i);
              }
              in_seq->fetch_sub(1);
            },
            &lock, &order, &in_sequence, &overlapped, pool.get(), token, i));
  }
  std::atomic<int> unsequenced{0};
  for (int i = 0; i < 20; ++i) {
    // These carry no token and may run side by side, so they count with an atomic.
    pool->PostWorkerTask(FROM_HERE,
                         Bind([](std::atomic<int>* n) { ++*n; }, &unsequenced));
  }
  EXPECT_FALSE(pool->RunsTasksOnCurrentThread());
  // The tasks hold plain pointers to locals, so nothing may leave this test before the call
  // returns. Afterwards the vector is read without the lock.
  pool->Shutdown();  // Waits for the (blocking) tasks above.
  EXPECT_FALSE(overlapped.load());
  EXPECT_EQ(20, unsequenced.load());
  ASSERT_EQ(40u, order.size());
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(i, order[i]);
  EXPECT_TRUE(pool->IsShutdownInProgress());
  EXPECT_FALSE(pool->PostWorkerTask(FROM_HERE, Bind(&DoNothing)));
}

TEST(SequencedWorkerPoolTest, DelayedAndSkippableTasksAtShutdown) {
  scoped_refptr<SequencedWorkerPool> pool(new SequencedWorkerPool(2, "Pool"));
  WaitableEvent ran(true, false);
  scoped_refptr<SequencedTaskRunner> runner =
      pool->GetSequencedTaskRunner(pool->GetSequenceToken());
  // Taken before the post, so the measured time can't come out shorter than the delay.
  TimeTicks start = TimeTicks::Now();
  runner->PostDelayedTask(FROM_HERE,
                          Bind(&WaitableEvent::Signal, Unretained(&ran)),
                          TimeDelta::FromMilliseconds(30));
  ASSERT_TRUE(ran.TimedWait(kTimeout));
  EXPECT_GE(TimeTicks::Now() - start, TimeDelta::FromMilliseconds(30));

  // Keep the only sequence busy so the queued tasks behind it have not
  // started when Shutdown() comes.
  WaitableEvent release(true, false), busy(true, false);
  SequencedWorkerPool::SequenceToken token = pool->GetSequenceToken();
  pool->PostSequencedWorkerTask(
      token, FROM_HERE,
      Bind(
          [](WaitableEvent* busy, WaitableEvent* release) {
            busy->Signal();
            release->TimedWait(TimeDelta::FromSeconds(10));
          },
          &busy, &release));
  // The first task must have started. The two posted next on the same sequence then can't begin
  // until it is released.
  ASSERT_TRUE(busy.TimedWait(kTimeout));
  std::atomic<int> skipped_ran{0}, blocking_ran{0};
  // Still waiting when shutdown begins, so it is dropped.
  pool->PostSequencedWorkerTaskWithShutdownBehavior(
      token, FROM_HERE, Bind([](std::atomic<int>* n) { ++*n; }, &skipped_ran),
      SequencedWorkerPool::SKIP_ON_SHUTDOWN);
  // Posted without a shutdown behaviour, which makes Shutdown() wait for it, so it runs although
  // it was queued behind the skipped one.
  pool->PostSequencedWorkerTask(
      token, FROM_HERE, Bind([](std::atomic<int>* n) { ++*n; }, &blocking_ran));
  // Not due for 30 seconds and dropped as well. It shares the counter, so one check for 0 covers
  // both.
  pool->PostDelayedTask(FROM_HERE,
                        Bind([](std::atomic<int>* n) { ++*n; }, &skipped_ran),
                        TimeDelta::FromSeconds(30));
  // Shutdown() blocks this thread, so the release must come from another one. The pause gives the
  // shutdown time to begin first.
  std::thread releaser([&release] {
    PlatformThread::Sleep(TimeDelta::FromMilliseconds(30));
    release.Signal();
  });
  pool->Shutdown();
  // The helper uses the event by reference and has to finish before the event goes out of scope.
  releaser.join();
  EXPECT_EQ(0, skipped_ran.load());
  EXPECT_EQ(1, blocking_ran.load());
}

}  // namespace
}  // namespace base
