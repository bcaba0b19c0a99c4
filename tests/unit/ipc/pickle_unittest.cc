// Copyright (c) The qv authors.

#include "base/pickle.h"

#include <string.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace base {
namespace {

// Tests that values written to a Pickle come back unchanged and that damaged input is refused. The
// round-trip test writes fields, wraps the raw bytes in a second Pickle and reads them through a
// PickleIterator, whose reads must follow the order of the writes. The refusal tests build byte
// buffers by hand: a wrong header makes the whole Pickle invalid, while a wrong field inside a
// valid one makes just that read fail.
TEST(PickleTest, RoundTripsEveryFieldKind) {
  Pickle p;
  ASSERT_TRUE(p.WriteBool(true));
  ASSERT_TRUE(p.WriteInt(-7));
  ASSERT_TRUE(p.WriteLong(-1234567890123L));
  ASSERT_TRUE(p.WriteUInt16(0xBEEF));
  ASSERT_TRUE(p.WriteUInt32(0xDEADBEEF));
  ASSERT_TRUE(p.WriteInt64(INT64_MIN));
  ASSERT_TRUE(p.WriteUInt64(UINT64_MAX));
  ASSERT_TRUE(p.WriteFloat(1.5f));
  ASSERT_TRUE(p.WriteDouble(-2.25));
  ASSERT_TRUE(p.WriteString("abc"));
  ASSERT_TRUE(p.WriteString(""));
  ASSERT_TRUE(p.WriteString16(u"h\u00e9llo"));
  ASSERT_TRUE(p.WriteData("x\0y", 3));
  ASSERT_TRUE(p.WriteBytes("12345", 5));
  // The bool, the uint16 and the 5-byte block are not multiples of 4 long, so this holds only if
  // fields are padded.
  EXPECT_EQ(0u, p.payload_size() % 4);

  // The copy is what a receiver builds from the bytes on the wire.
  Pickle copy(static_cast<const char*>(p.data()), p.size());
  ASSERT_TRUE(copy.valid());
  PickleIterator it(copy);
  bool b;
  int i;
  long l;
  uint16_t u16;
  uint32_t u32;
  int64_t i64;
  uint64_t u64;
  float f;
  double d;
  std::string s1, s2;
  std::u16string s16;
  const char* data;
  int len;
  ASSERT_TRUE(it.ReadBool(&b));
  EXPECT_TRUE(b);
  ASSERT_TRUE(it.ReadInt(&i));
  EXPECT_EQ(-7, i);
  ASSERT_TRUE(it.ReadLong(&l));
  EXPECT_EQ(-1234567890123L, l);
  ASSERT_TRUE(it.ReadUInt16(&u16));
  EXPECT_EQ(0xBEEF, u16);
  ASSERT_TRUE(it.ReadUInt32(&u32));
  EXPECT_EQ(0xDEADBEEFu, u32);
  ASSERT_TRUE(it.ReadInt64(&i64));
  EXPECT_EQ(INT64_MIN, i64);
  ASSERT_TRUE(it.ReadUInt64(&u64));
  EXPECT_EQ(UINT64_MAX, u64);
  ASSERT_TRUE(it.ReadFloat(&f));
  EXPECT_EQ(1.5f, f);
  ASSERT_TRUE(it.ReadDouble(&d));
  EXPECT_EQ(-2.25, d);
  ASSERT_TRUE(it.ReadString(&s1));
  EXPECT_EQ("abc", s1);
  ASSERT_TRUE(it.ReadString(&s2));
  EXPECT_EQ("", s2);
  ASSERT_TRUE(it.ReadString16(&s16));
  EXPECT_EQ(u"h\u00e9llo", s16);
  ASSERT_TRUE(it.ReadData(&data, &len));
  EXPECT_EQ(std::string("x\0y", 3), std::string(data, len));
  // WriteBytes stored no length, so the reader must pass the same 5; ReadData above got its 3 from
  // the payload.
  ASSERT_TRUE(it.ReadBytes(&data, 5));
  EXPECT_EQ("12345", std::string(data, 5));
  // Nothing is left because reading the 5 bytes also skips their padding; the next read then has
  // to fail at the end.
  EXPECT_EQ(0u, it.RemainingBytes());
  EXPECT_FALSE(it.ReadInt(&i));
}

TEST(PickleTest, CopiesAreIndependent) {
  Pickle a;
  a.WriteInt(1);
  Pickle b(a);
  b.WriteInt(2);
  EXPECT_EQ(4u, a.payload_size());
  EXPECT_EQ(8u, b.payload_size());
  // Assignment replaces the old content: 8 bytes, not 4 + 8 = 12.
  a = b;
  EXPECT_EQ(8u, a.payload_size());
}

TEST(PickleTest, MoveLeavesAnEmptyPickle) {
  Pickle a;
  a.WriteString("moved");
  Pickle b(std::move(a));
  EXPECT_EQ(0u, a.payload_size());
  EXPECT_TRUE(a.valid());
  a.WriteInt(3);  // Still usable.
  PickleIterator it(b);
  std::string s;
  ASSERT_TRUE(it.ReadString(&s));
  EXPECT_EQ("moved", s);
}

TEST(PickleTest, GrowsAcrossManyWrites) {
  Pickle p;
  for (int i = 0; i < 10000; ++i)
    ASSERT_TRUE(p.WriteInt(i));
  PickleIterator it(p);
  for (int i = 0; i < 10000; ++i) {
    int v;
    ASSERT_TRUE(it.ReadInt(&v));
    ASSERT_EQ(i, v);
  }
}

// Builds raw pickle bytes: a header claiming |claimed| payload bytes followed
// by |ints|.
std::vector<char> RawPickle(uint32_t claimed, const std::vector<int>& ints) {
  std::vector<char> bytes(sizeof(uint32_t) + ints.size() * sizeof(int));
  memcpy(bytes.data(), &claimed, sizeof(claimed));
  // An empty vector may return a null data(), which memcpy must not be given even for zero bytes.
  if (!ints.empty())
    memcpy(bytes.data() + 4, ints.data(), ints.size() * sizeof(int));
  return bytes;
}

TEST(PickleTest, RefusesBuffersThatAreNotPickles) {
  // The header is what remains beside the claimed payload: 8 claimed of 8 bytes leaves none, and 5
  // of 10 leaves 5, which is not a multiple of 4.
  struct Case {
    const char* what;
    size_t len;
    uint32_t claimed;
  } cases[] = {
      {"shorter than the header", 3, 0},
      {"payload size past the end", 8, 8},
      {"payload size far past the end", 8, 0xFFFFFFF0u},
      {"header size not aligned", 10, 5},
  };
  for (const Case& c : cases) {
    std::vector<char> bytes(c.len, 0);
    // The 3-byte case has no room for the 4-byte claim, so its buffer stays zero.
    if (c.len >= 4)
      memcpy(bytes.data(), &c.claimed, 4);
    Pickle p(bytes.data(), bytes.size());
    EXPECT_FALSE(p.valid()) << c.what;
    PickleIterator it(p);
    int v;
    EXPECT_FALSE(it.ReadInt(&v)) << c.what;
  }
  Pickle null_data(nullptr, 16);
  EXPECT_FALSE(null_data.valid());
}

TEST(PickleTest, TruncatedAndForgedFieldsFailToRead) {
  // Each case is a payload of ints and the read that must fail on it.
  enum Kind { kString, kString16, kData, kInt64, kBool, kLength, kBytes };
  // Several lengths miss by little: three string16 units need 6 bytes with 4 left, 9 data bytes
  // meet 8, and 5 raw bytes meet 4. The length 0x7fffffff doubles to 4294967294 bytes, which does
  // not fit an int.
  struct Case {
    const char* what;
    std::vector<int> payload;
    Kind kind;
  } cases[] = {
      {"string longer than payload", {100, 0x41414141}, kString},
      {"negative string length", {-1, 0}, kString},
      {"string16 longer than payload", {3, 0x00410041}, kString16},
      {"string16 length overflowing bytes", {0x7fffffff}, kString16},
      {"data past end", {9, 1, 1}, kData},
      {"half an int64", {1}, kInt64},
      {"bool neither 0 nor 1", {2}, kBool},
      {"negative length", {-5}, kLength},
      {"empty payload", {}, kLength},
      {"more bytes than left", {1}, kBytes},
  };
  for (const Case& c : cases) {
    // The claimed size is exact, so the Pickle is valid and a failure can come only from the field
    // read.
    std::vector<char> bytes = RawPickle(
        static_cast<uint32_t>(c.payload.size() * sizeof(int)), c.payload);
    Pickle p(bytes.data(), bytes.size());
    ASSERT_TRUE(p.valid()) << c.what;
    PickleIterator it(p);
    std::string s;
    std::u16string s16;
    const char* data;
    int len;
    int64_t i64;
    bool b;
    // Starting from true makes a kind without a case below fail the expectation.
    bool ok = true;
    switch (c.kind) {
      case kString:
        ok = it.ReadString(&s);
        break;
      case kString16:
        ok = it.ReadString16(&s16);
        break;
      case kData:
        ok = it.ReadData(&data, &len);
        break;
      case kInt64:
        ok = it.ReadInt64(&i64);
        break;
      case kBool:
        ok = it.ReadBool(&b);
        break;
      case kLength:
        ok = it.ReadLength(&len);
        break;
      case kBytes:
        ok = it.ReadBytes(&data, 5);
        break;
    }
    EXPECT_FALSE(ok) << c.what;
  }
}

TEST(PickleTest, FailedReadLeavesIteratorUsable) {
  Pickle p;
  p.WriteInt(1000);  // Reads as a length far past the end.
  PickleIterator it(p);
  std::string s;
  EXPECT_FALSE(it.ReadString(&s));
  int v;
  // The failed ReadString took this int for a length; reading it again shows that the position did
  // not move past it.
  ASSERT_TRUE(it.ReadInt(&v));
  EXPECT_EQ(1000, v);
}

TEST(PickleTest, RefusesNegativeWrites) {
  Pickle p;
  EXPECT_FALSE(p.WriteData("x", -1));
  EXPECT_EQ(0u, p.payload_size());
}

}  // namespace
}  // namespace base
