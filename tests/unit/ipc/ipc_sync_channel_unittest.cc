// Copyright (c) The qv authors.

#include "ipc/ipc_sync_channel.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "gtest/gtest.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_message.h"
#include "tests/unit/ipc/ipc_test_messages.h"
#include "tests/unit/ipc/ipc_test_support.h"

namespace IPC {
namespace {

using test::RunUntil;

// Sync sends in these tests give up after 10 s, so that a deadlock fails the
// test instead of hanging it.
template <class M>
M* Bounded(M* m) {
  m->set_timeout_ms(10000);
  return m;
}

// One side of the sync tests. SyncNested(n) answers n + the answer the other
// side gives to SyncNested(n - 1), so a chain of nested calls crosses the
// channel n times in alternating directions.
class Peer : public Listener, public Sender {
 public:
  void set_channel(SyncChannel* channel) { channel_ = channel; }
  bool Send(Message* m) override { return channel_->Send(m); }

  bool OnMessageReceived(const Message& msg) override {
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(Peer, msg)
    IPC_MESSAGE_HANDLER(TestMsg_SyncNested, OnNested)
    IPC_MESSAGE_HANDLER(TestMsg_SyncEcho, OnEcho)
    IPC_MESSAGE_HANDLER(TestMsg_Ping, OnGo)
    IPC_MESSAGE_HANDLER(TestMsg_Pong, OnPong)
    IPC_MESSAGE_HANDLER_DELAY_REPLY(TestMsg_Delayed, OnDelayed)
    IPC_MESSAGE_HANDLER(TestMsg_SyncPongsFirst, OnPongsFirst)
    IPC_MESSAGE_HANDLER(TestMsg_SyncPipe, OnPipe)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }
  void OnBadMessageReceived(const Message& msg) override { ++bad_messages_; }
  void OnChannelError() override { ++errors_; }

  void OnNested(int n, int* result) {
    if (n == 0) {
      *result = 0;
      return;
    }
    int sub = -100;
    *result =
        Send(Bounded(new TestMsg_SyncNested(n - 1, &sub))) ? n + sub : -1000;
  }
  void OnEcho(const std::string& in, std::string* out) {
    // "huge" asks for an answer no message can carry.
    *out = in == "huge" ? std::string(Channel::kMaximumMessageSize, 'x')
                        : in + "!";
  }
  // Makes a sync call of its own from inside an async handler.
  // Makes a sync call of its own from inside an async handler, then reports
  // the answer with an async Pong.
  void OnGo(const std::string& s) {
    if (s == "wait for me") {
      // A call the other side holds unanswered.
      int unused;
      Send(Bounded(new TestMsg_Delayed(1, &unused)));
      return;
    }
    go_ok_ = Send(Bounded(new TestMsg_SyncEcho(s, &go_answer_)));
    go_done_ = true;
    Send(new TestMsg_Pong(go_ok_ ? go_answer_ : "failed"));
  }
  void OnPong(const std::string& s) { pongs_.push_back(s); }
  void OnDelayed(int, Message* reply) { held_replies_.emplace_back(reply); }
  void OnPongsFirst(int count, int size, int* out) {
    for (int i = 0; i < count; ++i)
      Send(new TestMsg_Pong(std::string(size, 'a' + i % 26)));
    *out = count;
  }
  void OnPipe(const std::string& text, base::FileDescriptor* out) {
    int fds[2];
    if (pipe(fds) != 0)
      return;
    ssize_t written = write(fds[1], text.data(), text.size());
    close(fds[1]);
    if (written == static_cast<ssize_t>(text.size()))
      *out = base::FileDescriptor::Adopt(fds[0]);
    else
      close(fds[0]);
  }

  SyncChannel* channel_ = nullptr;
  std::atomic<int> bad_messages_{0};
  std::atomic<int> errors_{0};
  std::atomic<bool> go_done_{false};
  bool go_ok_ = false;
  std::string go_answer_;
  std::vector<std::unique_ptr<Message>> held_replies_;
  std::vector<std::string> pongs_;
};

// Side A runs on the test's main thread, side B on its own thread; both
// channels share one IO thread.
class SyncChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    int fd_a, fd_b;
    ASSERT_TRUE(Channel::CreateSocketPair(&fd_a, &fd_b));
    loop_ = std::make_unique<base::MessageLoop>();
    io_ = test::StartIOThread("ipc-io");
    ASSERT_TRUE(io_);
    a_ = SyncChannel::Create(ChannelHandle(fd_a), Channel::MODE_SERVER,
                             &peer_a_, io_->task_runner(), true);
    peer_a_.set_channel(a_.get());
    thread_b_ = std::make_unique<base::Thread>("side-b");
    ASSERT_TRUE(thread_b_->Start());
    base::WaitableEvent created(true, false);
    thread_b_->task_runner()->PostTask(
        FROM_HERE, base::Bind(&SyncChannelTest::CreateB, base::Unretained(this),
                              fd_b, &created));
    created.Wait();
  }
  void TearDown() override {
    base::WaitableEvent closed(true, false);
    thread_b_->task_runner()->PostTask(
        FROM_HERE,
        base::Bind(&SyncChannelTest::CloseB, base::Unretained(this), &closed));
    closed.Wait();
    thread_b_->Stop();
    a_.reset();
    io_->Stop();
    loop_.reset();
  }
  void CreateB(int fd, base::WaitableEvent* created) {
    b_ = SyncChannel::Create(ChannelHandle(fd), Channel::MODE_CLIENT, &peer_b_,
                             io_->task_runner(), true);
    peer_b_.set_channel(b_.get());
    created->Signal();
  }
  void CloseB(base::WaitableEvent* closed) {
    peer_b_.held_replies_.clear();
    b_.reset();
    closed->Signal();
  }

  std::unique_ptr<base::MessageLoop> loop_;
  std::unique_ptr<base::Thread> io_;
  std::unique_ptr<base::Thread> thread_b_;
  Peer peer_a_;
  Peer peer_b_;
  std::unique_ptr<SyncChannel> a_;
  std::unique_ptr<SyncChannel> b_;
};

TEST_F(SyncChannelTest, SendWaitsForTheReply) {
  std::string out;
  ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho("hi", &out))));
  EXPECT_EQ("hi!", out);
}

TEST_F(SyncChannelTest, NestedCallsInBothDirectionsComplete) {
  int result = -1;
  ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncNested(6, &result))));
  EXPECT_EQ(6 + 5 + 4 + 3 + 2 + 1, result);
}

TEST_F(SyncChannelTest, SimultaneousSyncCallsDoNotDeadlock) {
  // B starts a sync call to A while A is blocked in a sync call to B, as a
  // renderer blocked in a call to the browser meets the browser's will-quit.
  for (int round = 0; round < 20; ++round) {
    peer_b_.go_done_ = false;
    ASSERT_TRUE(a_->Send(new TestMsg_Ping("from b")));
    std::string out;
    ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho("from a", &out))));
    EXPECT_EQ("from a!", out);
    ASSERT_TRUE(RunUntil([&] { return peer_b_.go_done_.load(); }));
    EXPECT_TRUE(peer_b_.go_ok_);
    EXPECT_EQ("from b!", peer_b_.go_answer_);
  }
}

TEST_F(SyncChannelTest, UnhandledSyncMessageGetsAnErrorReply) {
  int out = 12345;
  EXPECT_FALSE(a_->Send(Bounded(new TestMsg_SyncControl(&out))));
  EXPECT_EQ(12345, out);
  // The channel still works afterwards.
  std::string echo;
  EXPECT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho("x", &echo))));
}

TEST_F(SyncChannelTest, AReplyTooLargeToSendIsAnsweredWithAnError) {
  // Without the error reply the caller would wait for an answer that was
  // dropped (here until the test's bound).
  std::string out = "unchanged";
  base::TimeTicks started = base::TimeTicks::Now();
  EXPECT_FALSE(a_->Send(Bounded(new TestMsg_SyncEcho("huge", &out))));
  EXPECT_LT((base::TimeTicks::Now() - started).InSeconds(), 5);
  EXPECT_EQ("unchanged", out);
  std::string echo;
  EXPECT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho("x", &echo))));
  EXPECT_EQ("x!", echo);
}

TEST_F(SyncChannelTest, UnreadableRequestIsAnsweredWithAnErrorAndReported) {
  // A SyncNested request without its int.
  EXPECT_FALSE(
      a_->Send(new SyncMessage(MSG_ROUTING_CONTROL, TestMsg_SyncNested::ID,
                               Message::PRIORITY_NORMAL, nullptr)));
  // The error reply may overtake the report on the peer's thread.
  EXPECT_TRUE(RunUntil([&] { return peer_b_.bad_messages_.load() == 1; }));
}

TEST_F(SyncChannelTest, TimeoutEndsTheWait) {
  int out = -1;
  auto* m = new TestMsg_Delayed(1, &out);
  m->set_timeout_ms(200);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(a_->Send(m));
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(190));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_EQ(-1, out);
  // A later call is not confused by the late reply.
  std::string echo;
  EXPECT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho("later", &echo))));
  EXPECT_EQ("later!", echo);
}

TEST_F(SyncChannelTest, SendFromAnotherThread) {
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        std::string out;
        std::string in = std::to_string(t) + ":" + std::to_string(i);
        if (a_->Send(Bounded(new TestMsg_SyncEcho(in, &out))) &&
            out == in + "!")
          ++ok;
      }
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(200, ok.load());
}

TEST_F(SyncChannelTest, MessagesSentBeforeAReplyAreQueuedWhenSendReturns) {
  // A megabyte of Pongs fills the socket, so the reply (which takes the
  // waiting thread's own socket) is read long before the IO thread has read
  // them; Send still returns only once they wait in this thread's queue,
  // as they would had the reply come after them on one socket.
  for (int round = 0; round < 5; ++round) {
    peer_a_.pongs_.clear();
    int out = -1;
    ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncPongsFirst(64, 16384, &out))));
    EXPECT_EQ(64, out);
    base::RunLoop().RunUntilIdle();
    EXPECT_EQ(64u, peer_a_.pongs_.size()) << "round " << round;
  }
}

TEST_F(SyncChannelTest, RepliesOfEverySizeArriveWhole) {
  // Around the largest reply the waiter's socket carries, and far past it
  // (those take the channel's socket).
  const size_t packet = Channel::kMaxReplyPacketSize;
  for (size_t size : {size_t{0}, size_t{1000}, packet - 100, packet, packet + 1,
                      size_t{4} << 20}) {
    std::string in(size, 'q');
    std::string out;
    ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncEcho(in, &out))))
        << "size " << size;
    EXPECT_EQ(in + "!", out) << "size " << size;
  }
}

TEST_F(SyncChannelTest, ADescriptorCrossesInAReply) {
  for (int i = 0; i < 3; ++i) {
    base::FileDescriptor fd;
    ASSERT_TRUE(a_->Send(Bounded(new TestMsg_SyncPipe("in the reply", &fd))));
    ASSERT_TRUE(fd.is_valid());
    char buf[32] = {};
    ASSERT_EQ(12, read(fd.get(), buf, sizeof(buf)));
    EXPECT_EQ("in the reply", std::string(buf, 12));
  }
}

// The same peer in a child process, its listener on the child's main thread:
// nested and crossing sync calls between two processes.
pid_t SpawnSyncPeer(int parent_fd, int child_fd) {
  pid_t pid = fork();
  if (pid != 0) {
    close(child_fd);
    return pid;
  }
  close(parent_fd);
  alarm(30);
  {
    base::MessageLoop loop;
    std::unique_ptr<base::Thread> io = test::StartIOThread("child-io");
    Peer peer;
    std::unique_ptr<SyncChannel> channel =
        SyncChannel::Create(ChannelHandle(child_fd), Channel::MODE_CLIENT,
                            &peer, io->task_runner(), true);
    peer.set_channel(channel.get());
    RunUntil([&] { return peer.errors_ > 0; }, 20000);
    channel.reset();
    io->Stop();
  }
  _exit(0);
}

TEST(SyncChannelProcessTest, NestedAndCrossingCallsBetweenProcesses) {
  int fd_parent, fd_child;
  ASSERT_TRUE(Channel::CreateSocketPair(&fd_parent, &fd_child));
  pid_t child = SpawnSyncPeer(fd_parent, fd_child);
  ASSERT_GT(child, 0);
  {
    base::MessageLoop loop;
    std::unique_ptr<base::Thread> io = test::StartIOThread("ipc-io");
    Peer peer;
    std::unique_ptr<SyncChannel> channel =
        SyncChannel::Create(ChannelHandle(fd_parent), Channel::MODE_SERVER,
                            &peer, io->task_runner(), true);
    peer.set_channel(channel.get());

    int result = -1;
    ASSERT_TRUE(channel->Send(Bounded(new TestMsg_SyncNested(5, &result))));
    EXPECT_EQ(5 + 4 + 3 + 2 + 1, result);

    // The child calls back while the parent waits for its own answer.
    ASSERT_TRUE(channel->Send(new TestMsg_Ping("from child")));
    std::string out;
    ASSERT_TRUE(
        channel->Send(Bounded(new TestMsg_SyncEcho("from parent", &out))));
    EXPECT_EQ("from parent!", out);
    ASSERT_TRUE(RunUntil([&] { return !peer.pongs_.empty(); }));
    EXPECT_EQ("from child!", peer.pongs_[0]);

    channel.reset();
    io->Stop();
  }
  int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

// Keeps the thread it runs on busy until |release| (at most 10 s).
void HoldThread(base::WaitableEvent* release, std::atomic<bool>* busy) {
  release->TimedWait(base::TimeDelta::FromSeconds(10));
  *busy = false;
}

TEST(SyncChannelProcessTest, TheWaitingThreadReadsItsReplyItself) {
  // The peer answers from its IO thread, as the browser answers cookie
  // reads; this side's IO thread is kept busy meanwhile, so only a reply
  // read by the waiting thread itself can end the call.
  int fd_parent, fd_child;
  ASSERT_TRUE(Channel::CreateSocketPair(&fd_parent, &fd_child));
  pid_t child = test::SpawnEchoChild(fd_parent, fd_child);
  ASSERT_GT(child, 0);
  {
    base::MessageLoop loop;
    std::unique_ptr<base::Thread> io = test::StartIOThread("ipc-io");
    Peer peer;
    std::unique_ptr<SyncChannel> channel =
        SyncChannel::Create(ChannelHandle(fd_parent), Channel::MODE_SERVER,
                            &peer, io->task_runner(), true);
    peer.set_channel(channel.get());
    std::string out;
    ASSERT_TRUE(channel->Send(Bounded(new TestMsg_SyncEcho("first", &out))));

    base::WaitableEvent release(true, false);
    std::atomic<bool> io_busy{true};
    io->task_runner()->PostTask(FROM_HERE,
                                base::Bind(&HoldThread, &release, &io_busy));
    for (int i = 0; i < 20; ++i) {
      std::string in = "busy " + std::to_string(i);
      ASSERT_TRUE(channel->Send(Bounded(new TestMsg_SyncEcho(in, &out))));
      EXPECT_EQ(in, out);
    }
    EXPECT_TRUE(io_busy.load());
    release.Signal();

    // The peer dies in the middle of a call: the wait ends at once, long
    // before its bound.
    int result = -1;
    auto* dying = new TestMsg_SyncNested(1, &result);
    dying->set_timeout_ms(30000);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(channel->Send(dying));
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(5));
    EXPECT_FALSE(channel->Send(Bounded(new TestMsg_SyncEcho("dead", &out))));
    channel.reset();
    io->Stop();
  }
  int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(7, WEXITSTATUS(status));
}

TEST(SyncChannelProcessTest, AnsweringAPeerKilledMidCallIsHarmless) {
  // The child waits in a call on its own reply socket; it is killed before
  // the answer, which then finds no reader (no SIGPIPE, no hang).
  int fd_parent, fd_child;
  ASSERT_TRUE(Channel::CreateSocketPair(&fd_parent, &fd_child));
  pid_t child = SpawnSyncPeer(fd_parent, fd_child);
  ASSERT_GT(child, 0);
  {
    base::MessageLoop loop;
    std::unique_ptr<base::Thread> io = test::StartIOThread("ipc-io");
    Peer peer;
    std::unique_ptr<SyncChannel> channel =
        SyncChannel::Create(ChannelHandle(fd_parent), Channel::MODE_SERVER,
                            &peer, io->task_runner(), true);
    peer.set_channel(channel.get());
    ASSERT_TRUE(channel->Send(new TestMsg_Ping("wait for me")));
    ASSERT_TRUE(RunUntil([&] { return !peer.held_replies_.empty(); }));
    // The IO thread is kept from noticing the death first, so the answer
    // goes to the dead child's reply socket.
    base::WaitableEvent release(true, false);
    std::atomic<bool> io_busy{true};
    io->task_runner()->PostTask(FROM_HERE,
                                base::Bind(&HoldThread, &release, &io_busy));
    kill(child, SIGKILL);
    test::WaitForChild(child);
    std::unique_ptr<Message> reply = std::move(peer.held_replies_[0]);
    peer.held_replies_.clear();
    TestMsg_Delayed::WriteReplyParams(reply.get(), 2);
    channel->Send(reply.release());
    EXPECT_TRUE(io_busy.load());
    release.Signal();
    EXPECT_TRUE(RunUntil([&] { return peer.errors_ > 0; }));
    EXPECT_FALSE(channel->Send(new TestMsg_Ping("gone")));
    channel.reset();
    io->Stop();
  }
}

}  // namespace
}  // namespace IPC
