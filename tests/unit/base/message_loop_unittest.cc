// Copyright (c) The qv authors.

#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_pump_default.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/thread_task_runner_handle.h"
#include "base/threading/platform_thread.h"
#include "base/time/time.h"
#include "gtest/gtest.h"

namespace base {
namespace {

typedef std::vector<std::string> Log;

void Record(Log* log, const std::string& entry) {
  log->push_back(entry);
}

std::string Joined(const Log& log) {
  std::string out;
  for (const std::string& s : log)
    out += (out.empty() ? "" : " ") + s;
  return out;
}

// Quits the loop if a test would otherwise hang.
void PostWatchdog(MessageLoop* loop) {
  // After ten seconds the loop is forced to return, so a missing quit shows up as failed
  // expectations and not as a hang. In a normal run the task is still pending when the loop is
  // destroyed and is deleted with it, which is why an unretained pointer is enough.
  loop->PostDelayedTask(FROM_HERE,
                        Bind(&MessageLoop::QuitNow, Unretained(loop)),
                        TimeDelta::FromSeconds(10));
}

TEST(MessageLoopTest, ImmediateTasksRunInPostingOrder) {
  MessageLoop loop;
  Log log;
  for (int i = 0; i < 5; ++i)
    loop.PostTask(FROM_HERE, Bind(&Record, &log, std::to_string(i)));
  loop.RunUntilIdle();
  EXPECT_EQ("0 1 2 3 4", Joined(log));
  // Constructing the loop makes it the current one for this thread and installs its task runner as
  // the thread's default, with no further setup.
  EXPECT_EQ(&loop, MessageLoop::current());
  EXPECT_EQ(MessageLoop::TYPE_DEFAULT, loop.type());
  EXPECT_TRUE(ThreadTaskRunnerHandle::IsSet());
  EXPECT_EQ(loop.task_runner(), ThreadTaskRunnerHandle::Get());
  EXPECT_EQ(loop.message_loop_proxy(), MessageLoopProxy::current());
  EXPECT_TRUE(loop.task_runner()->BelongsToCurrentThread());
}

// The log order comes from due times: "now" at once, "early" at 20 ms, then both 60 ms tasks.
// "late" was posted before "late2" and stays ahead of it.
TEST(MessageLoopTest, DelayedTasksByDueTimeThenPostingOrder) {
  MessageLoop loop;
  Log log;
  loop.PostDelayedTask(FROM_HERE, Bind(&Record, &log, "late"),
                       TimeDelta::FromMilliseconds(60));
  loop.PostDelayedTask(FROM_HERE, Bind(&Record, &log, "early"),
                       TimeDelta::FromMilliseconds(20));
  loop.PostTask(FROM_HERE, Bind(&Record, &log, "now"));
  loop.PostDelayedTask(FROM_HERE, Bind(&Record, &log, "late2"),
                       TimeDelta::FromMilliseconds(60));
  // Due after every recorded task, so the loop does not stop before the 60 ms tasks have run.
  loop.PostDelayedTask(FROM_HERE, MessageLoop::QuitClosure(),
                       TimeDelta::FromMilliseconds(80));
  PostWatchdog(&loop);
  TimeTicks start = TimeTicks::Now();
  loop.Run();
  EXPECT_GE(TimeTicks::Now() - start, TimeDelta::FromMilliseconds(80));
  EXPECT_EQ("now early late late2", Joined(log));
}

TEST(MessageLoopTest, EqualDueTimesKeepPostingOrder) {
  MessageLoop loop;
  Log log;
  // Tasks with the same delay posted in a burst may share a due time.
  for (int i = 0; i < 20; ++i)
    loop.PostDelayedTask(FROM_HERE, Bind(&Record, &log, std::to_string(i)),
                         TimeDelta::FromMilliseconds(5));
  // The recorded tasks are due after 5 ms, so this quit comes well behind them. Sorting by due
  // time alone would not be enough if ties could be reordered.
  loop.PostDelayedTask(FROM_HERE, MessageLoop::QuitClosure(),
                       TimeDelta::FromMilliseconds(30));
  PostWatchdog(&loop);
  loop.Run();
  Log expected;
  for (int i = 0; i < 20; ++i)
    expected.push_back(std::to_string(i));
  EXPECT_EQ(Joined(expected), Joined(log));
}

TEST(MessageLoopTest, PostTaskFromOtherThreadsWakesTheLoop) {
  MessageLoop loop;
  // Each thread copies this reference and posts through it, without touching the loop object
  // itself.
  scoped_refptr<SingleThreadTaskRunner> runner = loop.task_runner();
  const int kThreads = 4, kTasks = 100;
  // Needs no lock: the posting threads only pass its address along, and the increments run as
  // tasks on the loop's thread.
  int count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([runner, &count] {
      // Gives the loop time to run out of work and go to sleep, so the posts have to wake it.
      PlatformThread::Sleep(TimeDelta::FromMilliseconds(10));
      for (int i = 0; i < kTasks; ++i) {
        EXPECT_FALSE(runner->BelongsToCurrentThread());
        runner->PostTask(FROM_HERE, Bind([](int* c) { ++*c; }, &count));
      }
    });
  }
  RunLoop run_loop;
  // Quit once every task has run; the loop sleeps between bursts.
  std::thread finisher([&] {
    // The joins happen on a separate thread because the main one is busy running the loop. Once
    // they return, all 400 tasks are queued, so the quit posted next lands behind them.
    for (auto& thread : threads)
      thread.join();
    runner->PostTask(FROM_HERE, run_loop.QuitClosure());
  });
  PostWatchdog(&loop);
  run_loop.Run();
  finisher.join();
  EXPECT_EQ(kThreads * kTasks, count);
}

// Runs as a task and starts a loop inside itself. The non-nestable task is posted first but logged
// last, because the nested run sets it aside until the outer loop is back in control.
void NestedRun(Log* log, MessageLoop* loop) {
  log->push_back("outer-begin");
  loop->PostNonNestableTask(FROM_HERE, Bind(&Record, log, "non-nestable"));
  loop->PostTask(FROM_HERE, Bind(&Record, log, "nestable"));
  // Without this, the nested run below would process no tasks at all, as the next test shows.
  MessageLoop::ScopedNestableTaskAllower allow(loop);
  // Nesting begins only when the inner RunLoop runs, so creating the allower changes nothing here;
  // the task posted below sees the opposite.
  EXPECT_FALSE(loop->IsNested());
  RunLoop nested;
  loop->PostTask(FROM_HERE, Bind(
                                [](Log* log, MessageLoop* loop) {
                                  EXPECT_TRUE(loop->IsNested());
                                  log->push_back("in-nested");
                                },
                                log, loop));
  nested.RunUntilIdle();
  log->push_back("outer-end");
}

TEST(MessageLoopTest, NonNestableTasksWaitForTheOuterLoop) {
  MessageLoop loop;
  Log log;
  loop.PostTask(FROM_HERE, Bind(&NestedRun, &log, &loop));
  loop.RunUntilIdle();
  EXPECT_EQ("outer-begin nestable in-nested outer-end non-nestable",
            Joined(log));
}

TEST(MessageLoopTest, NestedRunRunsNothingUnlessAllowed) {
  MessageLoop loop;
  Log log;
  loop.PostTask(FROM_HERE, Bind(
                               [](Log* log, MessageLoop* loop) {
                                 loop->PostTask(FROM_HERE,
                                                Bind(&Record, log, "inner"));
                                 // While a task is running, further tasks are held back by
                                 // default, so the nested run below returns with "inner" still
                                 // queued. The outer loop runs it afterwards.
                                 EXPECT_FALSE(loop->NestableTasksAllowed());
                                 RunLoop().RunUntilIdle();
                                 log->push_back("after-nested");
                               },
                               &log, &loop));
  loop.RunUntilIdle();
  EXPECT_EQ("after-nested inner", Joined(log));
}

// Quitting the outer loop from inside the inner one does not cut the inner one short. It runs on
// until its own quit task, then the enclosing task finishes and the outer loop ends without
// reaching "never".
TEST(MessageLoopTest, QuitOfOuterRunLoopDuringInnerEndsBoth) {
  MessageLoop loop;
  Log log;
  RunLoop outer;
  loop.PostTask(FROM_HERE,
                Bind(
                    [](Log* log, MessageLoop* loop, RunLoop* outer) {
                      MessageLoop::ScopedNestableTaskAllower allow(loop);
                      RunLoop inner;
                      // The order of these three posts is the test: outer quit, inner quit, then a
                      // task that must stay unrun.
                      loop->PostTask(FROM_HERE, outer->QuitClosure());
                      loop->PostTask(FROM_HERE, inner.QuitClosure());
                      loop->PostTask(FROM_HERE, Bind(&Record, log, "never"));
                      inner.Run();
                      log->push_back("inner-returned");
                    },
                    &log, &loop, &outer));
  PostWatchdog(&loop);
  outer.Run();
  EXPECT_EQ("inner-returned", Joined(log));
  EXPECT_FALSE(loop.is_running());
}

TEST(MessageLoopTest, QuitWhenIdleRunsReadyTasksFirst) {
  MessageLoop loop;
  Log log;
  // This closure quits when idle, so "a" and "b" still run although they were posted after it. The
  // 30 second task is not yet due and does not keep the loop alive.
  loop.PostTask(FROM_HERE, MessageLoop::QuitClosure());
  loop.PostTask(FROM_HERE, Bind(&Record, &log, "a"));
  loop.PostTask(FROM_HERE, Bind(&Record, &log, "b"));
  loop.PostDelayedTask(FROM_HERE, Bind(&Record, &log, "later"),
                       TimeDelta::FromSeconds(30));
  PostWatchdog(&loop);
  loop.Run();
  EXPECT_EQ("a b", Joined(log));

  // QuitNow leaves ready tasks queued.
  loop.PostTask(FROM_HERE, Bind(&MessageLoop::QuitNow, Unretained(&loop)));
  loop.PostTask(FROM_HERE, Bind(&Record, &log, "c"));
  // QuitNow was posted ahead of "c", so this run ends with "c" still queued. The RunUntilIdle
  // below then picks it up.
  loop.Run();
  EXPECT_EQ("a b", Joined(log));
  loop.RunUntilIdle();
  EXPECT_EQ("a b c", Joined(log));

  // A RunLoop quit before it runs returns at once.
  RunLoop quit_early;
  quit_early.Quit();
  quit_early.Run();
}

// Notes its own destruction and posts a task from its destructor, as
// DeleteSoon chains do.
class Dying {
 public:
  Dying(Log* log, const std::string& name, bool repost)
      : log_(log), name_(name), repost_(repost) {}
  ~Dying() {
    log_->push_back("deleted-" + name_);
    // The object may be destroyed when its thread has no current loop, and then there is nowhere
    // to post. The replacement is created with repost off, so the chain stops after one step: "a"
    // leads to "a+" and no further.
    if (repost_ && MessageLoop::current()) {
      MessageLoop::current()->PostTask(
          FROM_HERE,
          Bind(&Dying::Run, Owned(new Dying(log_, name_ + "+", false))));
    }
  }
  void Run() { log_->push_back("ran-" + name_); }

 private:
  // Not owned, and written to from the destructor, so the log has to outlive every task that owns
  // one of these objects.
  Log* log_;
  std::string name_;
  bool repost_;
};

class DestructionRecorder : public MessageLoop::DestructionObserver {
 public:
  explicit DestructionRecorder(Log* log) : log_(log) {}
  // The test expects this entry to be the last one, which means that pending tasks are deleted
  // before observers are told.
  void WillDestroyCurrentMessageLoop() override { log_->push_back("observer"); }

 private:
  Log* log_;
};

TEST(MessageLoopTest, DestructionDeletesPendingTasksWithoutRunningThem) {
  // The log and the recorder are declared outside the inner scope because the loop's destructor
  // still uses both.
  Log log;
  scoped_refptr<SingleThreadTaskRunner> runner;
  DestructionRecorder recorder(&log);
  {
    MessageLoop loop;
    runner = loop.task_runner();
    loop.AddDestructionObserver(&recorder);
    // The closure owns the object, so deleting the closure, whether or not it ran, is what
    // triggers the "deleted-" entry.
    loop.PostTask(FROM_HERE,
                  Bind(&Dying::Run, Owned(new Dying(&log, "a", true))));
    loop.PostDelayedTask(FROM_HERE,
                         Bind(&Dying::Run, Owned(new Dying(&log, "b", false))),
                         TimeDelta::FromSeconds(60));
    // Move "b" to the delayed queue without running it.
    loop.RunUntilIdle();
    // The task posted by a's destructor is a live task: it runs.
    EXPECT_EQ("ran-a deleted-a ran-a+ deleted-a+", Joined(log));
    // From here on the log holds only what the loop's destruction produces.
    log.clear();
    loop.PostTask(FROM_HERE,
                  Bind(&Dying::Run, Owned(new Dying(&log, "c", true))));
  }
  // c posted c+ while dying; it was deleted too. No "ran-" entries.
  std::string joined = Joined(log);
  EXPECT_NE(std::string::npos, joined.find("deleted-b"));
  // The trailing space separates this entry from "deleted-c+", which would otherwise satisfy the
  // search as well.
  EXPECT_NE(std::string::npos, joined.find("deleted-c "));
  EXPECT_NE(std::string::npos, joined.find("deleted-c+"));
  EXPECT_EQ(std::string::npos, joined.find("ran-"));
  EXPECT_EQ("observer", log.back());
  EXPECT_EQ(nullptr, MessageLoop::current());
  // Posting after the loop is gone fails instead of crashing.
  EXPECT_FALSE(runner->PostTask(FROM_HERE, Bind(&DoNothing)));
}

// A task that holds its own loop's task runner, posted as the loop dies
// (as a thread that reaps a child posts its exit notice): deleted with the
// loop, never kept in a cycle through the loop's inbox.
class HoldsRunner {
 public:
  HoldsRunner(scoped_refptr<SingleThreadTaskRunner> runner, bool* deleted)
      : runner_(runner), deleted_(deleted) {}
  ~HoldsRunner() { *deleted_ = true; }
  // Does nothing on purpose: the test is about whether the closure that owns the object is
  // deleted, not whether it runs.
  void Run() {}

 private:
  scoped_refptr<SingleThreadTaskRunner> runner_;
  bool* deleted_;
};

class PostingDestructionObserver : public MessageLoop::DestructionObserver {
 public:
  explicit PostingDestructionObserver(bool* deleted) : deleted_(deleted) {}
  // The loop is still current during this call, so a task can still be posted. The posted object
  // holds a reference to the very runner whose queue it enters, a cycle that breaks only if the
  // loop deletes the task.
  void WillDestroyCurrentMessageLoop() override {
    scoped_refptr<SingleThreadTaskRunner> runner =
        MessageLoop::current()->task_runner();
    runner->PostTask(FROM_HERE, Bind(&HoldsRunner::Run,
                                     Owned(new HoldsRunner(runner, deleted_))));
  }

 private:
  bool* deleted_;
};

// The loop never runs, so the flag can become true only through deletion. A closure kept alive by
// its own runner reference would leave it false.
TEST(MessageLoopTest, TasksPostedWhileDyingAreDeletedWithTheLoop) {
  bool deleted = false;
  PostingDestructionObserver observer(&deleted);
  {
    MessageLoop loop;
    loop.AddDestructionObserver(&observer);
  }
  EXPECT_TRUE(deleted);
}

// Puts a marker on each side of a task, so "< t >" proves that the two notifications enclose the
// run.
class OrderObserver : public MessageLoop::TaskObserver {
 public:
  explicit OrderObserver(Log* log) : log_(log) {}
  void WillProcessTask(const PendingTask&) override { log_->push_back("<"); }
  void DidProcessTask(const PendingTask&) override { log_->push_back(">"); }

 private:
  Log* log_;
};

TEST(MessageLoopTest, TaskObserversAndSoonHelpers) {
  MessageLoop loop;
  Log log;
  OrderObserver observer(&log);
  loop.AddTaskObserver(&observer);
  loop.PostTask(FROM_HERE, Bind(&Record, &log, "t"));
  loop.RunUntilIdle();
  // Removed before the second half so that the deletion task adds no markers to the log. The
  // observer is also declared after the loop and therefore destroyed before it.
  loop.RemoveTaskObserver(&observer);
  EXPECT_EQ("< t >", Joined(log));

  log.clear();
  // Ownership passes to the loop, and the object is deleted from a task, so the log stays empty
  // until the loop runs.
  loop.DeleteSoon(FROM_HERE, new Dying(&log, "soon", false));
  EXPECT_TRUE(log.empty());
  loop.RunUntilIdle();
  EXPECT_EQ("deleted-soon", Joined(log));

  EXPECT_FALSE(loop.PostTask(FROM_HERE, Closure()));  // Null task refused.
}

TEST(MessageLoopTest, PostTaskAndReplyRepliesOnTheOrigin) {
  MessageLoop loop;
  PlatformThreadId origin = PlatformThread::CurrentId();
  // The starting values are chosen to fail: unless the task and the reply really store an id, the
  // first still equals the origin and the second does not.
  PlatformThreadId task_thread = origin, reply_thread = 0;
  RunLoop run_loop;
  MessageLoop* worker_loop = nullptr;
  WaitableEvent worker_ready(true, false), worker_done(true, false);
  std::thread worker([&] {
    // Created on the worker thread because a loop belongs to the thread that constructs it. The
    // pointer is stored before the signal and read only after the wait.
    MessageLoop loop2;
    worker_loop = &loop2;
    worker_ready.Signal();
    RunLoop().Run();
    worker_done.Signal();
  });
  ASSERT_TRUE(worker_ready.TimedWait(TimeDelta::FromSeconds(10)));
  scoped_refptr<SingleThreadTaskRunner> worker_runner =
      worker_loop->task_runner();
  // Both closures point at locals of this test, which stay alive because the run below blocks
  // until the reply has quit it.
  EXPECT_TRUE(worker_runner->PostTaskAndReply(
      FROM_HERE,
      Bind([](PlatformThreadId* id) { *id = PlatformThread::CurrentId(); },
           &task_thread),
      Bind(
          [](PlatformThreadId* id, RunLoop* run_loop) {
            *id = PlatformThread::CurrentId();
            run_loop->Quit();
          },
          &reply_thread, &run_loop)));
  PostWatchdog(&loop);
  run_loop.Run();
  EXPECT_NE(origin, task_thread);
  EXPECT_EQ(origin, reply_thread);
  // The worker's loop has no other reason to stop, so without this quit the wait and the join
  // below could not finish.
  worker_runner->PostTask(FROM_HERE, MessageLoop::QuitClosure());
  EXPECT_TRUE(worker_done.TimedWait(TimeDelta::FromSeconds(10)));
  worker.join();
}

// A pump that records its calls and runs the delegate like the default
// pump, standing in for an embedder's pump.
class FakePump : public MessagePump {
 public:
  // Static because the loop owns the pump and the factory creates it, so a test has no pointer to
  // ask. Tests reset the counts they read.
  static int created;
  static int scheduled;
  FakePump() { ++created; }
  // The real waiting and waking is left to a default pump; this class only adds the counting.
  void Run(Delegate* delegate) override { inner_.Run(delegate); }
  void Quit() override { inner_.Quit(); }
  void ScheduleWork() override {
    ++scheduled;
    inner_.ScheduleWork();
  }
  void ScheduleDelayedWork(const TimeTicks& t) override {
    inner_.ScheduleDelayedWork(t);
  }

 private:
  MessagePumpDefault inner_;
};
int FakePump::created = 0;
int FakePump::scheduled = 0;

std::unique_ptr<MessagePump> MakeFakePump() {
  return std::unique_ptr<MessagePump>(new FakePump);
}

TEST(MessageLoopTest, NodeTypeUsesTheRegisteredPumpFactory) {
  // Pins the numeric values, so inserting or reordering an enumerator makes the test fail.
  EXPECT_EQ(4, static_cast<int>(MessageLoop::TYPE_NODE));
  EXPECT_EQ(3, static_cast<int>(MessageLoop::TYPE_IO));
  EXPECT_EQ(2, static_cast<int>(MessageLoop::TYPE_CUSTOM));
  EXPECT_EQ(1, static_cast<int>(MessageLoop::TYPE_UI));
  MessageLoop::SetMessagePumpForNodeFactory(&MakeFakePump);
  FakePump::created = FakePump::scheduled = 0;
  {
    MessageLoop loop(MessageLoop::TYPE_NODE);
    EXPECT_EQ(MessageLoop::TYPE_NODE, loop.type());
    // Construction alone calls the factory, exactly once, before any task is posted.
    EXPECT_EQ(1, FakePump::created);
    Log log;
    loop.PostTask(FROM_HERE, Bind(&Record, &log, "x"));
    // Posting one task to an idle loop asks the pump for work once. The run below then proves that
    // the task gets through.
    EXPECT_EQ(1, FakePump::scheduled);
    loop.RunUntilIdle();
    EXPECT_EQ("x", Joined(log));
  }
  // The registration is process-wide, so it is undone for tests that run later.
  MessageLoop::SetMessagePumpForNodeFactory(nullptr);
}

TEST(MessageLoopDeathTest, NodeTypeWithoutFactoryFailsClearly) {
  MessageLoop::SetMessagePumpForNodeFactory(nullptr);
  // The death message has to name the setter, which tells an embedder what was not called.
  EXPECT_DEATH({ MessageLoop loop(MessageLoop::TYPE_NODE); },
               "SetMessagePumpForNodeFactory");
}

TEST(MessageLoopDeathTest, OneLoopPerThread) {
  // This loop already occupies the thread, so the second constructor inside the death test has to
  // abort.
  MessageLoop loop;
  EXPECT_DEATH({ MessageLoop second; }, "only one MessageLoop");
}

TEST(MessageLoopTest, CustomPump) {
  FakePump::created = 0;
  // The loop takes ownership of the pump, and passing one in is what selects the custom type; no
  // factory is involved.
  MessageLoop loop(std::unique_ptr<MessagePump>(new FakePump));
  EXPECT_EQ(MessageLoop::TYPE_CUSTOM, loop.type());
  EXPECT_EQ(1, FakePump::created);
}

// The UI factory can be installed once per process, so this runs in a
// child process.
void CheckUIFactoryAndExit() {
  FakePump::created = 0;
  // Results are gathered in one flag because the parent process sees only the exit status, not
  // expectations that failed in the child.
  bool ok = true;
  {
    // Without a UI factory, a UI loop runs on the default pump.
    MessageLoopForUI ui;
    // Checked before the factory is installed, since installing cannot be undone within the
    // process.
    ok &= MessageLoopForUI::current() == &ui && FakePump::created == 0;
  }
  ok &= MessageLoop::InitMessagePumpForUIFactory(&MakeFakePump);
  // A second installation must be refused, even with the same function.
  ok &= !MessageLoop::InitMessagePumpForUIFactory(&MakeFakePump);
  {
    MessageLoop ui(MessageLoop::TYPE_UI);
    ok &= FakePump::created == 1;
  }
  // Ends the child at once, without running static destructors or exit handlers.
  _exit(ok ? 0 : 1);
}

TEST(MessageLoopDeathTest, UIFactoryIsUsedOnceInstalled) {
  EXPECT_EXIT(CheckUIFactoryAndExit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace base
