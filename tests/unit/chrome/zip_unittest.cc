// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "chrome/zip/zip.h"
#include "chrome/zip/zip_reader.h"
#include "gtest/gtest.h"

namespace zip {
namespace {

// These tests build archives on disk and check what `Unzip` and `ZipReader` make of them. Archives
// come from minizip through `WriteZip`, or byte by byte from `Zip64Archive`, and some are read
// back, damaged in memory and written again. The fixture gives a test its own temporary directory,
// with archives under "in" and output under "root/out". Listing "root" afterwards therefore shows
// both what was extracted and what landed beside the target. The name rules are tested without a
// disk, directly on `ZipReader::EntryInfo`.
constexpr uint32_t kUnixHost = 3 << 8 | 20;  // "version made by": Unix, 2.0

struct TestEntry {
  std::string name;
  std::string data;
  uint32_t unix_mode = 0;  // When set, stored as a Unix-made entry.
  // Zero stores the data uncompressed, so its bytes can be found again in the finished archive.
  int method = Z_DEFLATED;
};

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncation matters when a shortened archive is written back over its original: no old tail may
// remain.
void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

// Writes an archive with minizip's writer. With |append| the archive is
// written after the file's existing bytes and its offsets count from the
// start of the file (the "adjusted" style of self-extracting archives).
void WriteZip(const std::string& path,
              const std::vector<TestEntry>& entries,
              bool append = false) {
  // The ASSERT macros return from this function only, which is why it is void and the test reads
  // its result from the file.
  zipFile zf = zipOpen64(
      path.c_str(), append ? APPEND_STATUS_CREATEAFTER : APPEND_STATUS_CREATE);
  ASSERT_NE(nullptr, zf);
  for (const TestEntry& e : entries) {
    zip_fileinfo info;
    std::memset(&info, 0, sizeof(info));
    // The upper 16 bits of the external attributes hold the Unix mode: `S_IFREG | 0755` is 0x81ED
    // and is stored as 0x81ED0000.
    info.external_fa = static_cast<uLong>(e.unix_mode) << 16;
    // Negative window bits select raw deflate without a zlib header, as zip requires. An entry
    // without a mode is marked as made by host 0, version 2.0, so its attributes don't claim to be
    // Unix ones.
    ASSERT_EQ(ZIP_OK,
              zipOpenNewFileInZip4_64(
                  zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                  e.method, e.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                  DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                  e.unix_mode ? kUnixHost : 20, 0, 0));
    ASSERT_EQ(ZIP_OK,
              zipWriteInFileInZip(zf, e.data.data(),
                                  static_cast<unsigned>(e.data.size())));
    // Closing the entry completes its CRC and sizes, so it has to come before the next entry is
    // opened.
    ASSERT_EQ(ZIP_OK, zipCloseFileInZip(zf));
  }
  // This writes the central directory and the end record. With no entries the file consists of the
  // end record alone, which is how the empty archive is made.
  ASSERT_EQ(ZIP_OK, zipClose(zf, nullptr));
}

// Callback for `nftw`. `remove` deletes a directory only when it is empty, so the walk must visit
// children first; a nonzero result stops the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

// Every path below |root|, relative, sorted.
std::set<std::string> ListTree(const std::string& root,
                               const std::string& prefix = "") {
  std::set<std::string> out;
  // A missing or unreadable directory gives an empty set, so callers can list a target that was
  // never created.
  DIR* dir = opendir((root + "/" + prefix).c_str());
  if (!dir)
    return out;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    // Following these two names would make the recursion endless.
    if (name == "." || name == "..")
      continue;
    std::string rel = prefix.empty() ? name : prefix + "/" + name;
    out.insert(rel);
    struct stat info;
    // `lstat` reports a link as a link, so it is listed but never descended into, and the listing
    // stays below the root.
    if (lstat((root + "/" + rel).c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode)) {
      for (const std::string& child : ListTree(root, rel))
        out.insert(child);
    }
  }
  closedir(dir);
  return out;
}

class ZipTest : public testing::Test {
 protected:
  // `mkdtemp` replaces the X characters in place, so the pattern has to be a writable array and is
  // copied only after the call.
  void SetUp() override {
    char pattern[] = "/tmp/zip_unittest_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    temp_ = pattern;
    ASSERT_EQ(0, mkdir((temp_ + "/in").c_str(), 0700));
    ASSERT_EQ(0, mkdir((temp_ + "/root").c_str(), 0700));
  }
  void TearDown() override {
    // `FTW_DEPTH` deletes contents before their directory, and `FTW_PHYS` removes links themselves
    // instead of walking into what they point to. At most 16 directories are held open at once.
    nftw(temp_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }

  // An empty name gives the "in" directory itself, which serves as a path that is no regular file.
  std::string In(const std::string& name) { return temp_ + "/in/" + name; }
  // Extraction happens into root/out, so anything written next to "out"
  // or above it shows up in root's listing.
  std::string Root() { return temp_ + "/root"; }
  // The fixture doesn't create this folder, so a successful `Unzip` has to create it, parents
  // included.
  base::FilePath Out() { return base::FilePath(Root() + "/out"); }

  std::string temp_;
};

// The archive has no entries for "js/lib", "assets" or "win", so these folders must be created
// from the paths of other entries. The backslash in "win\\style.css" has to act as a separator.
TEST_F(ZipTest, UnzipsNestedArchive) {
  const std::string big(200000, 'x');
  WriteZip(In("app.zip"), {{"package.json", "{\"name\":\"a\"}"},
                           {"js/", ""},
                           {"js/lib/util.js", "exports.x = 1;", 0, 0},
                           {"js/app.js", big},
                           {"assets/empty/", ""},
                           {"win\\style.css", "body{}"},
                           {"run.sh", "#!/bin/sh\n", S_IFREG | 0755}});
  ASSERT_TRUE(Unzip(base::FilePath(In("app.zip")), Out()));

  const std::set<std::string> expected = {"out",
                                          "out/package.json",
                                          "out/js",
                                          "out/js/lib",
                                          "out/js/lib/util.js",
                                          "out/js/app.js",
                                          "out/assets",
                                          "out/assets/empty",
                                          "out/win",
                                          "out/win/style.css",
                                          "out/run.sh"};
  // Comparing the whole set catches extra files as well as missing ones.
  EXPECT_EQ(expected, ListTree(Root()));
  EXPECT_EQ("{\"name\":\"a\"}", ReadFile(Out().value() + "/package.json"));
  EXPECT_EQ(big, ReadFile(Out().value() + "/js/app.js"));
  EXPECT_EQ("exports.x = 1;", ReadFile(Out().value() + "/js/lib/util.js"));
  struct stat info;
  ASSERT_EQ(0, stat((Out().value() + "/run.sh").c_str(), &info));
  // The execute bit can only come from the mode stored with the entry, which counts because the
  // entry is marked as Unix-made.
  EXPECT_TRUE(info.st_mode & S_IXUSR);

  // Extracting again over the same folder replaces the files.
  EXPECT_TRUE(Unzip(base::FilePath(In("app.zip")), Out()));
}

// Follows one reader through its states: walking, extracting, running off the end, jumping to an
// entry by name, failing to open and being opened again.
TEST_F(ZipTest, ReaderWalksEntries) {
  WriteZip(In("a.zip"), {{"dir/", ""}, {"dir/f.txt", "hello"}});
  ZipReader reader;
  ASSERT_TRUE(reader.Open(base::FilePath(In("a.zip"))));
  EXPECT_EQ(2, reader.num_entries());
  ASSERT_TRUE(reader.HasMore());
  ASSERT_TRUE(reader.OpenCurrentEntryInZip());
  // The stored name is "dir/"; the path loses the slash, and `is_directory` keeps that
  // information.
  EXPECT_EQ("dir", reader.current_entry_info()->file_path().value());
  EXPECT_TRUE(reader.current_entry_info()->is_directory());
  ASSERT_TRUE(reader.AdvanceToNextEntry());
  ASSERT_TRUE(reader.OpenCurrentEntryInZip());
  // The details are read while this entry is still the open one, before the reader advances.
  const ZipReader::EntryInfo* info = reader.current_entry_info();
  EXPECT_EQ("dir/f.txt", info->file_path().value());
  EXPECT_EQ(5u, info->original_size());
  EXPECT_FALSE(info->is_directory());
  EXPECT_FALSE(info->is_unsafe());

  std::string text;
  // The limit is inclusive: five bytes fail against 4 and pass against 5. The refusal leaves the
  // string empty and doesn't stop a second extraction of the same entry.
  EXPECT_FALSE(reader.ExtractCurrentEntryToString(4, &text));
  EXPECT_TRUE(text.empty());
  ASSERT_TRUE(reader.ExtractCurrentEntryToString(5, &text));
  EXPECT_EQ("hello", text);

  const base::FilePath target(Root() + "/deep/er/copy.txt");
  // This call writes to exactly the given path and creates "deep/er" on the way. The next one
  // appends the entry's own path to the folder, giving "out/dir/f.txt".
  ASSERT_TRUE(reader.ExtractCurrentEntryToFilePath(target));
  EXPECT_EQ("hello", ReadFile(target.value()));
  ASSERT_TRUE(reader.ExtractCurrentEntryIntoDirectory(Out()));
  EXPECT_EQ("hello", ReadFile(Out().value() + "/dir/f.txt"));

  // Stepping past the last entry succeeds; only `HasMore` and the next open report the end.
  ASSERT_TRUE(reader.AdvanceToNextEntry());
  EXPECT_FALSE(reader.HasMore());
  EXPECT_FALSE(reader.OpenCurrentEntryInZip());

  // Lookup by name works even after the walk has run off the end.
  ASSERT_TRUE(reader.LocateAndOpenEntry(base::FilePath("dir/f.txt")));
  EXPECT_EQ(5u, reader.current_entry_info()->original_size());
  EXPECT_FALSE(reader.LocateAndOpenEntry(base::FilePath("missing")));

  ASSERT_EQ(0, mkfifo(In("fifo").c_str(), 0600));
  // Opening a FIFO for reading normally blocks until a writer appears, so the reader must refuse
  // it without waiting. The next line does the same with a directory.
  EXPECT_FALSE(reader.Open(base::FilePath(In("fifo"))));
  EXPECT_FALSE(reader.Open(base::FilePath(In(""))));

  WriteZip(In("empty.zip"), {});
  // The same reader can be used again after failed opens. An archive without entries is valid, and
  // unzipping it succeeds.
  ASSERT_TRUE(reader.Open(base::FilePath(In("empty.zip"))));
  EXPECT_FALSE(reader.HasMore());
  EXPECT_TRUE(Unzip(base::FilePath(In("empty.zip")), Out()));
}

// Offsets of the end-of-central-directory record's fields.
struct Eocd {
  // Index of the record's signature in the searched string.
  size_t position;
  uint32_t cd_size;
  // Kept as stored; whether it counts from the start of the archive or of the file depends on how
  // the archive was joined to its prefix.
  uint32_t cd_offset;
};

// The data must contain an end record, as the position isn't checked. The fields are copied as
// they lie, 12 and 16 bytes after the signature, which gives the right numbers on a little-endian
// machine.
Eocd FindEocd(const std::string& data) {
  size_t pos = data.rfind(std::string("PK\x05\x06", 4));
  Eocd eocd{pos, 0, 0};
  std::memcpy(&eocd.cd_size, data.data() + pos + 12, 4);
  std::memcpy(&eocd.cd_offset, data.data() + pos + 16, 4);
  return eocd;
}

TEST_F(ZipTest, ArchiveAppendedToBinaryInBothOffsetStyles) {
  // The literal is split because "\x7fELF" would take the E as a further hex digit. With 5000
  // filler bytes and a 22-byte stray record the prefix is 5026 bytes long. Neighbouring filler
  // bytes differ by 7, so they can't form a "PK" signature by chance.
  std::string binary =
      "\x7f"
      "ELF";
  for (int i = 0; i < 5000; ++i)
    binary += static_cast<char>(i * 7);
  // A stray end-record signature inside the binary must not confuse the
  // search, which starts from the end.
  binary += std::string("PK\x05\x06", 4) + std::string(18, '\0');
  const std::vector<TestEntry> entries = {{"package.json", "{}"},
                                          {"js/main.js", "run();"}};

  // Plain concatenation: offsets relative to the archive's own start.
  WriteZip(In("app.zip"), entries);
  const std::string archive = ReadFile(In("app.zip"));
  WriteFile(In("plain.exe"), binary + archive);
  {
    const std::string data = ReadFile(In("plain.exe"));
    Eocd eocd = FindEocd(data);
    // Proves the fixture has the intended style: the stored offset ignores the prefix, so the sum
    // needs the 5026 bytes added.
    ASSERT_EQ(eocd.position, binary.size() + eocd.cd_offset + eocd.cd_size);
  }

  // Adjusted: offsets relative to the start of the whole file.
  WriteFile(In("adjusted.exe"), binary);
  WriteZip(In("adjusted.exe"), entries, /*append=*/true);
  {
    const std::string data = ReadFile(In("adjusted.exe"));
    Eocd eocd = FindEocd(data);
    // Here the prefix is already part of the offset, so adding it again would point past the
    // directory.
    ASSERT_EQ(eocd.position, size_t{eocd.cd_offset} + eocd.cd_size);
    ASSERT_GT(eocd.cd_offset, binary.size());
  }

  // Position minus directory size minus offset tells the styles apart: 5026 for the plain file, 0
  // for the adjusted one. Separate output folders keep the second case from passing on the first
  // one's files.
  for (const char* name : {"plain.exe", "adjusted.exe"}) {
    SCOPED_TRACE(name);
    const base::FilePath out(Out().value() + "/" + name);
    ASSERT_TRUE(Unzip(base::FilePath(In(name)), out));
    EXPECT_EQ("{}", ReadFile(out.value() + "/package.json"));
    EXPECT_EQ("run();", ReadFile(out.value() + "/js/main.js"));
  }

  // The binary alone is not an archive.
  WriteFile(In("bare.exe"), binary.substr(0, 5000));
  ZipReader reader;
  // The first 5000 bytes stop before the stray record, which begins at 5004, so no end signature
  // is left to find.
  EXPECT_FALSE(reader.Open(base::FilePath(In("bare.exe"))));
}

// Two dots count only as a whole path component, so "..a/b" and "a.." pass. "a/.." is refused
// although it wouldn't leave the target. Backslashes split components like slashes, and a drive
// prefix is refused even without a separator.
TEST(ZipEntryInfoTest, UnsafeNames) {
  struct {
    const char* name;
    bool unsafe;
  } cases[] = {
      {"a/b.txt", false},
      {"./a", false},
      {"a/./b", false},
      {"...", false},
      {"..a/b", false},
      {"a..", false},
      {"dir/", false},
      {"", true},
      {"/", true},
      {"../x", true},
      {"a/../../x", true},
      {"a/..", true},
      {"/abs", true},
      {"C:x", true},
      {"c:\\x", true},
      {"\\x", true},
      {"a\\..\\..\\x", true},
      {"..\\x", true},
  };
  for (const auto& c : cases) {
    ZipReader::EntryInfo info(c.name, 0, 0, 20, 0, false, false);
    EXPECT_EQ(c.unsafe, info.is_unsafe()) << '"' << c.name << '"';
  }
  // The last argument alone makes an otherwise harmless name unsafe.
  EXPECT_TRUE(ZipReader::EntryInfo("a", 0, 0, 20, 0, false, true).is_unsafe());
  EXPECT_EQ("a/b", ZipReader::EntryInfo("a\\b\\", 0, 0, 20, 0, false, false)
                       .file_path()
                       .value());
  // The mode is 0xA1FF, and shifting it by 16 would overflow a signed int, hence the conversion to
  // `uint32_t` first.
  EXPECT_TRUE(ZipReader::EntryInfo("l", 0, 0, kUnixHost,
                                   uint32_t{S_IFLNK | 0777} << 16, false, false)
                  .is_symbolic_link());
}

// Sets the declared uncompressed size of the first entry, in both its local
// header and its central directory record, so that minizip's consistency
// check between the two passes and the data itself is wrong.
void PatchFirstEntrySize(std::string* data, uint32_t size) {
  // The first match of each signature belongs to the first entry. The size sits 22 bytes into the
  // local header and 24 bytes into the central record; the compressed size beside it stays
  // correct.
  size_t local = data->find(std::string("PK\x03\x04", 4));
  size_t cd = data->find(std::string("PK\x01\x02", 4));
  ASSERT_NE(std::string::npos, local);
  ASSERT_NE(std::string::npos, cd);
  std::memcpy(&(*data)[local + 22], &size, 4);
  std::memcpy(&(*data)[cd + 24], &size, 4);
}

// One entry of a hand-built zip64 archive: which 32-bit size fields hold
// the placeholder, with the real values in the zip64 extra field.
struct Zip64Entry {
  std::string name;
  std::string data;
  bool deflate;
  bool placeholder_uncompressed;
  bool placeholder_compressed;
};

// Appends the lowest `bytes` bytes, least significant first, and drops higher ones: 0x04034b50 in
// 4 bytes becomes 50 4B 03 04, the "PK" signature of a local header.
void PutLe(std::string* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Writes the archive as writers that stream or force zip64 do: both the
// local header and the central directory carry 0xFFFFFFFF and the extra.
std::string Zip64Archive(const std::vector<Zip64Entry>& entries,
                         bool corrupt_crc = false) {
  // Central records are collected separately because they must follow the data of all entries.
  std::string out, central;
  for (const Zip64Entry& e : entries) {
    std::string stored = e.data;
    if (e.deflate) {
      z_stream z;
      std::memset(&z, 0, sizeof(z));
      deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY);
      // `deflateBound` gives the worst-case size, so a single `Z_FINISH` call can complete the
      // stream. The buffer is cut to the real length afterwards.
      stored.resize(deflateBound(&z, e.data.size()));
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
      z.avail_in = e.data.size();
      z.next_out = reinterpret_cast<Bytef*>(&stored[0]);
      z.avail_out = stored.size();
      deflate(&z, Z_FINISH);
      stored.resize(z.total_out);
      deflateEnd(&z);
    }
    // The checksum covers the uncompressed data, even for deflated entries. Flipping one bit is
    // enough to make it wrong.
    uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), e.data.size());
    if (corrupt_crc)
      crc ^= 1;
    std::string extra;
    // The extra field is an id of 1, a length and then 8 bytes for each placeholder: length 16
    // with both flags, 8 with one.
    PutLe(&extra, 1, 2);
    PutLe(&extra, 8 * (e.placeholder_uncompressed + e.placeholder_compressed),
          2);
    if (e.placeholder_uncompressed)
      PutLe(&extra, e.data.size(), 8);
    if (e.placeholder_compressed)
      PutLe(&extra, stored.size(), 8);
    const uint64_t u32 =
        e.placeholder_uncompressed ? 0xffffffff : e.data.size();
    const uint64_t c32 = e.placeholder_compressed ? 0xffffffff : stored.size();
    // Taken before the local header is appended, since the central record must point at that
    // header's first byte.
    const uint64_t offset = out.size();
    const int method = e.deflate ? Z_DEFLATED : 0;
    // Local header.
    PutLe(&out, 0x04034b50, 4);
    PutLe(&out, 45, 2);
    PutLe(&out, 0, 2);
    PutLe(&out, method, 2);
    PutLe(&out, 0, 4);  // time, date
    PutLe(&out, crc, 4);
    // The header puts the compressed size first, while the extra field above puts the uncompressed
    // one first.
    PutLe(&out, c32, 4);
    PutLe(&out, u32, 4);
    PutLe(&out, e.name.size(), 2);
    PutLe(&out, extra.size(), 2);
    out += e.name + extra + stored;
    // Central directory record.
    PutLe(&central, 0x02014b50, 4);
    // Host 3 in the high byte marks the entry as Unix-made, so the mode written below into the
    // upper half of the attributes applies.
    PutLe(&central, 3 << 8 | 45, 2);
    PutLe(&central, 45, 2);
    PutLe(&central, 0, 2);
    PutLe(&central, method, 2);
    PutLe(&central, 0, 4);
    PutLe(&central, crc, 4);
    PutLe(&central, c32, 4);
    PutLe(&central, u32, 4);
    PutLe(&central, e.name.size(), 2);
    PutLe(&central, extra.size(), 2);
    PutLe(&central, 0, 2);  // comment
    PutLe(&central, 0, 2);  // disk
    PutLe(&central, 0, 2);  // internal attributes
    PutLe(&central, uint64_t{S_IFREG | 0644} << 16, 4);
    PutLe(&central, offset, 4);
    central += e.name + extra;
  }
  const uint64_t cd_offset = out.size();
  out += central;
  // An ordinary end record is enough: only entry sizes use placeholders, while the counts and
  // offsets fit their normal fields.
  PutLe(&out, 0x06054b50, 4);
  PutLe(&out, 0, 4);
  PutLe(&out, entries.size(), 2);
  PutLe(&out, entries.size(), 2);
  PutLe(&out, central.size(), 4);
  PutLe(&out, cd_offset, 4);
  PutLe(&out, 0, 2);
  return out;
}

TEST_F(ZipTest, Zip64SizesAreRead) {
  const std::string text(70000, 'z');
  const std::vector<Zip64Entry> entries = {
      {"stored-both.txt", "stored data", false, true, true},
      {"stored-size-only.txt", "only the size", false, true, false},
      {"deflated-both.txt", text, true, true, true},
      {"dir/deflated-size-only.txt", text + "!", true, true, false},
  };
  WriteFile(In("z64.zip"), Zip64Archive(entries));
  ZipReader reader;
  ASSERT_TRUE(reader.Open(base::FilePath(In("z64.zip"))));
  ASSERT_TRUE(reader.OpenCurrentEntryInZip());
  // "stored data" has 11 characters; reading the placeholder as a size would give 4294967295
  // instead.
  EXPECT_EQ(11u, reader.current_entry_info()->original_size());

  ASSERT_TRUE(Unzip(base::FilePath(In("z64.zip")), Out()));
  for (const Zip64Entry& e : entries)
    EXPECT_EQ(e.data, ReadFile(Out().value() + "/" + e.name)) << e.name;

  // minizip skips its CRC check when it holds the placeholder; the reader
  // does not.
  nftw(Out().value().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  WriteFile(In("bad.zip"), Zip64Archive({entries[0]}, /*corrupt_crc=*/true));
  EXPECT_FALSE(Unzip(base::FilePath(In("bad.zip")), Out()));
  // The earlier output was deleted first, so a file found here could only come from the failed
  // extraction.
  EXPECT_NE(0, access((Out().value() + "/stored-both.txt").c_str(), F_OK));
}

// Each case must make `Unzip` fail and leave no file behind, inside the target or beside it.
TEST_F(ZipTest, RefusesHostileArchives) {
  const std::string absolute_target = Root() + "/abs.txt";
  // Usually placed before the bad entry, so a refusal that comes halfway through also has to leave
  // nothing of this file.
  const TestEntry good = {"good.txt", "fine"};
  struct Case {
    const char* name;
    std::vector<TestEntry> entries;
    // Applied to the archive bytes after writing.
    void (*mangle)(std::string*);
  };
  // The symlink case stores "/etc" as data, which is how zip keeps a link's target. Entries that
  // are corrupted or cut in the middle use method 0, so their bytes lie unchanged in the archive.
  std::vector<Case> cases = {
      {"parent", {good, {"../x.txt", "evil"}}, nullptr},
      {"absolute", {good, {absolute_target, "evil"}}, nullptr},
      {"nested parent", {good, {"a/../../x.txt", "evil"}}, nullptr},
      {"backslash parent", {good, {"a\\..\\..\\x.txt", "evil"}}, nullptr},
      {"drive letter", {good, {"C:\\x.txt", "evil"}}, nullptr},
      {"backslash root", {good, {"\\x.txt", "evil"}}, nullptr},
      {"symlink", {good, {"link", "/etc", S_IFLNK | 0777}}, nullptr},
      {"crc mismatch",
       {good, {"bad.txt", "stored data to corrupt", 0, 0}},
       [](std::string* d) {
         // Turns the leading "s" into "S": the length still fits and only the CRC can reveal the
         // change.
         size_t at = d->find("stored data to corrupt");
         (*d)[at] ^= 0x20;
       }},
      {"declared size larger",
       {{"big.txt", std::string(1000, 'b')}, good},
       [](std::string* d) { PatchFirstEntrySize(d, 1001); }},
      {"declared size smaller",
       {{"big.txt", std::string(1000, 'b')}, good},
       [](std::string* d) { PatchFirstEntrySize(d, 999); }},
      {"truncated",
       {good, {"more.txt", std::string(5000, 'm'), 0, 0}},
       [](std::string* d) { d->resize(d->size() / 2); }},
      {"truncated tail",
       {good},
       [](std::string* d) { d->resize(d->size() - 3); }},
      {"not a zip",
       {},
       [](std::string* d) { *d = "just some text, not an archive\n"; }},
      {"empty file", {}, [](std::string* d) { d->clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = In("hostile.zip");
    WriteZip(path, c.entries);
    if (c.mangle) {
      std::string data = ReadFile(path);
      c.mangle(&data);
      WriteFile(path, data);
    }
    EXPECT_FALSE(Unzip(base::FilePath(path), Out()));
    // Nothing beside or above the target, and nothing left inside it.
    const std::set<std::string> tree = ListTree(Root());
    // The message reads the last element only on failure, and then the set can't be empty.
    EXPECT_TRUE(tree.empty() || tree == std::set<std::string>{"out"})
        << *tree.rbegin();
    EXPECT_NE(0, access(absolute_target.c_str(), F_OK));
    // Clears the target so that leftovers of one case can't be blamed on the next.
    nftw(Out().value().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
}

// The target already contains a link to a folder, used as a parent, and a dangling link, used as
// the file itself. Opening the second one through the link would create "outside/f.txt".
TEST_F(ZipTest, NeverFollowsLinksInTarget) {
  const std::string outside = temp_ + "/outside";
  ASSERT_EQ(0, mkdir(outside.c_str(), 0700));
  ASSERT_EQ(0, mkdir(Out().value().c_str(), 0700));
  ASSERT_EQ(0, symlink(outside.c_str(), (Out().value() + "/evil").c_str()));
  ASSERT_EQ(0, symlink((outside + "/f.txt").c_str(),
                       (Out().value() + "/f.txt").c_str()));

  WriteZip(In("a.zip"), {{"evil/x.txt", "escaped"}});
  EXPECT_FALSE(Unzip(base::FilePath(In("a.zip")), Out()));
  WriteZip(In("b.zip"), {{"f.txt", "escaped"}});
  EXPECT_FALSE(Unzip(base::FilePath(In("b.zip")), Out()));
  // "outside" lies next to "root", so it needs a listing of its own.
  EXPECT_TRUE(ListTree(outside).empty());
}

}  // namespace
}  // namespace zip
