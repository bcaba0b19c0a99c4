// Copyright (c) The qv authors.

#include <string.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gtest/gtest.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_message_utils.h"
#include "ipc/ipc_sync_message.h"
#include "tests/unit/ipc/ipc_test_messages.h"

namespace IPC {
namespace {

// Serializes and re-reads a message the way the receiving side sees it.
Message OverTheWire(const Message& m) {
  // Only the serialized bytes go across, so state kept outside them, such as the dispatch-error
  // flag, is lost here.
  return Message(static_cast<const char*>(m.data()), m.size());
}

// Writes the value, reads it back from a wire copy and checks that no bytes remain, which catches
// a reader that consumes less than the writer produced. T must be default constructible. The
// checks do not stop the test, so after a failed read the caller still gets whatever is in the
// output.
template <class T>
T RoundTrip(const T& in) {
  Message m(1, 2, Message::PRIORITY_NORMAL);
  WriteParam(&m, in);
  Message wire = OverTheWire(m);
  base::PickleIterator iter(wire);
  T out{};
  EXPECT_TRUE(ReadParam(&wire, &iter, &out));
  EXPECT_EQ(0u, iter.RemainingBytes());
  return out;
}

TEST(MessageTest, HeaderFieldsAndFlags) {
  // The class sits in the upper 16 bits of the type: 53 is 0x35, and shifted left and joined with
  // 0x2A it gives 0x35002A.
  Message m(42, (53u << 16) | 0x2A, Message::PRIORITY_NORMAL);
  EXPECT_EQ(42, m.routing_id());
  EXPECT_EQ(0x35002Au, m.type());
  EXPECT_EQ(53u, m.message_class());
  EXPECT_EQ(Message::PRIORITY_NORMAL, m.priority());
  EXPECT_FALSE(m.is_sync());
  EXPECT_FALSE(m.is_reply());
  EXPECT_FALSE(m.is_reply_error());
  m.set_reply_error();
  m.set_unblock(true);
  m.set_routing_id(MSG_ROUTING_CONTROL);
  m.WriteInt(5);

  Message wire = OverTheWire(m);
  ASSERT_TRUE(wire.valid());
  EXPECT_EQ(0x7fffffff, wire.routing_id());
  EXPECT_TRUE(wire.is_reply_error());
  EXPECT_TRUE(wire.should_unblock());
  EXPECT_TRUE(wire.HasOnlyKnownFlags());
  // The flags and the routing id live in the header, so the single int accounts for the four bytes
  // beyond it.
  EXPECT_EQ(sizeof(Message::Header) + 4, wire.size());

  // The dispatch-error flag is local; it never travels.
  EXPECT_FALSE(wire.dispatch_error());
  wire.set_dispatch_error();
  EXPECT_TRUE(wire.dispatch_error());
  EXPECT_FALSE(OverTheWire(wire).dispatch_error());
}

TEST(MessageTest, BytesThatAreNotAMessageGiveAnInvalidMessage) {
  Message m(1, 2, Message::PRIORITY_NORMAL);
  m.WriteInt(1);
  std::string bytes(static_cast<const char*>(m.data()), m.size());
  EXPECT_TRUE(Message(bytes.data(), bytes.size()).valid());
  EXPECT_FALSE(Message(bytes.data(), bytes.size() - 1).valid());
  EXPECT_FALSE(Message(bytes.data(), 8).valid());
  // Four bytes leave any four-byte alignment as it was, so this refusal comes from the length
  // alone: trailing data is not ignored.
  bytes += "junk";
  EXPECT_FALSE(Message(bytes.data(), bytes.size()).valid());
}

TEST(MessageTest, RoutingConstants) {
  EXPECT_EQ(-2, MSG_ROUTING_NONE);
  EXPECT_EQ(std::numeric_limits<int32_t>::max(), MSG_ROUTING_CONTROL);
  EXPECT_EQ(0x35, QvMsgStart);
  EXPECT_EQ(2, ViewMsgStart);
  EXPECT_EQ(41, PrintMsgStart);
  EXPECT_EQ(91, ChromeUtilityPrintingMsgStart);
  // The upper half of a full message type must equal the class constant checked on the next line.
  EXPECT_EQ(0x30u, 0x300069u >> 16);
  EXPECT_EQ(0x30, ChromeUtilityMsgStart);
}

TEST(ParamTraitsTest, ScalarsAndStrings) {
  EXPECT_EQ(true, RoundTrip(true));
  EXPECT_EQ(-123, RoundTrip(-123));
  EXPECT_EQ(0xFFFFFFFFu, RoundTrip(0xFFFFFFFFu));
  // The explicit type argument fixes the width under test, whatever integer type the macro itself
  // has.
  EXPECT_EQ(INT64_MIN, RoundTrip<int64_t>(INT64_MIN));
  EXPECT_EQ(UINT64_MAX, RoundTrip<uint64_t>(UINT64_MAX));
  EXPECT_EQ(0.1, RoundTrip(0.1));
  EXPECT_EQ(static_cast<unsigned short>(65535),
            RoundTrip(static_cast<unsigned short>(65535)));
  // The length is given because construction from the bare literal would stop at the embedded
  // zero, which has to survive the trip.
  EXPECT_EQ(std::string("a\0b", 3), RoundTrip(std::string("a\0b", 3)));
  EXPECT_EQ(u"\u4e2d\u6587", RoundTrip(std::u16string(u"\u4e2d\u6587")));
}

TEST(ParamTraitsTest, Containers) {
  // The empty string sits between two others, so a zero-length element that was misread would
  // disturb the one after it.
  std::vector<std::string> v = {"a", "", "ccc"};
  EXPECT_EQ(v, RoundTrip(v));
  // This vector packs its elements into bits and cannot hand out a plain reference to one, unlike
  // the other vectors here.
  std::vector<bool> vb = {true, false, true};
  EXPECT_EQ(vb, RoundTrip(vb));
  std::vector<unsigned char> blob = {0, 1, 255};
  EXPECT_EQ(blob, RoundTrip(blob));
  std::map<std::string, std::vector<int>> m = {{"x", {1, 2}}, {"y", {}}};
  EXPECT_EQ(m, RoundTrip(m));
  std::pair<int, std::string> p(3, "three");
  EXPECT_EQ(p, RoundTrip(p));
  std::set<int> s = {5, 1, 3};
  EXPECT_EQ(s, RoundTrip(s));
}

TEST(ParamTraitsTest, RecordsAndEnums) {
  TestMsg_Record r;
  EXPECT_EQ("none", r.label);
  EXPECT_EQ(TestColor::kGreen, r.color);
  EXPECT_EQ(0, r.id);
  // The id, label and color all move off the defaults checked above, so a field skipped while
  // reading would show up in the copy.
  r.id = 9;
  r.label = "nine";
  r.values = {1, 2, 3};
  r.color = TestColor::kBlue;
  TestMsg_Record back = RoundTrip(r);
  EXPECT_EQ(9, back.id);
  EXPECT_EQ("nine", back.label);
  EXPECT_EQ(r.values, back.values);
  EXPECT_EQ(TestColor::kBlue, back.color);

  TestPlain plain;
  plain.flag = true;
  plain.ratio = 0.5;
  plain.name = "n";
  TestPlain plain_back = RoundTrip(plain);
  EXPECT_TRUE(plain_back.flag);
  EXPECT_EQ(0.5, plain_back.ratio);
  EXPECT_EQ("n", plain_back.name);

  std::string log;
  LogParam(plain, &log);
  EXPECT_EQ("TestPlainBase=flag=true, ratio=0.5, name=n", log);
}

TEST(ParamTraitsTest, MalformedInputFailsToRead) {
  // An enum out of range, a vector count the payload cannot hold, a map whose
  // value is cut off, a narrow integer out of range.
  {
    Message m;
    m.WriteInt(7);
    base::PickleIterator it(m);
    TestColor c;
    EXPECT_FALSE(ReadParam(&m, &it, &c));
  }
  {
    Message m;
    // The count claims 268,435,456 ints, which would need 1 GiB, while the payload holds one more
    // int. The read must fail on that mismatch.
    m.WriteInt(0x10000000);
    m.WriteInt(1);
    base::PickleIterator it(m);
    std::vector<int> v;
    EXPECT_FALSE(ReadParam(&m, &it, &v));
  }
  {
    Message m;
    // The count promises one entry, but only its key follows.
    m.WriteInt(1);
    m.WriteString("key");
    base::PickleIterator it(m);
    std::map<std::string, std::string> map;
    EXPECT_FALSE(ReadParam(&m, &it, &map));
  }
  {
    Message m;
    // The value fits the 32 bits it is written in but not an unsigned short; plain narrowing would
    // turn it into 4464 without any error.
    m.WriteUInt32(70000);
    base::PickleIterator it(m);
    unsigned short us;
    EXPECT_FALSE(ReadParam(&m, &it, &us));
  }
  // Every truncation of a record fails to read and never crashes.
  TestMsg_Record r;
  r.label = "label";
  r.values = {1, 2, 3, 4};
  Message full;
  WriteParam(&full, r);
  // Pickled fields are padded to four bytes, so the cuts fall on those boundaries. They run from
  // an empty payload to one four bytes short; the whole record is left out because it would read.
  for (size_t cut = 0; cut < full.payload_size(); cut += 4) {
    Message m;
    m.WriteBytes(full.payload(), cut);
    base::PickleIterator it(m);
    TestMsg_Record out;
    EXPECT_FALSE(ReadParam(&m, &it, &out)) << "cut at " << cut;
  }
}

TEST(MessageMacrosTest, TypesFollowClassAndLine) {
  EXPECT_EQ(static_cast<uint32_t>(TestMsgStart), TestMsg_Empty::ID >> 16);
  EXPECT_NE(TestMsg_Empty::ID, TestMsg_Control2::ID);
  // The low halves are pinned to 0x2A (42) and 0x6A (106), so a change to the message definitions
  // that shifts either number fails here.
  EXPECT_EQ(0x35002Au, static_cast<uint32_t>(TestMsg_Fixed::ID));
  EXPECT_EQ(0x35006Au, static_cast<uint32_t>(TestMsg_SyncFixed::ID));
  EXPECT_STREQ("TestMsg_Fixed", TestMsg_Fixed::Name());
}

TEST(MessageMacrosTest, BuildAndRead) {
  TestMsg_Control2 c(5, "five");
  EXPECT_EQ(MSG_ROUTING_CONTROL, c.routing_id());
  EXPECT_EQ(static_cast<uint32_t>(TestMsg_Control2::ID), c.type());
  TestMsg_Control2::Param cp;
  Message cw = OverTheWire(c);
  ASSERT_TRUE(TestMsg_Control2::Read(&cw, &cp));
  EXPECT_EQ(std::make_tuple(5, std::string("five")), cp);

  TestStringIntMap map = {{"a", 1}};
  TestMsg_Fixed f(7, 3, "s", map);
  EXPECT_EQ(7, f.routing_id());
  EXPECT_FALSE(f.is_sync());
  TestMsg_Fixed::Param fp;
  Message fw = OverTheWire(f);
  // The parameters come back as a tuple in the order they were passed after the routing id: the
  // int, the string, then the map.
  ASSERT_TRUE(TestMsg_Fixed::Read(&fw, &fp));
  EXPECT_EQ(3, std::get<0>(fp));
  EXPECT_EQ(map, std::get<2>(fp));

  std::string name, log;
  TestMsg_Control2::Log(&name, &cw, &log);
  EXPECT_EQ("TestMsg_Control2", name);
  EXPECT_EQ("5, five", log);

  // A message of another type with too short a payload does not read as this
  // one.
  Message short_msg(7, TestMsg_Fixed::ID, Message::PRIORITY_NORMAL);
  // The message needs an int, a string and a map, so the read fails once the int is consumed.
  short_msg.WriteInt(3);
  EXPECT_FALSE(TestMsg_Fixed::Read(&short_msg, &fp));
}

TEST(SyncMessageTest, RequestIdsAndReplies) {
  int sum = -1;
  std::string text = "preset";
  // Routing id 4, inputs 2 and 3, then the places for the outputs. The second message is built
  // from the same arguments, yet the two must get different ids, or a reply could not be matched
  // to its call.
  TestMsg_SyncAdd a(4, 2, 3, &sum, &text);
  TestMsg_SyncAdd b(4, 2, 3, &sum, &text);
  EXPECT_TRUE(a.is_sync());
  EXPECT_NE(0, SyncMessage::GetMessageId(a));
  EXPECT_NE(SyncMessage::GetMessageId(a), SyncMessage::GetMessageId(b));

  std::unique_ptr<Message> reply(SyncMessage::GenerateReply(&a));
  EXPECT_TRUE(reply->is_reply());
  EXPECT_EQ(4, reply->routing_id());
  EXPECT_TRUE(
      SyncMessage::IsMessageReplyTo(*reply, SyncMessage::GetMessageId(a)));
  EXPECT_FALSE(
      SyncMessage::IsMessageReplyTo(*reply, SyncMessage::GetMessageId(b)));
  // The request carries the matching id itself, but it is not a reply, so the id alone is not
  // enough.
  EXPECT_FALSE(SyncMessage::IsMessageReplyTo(a, SyncMessage::GetMessageId(a)));

  std::unique_ptr<MessageReplyDeserializer> d(a.GetReplyDeserializer());
  // An error reply leaves the presets.
  std::unique_ptr<Message> error(SyncMessage::GenerateReply(&a));
  error->set_reply_error();
  EXPECT_FALSE(d->SerializeOutputParameters(OverTheWire(*error)));
  EXPECT_EQ(-1, sum);
  EXPECT_EQ("preset", text);
  // So does a reply whose outputs do not read.
  std::unique_ptr<Message> half(SyncMessage::GenerateReply(&a));
  // The first output is readable and the string after it is missing. The sum still stays at -1, so
  // outputs are stored together or not at all.
  half->WriteInt(5);
  EXPECT_FALSE(d->SerializeOutputParameters(OverTheWire(*half)));
  EXPECT_EQ(-1, sum);

  TestMsg_SyncAdd::WriteReplyParams(reply.get(), 5, "five");
  EXPECT_TRUE(d->SerializeOutputParameters(OverTheWire(*reply)));
  EXPECT_EQ(5, sum);
  EXPECT_EQ("five", text);
}

// A receiver with a message map and a Sender that records what it sends.
class Receiver {
 public:
  // Takes ownership of the message. The map macros send the replies of sync handlers through this
  // method, so the replies line up in sent_ in the order of the calls.
  bool Send(Message* m) {
    sent_.emplace_back(m);
    return true;
  }

  bool OnMessageReceived(const Message& msg) {
    // Stays true for a message whose type is in the map even when its parameters do not read; that
    // failure is reported through the message's dispatch-error flag. Only a type with no entry
    // turns it false.
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(Receiver, msg)
    IPC_MESSAGE_HANDLER(TestMsg_Control2, OnControl2)
    IPC_MESSAGE_HANDLER(TestMsg_Empty, OnEmpty)
    IPC_MESSAGE_HANDLER(TestMsg_SyncAdd, OnSyncAdd)
    IPC_MESSAGE_HANDLER(TestMsg_Sync4, OnSync4)
    IPC_MESSAGE_HANDLER(TestMsg_SyncControl, OnSyncControl)
    IPC_MESSAGE_HANDLER_DELAY_REPLY(TestMsg_Delayed, OnDelayed)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }

  // A map that hands some messages to another object or to inline code.
  bool OnMessageReceivedForwarding(const Message& msg, Receiver* other) {
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(Receiver, msg)
    IPC_MESSAGE_FORWARD(TestMsg_Control2, other, Receiver::OnControl2)
    IPC_MESSAGE_HANDLER_GENERIC(TestMsg_Empty, log_ += "generic")
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }

  // A map that hands every handler the sending view.
  bool OnMessageReceivedWithParam(const Message& msg, std::string* view) {
    bool handled = true;
    // The extra argument reaches a handler ahead of the message's own parameters. OnEmpty does not
    // take it, so both kinds of handler can share one map.
    IPC_BEGIN_MESSAGE_MAP_WITH_PARAM(Receiver, msg, view)
    IPC_MESSAGE_HANDLER(TestMsg_Control2, OnControl2WithParam)
    IPC_MESSAGE_HANDLER(TestMsg_Empty, OnEmpty)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }

  void OnControl2(int i, const std::string& s) {
    log_ += std::to_string(i) + s;
  }
  void OnControl2WithParam(std::string* view, int i, const std::string& s) {
    log_ += *view + ":" + std::to_string(i) + s;
  }
  void OnEmpty() { log_ += "empty"; }
  void OnSyncAdd(int a, int b, int* sum, std::string* text) {
    *sum = a + b;
    *text = "sum";
  }
  void OnSync4(int a, int b, int c, int d, int* x, int* y) {
    *x = a * b;
    *y = c * d;
  }
  void OnSyncControl(int* out) { *out = 77; }
  // Keeps the reply and sends nothing. From here on the receiver owns it, and the call stays
  // unanswered until someone fills it in and sends it.
  void OnDelayed(int in, Message* reply) { delayed_.emplace_back(reply); }

  std::string log_;
  std::vector<std::unique_ptr<Message>> sent_;
  std::vector<std::unique_ptr<Message>> delayed_;
};

TEST(MessageMapTest, DispatchesByType) {
  Receiver r;
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(TestMsg_Control2(1, "a"))));
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(TestMsg_Empty())));
  EXPECT_EQ("1aempty", r.log_);
  // This type has no entry in the map, so the unhandled branch runs and the result is false.
  EXPECT_FALSE(r.OnMessageReceived(OverTheWire(TestMsg_Routed1(1, {}))));

  Receiver other;
  r.log_.clear();
  EXPECT_TRUE(r.OnMessageReceivedForwarding(
      OverTheWire(TestMsg_Control2(3, "c")), &other));
  EXPECT_TRUE(
      r.OnMessageReceivedForwarding(OverTheWire(TestMsg_Empty()), &other));
  // The forwarded call ran on the other receiver, and the first one's log holds just the text
  // added by the inline code.
  EXPECT_EQ("3c", other.log_);
  EXPECT_EQ("generic", r.log_);

  std::string view = "v7";
  r.log_.clear();
  EXPECT_TRUE(r.OnMessageReceivedWithParam(
      OverTheWire(TestMsg_Control2(2, "b")), &view));
  EXPECT_EQ("v7:2b", r.log_);
}

TEST(MessageMapTest, SyncHandlersReply) {
  Receiver r;
  int sum = 0;
  std::string text;
  TestMsg_SyncAdd add(3, 20, 22, &sum, &text);
  // The deserializer comes from the original message, which knows where the outputs go. The
  // receiver handles a wire copy, so the results can reach sum and text only through the reply.
  std::unique_ptr<MessageReplyDeserializer> d(add.GetReplyDeserializer());
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(add)));
  ASSERT_EQ(1u, r.sent_.size());
  const Message& reply = *r.sent_[0];
  EXPECT_TRUE(
      SyncMessage::IsMessageReplyTo(reply, SyncMessage::GetMessageId(add)));
  EXPECT_EQ(3, reply.routing_id());
  EXPECT_FALSE(reply.is_reply_error());
  ASSERT_TRUE(d->SerializeOutputParameters(OverTheWire(reply)));
  EXPECT_EQ(42, sum);
  EXPECT_EQ("sum", text);

  int x = 0, y = 0;
  TestMsg_Sync4 four(3, 2, 3, 4, 5, &x, &y);
  std::unique_ptr<MessageReplyDeserializer> d4(four.GetReplyDeserializer());
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(four)));
  // Each sync call adds one reply, so this one is at index 1 and the next at index 2. The outputs
  // are 2 * 3 and 4 * 5, and a swapped pair would show.
  ASSERT_TRUE(d4->SerializeOutputParameters(OverTheWire(*r.sent_[1])));
  EXPECT_EQ(6, x);
  EXPECT_EQ(20, y);

  int out = 0;
  TestMsg_SyncControl control(&out);
  EXPECT_EQ(MSG_ROUTING_CONTROL, control.routing_id());
  std::unique_ptr<MessageReplyDeserializer> dc(control.GetReplyDeserializer());
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(control)));
  ASSERT_TRUE(dc->SerializeOutputParameters(OverTheWire(*r.sent_[2])));
  EXPECT_EQ(77, out);
}

TEST(MessageMapTest, DelayedReplyIsSentByTheHandler) {
  Receiver r;
  int out = 0;
  TestMsg_Delayed delayed(5, &out);
  std::unique_ptr<MessageReplyDeserializer> d(delayed.GetReplyDeserializer());
  EXPECT_TRUE(r.OnMessageReceived(OverTheWire(delayed)));
  // The handler has returned and still nothing was sent, unlike the plain sync handlers, whose
  // reply goes out when they return.
  EXPECT_TRUE(r.sent_.empty());
  ASSERT_EQ(1u, r.delayed_.size());
  TestMsg_Delayed::WriteReplyParams(r.delayed_[0].get(), 55);
  ASSERT_TRUE(d->SerializeOutputParameters(OverTheWire(*r.delayed_[0])));
  EXPECT_EQ(55, out);
}

TEST(MessageMapTest, UnreadableParametersSetDispatchErrorAndErrorReply) {
  Receiver r;
  // An async message whose payload is cut short.
  Message bad_async(MSG_ROUTING_CONTROL, TestMsg_Control2::ID,
                    Message::PRIORITY_NORMAL);
  bad_async.WriteInt(1);
  Message wire = OverTheWire(bad_async);
  // The type matched, so the message counts as handled, but the empty log shows that the handler
  // never ran. Being async, it gets no reply either.
  EXPECT_TRUE(r.OnMessageReceived(wire));
  EXPECT_TRUE(wire.dispatch_error());
  EXPECT_EQ("", r.log_);
  EXPECT_TRUE(r.sent_.empty());

  // Sync messages, plain and delayed, get an error reply with their id.
  for (uint32_t type : {static_cast<uint32_t>(TestMsg_SyncAdd::ID),
                        static_cast<uint32_t>(TestMsg_Delayed::ID)}) {
    // Cleared for each type, so the count of one below belongs to this pass.
    r.sent_.clear();
    int unused;
    TestMsg_SyncControl carrier(&unused);  // Supplies a sync header.
    Message bad_sync(3, type, Message::PRIORITY_NORMAL);
    bad_sync.set_sync();
    // A sync payload starts with the message id and the inputs follow. The id is borrowed from a
    // real sync message, so the receiver can address its error reply although the inputs cannot be
    // read.
    bad_sync.WriteInt(SyncMessage::GetMessageId(carrier));
    // The inputs are missing.
    Message sync_wire = OverTheWire(bad_sync);
    EXPECT_TRUE(r.OnMessageReceived(sync_wire));
    EXPECT_TRUE(sync_wire.dispatch_error());
    ASSERT_EQ(1u, r.sent_.size());
    EXPECT_TRUE(r.sent_[0]->is_reply_error());
    EXPECT_TRUE(SyncMessage::IsMessageReplyTo(
        *r.sent_[0], SyncMessage::GetMessageId(carrier)));
  }
  // The delayed handler was never called with the unreadable request, so no reply was handed over
  // for keeping.
  EXPECT_TRUE(r.delayed_.empty());
}

}  // namespace
}  // namespace IPC
