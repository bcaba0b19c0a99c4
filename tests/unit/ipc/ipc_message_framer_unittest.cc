// Copyright (c) The qv authors.

#include "ipc/ipc_message_framer.h"

#include <string.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "ipc/ipc_message.h"

namespace IPC {
namespace {

// Feeds serialized messages to a framer in different pieces and checks which of them reach the
// callback. One helper gives a message's raw bytes, and another joins three messages into the
// stream that most of the tests cut up. The framer keeps unfinished bytes between calls, so each
// split or bad header gets a new one. A refused header marks the framer bad for good, while a
// callback that returns false merely stops the processing.
std::string Bytes(const Message& m) {
  return std::string(static_cast<const char*>(m.data()), m.size());
}

std::string ThreeMessages() {
  std::string stream;
  for (int i = 0; i < 3; ++i) {
    Message m(i, 100 + i, Message::PRIORITY_NORMAL);
    // The messages carry 0, 10 and 20 ints, so the stream holds one bare header and payloads of 40
    // and 80 bytes.
    for (int j = 0; j < i * 10; ++j)
      m.WriteInt(j);
    stream += Bytes(m);
  }
  return stream;
}

TEST(MessageFramerTest, ReassemblesAtEverySplit) {
  const std::string stream = ThreeMessages();
  // Both ends are included: at split 0 the first call gets no bytes, at the full size the second
  // gets none, and an empty call must succeed.
  for (size_t split = 0; split <= stream.size(); ++split) {
    MessageFramer framer;
    std::vector<uint32_t> types;
    auto collect = [&](Message& m) {
      types.push_back(m.type());
      return true;
    };
    ASSERT_TRUE(framer.ProcessBytes(stream.data(), split, collect));
    ASSERT_TRUE(framer.ProcessBytes(stream.data() + split,
                                    stream.size() - split, collect));
    EXPECT_EQ((std::vector<uint32_t>{100, 101, 102}), types) << split;
    EXPECT_EQ(0u, framer.pending_bytes());
  }
}

TEST(MessageFramerTest, ByteAtATime) {
  const std::string stream = ThreeMessages();
  MessageFramer framer;
  int count = 0;
  for (char c : stream) {
    ASSERT_TRUE(framer.ProcessBytes(&c, 1, [&](Message& m) {
      EXPECT_EQ(count, m.routing_id());
      ++count;
      return true;
    }));
  }
  EXPECT_EQ(3, count);
}

TEST(MessageFramerTest, BadHeadersPoisonTheStream) {
  struct Case {
    const char* what;
    uint32_t payload_size;
    uint32_t flags;
  } cases[] = {
      {"payload past the cap", 200u * 1024 * 1024, 2},
      {"all ones", 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"unaligned payload", 5, 2},
      {"unknown flag bits", 0, 0x2000},
  };
  for (const Case& c : cases) {
    Message::Header h = {};
    h.payload_size = c.payload_size;
    h.flags = c.flags;
    // Only the header is fed, so the refusal has to come from its fields and not from a payload
    // that is missing.
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof(h));
    MessageFramer framer;
    int count = 0;
    auto collect = [&](Message&) {
      ++count;
      return true;
    };
    EXPECT_FALSE(framer.ProcessBytes(bytes.data(), bytes.size(), collect))
        << c.what;
    EXPECT_TRUE(framer.bad());
    // Even a good message afterwards is refused.
    std::string good = Bytes(Message(1, 1, Message::PRIORITY_NORMAL));
    EXPECT_FALSE(framer.ProcessBytes(good.data(), good.size(), collect));
    EXPECT_EQ(0, count) << c.what;
  }
}

TEST(MessageFramerTest, CallbackCanStopProcessing) {
  const std::string stream = ThreeMessages();
  MessageFramer framer;
  int count = 0;
  EXPECT_TRUE(framer.ProcessBytes(stream.data(), stream.size(), [&](Message&) {
    ++count;
    return false;
  }));
  // The stream held three complete messages, but the first false from the callback keeps the other
  // two from being delivered.
  EXPECT_EQ(1, count);
}

}  // namespace
}  // namespace IPC
