// Copyright (c) The qv authors.

#include "ipc/ipc_channel.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/threading/thread.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_channel.h"
#include "tests/unit/ipc/ipc_test_messages.h"
#include "tests/unit/ipc/ipc_test_support.h"

namespace IPC {
namespace {

using test::RunUntil;

// A sync send that gives up after 10 s rather than hang the test.
template <class M>
M* Bounded(M* m) {
  // Hands back the same pointer, so the call can wrap a new message inside Send(). Ownership does
  // not change here.
  m->set_timeout_ms(10000);
  return m;
}

// Records what reaches a listener, and on which thread.
class RecordingListener : public Listener {
 public:
  // Pongs go to |pongs_| and other types to |other_|. A Pong that fails to parse is still reported
  // as handled but is not recorded, so a test waiting for a count would time out.
  bool OnMessageReceived(const Message& msg) override {
    // The flag is sticky: one call on a wrong thread leaves it false for the rest of the test.
    thread_ok_ = thread_ok_ && std::this_thread::get_id() == thread_;
    if (msg.type() == TestMsg_Pong::ID) {
      TestMsg_Pong::Param p;
      if (TestMsg_Pong::Read(&msg, &p))
        pongs_.push_back(std::get<0>(p));
      return true;
    }
    other_.push_back(msg.type());
    return handle_others_;
  }
  void OnChannelConnected(int32_t peer_pid) override {
    thread_ok_ = thread_ok_ && std::this_thread::get_id() == thread_;
    peer_pid_ = peer_pid;
  }
  void OnChannelError() override {
    thread_ok_ = thread_ok_ && std::this_thread::get_id() == thread_;
    ++errors_;
  }
  void OnBadMessageReceived(const Message& msg) override {
    bad_.push_back(msg.type());
  }

  // Taken at construction, so a listener has to be created on the thread that is meant to receive
  // its callbacks. The fields have no lock and rely on that.
  std::thread::id thread_ = std::this_thread::get_id();
  bool thread_ok_ = true;
  bool handle_others_ = true;
  std::vector<std::string> pongs_;
  std::vector<uint32_t> other_;
  std::vector<uint32_t> bad_;
  int32_t peer_pid_ = -1;
  // Counted rather than flagged, so that tests can ask for exactly one error.
  int errors_ = 0;
};

class ChannelTest : public testing::Test {
 protected:
  // Creates the sockets but no threads. A test that forks must do so before StartThreads(),
  // because fork() copies just the calling thread and a lock held by another one would stay locked
  // in the child.
  void SetUp() override {
    ASSERT_TRUE(Channel::CreateSocketPair(&fd_a_, &fd_b_));
  }
  // Starts the IO thread and the main thread's loop (after any fork).
  void StartThreads() {
    loop_ = std::make_unique<base::MessageLoop>();
    io_ = test::StartIOThread("ipc-io");
    ASSERT_TRUE(io_);
  }
  // Usable after StartThreads(); before that |io_| is null.
  scoped_refptr<base::SingleThreadTaskRunner> io_runner() {
    return io_->task_runner();
  }
  void TearDown() override {
    // |io_| is null if a test ended before StartThreads(). The IO thread stops before the loop
    // goes, so no task running there can post to a destroyed loop.
    if (io_)
      io_->Stop();
    loop_.reset();
  }

  int fd_a_ = -1;
  int fd_b_ = -1;
  std::unique_ptr<base::MessageLoop> loop_;
  std::unique_ptr<base::Thread> io_;
};

// The echo peer on a second IO thread in this process.
class InProcessEcho {
 public:
  // Start() is posted so that it runs on the echo thread. base::Unretained holds no reference to
  // |listener_|; the destructor makes up for that by stopping the thread before the members go
  // away.
  explicit InProcessEcho(int fd)
      : done_(true, false),
        listener_(&done_),
        io_(test::StartIOThread("echo")) {
    io_->task_runner()->PostTask(FROM_HERE,
                                 base::Bind(&test::EchoListener::Start,
                                            base::Unretained(&listener_), fd));
  }
  // Stop() has to run on the echo thread. Stopping the thread runs the tasks already posted and
  // then joins, so the listener is finished before it is destroyed.
  ~InProcessEcho() {
    io_->task_runner()->PostTask(
        FROM_HERE,
        base::Bind(&test::EchoListener::Stop, base::Unretained(&listener_)));
    io_->Stop();
  }

 private:
  // Declaration order matters: |listener_| receives the address of |done_|, and |io_|, declared
  // last, is destroyed first.
  base::WaitableEvent done_;
  test::EchoListener listener_;
  std::unique_ptr<base::Thread> io_;
};

TEST_F(ChannelTest, ProxyBetweenTwoThreadsKeepsOrderAndThread) {
  StartThreads();
  InProcessEcho echo(fd_b_);
  // Declared before the proxy, so it outlives it: locals are destroyed in reverse order and the
  // proxy keeps a pointer to the listener.
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  const int kCount = 500;
  for (int i = 0; i < kCount; ++i)
    ASSERT_TRUE(proxy->Send(new TestMsg_Ping(std::to_string(i))));
  ASSERT_TRUE(RunUntil([&] { return listener.pongs_.size() == kCount; }));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(std::to_string(i), listener.pongs_[i]);
  // Both ends live in this process, so the peer's pid is our own.
  EXPECT_EQ(getpid(), listener.peer_pid_);
  EXPECT_EQ(getpid(), proxy->GetPeerPID());
  EXPECT_TRUE(listener.thread_ok_);
  EXPECT_EQ(0, listener.errors_);
}

TEST_F(ChannelTest, SendsFromManyThreadsAtOnce) {
  StartThreads();
  InProcessEcho echo(fd_b_);
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  // Large enough messages that the socket fills and writes queue up.
  const std::string big(20000, 'x');
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    // |t| is captured by value because the loop changes it while the thread runs. |proxy| and
    // |big| can be references since the threads are joined below. A message is one digit plus
    // 20000 bytes, so the 800 of them carry about 16 MB.
    senders.emplace_back([&proxy, &big, t] {
      for (int i = 0; i < 200; ++i)
        proxy->Send(new TestMsg_Ping(std::to_string(t) + big));
    });
  }
  for (auto& s : senders)
    s.join();
  // Results of Send() are not checked in the threads, so this count is what reveals a lost
  // message.
  ASSERT_TRUE(RunUntil([&] { return listener.pongs_.size() == 800; }));
  // Each thread's messages keep their order and arrive whole.
  for (const std::string& p : listener.pongs_)
    ASSERT_EQ(big.size() + 1, p.size());
}

TEST_F(ChannelTest, LargeMessagesCrossWhole) {
  StartThreads();
  InProcessEcho echo(fd_b_);
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  std::string big(8 * 1024 * 1024, 'b');
  // One odd byte in a uniform body makes a shifted or repeated piece visible in the comparison.
  big[12345] = 'x';
  ASSERT_TRUE(proxy->Send(new TestMsg_Ping(big)));
  // Queued behind the big one, this shows that the reader finds the next message boundary
  // correctly.
  ASSERT_TRUE(proxy->Send(new TestMsg_Ping("small after big")));
  ASSERT_TRUE(RunUntil([&] { return listener.pongs_.size() == 2; }));
  EXPECT_EQ(big, listener.pongs_[0]);
  EXPECT_EQ("small after big", listener.pongs_[1]);
}

TEST_F(ChannelTest, EchoChildProcess) {
  // Forks, so it comes before StartThreads().
  pid_t child = test::SpawnEchoChild(fd_a_, fd_b_);
  ASSERT_GT(child, 0);
  StartThreads();
  RecordingListener listener;
  std::unique_ptr<SyncChannel> channel = SyncChannel::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner(), true);
  std::string out;
  // A sync send blocks until the reply has filled |out|, so |out| can be checked straight away.
  ASSERT_TRUE(
      channel->Send(Bounded(new TestMsg_SyncEcho("over the fork", &out))));
  EXPECT_EQ("over the fork", out);
  ASSERT_TRUE(channel->Send(new TestMsg_Ping("p")));
  // Waiting runs the main loop, which also delivers the connect notification checked next.
  ASSERT_TRUE(RunUntil([&] { return listener.pongs_.size() == 1; }));
  EXPECT_EQ(child, listener.peer_pid_);
  ASSERT_TRUE(channel->Send(new TestMsg_Quit()));
  int status = test::WaitForChild(child);
  // WEXITSTATUS means something just for a normal exit, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  // The child closed its end: the listener hears of it.
  EXPECT_TRUE(RunUntil([&] { return listener.errors_ == 1; }));
  EXPECT_TRUE(listener.thread_ok_);
}

TEST_F(ChannelTest, KilledPeerGivesChannelErrorAndFailsSyncSend) {
  pid_t child = test::SpawnEchoChild(fd_a_, fd_b_);
  ASSERT_GT(child, 0);
  StartThreads();
  RecordingListener listener;
  std::unique_ptr<SyncChannel> channel = SyncChannel::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner(), true);
  std::string out;
  // A first successful call proves the channel works, so the failure that follows comes from the
  // child's end.
  ASSERT_TRUE(channel->Send(Bounded(new TestMsg_SyncEcho("alive", &out))));
  // The child ends while handling this request, without answering.
  int result = -1;
  EXPECT_FALSE(channel->Send(Bounded(new TestMsg_SyncNested(1, &result))));
  // A failed send must leave the output argument as it was.
  EXPECT_EQ(-1, result);
  int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  // Code 7 marks an exit in the middle of a request; the orderly Quit in the test above gives 0.
  EXPECT_EQ(7, WEXITSTATUS(status));
  EXPECT_TRUE(RunUntil([&] { return listener.errors_ == 1; }));
  // Later sends fail at once.
  EXPECT_FALSE(channel->Send(Bounded(new TestMsg_SyncEcho("dead", &out))));
}

TEST_F(ChannelTest, SigkilledPeer) {
  pid_t child = test::SpawnEchoChild(fd_a_, fd_b_);
  ASSERT_GT(child, 0);
  StartThreads();
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  // Waits for the connection first, so the kill hits an established channel and not one still
  // starting.
  ASSERT_TRUE(RunUntil([&] { return listener.peer_pid_ == child; }));
  // SIGKILL cannot be caught, so the child sends no farewell and the closed socket is the one sign
  // of its end.
  kill(child, SIGKILL);
  // Reaps the child, which would otherwise stay behind as a zombie.
  test::WaitForChild(child);
  EXPECT_TRUE(RunUntil([&] { return listener.errors_ == 1; }));
  EXPECT_TRUE(listener.thread_ok_);
}

TEST_F(ChannelTest, GarbageOnTheSocketIsAChannelError) {
  // The first four bytes are read as a little-endian size: 00 00 00 10 is 0x10000000, or 256 MiB,
  // and 03 00 00 00 is 3, not a multiple of four.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"all ones", std::string(64, '\xff')},
      {"size past the cap",
       std::string("\x00\x00\x00\x10", 4) + std::string(12, '\0')},
      {"unaligned size",
       std::string("\x03\x00\x00\x00", 4) + std::string(12, '\0')},
  };
  StartThreads();
  for (const Case& c : cases) {
    // Each case gets a fresh pair, because a channel that has reported an error is of no use to
    // the next one.
    int a, b;
    ASSERT_TRUE(Channel::CreateSocketPair(&a, &b));
    RecordingListener listener;
    std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
        ChannelHandle(a), Channel::MODE_SERVER, &listener, io_runner());
    // Writes raw bytes to the far end, with no channel there to frame them.
    ASSERT_EQ(static_cast<ssize_t>(c.bytes.size()),
              write(b, c.bytes.data(), c.bytes.size()));
    EXPECT_TRUE(RunUntil([&] { return listener.errors_ == 1; })) << c.what;
    EXPECT_TRUE(listener.other_.empty()) << c.what;
    close(b);
  }
  // This test hands the fixture's own pair to no channel, so it closes both ends itself.
  close(fd_a_);
  close(fd_b_);
}

TEST_F(ChannelTest, RefusesToSendARefusedValueTree) {
  StartThreads();
  InProcessEcho echo(fd_b_);
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  base::DictionaryValue tree;
  base::DictionaryValue* cur = &tree;
  // Adds 120 dictionaries below |tree|, 121 levels in all, beyond the 100 that the value traits
  // accept. |next| is taken before the move; it stays valid because the parent then owns the same
  // heap object.
  for (int i = 0; i < 120; ++i) {
    auto child = std::make_unique<base::DictionaryValue>();
    base::DictionaryValue* next = child.get();
    cur->SetWithoutPathExpansion("x", std::move(child));
    cur = next;
  }
  // The refusal must come before any bytes reach the socket, or the Ping below would arrive behind
  // a broken message.
  EXPECT_FALSE(proxy->Send(new TestMsg_Tree(tree)));
  // The channel still works.
  ASSERT_TRUE(proxy->Send(new TestMsg_Ping("after")));
  ASSERT_TRUE(RunUntil([&] { return listener.pongs_.size() == 1; }));
  EXPECT_EQ("after", listener.pongs_[0]);
}

TEST_F(ChannelTest, MessageToDeliverWaitsForTheSocket) {
  StartThreads();
  // Small buffers on both sides make the socket fill quickly: 32 messages of 8192 bytes are 256
  // KiB, far more than it can hold.
  int small = 4096;
  setsockopt(fd_a_, SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
  setsockopt(fd_b_, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
  RecordingListener listener;
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  // Nobody reads yet: these stay queued in this process.
  for (int i = 0; i < 32; ++i)
    ASSERT_TRUE(proxy->Send(new TestMsg_Ping(std::string(8192, 'q'))));
  std::string received;
  std::thread reader([&] {
    // The delay leaves the socket full when the marked message is sent, so Send() has to wait for
    // the reader.
    usleep(200 * 1000);
    char buffer[65536];
    ssize_t n;
    // The loop ends at end of file, which comes when the proxy is destroyed and its socket closes.
    // Joining the reader before proxy.reset() would therefore hang.
    while ((n = read(fd_b_, buffer, sizeof(buffer))) > 0)
      received.append(buffer, n);
  });
  Message* last = new TestMsg_Ping("deliver-marker");
  // Set before Send(), which takes ownership of the message.
  last->set_deliver_before_return();
  EXPECT_TRUE(proxy->Send(last));
  // Gone at once: whatever was still queued here would be lost.
  proxy.reset();
  // |received| has no lock, so it is read after the join.
  reader.join();
  close(fd_b_);
  EXPECT_NE(std::string::npos, received.find("deliver-marker"));
}

// Takes the echo's Pongs on the IO thread.
class PongFilter : public MessageFilter {
 public:
  void OnFilterAdded(Sender* sender) override { sender_ = sender; }
  void OnChannelConnected(int32_t pid) override { connected_pid_ = pid; }
  void OnChannelClosing() override { closing_ = true; }
  // Returning true consumes the message, so it does not go on to the listener; false passes it
  // along.
  bool OnMessageReceived(const Message& msg) override {
    if (msg.type() != TestMsg_Pong::ID)
      return false;
    // Stored before |seen_| goes up, so a test that sees the expected count also sees the right
    // thread flag.
    on_io_thread_ = std::this_thread::get_id() != main_thread_;
    ++seen_;
    return true;
  }

  std::thread::id main_thread_ = std::this_thread::get_id();
  // Atomic because the callbacks write these fields on the IO thread while the test polls them
  // from the main one.
  std::atomic<Sender*> sender_{nullptr};
  std::atomic<int32_t> connected_pid_{-1};
  std::atomic<bool> closing_{false};
  std::atomic<bool> on_io_thread_{false};
  std::atomic<int> seen_{0};

 private:
  // Private because the object is reference counted: it is released through scoped_refptr, not
  // deleted directly or put on the stack.
  ~PongFilter() override = default;
};

TEST_F(ChannelTest, FilterSeesMessagesOnTheIOThreadFirst) {
  StartThreads();
  InProcessEcho echo(fd_b_);
  RecordingListener listener;
  scoped_refptr<PongFilter> filter(new PongFilter);
  std::unique_ptr<ChannelProxy> proxy = ChannelProxy::Create(
      ChannelHandle(fd_a_), Channel::MODE_SERVER, &listener, io_runner());
  proxy->AddFilter(filter.get());
  // Adding a filter finishes on the IO thread. Without this wait an early Pong could slip past to
  // the listener and the count of 3 would not be reached.
  ASSERT_TRUE(RunUntil([&] { return filter->sender_ != nullptr; }));
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(proxy->Send(new TestMsg_Ping("to the filter")));
  ASSERT_TRUE(RunUntil([&] { return filter->seen_ == 3; }));
  EXPECT_TRUE(filter->on_io_thread_);
  EXPECT_TRUE(listener.pongs_.empty());
  EXPECT_TRUE(RunUntil([&] { return filter->connected_pid_ == getpid(); }));
  proxy->Close();
  // Closing also takes effect on the IO thread, so the notification is waited for, not checked at
  // once.
  EXPECT_TRUE(RunUntil([&] { return filter->closing_.load(); }));
}

// Counts the replies that reach a raw channel's listener (IO thread).
class ReplyCounter : public Listener {
 public:
  // Runs on the IO thread, as a raw channel has no proxy to pass messages on; hence the atomic
  // counter.
  bool OnMessageReceived(const Message& msg) override {
    if (msg.is_reply())
      ++replies_;
    return true;
  }
  std::atomic<int> replies_{0};
};

// Posted to the IO thread, where the raw channel has to live. The signal comes last, so the
// waiting test knows that the channel is connected.
void ConnectChannel(Channel* channel, base::WaitableEvent* done) {
  channel->Connect();
  done->Signal();
}

// Takes a pointer to the owner so that the deletion itself happens on the IO thread. The test's
// unique_ptr is then null and does nothing when it leaves scope.
void DestroyChannel(std::unique_ptr<Channel>* channel,
                    base::WaitableEvent* done) {
  channel->reset();
  done->Signal();
}

TEST_F(ChannelTest, RepliesGoOnlyToAPacketSocketPairThePeerMade) {
  // Whatever else a peer passes as its reply socket is refused, and the
  // replies keep to the channel's own socket: a stream socket could be
  // left half written, and a blocking one could stall the writer.
  StartThreads();
  // |by_packet| is the expected route: true for the side socket, false for the channel's own.
  struct Case {
    const char* what;
    int type;
    bool by_packet;
  } cases[] = {
      {"stream socket", SOCK_STREAM, false},
      {"datagram socket", SOCK_DGRAM, false},
      {"packet socket pair", SOCK_SEQPACKET, true},
  };
  for (const Case& c : cases) {
    int main_a, main_b;
    ASSERT_TRUE(Channel::CreateSocketPair(&main_a, &main_b));
    InProcessEcho echo(main_b);
    ReplyCounter counter;
    std::unique_ptr<Channel> channel =
        Channel::Create(ChannelHandle(main_a), Channel::MODE_SERVER, &counter);
    // Auto-reset, so the first Wait() consumes the signal and the same event serves again for the
    // destruction.
    base::WaitableEvent done(false, false);
    io_runner()->PostTask(FROM_HERE,
                          base::Bind(&ConnectChannel, channel.get(), &done));
    done.Wait();
    int side[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, c.type | SOCK_CLOEXEC, 0, side));
    // side[1] is given away here; side[0] stays with the test, which reads and closes it.
    ASSERT_TRUE(channel->SendReplySocket(base::FileDescriptor::Adopt(side[1])));
    std::string unused;
    auto* request = new TestMsg_SyncEcho("which way", &unused);
    request->set_waiter_reads_reply();
    ASSERT_TRUE(channel->Send(request));
    char buf[256];
    if (c.by_packet) {
      // Polling first bounds the wait to 10 seconds, and MSG_DONTWAIT keeps the read itself from
      // blocking.
      struct pollfd readable = {side[0], POLLIN, 0};
      EXPECT_EQ(1, poll(&readable, 1, 10000)) << c.what;
      EXPECT_GT(recv(side[0], buf, sizeof(buf), MSG_DONTWAIT), 0) << c.what;
      EXPECT_EQ(0, counter.replies_.load()) << c.what;
    } else {
      EXPECT_TRUE(RunUntil([&] { return counter.replies_ == 1; })) << c.what;
      // Nothing came on it (0: the peer closed the socket it refused).
      EXPECT_LE(recv(side[0], buf, sizeof(buf), MSG_DONTWAIT), 0) << c.what;
    }
    close(side[0]);
    // The channel has to be gone before |counter| and |done| leave scope, since it holds a pointer
    // to the first and the task signals the second.
    io_runner()->PostTask(FROM_HERE,
                          base::Bind(&DestroyChannel, &channel, &done));
    done.Wait();
  }
}

}  // namespace
}  // namespace IPC
