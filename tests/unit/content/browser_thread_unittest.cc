/*
 * Checks how tasks are routed to the browser's named threads. The tests take a BrowserEnvironment,
 * which makes the test's own thread UI and starts FILE, PROCESS_LAUNCHER and IO, while DB and
 * CACHE stay down. That gives both running threads, which must run tasks, and absent ones, which
 * must refuse them. Replies to UI arrive only while the test runs its loop, so the tests wait
 * through RunUntil instead of blocking.
 */
#include <atomic>

#include "base/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/sequenced_worker_pool.h"
#include "content/public/browser/browser_thread.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"

namespace content {
namespace {

class DeletionRecorder {
 public:
  explicit DeletionRecorder(BrowserThread::ID* deleted_on)
      : deleted_on_(deleted_on) {}
  ~DeletionRecorder() {
    // ID_COUNT stays in place if the deleting thread is not a known browser thread, so it cannot
    // be mistaken for a real one.
    BrowserThread::ID id = BrowserThread::ID_COUNT;
    BrowserThread::GetCurrentThreadIdentifier(&id);
    *deleted_on_ = id;
  }

 private:
  BrowserThread::ID* deleted_on_;
};

TEST(BrowserThreadTest, TasksRunOnTheirThreadAndRepliesComeBack) {
  test::BrowserEnvironment env;
  ASSERT_TRUE(BrowserThread::CurrentlyOn(BrowserThread::UI));
  EXPECT_TRUE(BrowserThread::IsThreadInitialized(BrowserThread::IO));
  EXPECT_FALSE(BrowserThread::IsThreadInitialized(BrowserThread::DB));

  // Atomic because the IO thread writes it and the test's thread reads it; the reply flag below is
  // touched on UI alone.
  std::atomic<bool> ran_on_io{false};
  bool reply_on_ui = false;
  ASSERT_TRUE(BrowserThread::PostTaskAndReply(
      BrowserThread::IO, FROM_HERE,
      base::Bind(
          [](std::atomic<bool>* flag) {
            *flag = BrowserThread::CurrentlyOn(BrowserThread::IO) &&
                    !BrowserThread::CurrentlyOn(BrowserThread::UI);
          },
          &ran_on_io),
      base::Bind(
          [](bool* flag) {
            *flag = BrowserThread::CurrentlyOn(BrowserThread::UI);
          },
          &reply_on_ui)));
  // The reply is posted only after the task has run, so once it is seen the value of ran_on_io is
  // final.
  EXPECT_TRUE(env.RunUntil([&] { return reply_on_ui; }));
  EXPECT_TRUE(ran_on_io);

  BrowserThread::ID deleted_on = BrowserThread::ID_COUNT;
  ASSERT_TRUE(BrowserThread::DeleteSoon(BrowserThread::PROCESS_LAUNCHER,
                                        FROM_HERE,
                                        new DeletionRecorder(&deleted_on)));
  EXPECT_TRUE(env.RunUntil(
      [&] { return deleted_on == BrowserThread::PROCESS_LAUNCHER; }));
}

TEST(BrowserThreadTest, ThreadsThatDoNotRunRefuseTasks) {
  test::BrowserEnvironment env;
  bool ran = false;
  EXPECT_FALSE(BrowserThread::PostTask(
      BrowserThread::DB, FROM_HERE,
      base::Bind([](bool* flag) { *flag = true; }, &ran)));
  // ID_COUNT is the one value past the threads that the enum can hold.
  EXPECT_FALSE(BrowserThread::PostTask(BrowserThread::ID_COUNT,
                                       FROM_HERE, base::Bind([] {})));
  EXPECT_EQ(
      nullptr,
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::CACHE).get());
  EXPECT_FALSE(BrowserThread::CurrentlyOn(BrowserThread::IO));
  // The condition never holds, so this runs the loop for the full 20 ms and gives a task that was
  // queued by mistake time to show itself.
  env.RunUntil([] { return false; }, base::TimeDelta::FromMilliseconds(20));
  EXPECT_FALSE(ran);
}

TEST(BrowserThreadTest, StoppedThreadRefusesAndBlockingPoolRuns) {
  test::BrowserEnvironment env;
  {
    // The environment does not start DB, so the test can own that thread and stop it without
    // disturbing the others.
    BrowserThreadImpl db(BrowserThread::DB);
    ASSERT_TRUE(db.Start());
    EXPECT_TRUE(BrowserThread::IsThreadInitialized(BrowserThread::DB));
    db.Stop();
  }
  EXPECT_FALSE(
      BrowserThread::PostTask(BrowserThread::DB, FROM_HERE, base::Bind([] {})));

  BrowserThreadImpl::CreateBlockingPool();
  ASSERT_TRUE(BrowserThread::GetBlockingPool());
  base::WaitableEvent done(false, false);
  ASSERT_TRUE(BrowserThread::GetBlockingPool()->PostWorkerTask(
      FROM_HERE,
      base::Bind([](base::WaitableEvent* event) { event->Signal(); }, &done)));
  // The pool's worker signals the event, so blocking the UI thread here cannot stall it; the limit
  // turns a lost task into a failure instead of a hang.
  EXPECT_TRUE(done.TimedWait(base::TimeDelta::FromSeconds(10)));
  BrowserThreadImpl::ShutdownThreadPool();
  // Shutdown also clears the global pool, which is why the post below is refused rather than
  // queued.
  EXPECT_EQ(nullptr, BrowserThread::GetBlockingPool());
  EXPECT_FALSE(
      BrowserThread::PostBlockingPoolTask(FROM_HERE, base::Bind([] {})));
}

}  // namespace
}  // namespace content
