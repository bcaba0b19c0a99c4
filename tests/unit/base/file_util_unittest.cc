// Copyright (c) The qv authors.

#include "base/files/file_util.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "base/base_paths.h"
#include "base/files/file_enumerator.h"
#include "base/files/scoped_temp_dir.h"
#include "base/path_service.h"
#include "base/time/time.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Runs the file helpers, ScopedTempDir, FileEnumerator, File and PathService against the real file
// system. The fixture gives each test a fresh temporary directory; Path and MakeFile place names
// inside it, and it is removed with its contents when the fixture is destroyed. The PathService
// tests at the end do without the fixture. Environment variables, the current directory and path
// overrides belong to the whole process, so tests that change them put them back for those that
// follow.
class FileUtilTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works with an empty base
  // path.
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }

  FilePath Path(const std::string& relative) const {
    return temp_dir_.path().Append(relative);
  }

  // Creates the parent folders first, because WriteFile fails when they are missing. The ASSERT
  // macros return only from this helper, so after a failure the calling test carries on.
  void MakeFile(const std::string& relative, const std::string& contents) {
    ASSERT_TRUE(CreateDirectory(Path(relative).DirName()));
    ASSERT_TRUE(WriteFile(Path(relative), contents));
  }

  ScopedTempDir temp_dir_;
};

TEST_F(FileUtilTest, ReadWriteAppend) {
  FilePath file = Path("f.txt");
  EXPECT_FALSE(PathExists(file));
  std::string contents = "unchanged";
  EXPECT_FALSE(ReadFileToString(file, &contents));
  // A failed read clears the output, so a caller that ignores the result does not go on with old
  // text.
  EXPECT_EQ("", contents);

  std::string data("a\0b", 3);
  EXPECT_EQ(3, WriteFile(file, data.data(), 3));
  EXPECT_TRUE(AppendToFile(file, std::string("cd")));
  EXPECT_TRUE(ReadFileToString(file, &contents));
  EXPECT_EQ(std::string("a\0bcd", 5), contents);
  int64_t size = 0;
  EXPECT_TRUE(GetFileSize(file, &size));
  EXPECT_EQ(5, size);

  // The file holds 5 bytes, so a limit of 2 fails, yet the first 2 bytes are still handed over. A
  // limit equal to the size succeeds.
  EXPECT_FALSE(ReadFileToString(file, &contents, 2));
  EXPECT_EQ(std::string("a\0", 2), contents);
  EXPECT_TRUE(ReadFileToString(file, &contents, 5));
  // A null output is allowed; the result then only tells whether the file could be read.
  EXPECT_TRUE(ReadFileToString(file, nullptr));
  char buf[8];
  EXPECT_EQ(5, ReadFile(file, buf, sizeof(buf)));
  // Unlike the size limit above, a buffer shorter than the file is no failure: the call returns
  // the 2 bytes that fit.
  EXPECT_EQ(2, ReadFile(file, buf, 2));

  // Appending never creates the file.
  EXPECT_FALSE(AppendToFile(Path("missing"), std::string("x")));
  EXPECT_FALSE(ReadFileToString(temp_dir_.path(), &contents));  // A folder.
  EXPECT_EQ(-1, WriteFile(Path("no/dir/x"), "x", 1));
}

TEST_F(FileUtilTest, DirectoriesAndInfo) {
  FilePath nested = Path("a/b/c");
  EXPECT_TRUE(CreateDirectory(nested));
  EXPECT_TRUE(CreateDirectory(nested));  // Already there.
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_TRUE(IsDirectoryEmpty(nested));
  EXPECT_FALSE(IsDirectoryEmpty(Path("a")));
  // A missing folder does not count as empty.
  EXPECT_FALSE(IsDirectoryEmpty(Path("nothing")));

  MakeFile("a/file", "x");
  File::Error error = File::FILE_OK;
  // The error depends on where the plain file stands: in the middle of the path it is
  // NOT_A_DIRECTORY, as the last component it is EXISTS.
  EXPECT_FALSE(CreateDirectoryAndGetError(Path("a/file/sub"), &error));
  EXPECT_EQ(File::FILE_ERROR_NOT_A_DIRECTORY, error);
  EXPECT_FALSE(CreateDirectoryAndGetError(Path("a/file"), &error));
  EXPECT_EQ(File::FILE_ERROR_EXISTS, error);
  EXPECT_TRUE(CreateDirectoryAndGetError(Path("a/new"), &error));
  // Success overwrites the error left by the failed call before.
  EXPECT_EQ(File::FILE_OK, error);

  EXPECT_TRUE(CreateDirectory(Path("private"), 0700));
  int mode = 0;
  EXPECT_TRUE(GetPosixFilePermissions(Path("private"), &mode));
  EXPECT_EQ(0700, mode);
  EXPECT_TRUE(SetPosixFilePermissions(Path("a/file"), 0600));
  EXPECT_TRUE(GetPosixFilePermissions(Path("a/file"), &mode));
  EXPECT_EQ(0600, mode);
  // 04777 carries the set-user-ID bit, which lies outside the 0777 permission bits, so the call is
  // refused.
  EXPECT_FALSE(SetPosixFilePermissions(Path("a/file"), 04777));
  EXPECT_FALSE(SetPosixFilePermissions(Path("missing"), 0600));

  File::Info info;
  EXPECT_TRUE(GetFileInfo(Path("a/file"), &info));
  EXPECT_EQ(1, info.size);
  EXPECT_FALSE(info.is_directory);
  // Within a day of now (the clock of the file system and ours agree).
  double age = Time::Now().ToDoubleT() - info.last_modified.ToDoubleT();
  EXPECT_LT(std::abs(age), 86400.0);
  File::Info fresh;
  ASSERT_TRUE(WriteFile(Path("a/file"), std::string("xy")));
  ASSERT_TRUE(GetFileInfo(Path("a/file"), &fresh));
  // Not strictly greater: both writes can fall within one tick of the file system's clock.
  EXPECT_GE(fresh.last_modified, info.last_modified);
  EXPECT_TRUE(GetFileInfo(Path("a"), &info));
  EXPECT_TRUE(info.is_directory);
  EXPECT_FALSE(GetFileInfo(Path("missing"), &info));
}

TEST_F(FileUtilTest, DeleteNeverFollowsLinks) {
  MakeFile("outside/keep.txt", "keep");
  MakeFile("tree/sub/f", "x");
  // The link sits inside the tree to be deleted. Recursive deletion must unlink it without
  // descending, or keep.txt outside the tree would be lost.
  ASSERT_TRUE(CreateSymbolicLink(Path("outside"), Path("tree/link")));
  EXPECT_TRUE(IsLink(Path("tree/link")));
  EXPECT_FALSE(DeleteFile(Path("tree"), false));  // Not empty.
  EXPECT_TRUE(DeleteFile(Path("tree"), true));
  EXPECT_FALSE(PathExists(Path("tree")));
  EXPECT_TRUE(PathExists(Path("outside/keep.txt")));
  EXPECT_TRUE(DeleteFile(Path("tree"), true));  // Gone already: fine.

  ASSERT_TRUE(CreateSymbolicLink(Path("outside"), Path("lnk")));
  // Removes the link itself, so it works without the recursive flag even though the target folder
  // is not empty.
  EXPECT_TRUE(DeleteFile(Path("lnk"), false));
  EXPECT_TRUE(DirectoryExists(Path("outside")));
  MakeFile("single", "x");
  EXPECT_TRUE(DeleteFile(Path("single"), false));
  EXPECT_FALSE(PathExists(Path("single")));
}

TEST_F(FileUtilTest, CopyAndMove) {
  MakeFile("src/a.txt", "alpha");
  MakeFile("src/sub/b.txt", "beta");
  // A mode unlike the usual 0644 of new files, so finding it on the copy shows that permissions
  // are copied too.
  ASSERT_TRUE(SetPosixFilePermissions(Path("src/a.txt"), 0640));
  EXPECT_TRUE(CopyFile(Path("src/a.txt"), Path("copy.txt")));
  EXPECT_TRUE(ContentsEqual(Path("src/a.txt"), Path("copy.txt")));
  int mode = 0;
  EXPECT_TRUE(GetPosixFilePermissions(Path("copy.txt"), &mode));
  EXPECT_EQ(0640, mode);
  EXPECT_FALSE(CopyFile(Path("missing"), Path("x")));
  EXPECT_FALSE(CopyFile(Path("src"), Path("x")));  // Not a regular file.

  EXPECT_TRUE(CopyDirectory(Path("src"), Path("dst"), true));
  EXPECT_TRUE(ContentsEqual(Path("src/sub/b.txt"), Path("dst/sub/b.txt")));
  // Copying a folder into its own subtree would keep finding the files it has just made, so it
  // must fail.
  EXPECT_FALSE(CopyDirectory(Path("src"), Path("src/sub/inner"), true));

  EXPECT_TRUE(Move(Path("dst"), Path("moved")));
  EXPECT_FALSE(PathExists(Path("dst")));
  EXPECT_TRUE(PathExists(Path("moved/a.txt")));
  EXPECT_FALSE(Move(Path("nothing"), Path("else")));
}

TEST_F(FileUtilTest, PathsAndTemporaries) {
  FilePath cwd;
  // The current directory belongs to the whole process, so it is saved here and set back below.
  ASSERT_TRUE(GetCurrentDirectory(&cwd));
  EXPECT_TRUE(SetCurrentDirectory(temp_dir_.path()));
  FilePath now;
  EXPECT_TRUE(GetCurrentDirectory(&now));
  // The temporary path may lead through a symbolic link, while the system reports the resolved
  // directory. Resolving the expected side makes the two comparable.
  EXPECT_EQ(MakeAbsoluteFilePath(temp_dir_.path()), now);
  MakeFile("x/y", "1");
  // The relative path resolves only because the current directory is the temporary one at this
  // point.
  EXPECT_EQ(MakeAbsoluteFilePath(Path("x/y")),
            MakeAbsoluteFilePath(FilePath("x/../x/./y")));
  // A path that does not exist cannot be resolved and gives an empty result.
  EXPECT_TRUE(MakeAbsoluteFilePath(FilePath("no/such")).empty());
  EXPECT_TRUE(SetCurrentDirectory(cwd));
  EXPECT_FALSE(SetCurrentDirectory(Path("missing")));

  FilePath new_dir;
  ASSERT_TRUE(CreateTemporaryDirInDir(temp_dir_.path(), "qv", &new_dir));
  EXPECT_EQ(temp_dir_.path(), new_dir.DirName());
  EXPECT_EQ(0u, new_dir.BaseName().value().find("qv"));
  EXPECT_TRUE(DirectoryExists(new_dir));
  // A prefix with a separator would name a place in another folder, so it is refused.
  EXPECT_FALSE(CreateTemporaryDirInDir(temp_dir_.path(), "a/b", &new_dir));

  FilePath temp_file;
  ASSERT_TRUE(CreateTemporaryFileInDir(temp_dir_.path(), &temp_file));
  EXPECT_TRUE(PathExists(temp_file));
  int mode = 0;
  EXPECT_TRUE(GetPosixFilePermissions(temp_file, &mode));
  // Only the owner may read or write the new file.
  EXPECT_EQ(0600, mode);
}

TEST_F(FileUtilTest, TempDirFollowsTMPDIR) {
  const char* old = getenv("TMPDIR");
  // Copied because the later setenv calls may invalidate the pointer from getenv. After this,
  // |old| serves only to tell whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("TMPDIR", temp_dir_.path().value().c_str(), 1);
  FilePath tmp;
  EXPECT_TRUE(GetTempDir(&tmp));
  EXPECT_EQ(temp_dir_.path(), tmp);
  FilePath made;
  EXPECT_TRUE(CreateNewTempDirectory("qv", &made));
  EXPECT_EQ(temp_dir_.path(), made.DirName());
  EXPECT_EQ(0u, made.BaseName().value().find("qv"));
  // An empty variable is treated like a missing one, so the result falls back to "/tmp".
  setenv("TMPDIR", "", 1);
  EXPECT_TRUE(GetTempDir(&tmp));
  EXPECT_EQ("/tmp", tmp.value());
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(FileUtilTest, ScopedTempDir) {
  FilePath kept;
  {
    ScopedTempDir dir;
    EXPECT_FALSE(dir.IsValid());
    // The folder "base" does not exist yet and is created on the way.
    ASSERT_TRUE(dir.CreateUniqueTempDirUnderPath(Path("base")));
    EXPECT_FALSE(dir.CreateUniqueTempDir());  // Already holds one.
    EXPECT_FALSE(dir.Set(Path("other")));
    kept = dir.path();
    EXPECT_TRUE(DirectoryExists(kept));
    ASSERT_TRUE(WriteFile(kept.Append("f"), std::string("x")));
  }
  EXPECT_FALSE(PathExists(kept));  // Removed with its contents.

  ScopedTempDir adopt;
  // Only an existing folder can be adopted; after a failure the object still holds nothing.
  EXPECT_FALSE(adopt.Set(Path("does-not-exist")));
  EXPECT_FALSE(adopt.IsValid());
  ASSERT_TRUE(CreateDirectory(Path("adopted")));
  EXPECT_TRUE(adopt.Set(Path("adopted")));
  // Take hands the folder to the caller: the object becomes invalid and no longer deletes it,
  // which is why Delete below has nothing to do and returns false. The fixture's own directory
  // still cleans it up.
  FilePath taken = adopt.Take();
  EXPECT_FALSE(adopt.IsValid());
  EXPECT_TRUE(DirectoryExists(taken));
  EXPECT_FALSE(adopt.Delete());

  ScopedTempDir explicit_delete;
  ASSERT_TRUE(explicit_delete.CreateUniqueTempDir());
  FilePath path = explicit_delete.path();
  EXPECT_TRUE(explicit_delete.Delete());
  EXPECT_FALSE(PathExists(path));
}

// Collects entries in the order the enumerator returns them, as paths relative to |root|, with "/"
// added to folders. An empty path from Next() ends the walk.
std::vector<std::string> Enumerate(const FilePath& root,
                                   bool recursive,
                                   int types,
                                   const std::string& pattern = "") {
  std::vector<std::string> found;
  FileEnumerator e(root, recursive, types, pattern);
  for (FilePath p = e.Next(); !p.empty(); p = e.Next()) {
    // Skips the root and the separator after it: with root "/t/r", "/t/r/b.js" becomes "b.js".
    // |root| must therefore not end with a separator.
    std::string relative = p.value().substr(root.value().size() + 1);
    // GetInfo() describes the entry last returned by Next(), so it has to be read before the loop
    // advances.
    if (e.GetInfo().IsDirectory())
      relative += "/";
    found.push_back(relative);
  }
  return found;
}

// The expected lists also fix the order: entries of one folder come sorted, and a folder is listed
// in full before its subfolders are entered. That is why "sub/loop/" precedes "sub/deeper/d.js".
TEST_F(FileUtilTest, FileEnumerator) {
  MakeFile("r/b.js", "b");
  MakeFile("r/a.txt", "a");
  MakeFile("r/sub/c.js", "c");
  MakeFile("r/sub/deeper/d.js", "d");
  // The link points to one of its own ancestors, so a walk that followed it blindly would never
  // end.
  ASSERT_TRUE(CreateSymbolicLink(Path("r"), Path("r/sub/loop")));
  FilePath root = Path("r");

  EXPECT_EQ((std::vector<std::string>{"a.txt", "b.js"}),
            Enumerate(root, false, FileEnumerator::FILES));
  EXPECT_EQ((std::vector<std::string>{"sub/"}),
            Enumerate(root, false, FileEnumerator::DIRECTORIES));
  // The link back to the root is not walked again.
  EXPECT_EQ(
      (std::vector<std::string>{"a.txt", "b.js", "sub/", "sub/c.js",
                                "sub/deeper/", "sub/loop/", "sub/deeper/d.js"}),
      Enumerate(root, true,
                FileEnumerator::FILES | FileEnumerator::DIRECTORIES));
  // The pattern applies to whole paths ("*" crosses "/"), and folders that
  // do not match it are not entered.
  EXPECT_EQ((std::vector<std::string>{"b.js"}),
            Enumerate(root, true, FileEnumerator::FILES, "*.js"));
  // "sub*" matches the folder "sub" itself, so it is entered, and everything below it as well,
  // since "*" also covers "/". The top-level files do not match.
  EXPECT_EQ((std::vector<std::string>{"sub/c.js", "sub/deeper/d.js"}),
            Enumerate(root, true, FileEnumerator::FILES, "sub*"));
  EXPECT_EQ((std::vector<std::string>{"b.js"}),
            Enumerate(root, false, FileEnumerator::FILES, "*.js"));
  EXPECT_TRUE(Enumerate(Path("missing"), true, FileEnumerator::FILES).empty());
  // With SHOW_SYM_LINKS the link is reported as itself and passes the FILES filter without a
  // trailing "/". In the recursive listing above it counted as the folder it points to.
  std::vector<std::string> links =
      Enumerate(Path("r/sub"), false,
                FileEnumerator::FILES | FileEnumerator::SHOW_SYM_LINKS);
  EXPECT_EQ((std::vector<std::string>{"c.js", "loop"}), links);
}

TEST_F(FileUtilTest, FileClass) {
  File missing(Path("nope"), File::FLAG_OPEN | File::FLAG_READ);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(File::FILE_ERROR_NOT_FOUND, missing.error_details());
  // FLAG_READ says how to access the file but not whether to open or create it, so the request is
  // invalid.
  File no_mode(Path("x"), File::FLAG_READ);
  EXPECT_EQ(File::FILE_ERROR_INVALID_OPERATION, no_mode.error_details());

  File file(Path("f"), File::FLAG_CREATE | File::FLAG_READ | File::FLAG_WRITE);
  ASSERT_TRUE(file.IsValid());
  EXPECT_TRUE(file.created());
  EXPECT_EQ(5, file.Write(0, "hello", 5));
  // Writing 3 bytes at offset 5 continues "hello" to "hello!!!", hence the length of 8.
  EXPECT_EQ(3, file.Write(5, "!!!", 3));
  EXPECT_EQ(8, file.GetLength());
  char buf[16] = {};
  EXPECT_EQ(4, file.Read(1, buf, 4));
  EXPECT_EQ("ello", std::string(buf, 4));
  // Reading past the end returns 0 bytes, not an error.
  EXPECT_EQ(0, file.Read(100, buf, 4));
  EXPECT_EQ(2, file.Seek(File::FROM_BEGIN, 2));
  // Reads from where Seek left the position: offset 2 of "hello!!!" gives "llo".
  EXPECT_EQ(3, file.ReadAtCurrentPos(buf, 3));
  EXPECT_EQ("llo", std::string(buf, 3));
  EXPECT_TRUE(file.SetLength(2));
  File::Info info;
  EXPECT_TRUE(file.GetInfo(&info));
  EXPECT_EQ(2, info.size);

  File again(Path("f"), File::FLAG_CREATE | File::FLAG_WRITE);
  // FLAG_CREATE insists on a new file, so it fails on the one made above.
  EXPECT_EQ(File::FILE_ERROR_EXISTS, again.error_details());
  File moved = std::move(file);
  // Moving transfers the handle, so only |moved| closes it.
  EXPECT_FALSE(file.IsValid());
  EXPECT_TRUE(moved.IsValid());
  moved.Close();
  EXPECT_EQ(-1, moved.GetLength());

  {
    File temp(Path("gone"), File::FLAG_CREATE_ALWAYS | File::FLAG_WRITE |
                                File::FLAG_DELETE_ON_CLOSE);
    // The file must stay visible while it is open; it disappears only when |temp| closes it at the
    // end of the scope.
    EXPECT_TRUE(PathExists(Path("gone")));
  }
  EXPECT_FALSE(PathExists(Path("gone")));
}

// Runs |read| on a thread; false when it has not returned within two
// seconds (the thread is then let go by opening the FIFO's other end).
bool ReturnsPromptly(const FilePath& fifo, std::function<void()> read) {
  // The async policy forces a real thread. A deferred task would not start until waited on, and
  // wait_for would never report it ready.
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready)
    return true;
  // A reader stuck opening a FIFO is released once a writer opens it, and closing that end then
  // gives it end of file.
  int fd = open(fifo.value().c_str(), O_WRONLY);
  if (fd >= 0)
    close(fd);
  // The callbacks capture the caller's locals by reference, so the thread must finish before this
  // returns.
  done.wait();
  return false;
}

// Opening a FIFO for reading normally blocks until a writer appears, and none does here. Each read
// therefore goes through ReturnsPromptly, so a hang becomes a test failure and does not stall the
// whole run.
TEST_F(FileUtilTest, OnlyRegularFilesAreRead) {
  const FilePath fifo = Path("fifo");
  ASSERT_EQ(0, mkfifo(fifo.value().c_str(), 0600));
  std::string contents = "stale";
  EXPECT_TRUE(ReturnsPromptly(
      fifo, [&] { EXPECT_FALSE(ReadFileToString(fifo, &contents)); }));
  EXPECT_EQ("", contents);
  EXPECT_TRUE(ReturnsPromptly(fifo, [&] {
    EXPECT_FALSE(ReadFileToStringWithMaxSize(fifo, &contents, 100));
  }));
  EXPECT_TRUE(ReturnsPromptly(fifo, [&] {
    char buf[4];
    EXPECT_EQ(-1, ReadFile(fifo, buf, sizeof(buf)));
  }));
  EXPECT_TRUE(ReturnsPromptly(fifo, [&] {
    File file(fifo,
              File::FLAG_OPEN | File::FLAG_READ | File::FLAG_REGULAR_FILE_ONLY);
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(File::FILE_ERROR_NOT_A_FILE, file.error_details());
  }));
  // "/dev/zero" never ends; the limit of 100 keeps the call bounded even if the device were read.
  EXPECT_FALSE(ReadFileToString(FilePath("/dev/zero"), &contents, 100));
  EXPECT_FALSE(ReadFileToString(temp_dir_.path(), &contents));

  // Regular files still read, and block again once open.
  MakeFile("plain.txt", "text");
  EXPECT_TRUE(ReadFileToString(Path("plain.txt"), &contents));
  EXPECT_EQ("text", contents);
  File file(Path("plain.txt"),
            File::FLAG_OPEN | File::FLAG_READ | File::FLAG_REGULAR_FILE_ONLY);
  ASSERT_TRUE(file.IsValid());
  // F_GETFL returns the status flags of the open descriptor, and O_NONBLOCK must not be among
  // them.
  EXPECT_EQ(0, fcntl(file.GetPlatformFile(), F_GETFL) & O_NONBLOCK);
}

TEST(PathServiceTest, KnownKeysAndOverrides) {
  FilePath exe, exe_dir, module_dir, cwd, temp;
  ASSERT_TRUE(PathService::Get(FILE_EXE, &exe));
  ASSERT_TRUE(PathService::Get(DIR_EXE, &exe_dir));
  ASSERT_TRUE(PathService::Get(DIR_MODULE, &module_dir));
  EXPECT_TRUE(exe.IsAbsolute());
  EXPECT_EQ(exe.DirName(), exe_dir);
  EXPECT_EQ(exe_dir, module_dir);
  EXPECT_TRUE(PathExists(exe));
  ASSERT_TRUE(PathService::Get(DIR_CURRENT, &cwd));
  FilePath real_cwd;
  ASSERT_TRUE(GetCurrentDirectory(&real_cwd));
  EXPECT_EQ(real_cwd, cwd);
  // No provider answers a key this far past the built-in ones, so the lookup fails.
  EXPECT_FALSE(PathService::Get(PATH_END + 1000, &temp));

  const char* old_xdg = getenv("XDG_CONFIG_HOME");
  std::string saved = old_xdg ? old_xdg : "";
  setenv("XDG_CONFIG_HOME", "/custom/config", 1);
  FilePath app_data, local_app_data;
  EXPECT_TRUE(PathService::Get(DIR_APP_DATA, &app_data));
  EXPECT_TRUE(PathService::Get(DIR_LOCAL_APP_DATA, &local_app_data));
  EXPECT_EQ("/custom/config", app_data.value());
  EXPECT_EQ(app_data, local_app_data);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(PathService::Get(DIR_APP_DATA, &app_data));
  // With the variable unset, the folder falls back to ".config" in the home directory.
  EXPECT_EQ(GetHomeDir().Append(".config"), app_data);
  if (old_xdg)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);

  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  FilePath override_path = dir.path().Append("made/by/override");
  // Override creates the missing folders and stores the absolute form of the path, hence the
  // resolved path expected below.
  EXPECT_TRUE(PathService::Override(DIR_TEMP, override_path));
  EXPECT_TRUE(DirectoryExists(override_path));
  EXPECT_TRUE(PathService::Get(DIR_TEMP, &temp));
  EXPECT_EQ(MakeAbsoluteFilePath(override_path), temp);
  // The override would outlast this test, while its folder is deleted together with |dir|. Later
  // lookups must get the regular path again.
  EXPECT_TRUE(PathService::RemoveOverride(DIR_TEMP));
  EXPECT_TRUE(PathService::Get(DIR_TEMP, &temp));
  EXPECT_NE(MakeAbsoluteFilePath(override_path), temp);
}

const int kCustomKeyBase = 5000;

// Returning false means the key is not handled, and |result| is left untouched.
bool CustomProvider(int key, FilePath* result) {
  if (key < kCustomKeyBase)
    return false;
  *result = FilePath("/custom/answer");
  return true;
}

TEST(PathServiceTest, RegisteredProvider) {
  // Providers stay registered for the life of the process; a fresh key on
  // every run keeps the test repeatable in one process.
  static int runs = 0;
  // The first run uses 5000, the next 5001, so the lookup before registration still fails on a
  // repeat.
  const int key = kCustomKeyBase + runs++;
  FilePath path;
  EXPECT_FALSE(PathService::Get(key, &path));
  // The end of the range is exclusive, so exactly one key is covered. CustomProvider itself would
  // accept key + 1; it is the range that makes the last lookup fail.
  PathService::RegisterProvider(&CustomProvider, key, key + 1);
  EXPECT_TRUE(PathService::Get(key, &path));
  EXPECT_EQ("/custom/answer", path.value());
  // The provider answers only the keys it was registered for.
  EXPECT_FALSE(PathService::Get(key + 1, &path));
}

}  // namespace
}  // namespace base
