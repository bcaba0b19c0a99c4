// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/resource/data_pack.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "gtest/gtest.h"
#include "ui/base/resource/data_pack_writer.h"

namespace ui {
namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

class DataPackTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/data_pack_unittest_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    nftw(dir_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
  std::string Path(const std::string& name) { return dir_ + "/" + name; }
  void Write(const std::string& name, const std::string& data) {
    std::ofstream(Path(name), std::ios::binary) << data;
  }

  std::string dir_;
};

const std::map<uint16_t, std::string>& SampleResources() {
  static const auto* resources =
      new std::map<uint16_t, std::string>{{1, ""},
                                          {4, "four"},
                                          {4000, std::string("bin\0ary", 7)},
                                          {57502, "<html>$1 $2</html>"},
                                          {65535, "last"}};
  return *resources;
}

std::string SamplePack() {
  std::string data, error;
  EXPECT_TRUE(SerializeDataPack(SampleResources(), PackTextEncoding::kUtf8,
                                &data, &error))
      << error;
  return data;
}

TEST_F(DataPackTest, RoundTripThroughFile) {
  std::string error;
  ASSERT_TRUE(WriteDataPack(Path("a.pak"), SampleResources(),
                            PackTextEncoding::kUtf8, &error))
      << error;
  EXPECT_NE(0, access(Path("a.pak.tmp").c_str(), F_OK));

  DataPack pack(SCALE_FACTOR_100P);
  ASSERT_TRUE(pack.LoadFromPath(base::FilePath(Path("a.pak"))));
  EXPECT_EQ(DataPack::UTF8, pack.GetTextEncodingType());
  EXPECT_EQ(SCALE_FACTOR_100P, pack.GetScaleFactor());
  EXPECT_EQ(5u, pack.resource_count());
  for (const auto& resource : SampleResources()) {
    base::StringPiece data;
    ASSERT_TRUE(pack.GetStringPiece(resource.first, &data)) << resource.first;
    EXPECT_EQ(resource.second, data);
  }
  for (uint16_t absent : {0, 2, 5, 3999, 57501, 65534}) {
    base::StringPiece data("untouched");
    EXPECT_FALSE(pack.HasResource(absent)) << absent;
    EXPECT_FALSE(pack.GetStringPiece(absent, &data));
    EXPECT_EQ("untouched", data);
  }

  // The engine-facing writer produces the same bytes.
  std::map<uint16_t, base::StringPiece> views;
  for (const auto& resource : SampleResources())
    views[resource.first] = resource.second;
  ASSERT_TRUE(DataPack::WritePack(base::FilePath(Path("b.pak")), views,
                                  DataPack::UTF8));
  std::ifstream in(Path("b.pak"), std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
  EXPECT_EQ(SamplePack(), written);

  // An empty pack is valid.
  DataPack empty(SCALE_FACTOR_NONE);
  std::string bytes;
  ASSERT_TRUE(SerializeDataPack({}, PackTextEncoding::kBinary, &bytes, &error));
  ASSERT_TRUE(empty.LoadFromBuffer(bytes));
  EXPECT_FALSE(empty.HasResource(0));
}

void PutU32(std::string* data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    (*data)[at + i] = static_cast<char>(value >> (8 * i));
}
void PutU16(std::string* data, size_t at, uint16_t value) {
  (*data)[at] = static_cast<char>(value);
  (*data)[at + 1] = static_cast<char>(value >> 8);
}
// Table entry |i| starts at 9 + 6 * i: u16 id, u32 offset.
size_t Entry(int i) {
  return 9 + 6 * i;
}

TEST_F(DataPackTest, RefusesHostilePacks) {
  const std::string valid = SamplePack();
  const uint32_t end = static_cast<uint32_t>(valid.size());
  struct {
    const char* name;
    std::function<void(std::string*)> mangle;
  } cases[] = {
      {"empty", [](std::string* d) { d->clear(); }},
      {"short header", [](std::string* d) { d->resize(8); }},
      {"version 5", [](std::string* d) { PutU32(d, 0, 5); }},
      {"version 3", [](std::string* d) { PutU32(d, 0, 3); }},
      {"unknown encoding", [](std::string* d) { (*d)[8] = 7; }},
      {"huge count", [](std::string* d) { PutU32(d, 4, 0xffffffff); }},
      {"count past table", [](std::string* d) { PutU32(d, 4, 100); }},
      {"table cut short", [](std::string* d) { d->resize(Entry(5) + 3); }},
      {"ids out of order", [](std::string* d) { PutU16(d, Entry(1), 0); }},
      {"duplicate ids", [](std::string* d) { PutU16(d, Entry(2), 4); }},
      {"offset goes backwards",
       [](std::string* d) { PutU32(d, Entry(3) + 2, Entry(6)); }},
      {"offset inside the table",
       [](std::string* d) { PutU32(d, Entry(0) + 2, Entry(2)); }},
      {"end offset past the end",
       [end](std::string* d) { PutU32(d, Entry(5) + 2, end + 1); }},
      {"data cut short", [](std::string* d) { d->resize(d->size() - 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string data = valid;
    c.mangle(&data);
    DataPack pack(SCALE_FACTOR_100P);
    EXPECT_FALSE(pack.LoadFromBuffer(data));
    EXPECT_FALSE(pack.HasResource(4));
    EXPECT_EQ(0u, pack.resource_count());
  }

  DataPack pack(SCALE_FACTOR_100P);
  EXPECT_FALSE(pack.LoadFromPath(base::FilePath(Path("missing.pak"))));
  EXPECT_FALSE(pack.LoadFromPath(base::FilePath(dir_)));
  // A FIFO is refused rather than waited on.
  ASSERT_EQ(0, mkfifo(Path("fifo").c_str(), 0600));
  EXPECT_FALSE(pack.LoadFromPath(base::FilePath(Path("fifo"))));
  // Trailing bytes after the last resource are harmless.
  EXPECT_TRUE(pack.LoadFromBuffer(valid + "tail"));
}

TEST_F(DataPackTest, ParsesResourceLists) {
  const std::string list = Path("res/list.txt");
  struct {
    const char* text;
    bool ok;
    const char* error_part;
  } cases[] = {
      {"# comment\n\n  57502 error page.html  \n58000\tabs/icon.png\r\n", true,
       ""},
      {"", true, ""},
      {"1 a\n2 b\n1 c\n", false, "list.txt:3: duplicate id 1"},
      {"65536 a\n", false, "above 65535"},
      {"123456 a\n", false, "expected"},
      {"12\n", false, "expected"},
      {"x12 a\n", false, "expected"},
      {"12a b\n", false, "expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ResourceListEntry> entries;
    std::string error;
    EXPECT_EQ(c.ok, ParseResourceList(c.text, list, &entries, &error));
    EXPECT_NE(std::string::npos, error.find(c.error_part)) << error;
  }
  std::vector<ResourceListEntry> entries;
  std::string error;
  ASSERT_TRUE(
      ParseResourceList("7 sub/x.bin\n8 /abs/y\n", list, &entries, &error));
  ASSERT_EQ(2u, entries.size());
  EXPECT_EQ(dir_ + "/res/sub/x.bin", entries[0].path);
  EXPECT_EQ(7, entries[0].id);
  EXPECT_EQ("/abs/y", entries[1].path);
  EXPECT_EQ(2, entries[1].line);
}

TEST_F(DataPackTest, BuildsPackFromList) {
  Write("one.txt", "first");
  Write("two.bin", std::string("\x00\x01\x02", 3));
  Write("list", "# resources\n20 two.bin\n10 one.txt\n");
  std::string error;
  ASSERT_TRUE(BuildDataPackFromList(Path("list"), Path("out.pak"), &error))
      << error;
  DataPack pack(SCALE_FACTOR_100P);
  ASSERT_TRUE(pack.LoadFromPath(base::FilePath(Path("out.pak"))));
  base::StringPiece data;
  ASSERT_TRUE(pack.GetStringPiece(10, &data));
  EXPECT_EQ("first", data);
  ASSERT_TRUE(pack.GetStringPiece(20, &data));
  EXPECT_EQ(std::string("\x00\x01\x02", 3), data);

  Write("bad", "10 one.txt\n11 missing.txt\n");
  EXPECT_FALSE(BuildDataPackFromList(Path("bad"), Path("bad.pak"), &error));
  EXPECT_NE(std::string::npos, error.find("bad:2: cannot read")) << error;
  Write("dir", "10 .\n");
  EXPECT_FALSE(BuildDataPackFromList(Path("dir"), Path("bad.pak"), &error));
  EXPECT_NE(0, access(Path("bad.pak").c_str(), F_OK));
  EXPECT_FALSE(BuildDataPackFromList(Path("nolist"), Path("bad.pak"), &error));
}

}  // namespace
}  // namespace ui
