// Copyright (c) The qv authors.

#include "ipc/ipc_base_param_traits.h"

#include <memory>
#include <string>
#include <utility>

#include "base/files/file_path.h"
#include "base/time/time.h"
#include "base/values.h"
#include "gtest/gtest.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_message_utils.h"

namespace IPC {
namespace {

// Checks that values written into a Message read back equal, and that malformed or too deeply
// nested payloads are refused. OverTheWire() rebuilds a message from its raw bytes, as a receiver
// would, and ReadBack() reads one value from that copy. The later tests put several values in one
// message, which have to be read in the order they were written, and then use whole message types
// declared by macro. Those declarations sit at global scope, which is why the namespaces close and
// reopen midway.
Message OverTheWire(const Message& m) {
  return Message(static_cast<const char*>(m.data()), m.size());
}

// Reads one value from the start of the payload. Data left over after it is not checked, so true
// means that the value parsed, not that the payload was used up. |iter| walks the bytes of |wire|,
// so both live in this scope.
template <class T>
bool ReadBack(const Message& m, T* out) {
  Message wire = OverTheWire(m);
  base::PickleIterator iter(wire);
  return ReadParam(&wire, &iter, out);
}

// A dictionary holding |depth| nested containers in all, alternating
// dictionaries and lists, the innermost holding a string.
std::unique_ptr<base::DictionaryValue> Nested(int depth) {
  // Builds from the inside out. For depth 3, level 3 makes a dictionary around the leaf, level 2 a
  // list around that, and |top| is level 1. Depth 1 skips the loop and puts the leaf straight into
  // |top|.
  std::unique_ptr<base::Value> inner(new base::StringValue("leaf"));
  for (int level = depth; level >= 2; --level) {
    if (level % 2) {
      auto dict = std::make_unique<base::DictionaryValue>();
      dict->SetWithoutPathExpansion("d", std::move(inner));
      inner = std::move(dict);
    } else {
      auto list = std::make_unique<base::ListValue>();
      list->Append(std::move(inner));
      inner = std::move(list);
    }
  }
  auto top = std::make_unique<base::DictionaryValue>();
  top->SetWithoutPathExpansion("top", std::move(inner));
  return top;
}

TEST(ValueTraitsTest, RoundTripsEveryKind) {
  base::DictionaryValue dict;
  dict.SetBoolean("b", true);
  dict.SetInteger("i", -5);
  dict.SetDouble("d", 2.5);
  dict.SetString("s", "text");
  dict.SetWithoutPathExpansion("n", base::Value::CreateNullValue());
  // The explicit length 3 matters because the buffer starts with a NUL byte.
  dict.SetWithoutPathExpansion(
      "bin", base::BinaryValue::CreateWithCopiedBuffer("\0\1\2", 3));
  auto list = std::make_unique<base::ListValue>();
  list->AppendInteger(1);
  list->AppendString("two");
  // An empty container inside another covers a count of zero.
  list->Append(std::make_unique<base::DictionaryValue>());
  dict.SetWithoutPathExpansion("list", std::move(list));
  dict.SetString("a.b", "dotted key stays one key");

  Message m;
  WriteParam(&m, dict);
  EXPECT_FALSE(m.write_error());
  base::DictionaryValue back;
  back.SetInteger("stale", 1);  // Replaced by the read.
  ASSERT_TRUE(ReadBack(m, &back));
  // Equality would fail if "stale" were still there, since |dict| has no such key.
  EXPECT_TRUE(dict.Equals(&back));

  base::ListValue l;
  l.AppendDouble(0.25);
  l.AppendBoolean(false);
  Message lm;
  WriteParam(&lm, l);
  base::ListValue lback;
  ASSERT_TRUE(ReadBack(lm, &lback));
  EXPECT_TRUE(l.Equals(&lback));

  // A list does not read as a dictionary, nor the other way round.
  base::DictionaryValue wrong;
  // The payload starts with the container's type code, as the hand-written messages in the next
  // tests show, so the mismatch can be seen from the first integer.
  EXPECT_FALSE(ReadBack(lm, &wrong));
  base::ListValue wrong_list;
  EXPECT_FALSE(ReadBack(m, &wrong_list));
}

TEST(ValueTraitsTest, NestingLimit) {
  // 100 is the deepest tree accepted. The two depths also end in different containers: level 99 is
  // odd, a dictionary, and level 100 is a list.
  for (int depth : {99, 100}) {
    std::unique_ptr<base::DictionaryValue> tree = Nested(depth);
    Message m;
    WriteParam(&m, *tree);
    EXPECT_FALSE(m.write_error()) << depth;
    base::DictionaryValue back;
    ASSERT_TRUE(ReadBack(m, &back)) << depth;
    EXPECT_TRUE(tree->Equals(&back)) << depth;
  }
  // 101 levels: the writer refuses and marks the message.
  std::unique_ptr<base::DictionaryValue> deep = Nested(101);
  Message m;
  WriteParam(&m, *deep);
  EXPECT_TRUE(m.write_error());
  base::DictionaryValue back;
  // What the refused write left in the message must not read as a valid tree either.
  EXPECT_FALSE(ReadBack(m, &back));

  // 101 levels forged by hand (the wire form of nested one-entry lists) are
  // refused by the reader too.
  Message forged;
  // The first type code opens list 1. Each of the 100 rounds writes a count of 1 and the type of
  // the one child, giving 101 lists, and the final 0 is the count of the innermost.
  forged.WriteInt(base::Value::TYPE_LIST);
  for (int i = 1; i < 101; ++i) {
    forged.WriteInt(1);
    forged.WriteInt(base::Value::TYPE_LIST);
  }
  forged.WriteInt(0);
  base::ListValue forged_back;
  EXPECT_FALSE(ReadBack(forged, &forged_back));
  // One level less is fine.
  Message ok;
  ok.WriteInt(base::Value::TYPE_LIST);
  // 99 rounds after the first type code make 100 lists, exactly at the limit.
  for (int i = 1; i < 100; ++i) {
    ok.WriteInt(1);
    ok.WriteInt(base::Value::TYPE_LIST);
  }
  ok.WriteInt(0);
  EXPECT_TRUE(ReadBack(ok, &forged_back));
}

TEST(ValueTraitsTest, MalformedTreesFailToRead) {
  // The integers spell a payload by hand: container type, entry count, key length, key bytes
  // padded to four, then the value's type. So {TYPE_DICTIONARY, 1, 1, 'k', 99} is one entry "k"
  // whose value has type code 99.
  struct Case {
    const char* what;
    std::vector<int> ints;
  } cases[] = {
      {"unknown type code", {base::Value::TYPE_DICTIONARY, 1, 1, 'k', 99}},
      {"count larger than payload", {base::Value::TYPE_DICTIONARY, 1000}},
      {"negative count", {base::Value::TYPE_DICTIONARY, -1}},
      {"entry without value", {base::Value::TYPE_DICTIONARY, 1, 1, 'k'}},
      {"bool that is not 0/1",
       {base::Value::TYPE_DICTIONARY, 1, 1, 'k', base::Value::TYPE_BOOLEAN, 7}},
      {"empty payload", {}},
  };
  for (const Case& c : cases) {
    Message m;
    for (int i : c.ints)
      m.WriteInt(i);
    base::DictionaryValue back;
    EXPECT_FALSE(ReadBack(m, &back)) << c.what;
  }
}

TEST(BaseTraitsTest, PathsTimesAndGeometry) {
  Message m;
  WriteParam(&m, base::FilePath("/tmp/a b/c.txt"));
  WriteParam(&m, base::TimeDelta::FromMilliseconds(1500));
  WriteParam(&m, base::Time::FromInternalValue(123456789));
  WriteParam(&m, gfx::Rect(1, -2, 30, 40));
  WriteParam(&m, gfx::Point(-7, 8));
  WriteParam(&m, gfx::Size(5, 6));
  Message wire = OverTheWire(m);
  // A single iterator is shared by the reads below, so they must follow the write order exactly; a
  // value that took too many or too few bytes would upset those after it.
  base::PickleIterator iter(wire);
  base::FilePath path;
  base::TimeDelta delta;
  base::Time time;
  gfx::Rect rect;
  gfx::Point point;
  gfx::Size size;
  ASSERT_TRUE(ReadParam(&wire, &iter, &path));
  ASSERT_TRUE(ReadParam(&wire, &iter, &delta));
  ASSERT_TRUE(ReadParam(&wire, &iter, &time));
  ASSERT_TRUE(ReadParam(&wire, &iter, &rect));
  ASSERT_TRUE(ReadParam(&wire, &iter, &point));
  ASSERT_TRUE(ReadParam(&wire, &iter, &size));
  EXPECT_EQ("/tmp/a b/c.txt", path.value());
  EXPECT_EQ(1500, delta.InMilliseconds());
  EXPECT_EQ(123456789, time.ToInternalValue());
  EXPECT_EQ(gfx::Rect(1, -2, 30, 40), rect);
  EXPECT_EQ(gfx::Point(-7, 8), point);
  EXPECT_EQ(gfx::Size(5, 6), size);

  // A negative size and a path with a NUL do not read.
  Message bad_rect;
  // The integers stand for x, y, width and height, so the width is -1.
  for (int i : {0, 0, -1, 5})
    bad_rect.WriteInt(i);
  gfx::Rect r;
  EXPECT_FALSE(ReadBack(bad_rect, &r));
  Message bad_path;
  // Length 4 keeps the embedded NUL and the "b" after it; a plain literal would give the valid
  // path "/a".
  bad_path.WriteString(std::string("/a\0b", 4));
  base::FilePath p;
  EXPECT_FALSE(ReadBack(bad_path, &p));
}

// A record holding a rectangle, declared the way the system declares its
// draggable regions.
struct TestRegion {
  // The defaults matter below: the first region in the message test is sent with them unchanged.
  bool draggable = false;
  gfx::Rect bounds;
};

}  // namespace
}  // namespace IPC

// Members travel in the order listed. A field added to TestRegion needs a line here too, or it
// would be dropped in transit.
IPC_STRUCT_TRAITS_BEGIN(IPC::TestRegion)
IPC_STRUCT_TRAITS_MEMBER(draggable)
IPC_STRUCT_TRAITS_MEMBER(bounds)
IPC_STRUCT_TRAITS_END()

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START QvMsgStart
IPC_MESSAGE_ROUTED1_ID(TestMsg_Regions, 0x35005C, std::vector<IPC::TestRegion>)
IPC_MESSAGE_ROUTED3_ID(TestMsg_AllocateObject,
                       0x35002A,
                       int,
                       std::string,
                       base::DictionaryValue)

namespace IPC {
namespace {

TEST(BaseTraitsTest, MessagesWithValuesAndRecords) {
  std::vector<TestRegion> regions(2);
  regions[1].draggable = true;
  regions[1].bounds = gfx::Rect(0, 0, 100, 20);
  // 9 is the routing id, not part of the payload, so Param holds just the vector.
  Message wire = OverTheWire(TestMsg_Regions(9, regions));
  TestMsg_Regions::Param p;
  ASSERT_TRUE(TestMsg_Regions::Read(&wire, &p));
  ASSERT_EQ(2u, std::get<0>(p).size());
  EXPECT_TRUE(std::get<0>(p)[1].draggable);
  EXPECT_EQ(gfx::Rect(0, 0, 100, 20), std::get<0>(p)[1].bounds);

  base::DictionaryValue option;
  option.SetString("type", "menubar");
  Message alloc = OverTheWire(TestMsg_AllocateObject(3, 7, "Menu", option));
  // The type is the number given in the declaration.
  EXPECT_EQ(0x35002Au, alloc.type());
  TestMsg_AllocateObject::Param ap;
  ASSERT_TRUE(TestMsg_AllocateObject::Read(&alloc, &ap));
  EXPECT_EQ(7, std::get<0>(ap));
  EXPECT_EQ("Menu", std::get<1>(ap));
  EXPECT_TRUE(option.Equals(&std::get<2>(ap)));
}

}  // namespace
}  // namespace IPC
