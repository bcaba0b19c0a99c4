// Copyright (c) The qv authors.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "base/bind.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/time/time.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Exercises descriptor watching on an IO message loop with real pipes and a socket pair. The
// fixture supplies a loop and a non-blocking pipe. A test ties a Watcher to a descriptor through a
// controller, makes the descriptor ready by writing or closing, runs the loop, and then checks the
// counters the callbacks updated. The loop runs on the test's own thread, so those counters need
// no lock. Controllers and watchers are locals of the test body, so they are gone before TearDown
// closes the pipe.
class PipeTest : public testing::Test {
 public:
  // Non-blocking ends matter because callbacks run on the loop's thread, where a read from a
  // drained pipe would otherwise stall everything. If pipe2 fails, both entries keep their initial
  // -1 and TearDown skips them.
  void SetUp() override {
    ASSERT_EQ(0, pipe2(fds_, O_NONBLOCK | O_CLOEXEC));
    // Quit the loop if a test would otherwise hang.
    loop_.PostDelayedTask(FROM_HERE,
                          Bind(&MessageLoop::QuitNow, Unretained(&loop_)),
                          TimeDelta::FromSeconds(10));
  }
  // A negative entry means there is nothing to close: either the pipe was not made, or the test
  // closed that end itself and stored -1. Closing the same number twice could hit a descriptor
  // opened since.
  void TearDown() override {
    if (fds_[0] >= 0)
      close(fds_[0]);
    if (fds_[1] >= 0)
      close(fds_[1]);
  }
  void WriteByte() { ASSERT_EQ(1, write(fds_[1], "x", 1)); }

  MessageLoopForIO loop_;
  int fds_[2] = {-1, -1};
};

// Reads what arrives; optionally quits or stops after a number of reads.
class Reader : public MessageLoopForIO::Watcher {
 public:
  // With quit_after set to 2 the second read callback quits the loop. A value of -1 can never
  // match, since the count starts at 0 and goes up, so such tests must end the run another way, as
  // with RunUntilIdle.
  Reader(MessageLoopForIO::FileDescriptorWatcher* controller, int quit_after)
      : controller_(controller), quit_after_(quit_after) {}
  // Makes one read of up to 64 bytes per call, so several waiting bytes count as a single read. A
  // return of 0 is end of file. A failed read adds no data but still raises the count and can
  // still quit the loop.
  void OnFileCanReadWithoutBlocking(int fd) override {
    char buf[64];
    ssize_t n = read(fd, buf, sizeof(buf));
    if (n > 0)
      data_.append(buf, n);
    if (n == 0)
      saw_eof_ = true;
    ++reads_;
    if (reads_ == quit_after_)
      MessageLoop::current()->QuitNow();
  }
  void OnFileCanWriteWithoutBlocking(int fd) override { ++writes_; }

  MessageLoopForIO::FileDescriptorWatcher* controller_;
  int quit_after_;
  int reads_ = 0;
  int writes_ = 0;
  bool saw_eof_ = false;
  std::string data_;
};

TEST_F(PipeTest, PersistentReadWatchSeesEveryWrite) {
  MessageLoopForIO::FileDescriptorWatcher controller;
  Reader reader(&controller, 2);
  ASSERT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, &controller, &reader));
  EXPECT_TRUE(controller.is_watching());
  EXPECT_EQ(&loop_, MessageLoopForIO::current());
  // The first byte is written as soon as the loop runs and the second 20 ms later, which gives the
  // persistent watch two separate wakeups. Unretained fits because the fixture outlives the Run
  // call below.
  loop_.PostTask(FROM_HERE, Bind(&PipeTest::WriteByte, Unretained(this)));
  loop_.PostDelayedTask(FROM_HERE, Bind(&PipeTest::WriteByte, Unretained(this)),
                        TimeDelta::FromMilliseconds(20));
  loop_.Run();
  EXPECT_EQ(2, reader.reads_);
  EXPECT_EQ("xx", reader.data_);
  EXPECT_EQ(0, reader.writes_);
  // The first call ends the live watch and returns true. By the second call no watch is left,
  // which is reported as false.
  EXPECT_TRUE(controller.StopWatchingFileDescriptor());
  EXPECT_FALSE(controller.StopWatchingFileDescriptor());
}

// A task that posts itself again forever must not keep a ready descriptor
// waiting: the pump looks at its descriptors between tasks.
TEST_F(PipeTest, ReadyDescriptorIsServedDuringAStreamOfTasks) {
  MessageLoopForIO::FileDescriptorWatcher controller;
  Reader reader(&controller, 1);
  ASSERT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, &controller, &reader));
  WriteByte();
  int tasks = 0;
  // The closure binds its own address, so the variable has to exist before it is assigned. Each
  // run posts a fresh copy of it, so the task queue does not run dry while the loop is running.
  Closure repost;
  repost = Bind(
      [](int* tasks, Closure* again) {
        ++*tasks;
        MessageLoop::current()->PostTask(FROM_HERE, *again);
      },
      &tasks, &repost);
  loop_.PostTask(FROM_HERE, repost);
  loop_.Run();
  EXPECT_EQ(1, reader.reads_);
  // The byte was in the pipe before Run, so the reader should get its turn, and quit the loop,
  // after two tasks at the latest.
  EXPECT_LE(tasks, 2);
}

TEST_F(PipeTest, OneShotWatchEndsAfterFirstNotification) {
  MessageLoopForIO::FileDescriptorWatcher controller;
  Reader reader(&controller, -1);
  ASSERT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], false, MessageLoopForIO::WATCH_READ, &controller, &reader));
  WriteByte();
  WriteByte();
  // Both bytes are already waiting, so the single callback drains them together and the watch then
  // ends. The third byte below stays unread in the pipe, and the read count stays at 1.
  loop_.RunUntilIdle();
  EXPECT_EQ(1, reader.reads_);
  EXPECT_FALSE(controller.is_watching());
  WriteByte();
  loop_.RunUntilIdle();
  EXPECT_EQ(1, reader.reads_);
}

TEST_F(PipeTest, WriteWatchAndPeerClose) {
  MessageLoopForIO::FileDescriptorWatcher write_controller, read_controller;
  Reader writer_side(&write_controller, -1);
  ASSERT_TRUE(loop_.WatchFileDescriptor(fds_[1], false,
                                        MessageLoopForIO::WATCH_WRITE,
                                        &write_controller, &writer_side));
  // An empty pipe has room, so its write end is ready at once. The watch is not persistent, which
  // is why the count is exactly 1 even though the pipe stays writable.
  loop_.RunUntilIdle();
  EXPECT_EQ(1, writer_side.writes_);

  // Closing the write end wakes the reader with EOF.
  Reader reader(&read_controller, 1);
  ASSERT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, &read_controller, &reader));
  close(fds_[1]);
  // Tells TearDown that this end is already closed.
  fds_[1] = -1;
  loop_.Run();
  EXPECT_TRUE(reader.saw_eof_);
}

// Destroys its own controller from inside the callback.
class SelfDestroyer : public MessageLoopForIO::Watcher {
 public:
  // Resetting the pointer frees the controller while the pump is still dispatching for it, so the
  // pump must not touch the controller once this returns. The count shows whether a second
  // callback was made.
  void OnFileCanReadWithoutBlocking(int fd) override {
    ++calls_;
    controller_.reset();
  }
  void OnFileCanWriteWithoutBlocking(int fd) override {
    ++calls_;
    controller_.reset();
  }
  std::unique_ptr<MessageLoopForIO::FileDescriptorWatcher> controller_{
      new MessageLoopForIO::FileDescriptorWatcher};
  int calls_ = 0;
};

TEST(MessagePumpIOTest, ControllerDestroyedInCallback) {
  MessageLoopForIO loop;
  int sv[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, sv));
  ASSERT_EQ(1, write(sv[1], "x", 1));
  // sv[0] is readable and writable at once; the write callback runs first
  // and destroys the controller, so the read callback must not follow.
  SelfDestroyer watcher;
  ASSERT_TRUE(loop.WatchFileDescriptor(sv[0], true,
                                       MessageLoopForIO::WATCH_READ_WRITE,
                                       watcher.controller_.get(), &watcher));
  loop.RunUntilIdle();
  EXPECT_EQ(1, watcher.calls_);
  EXPECT_FALSE(watcher.controller_);
  close(sv[0]);
  close(sv[1]);
}

TEST_F(PipeTest, BadArgumentsAreRefused) {
  MessageLoopForIO::FileDescriptorWatcher controller, other;
  Reader reader(&controller, -1);
  // The refused calls must leave the controller unattached, because the same controller is used
  // for a successful watch further down.
  EXPECT_FALSE(loop_.WatchFileDescriptor(-1, true, MessageLoopForIO::WATCH_READ,
                                         &controller, &reader));
  EXPECT_FALSE(loop_.WatchFileDescriptor(fds_[0], true,
                                         static_cast<MessageLoopForIO::Mode>(0),
                                         &controller, &reader));
  EXPECT_FALSE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, nullptr, &reader));
  // Duplicating and then closing yields a number that is valid in form but refers to no open
  // descriptor.
  int closed = dup(fds_[0]);
  close(closed);
  EXPECT_FALSE(loop_.WatchFileDescriptor(
      closed, true, MessageLoopForIO::WATCH_READ, &controller, &reader));

  ASSERT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, &controller, &reader));
  // A second controller on the same descriptor, or this controller on
  // another descriptor, is refused.
  EXPECT_FALSE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_READ, &other, &reader));
  EXPECT_FALSE(loop_.WatchFileDescriptor(
      fds_[1], true, MessageLoopForIO::WATCH_WRITE, &controller, &reader));
  // The same controller and descriptor add to the mode.
  EXPECT_TRUE(loop_.WatchFileDescriptor(
      fds_[0], true, MessageLoopForIO::WATCH_WRITE, &controller, &reader));
}

TEST(MessagePumpIOTest, ControllerOutlivesTheLoop) {
  int fds[2];
  ASSERT_EQ(0, pipe2(fds, O_NONBLOCK | O_CLOEXEC));
  // Declared outside the inner block so that the loop dies first. The controller must then report
  // that it watches nothing, and a stop request must return false without reaching for the
  // destroyed loop.
  MessageLoopForIO::FileDescriptorWatcher controller;
  Reader reader(&controller, -1);
  {
    MessageLoopForIO loop;
    ASSERT_TRUE(loop.WatchFileDescriptor(
        fds[0], true, MessageLoopForIO::WATCH_READ, &controller, &reader));
  }
  EXPECT_FALSE(controller.is_watching());
  EXPECT_FALSE(controller.StopWatchingFileDescriptor());
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace base
