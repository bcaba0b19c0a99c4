// Copyright (c) The qv authors.

#include "base/values.h"

#include <memory>
#include <sstream>
#include <string>

#include "gtest/gtest.h"

namespace base {
namespace {

TEST(ValuesTest, FundamentalTypesStayDistinct) {
  // The integer and the double hold the same number, so the comparisons below can differ by type
  // alone.
  FundamentalValue b(true), i(7), d(7.0);
  EXPECT_EQ(Value::TYPE_BOOLEAN, b.GetType());
  EXPECT_EQ(Value::TYPE_INTEGER, i.GetType());
  EXPECT_EQ(Value::TYPE_DOUBLE, d.GetType());
  EXPECT_FALSE(i.Equals(&d));
  EXPECT_FALSE(b.Equals(&i));

  // The -1 is a marker: a getter that fails must leave its output as it was, which the check after
  // GetAsInteger relies on.
  int int_out = -1;
  double double_out = -1;
  bool bool_out = false;
  EXPECT_FALSE(d.GetAsInteger(&int_out));
  EXPECT_EQ(-1, int_out);
  EXPECT_TRUE(i.GetAsDouble(&double_out));  // Integers widen.
  EXPECT_EQ(7.0, double_out);
  EXPECT_FALSE(i.GetAsBoolean(&bool_out));
  std::string str;
  EXPECT_FALSE(i.GetAsString(&str));
  EXPECT_TRUE(Value::CreateNullValue()->IsType(Value::TYPE_NULL));
  // The static Equals accepts null on either side: two nulls are equal, a value and a null are
  // not.
  EXPECT_TRUE(Value::Equals(nullptr, nullptr));
  EXPECT_FALSE(Value::Equals(&i, nullptr));
}

TEST(ValuesTest, StringsAndBinary) {
  // The last letter is one UTF-16 unit but two UTF-8 bytes, C3 A9. GetAsString chooses the
  // encoding by the type of its output, so one stored string has to satisfy both forms.
  StringValue s(std::u16string(u"caf\u00e9"));
  std::string utf8;
  std::u16string utf16;
  EXPECT_TRUE(s.GetAsString(&utf8));
  EXPECT_EQ("caf\xC3\xA9", utf8);
  EXPECT_TRUE(s.GetAsString(&utf16));
  EXPECT_EQ(u"caf\u00e9", utf16);

  // The zero byte in the middle shows that the length comes from the size argument; a C-string
  // copy would stop after one byte instead of keeping three.
  const char bytes[] = {'a', '\0', 'b'};
  std::unique_ptr<BinaryValue> bin =
      BinaryValue::CreateWithCopiedBuffer(bytes, sizeof(bytes));
  EXPECT_EQ(3u, bin->GetSize());
  EXPECT_EQ('b', bin->GetBuffer()[2]);
  std::unique_ptr<Value> copy = bin->DeepCopy();
  EXPECT_TRUE(copy->Equals(bin.get()));
  // Changing the original in place proves that the deep copy owns its own bytes, since the two
  // compared equal just before.
  bin->GetBuffer()[2] = 'c';
  EXPECT_FALSE(copy->Equals(bin.get()));
}

TEST(ValuesTest, DictionaryPaths) {
  DictionaryValue dict;
  // Each dot opens a level: this creates dictionary "a", dictionary "b" inside it and the string
  // under "c". The WithoutPathExpansion form below stores "x.y" as one key with a dot in it.
  dict.SetString("a.b.c", "deep");
  dict.SetInteger("a.n", 3);
  dict.SetStringWithoutPathExpansion("x.y", "literal");
  EXPECT_TRUE(dict.HasKey("a"));
  EXPECT_FALSE(dict.HasKey("a.b"));  // HasKey never expands.
  EXPECT_TRUE(dict.HasKey("x.y"));
  std::string out;
  EXPECT_TRUE(dict.GetString("a.b.c", &out));
  EXPECT_EQ("deep", out);
  // With expansion the lookup wants key "y" inside a dictionary "x", and there is no "x", so the
  // literal key is not found.
  EXPECT_FALSE(dict.GetString("x.y", &out));
  EXPECT_TRUE(dict.GetStringWithoutPathExpansion("x.y", &out));
  EXPECT_EQ("literal", out);
  double d = 0;
  // The integer 3 is read as 3.0, the same widening that a single value offers; reading it as a
  // string fails.
  EXPECT_TRUE(dict.GetDouble("a.n", &d));
  EXPECT_EQ(3.0, d);
  EXPECT_FALSE(dict.GetString("a.n", &out));
  EXPECT_FALSE(dict.GetInteger("a.missing", nullptr));

  // Setting through a non-dictionary replaces it.
  dict.SetBoolean("a.n.flag", true);
  bool flag = false;
  EXPECT_TRUE(dict.GetBoolean("a.n.flag", &flag));
  EXPECT_TRUE(flag);

  std::unique_ptr<Value> removed;
  EXPECT_TRUE(dict.Remove("a.b.c", &removed));
  EXPECT_TRUE(removed->GetAsString(&out));
  EXPECT_EQ("deep", out);
  EXPECT_TRUE(dict.HasKey("a"));
  // Remove took only the last key, so "a.b" is still there as an empty dictionary. RemovePath
  // further down differs in exactly this: it also drops parents that become empty.
  const DictionaryValue* b = nullptr;
  EXPECT_TRUE(dict.GetDictionary("a.b", &b));
  EXPECT_TRUE(b->empty());
  EXPECT_FALSE(dict.Remove("a.b.c", nullptr));

  dict.SetString("p.q.r", "v");
  EXPECT_TRUE(dict.RemovePath("p.q.r", nullptr));
  EXPECT_FALSE(dict.HasKey("p"));  // Emptied parents go too.
}

TEST(ValuesTest, DictionaryRawPointersAndIteration) {
  DictionaryValue dict;
  // Passes a raw pointer that the test never deletes; the dictionary owns the list from here on.
  dict.Set("list", new ListValue);
  dict.SetWithoutPathExpansion("b", std::make_unique<FundamentalValue>(2));
  dict.SetWithoutPathExpansion("a", std::make_unique<FundamentalValue>(1));
  // GetList hands out a pointer into the dictionary, not a copy, so the append changes the stored
  // list. The pointer must not be used after Clear.
  ListValue* list = nullptr;
  ASSERT_TRUE(dict.GetList("list", &list));
  list->AppendInteger(5);

  // The keys went in as list, b, a and come out sorted, so iteration order does not depend on
  // insertion order.
  std::string keys;
  for (DictionaryValue::Iterator it(dict); !it.IsAtEnd(); it.Advance())
    keys += it.key() + ",";
  EXPECT_EQ("a,b,list,", keys);
  EXPECT_EQ(3u, dict.size());
  dict.Clear();
  EXPECT_TRUE(dict.empty());
}

TEST(ValuesTest, MergeDictionary) {
  DictionaryValue base;
  base.SetString("name", "base");
  base.SetInteger("window.width", 100);
  base.SetInteger("window.height", 50);
  base.SetString("keep", "k");
  DictionaryValue overlay;
  overlay.SetString("name", "overlay");
  overlay.SetInteger("window.width", 200);
  overlay.Set("keep", std::make_unique<ListValue>());

  // Where both sides hold a dictionary the merge goes key by key, so the width becomes 200 and the
  // height stays 50. Otherwise the overlay's value wins even when the type differs: "keep" turns
  // from a string into a list.
  base.MergeDictionary(&overlay);
  std::string name;
  int width = 0, height = 0;
  EXPECT_TRUE(base.GetString("name", &name));
  EXPECT_EQ("overlay", name);
  EXPECT_TRUE(base.GetInteger("window.width", &width));
  EXPECT_EQ(200, width);
  EXPECT_TRUE(base.GetInteger("window.height", &height));
  EXPECT_EQ(50, height);
  const ListValue* keep = nullptr;
  EXPECT_TRUE(base.GetList("keep", &keep));
  // The merged values are copies.
  overlay.SetInteger("window.width", 300);
  EXPECT_TRUE(base.GetInteger("window.width", &width));
  EXPECT_EQ(200, width);
}

TEST(ValuesTest, ListOperations) {
  ListValue list;
  // Setting index 2 of an empty list fills slots 0 and 1 with null values and leaves a size of 3.
  EXPECT_TRUE(list.Set(2, std::make_unique<FundamentalValue>(true)));
  ASSERT_EQ(3u, list.GetSize());
  const Value* pad = nullptr;
  EXPECT_TRUE(list.Get(0, &pad));
  EXPECT_TRUE(pad->IsType(Value::TYPE_NULL));
  EXPECT_FALSE(list.Get(3, &pad));

  list.AppendString("s");
  list.AppendDouble(1.5);
  EXPECT_TRUE(list.Insert(0, std::make_unique<StringValue>("first")));
  // The list has six elements at this point, so index 99 lies beyond the end and Insert refuses
  // it, whereas Set would pad.
  EXPECT_FALSE(list.Insert(99, std::make_unique<StringValue>("x")));
  std::string s;
  EXPECT_TRUE(list.GetString(0, &s));
  EXPECT_EQ("first", s);
  EXPECT_FALSE(list.GetString(1, &s));

  StringValue needle("s");
  size_t index = 0;
  EXPECT_NE(list.end(), list.Find(needle));
  EXPECT_TRUE(list.Remove(needle, &index));
  // The list is now first, null, null, true, s, 1.5, which puts "s" at index 4.
  EXPECT_EQ(4u, index);
  EXPECT_EQ(list.end(), list.Find(needle));
  EXPECT_FALSE(list.AppendIfNotPresent(std::make_unique<StringValue>("first")));
  EXPECT_TRUE(list.AppendIfNotPresent(std::make_unique<StringValue>("new")));

  std::unique_ptr<Value> out;
  // Removing with an output hands the element over to the caller, who can still read it once it
  // has left the list.
  EXPECT_TRUE(list.Remove(0, &out));
  EXPECT_TRUE(out->GetAsString(&s));
  EXPECT_EQ("first", s);
  EXPECT_FALSE(list.Remove(100, &out));

  int count = 0;
  for (const auto& value : list) {
    EXPECT_NE(nullptr, value.get());
    ++count;
  }
  EXPECT_EQ(static_cast<int>(list.GetSize()), count);
}

TEST(ValuesTest, DeepCopyAndEquals) {
  DictionaryValue original;
  original.SetString("s", "v");
  original.SetDouble("d.x", 0.5);
  auto list = std::make_unique<ListValue>();
  list->AppendInteger(1);
  list->Append(std::make_unique<DictionaryValue>());
  original.Set("l", std::move(list));

  std::unique_ptr<DictionaryValue> copy = original.DeepCopy();
  EXPECT_TRUE(original.Equals(copy.get()));
  // Calls DeepCopy through the base type, which returns a plain Value pointer; the copy must still
  // be the whole dictionary.
  std::unique_ptr<Value> generic =
      static_cast<const Value&>(original).DeepCopy();
  EXPECT_TRUE(generic->Equals(&original));

  ListValue* copied_list = nullptr;
  ASSERT_TRUE(copy->GetList("l", &copied_list));
  copied_list->AppendInteger(2);
  EXPECT_FALSE(original.Equals(copy.get()));
  const ListValue* original_list = nullptr;
  ASSERT_TRUE(original.GetList("l", &original_list));
  // The original keeps its two elements, the integer 1 and the empty dictionary, while the copy's
  // list has three. Nested containers are therefore copied too, not shared.
  EXPECT_EQ(2u, original_list->GetSize());

  DictionaryValue other;
  other.SetString("s", "v");
  EXPECT_FALSE(original.Equals(&other));
}

TEST(ValuesTest, StreamsAsJson) {
  DictionaryValue dict;
  dict.SetInteger("a", 1);
  std::ostringstream out;
  out << dict;
  EXPECT_EQ("{\n   \"a\": 1\n}\n", out.str());
}

}  // namespace
}  // namespace base
