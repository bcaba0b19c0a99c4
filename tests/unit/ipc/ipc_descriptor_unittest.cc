// Copyright (c) The qv authors.

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_descriptor.h"
#include "base/memory/shared_memory.h"
#include "base/message_loop/message_loop.h"
#include "gtest/gtest.h"
#include "ipc/ipc_channel_proxy.h"
#include "ipc/ipc_message_framer.h"
#include "tests/unit/ipc/ipc_test_messages.h"
#include "tests/unit/ipc/ipc_test_support.h"

namespace IPC {
namespace {

// Sends file descriptors through IPC messages and checks what arrives. A listener records one
// descriptor and one text for each ping or readable descriptor message, so a single index
// addresses both vectors. The fixture joins two channel proxies with a socket pair and runs both
// on one IO thread; side A sends, and the test waits until side B has recorded everything. A
// second test needs no channel: it reads messages and headers built by hand to see which of them
// are refused.
class DescriptorListener : public Listener {
 public:
  bool OnMessageReceived(const Message& msg) override {
    TestMsg_Descriptor::Param p;
    if (msg.type() == TestMsg_Descriptor::ID &&
        TestMsg_Descriptor::Read(&msg, &p)) {
      fds_.push_back(std::get<0>(p));
      texts_.push_back(std::get<1>(p));
    } else if (msg.type() == TestMsg_Ping::ID) {
      texts_.push_back("ping");
      fds_.push_back(base::FileDescriptor());
    }
    return true;
  }
  void OnChannelError() override { ++errors_; }
  std::vector<base::FileDescriptor> fds_;
  std::vector<std::string> texts_;
  int errors_ = 0;
};

class DescriptorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Channel::CreateSocketPair(&fd_a_, &fd_b_));
    loop_ = std::make_unique<base::MessageLoop>();
    io_ = test::StartIOThread("ipc-io");
    a_ = ChannelProxy::Create(ChannelHandle(fd_a_), Channel::MODE_SERVER,
                              &listener_a_, io_->task_runner());
    b_ = ChannelProxy::Create(ChannelHandle(fd_b_), Channel::MODE_CLIENT,
                              &listener_b_, io_->task_runner());
  }
  // Takes things down in the reverse of the order in SetUp: the proxies were created with the IO
  // thread's task runner, so they go before that thread stops, and the message loop goes last.
  void TearDown() override {
    a_.reset();
    b_.reset();
    io_->Stop();
    loop_.reset();
  }
  static std::string ReadAll(int fd) {
    std::string out;
    char buf[256];
    ssize_t n;
    // Descriptors passed over a socket share one file offset with the original. The write and each
    // earlier read leave it at the end, so without the rewind this would return an empty string.
    lseek(fd, 0, SEEK_SET);
    while ((n = read(fd, buf, sizeof(buf))) > 0)
      out.append(buf, static_cast<size_t>(n));
    return out;
  }

  int fd_a_ = -1, fd_b_ = -1;
  std::unique_ptr<base::MessageLoop> loop_;
  std::unique_ptr<base::Thread> io_;
  DescriptorListener listener_a_, listener_b_;
  std::unique_ptr<ChannelProxy> a_, b_;
};

TEST_F(DescriptorTest, SharedMemoryAndFilesCrossInOrderAmongPlainMessages) {
  base::SharedMemory shm;
  ASSERT_TRUE(shm.CreateAndMapAnonymous(4096));
  // Six bytes take in the terminating null, which the string comparison on the mapped memory
  // relies on.
  memcpy(shm.memory(), "pages", 6);
  char path[] = "/tmp/qv-ipc-fd-XXXXXX";
  int file = mkstemp(path);
  ASSERT_GE(file, 0);
  // The name goes at once, but the file lives on while a descriptor to it is open, so nothing is
  // left behind even if an assertion ends the test early.
  unlink(path);
  ASSERT_EQ(4, write(file, "file", 4));
  base::FileDescriptor file_fd = base::FileDescriptor::Adopt(file);

  const int kRounds = 40;
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_TRUE(a_->Send(new TestMsg_Ping("x")));
    ASSERT_TRUE(a_->Send(new TestMsg_Descriptor(i % 2 ? file_fd : shm.handle(),
                                                std::to_string(i))));
    // A message without a descriptor in the descriptor's place.
    ASSERT_TRUE(
        a_->Send(new TestMsg_Descriptor(base::FileDescriptor(), "none")));
  }
  // Forty rounds of three messages make 120 entries. A descriptor message that failed to read
  // would add none, and the wait would not be met.
  ASSERT_TRUE(test::RunUntil(
      [&] { return listener_b_.texts_.size() == 3u * kRounds; }));
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ("ping", listener_b_.texts_[3 * i]);
    EXPECT_EQ(std::to_string(i), listener_b_.texts_[3 * i + 1]);
    // Round 2, for example, fills entries 6, 7 and 8: the ping, the descriptor with text "2", and
    // the message with no descriptor.
    const base::FileDescriptor& got = listener_b_.fds_[3 * i + 1];
    ASSERT_TRUE(got.is_valid());
    // The receiver holds a descriptor of its own.
    EXPECT_NE(shm.handle().get(), got.get());
    if (i % 2) {
      EXPECT_EQ("file", ReadAll(got.get()));
    } else {
      base::SharedMemory mapped(got, true);
      ASSERT_TRUE(mapped.Map(4096));
      EXPECT_STREQ("pages", static_cast<const char*>(mapped.memory()));
    }
    EXPECT_FALSE(listener_b_.fds_[3 * i + 2].is_valid());
    EXPECT_EQ("none", listener_b_.texts_[3 * i + 2]);
  }
  EXPECT_EQ(0, listener_b_.errors_);
}

TEST(DescriptorMessageTest, MissingOrForgedDescriptorsDoNotRead) {
  // A message copied from bytes has lost its descriptors: it does not read.
  base::SharedMemory shm;
  ASSERT_TRUE(shm.CreateAndMapAnonymous(16));
  TestMsg_Descriptor sent(shm.handle(), "t");
  EXPECT_EQ(1u, sent.declared_descriptor_count());
  Message copy(static_cast<const char*>(sent.data()), sent.size());
  TestMsg_Descriptor::Param p;
  EXPECT_FALSE(TestMsg_Descriptor::Read(&copy, &p));
  EXPECT_TRUE(TestMsg_Descriptor::Read(&sent, &p));
  // An index the message has no descriptor for does not read.
  Message forged(MSG_ROUTING_CONTROL, TestMsg_Descriptor::ID,
                 Message::PRIORITY_NORMAL);
  // These are the message's fields written by hand: a flag that a descriptor is present, its index
  // 3, and the text. No descriptor was attached, so the index points at nothing.
  forged.WriteBool(true);
  forged.WriteInt(3);
  forged.WriteString("t");
  EXPECT_FALSE(TestMsg_Descriptor::Read(&forged, &p));
  // A header that claims more descriptors than a message may carry is
  // refused by the framer.
  size_t total = 0;
  Message::Header header = {};
  header.flags = Message::DESCRIPTOR_COUNT_MASK;
  EXPECT_TRUE(
      MessageFramer::ParseHeader(reinterpret_cast<char*>(&header), &total));
  header.flags = 0x2000;
  EXPECT_FALSE(
      MessageFramer::ParseHeader(reinterpret_cast<char*>(&header), &total));
}

}  // namespace
}  // namespace IPC
