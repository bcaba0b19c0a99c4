// Copyright (c) The qv authors.

#include "base/files/file_path.h"

#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace base {
namespace {

// Pins down how FilePath treats paths as text: splitting, joining, extensions, separators,
// components, parent checks and conversions. Many tests loop over a table and stream the input
// into the failure message, so a failing row can be found. The paths are plain literals and no
// test creates them on disk. The expected results take "/" as the only separator, so a backslash
// is an ordinary character.
struct UnaryCase {
  const char* input;
  const char* expected;
};

// Trailing separators are ignored before the split, so "/aa/bb//" gives "/aa" and "bb". Exactly
// two leading slashes form a root of their own, while three collapse to "/". A path without a
// separator has the directory ".".
TEST(FilePathTest, DirNameAndBaseName) {
  const struct {
    const char* input;
    const char* dir;
    const char* base;
  } cases[] = {
      {"", ".", ""},
      {"aa", ".", "aa"},
      {"/aa/bb", "/aa", "bb"},
      {"/aa/bb/", "/aa", "bb"},
      {"/aa/bb//", "/aa", "bb"},
      {"/aa/bb/ccc", "/aa/bb", "ccc"},
      {"/aa", "/", "aa"},
      {"/aa/", "/", "aa"},
      {"/", "/", "/"},
      {"//", "//", "//"},
      {"///", "/", "/"},
      {"aa/", ".", "aa"},
      {"aa/bb", "aa", "bb"},
      {"aa//bb", "aa", "bb"},
      {"//aa", "//", "aa"},
      {"0:", ".", "0:"},
  };
  for (const auto& c : cases) {
    FilePath path(c.input);
    EXPECT_EQ(c.dir, path.DirName().value()) << c.input;
    EXPECT_EQ(c.base, path.BaseName().value()) << c.input;
  }
}

// A base of "" or "." disappears from the result, and trailing separators of the base shrink to
// one: "/aa//" plus "bb" is "/aa/bb". An empty leaf adds no separator.
TEST(FilePathTest, Append) {
  const struct {
    const char* base;
    const char* leaf;
    const char* expected;
  } cases[] = {
      {"", "cc", "cc"},
      {".", "ff", "ff"},
      {"/", "cc", "/cc"},
      {"/aa", "", "/aa"},
      {"/aa/", "bb", "/aa/bb"},
      {"/aa//", "bb", "/aa/bb"},
      {"/aa/bb", "cc", "/aa/bb/cc"},
      {"aa/bb/", "cc", "aa/bb/cc"},
      {"aa", "bb/cc", "aa/bb/cc"},
  };
  for (const auto& c : cases) {
    FilePath root(c.base);
    EXPECT_EQ(c.expected, root.Append(c.leaf).value()) << c.base;
    // The string and FilePath overloads must agree on every row.
    EXPECT_EQ(c.expected, root.Append(FilePath(c.leaf)).value()) << c.base;
  }
}

TEST(FilePathTest, NulEndsThePath) {
  // The explicit length puts the NUL inside the string; a bare literal would already end there and
  // prove nothing.
  EXPECT_EQ("a", FilePath(std::string("a\0b", 3)).value());
  // The cut happens before joining, so the "/../b" after the NUL never reaches the path.
  EXPECT_EQ("x/a", FilePath("x").Append(std::string("a\0/../b", 7)).value());
}

// Extension() may span two dots, as in ".tar.gz" or ".user.js", but not every middle part joins
// in: "foo.longer.gz" gives only ".gz". FinalExtension() starts at the last dot. "." and ".." have
// no extension, whereas ".bashrc" is all extension, so removing it leaves "".
TEST(FilePathTest, Extensions) {
  const struct {
    const char* path;
    const char* extension;
    const char* final_extension;
    const char* removed;
  } cases[] = {
      {"foo.js", ".js", ".js", "foo"},
      {"/a.b/foo", "", "", "/a.b/foo"},
      {"foo.tar.gz", ".tar.gz", ".gz", "foo"},
      {"foo.tar.Z", ".tar.Z", ".Z", "foo"},
      {"foo.tar.bz2", ".tar.bz2", ".bz2", "foo"},
      {"foo.longer.gz", ".gz", ".gz", "foo.longer"},
      {"foo.user.js", ".user.js", ".js", "foo"},
      {"foo..gz", ".gz", ".gz", "foo."},
      {".bashrc", ".bashrc", ".bashrc", ""},
      {".", "", "", "."},
      {"..", "", "", ".."},
      {"dir.x/", ".x", ".x", "dir"},
      {"foo.", ".", ".", "foo"},
  };
  for (const auto& c : cases) {
    FilePath path(c.path);
    EXPECT_EQ(c.extension, path.Extension()) << c.path;
    EXPECT_EQ(c.final_extension, path.FinalExtension()) << c.path;
    EXPECT_EQ(c.removed, path.RemoveExtension().value()) << c.path;
  }
  // Only ".gz" goes here, while RemoveExtension above turns the same name into "foo".
  EXPECT_EQ("foo.tar", FilePath("foo.tar.gz").RemoveFinalExtension().value());
}

TEST(FilePathTest, AddReplaceAndMatchExtension) {
  EXPECT_EQ("a.txt", FilePath("a").AddExtension("txt").value());
  EXPECT_EQ("a.txt", FilePath("a").AddExtension(".txt").value());
  EXPECT_EQ("a.b.txt", FilePath("a.b").AddExtension("txt").value());
  // The dot already at the end is reused, so the result is not "a..txt".
  EXPECT_EQ("a.txt", FilePath("a.").AddExtension("txt").value());
  EXPECT_EQ("a", FilePath("a").AddExtension("").value());
  // An empty path signals failure: ".." has no file name that could take an extension.
  EXPECT_EQ("", FilePath("..").AddExtension("txt").value());
  EXPECT_EQ("a.png", FilePath("a.jpg").ReplaceExtension("png").value());
  EXPECT_EQ("a.png", FilePath("a.tar.gz").ReplaceExtension(".png").value());
  EXPECT_EQ("a", FilePath("a.jpg").ReplaceExtension("").value());
  EXPECT_EQ("", FilePath("").ReplaceExtension("png").value());
  EXPECT_EQ("a_x.js", FilePath("a.js").InsertBeforeExtension("_x").value());
  EXPECT_TRUE(FilePath("x/APP.JS").MatchesExtension(".js"));
  // The case-insensitive comparison covers the whole double extension, not just ".gz".
  EXPECT_TRUE(FilePath("a.tar.gz").MatchesExtension(".TAR.gz"));
  EXPECT_FALSE(FilePath("a.jsx").MatchesExtension(".js"));
  EXPECT_FALSE(FilePath("a").MatchesExtension(".js"));
}

TEST(FilePathTest, SeparatorsAndAbsolute) {
  EXPECT_TRUE(FilePath("/a").IsAbsolute());
  EXPECT_FALSE(FilePath("a/b").IsAbsolute());
  EXPECT_FALSE(FilePath("").IsAbsolute());
  EXPECT_TRUE(FilePath("a/").EndsWithSeparator());
  EXPECT_FALSE(FilePath("a").EndsWithSeparator());
  EXPECT_FALSE(FilePath("").EndsWithSeparator());
  EXPECT_EQ("a/", FilePath("a").AsEndingWithSeparator().value());
  EXPECT_EQ("a/", FilePath("a/").AsEndingWithSeparator().value());
  // Adding a separator to an empty path would turn it into the root "/", so it stays empty.
  EXPECT_EQ("", FilePath("").AsEndingWithSeparator().value());
  EXPECT_EQ("/a", FilePath("/a///").StripTrailingSeparators().value());
  EXPECT_EQ("/", FilePath("///").StripTrailingSeparators().value());
  EXPECT_EQ("//", FilePath("//").StripTrailingSeparators().value());
  EXPECT_TRUE(FilePath::IsSeparator('/'));
  EXPECT_FALSE(FilePath::IsSeparator('\\'));
  EXPECT_EQ("a\\b", FilePath("a\\b").NormalizePathSeparators().value());
}

// A root is a component of its own, "/" or "//". Components equal to "." are dropped, and repeated
// or trailing separators produce no empty entries.
TEST(FilePathTest, GetComponents) {
  const struct {
    const char* path;
    std::vector<std::string> components;
  } cases[] = {
      {"", {}},
      {".", {}},
      {"/", {"/"}},
      {"/foo/bar", {"/", "foo", "bar"}},
      {"foo//bar/", {"foo", "bar"}},
      {"./foo", {"foo"}},
      {"//foo", {"//", "foo"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> components;
    FilePath(c.path).GetComponents(&components);
    EXPECT_EQ(c.components, components) << c.path;
  }
}

// Components that hold ".." and otherwise only dots or spaces count as parent references, such as
// "..." or " ..". Any other character makes it a plain name: "..b" and "b.." do not count.
TEST(FilePathTest, ReferencesParent) {
  const struct {
    const char* path;
    bool expected;
  } cases[] = {
      {"..", true},         {"../a", true},    {"a/../b", true},
      {"a/..", true},       {"a/ ..", true},   {"a/.. ", true},
      {"a/...", true},      {"a/..b", false},  {"a/b..", false},
      {"a/.b", false},      {"a/./b", false},  {"", false},
      {"/abs/path", false}, {"a..b/c", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, FilePath(c.path).ReferencesParent()) << c.path;
}

// Parenthood is strict and goes by whole components: a path is not its own parent, and "/foo/bar"
// is not the parent of "/foo/barbaz" despite the shared prefix. An empty path is parent of nothing
// here, not even of a relative path.
TEST(FilePathTest, IsParentAndAppendRelativePath) {
  const struct {
    const char* parent;
    const char* child;
    bool expected;
    const char* relative;
  } cases[] = {
      {"/", "/foo/bar/baz", true, "foo/bar/baz"},
      {"/foo", "/foo/bar", true, "bar"},
      {"/foo/", "/foo/bar/baz", true, "bar/baz"},
      {"/foo/bar", "/foo/bar", false, ""},
      {"/foo/bar", "/foo/barbaz", false, ""},
      {"/foo/bar", "/foo", false, ""},
      {"foo", "foo/bar", true, "bar"},
      {"foo", "/foo/bar", false, ""},
      {"", "foo", false, ""},
  };
  for (const auto& c : cases) {
    FilePath parent(c.parent);
    FilePath child(c.child);
    EXPECT_EQ(c.expected, parent.IsParent(child)) << c.parent << " " << c.child;
    // Starts empty on each row, so the check below also shows that a failed call leaves it
    // untouched.
    FilePath relative;
    EXPECT_EQ(c.expected, parent.AppendRelativePath(child, &relative));
    EXPECT_EQ(c.relative, relative.value()) << c.parent << " " << c.child;
  }
  FilePath base("base");
  // The remainder "b/c" is appended to what the output already holds, not assigned over it.
  EXPECT_TRUE(FilePath("/a").AppendRelativePath(FilePath("/a/b/c"), &base));
  EXPECT_EQ("base/b/c", base.value());
}

TEST(FilePathTest, ComparisonAndConversions) {
  EXPECT_EQ(FilePath("/a"), FilePath("/a"));
  // Comparison goes by text, so a trailing separator or a change of case makes paths differ.
  EXPECT_NE(FilePath("/a"), FilePath("/a/"));
  EXPECT_NE(FilePath("/A"), FilePath("/a"));
  EXPECT_TRUE(FilePath("a") < FilePath("b"));
  EXPECT_EQ("caf\xC3\xA9", FilePath::FromUTF8Unsafe("caf\xC3\xA9").value());
  EXPECT_EQ("caf\xC3\xA9", FilePath("caf\xC3\xA9").AsUTF8Unsafe());
  // Text that is not pure ASCII gives "", not a lossy conversion.
  EXPECT_EQ("", FilePath("caf\xC3\xA9").MaybeAsASCII());
  EXPECT_EQ("cafe", FilePath("cafe").MaybeAsASCII());
  std::ostringstream out;
  out << FilePath("/x/y");
  EXPECT_EQ("/x/y", out.str());
}

}  // namespace
}  // namespace base
