// Copyright (c) The qv authors.

#include "base/files/file_util.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace base {

namespace {

// Wraps POSIX file calls in functions that take a FilePath and report failure by false, -1 or an
// empty path. Whole-file reads open through OpenRegularFileForReading, writes go through
// OpenRetrying and WriteAllToFd. Deleting and copying a tree list each directory with
// ListDirectory and recurse into the entries; Move tries a rename and falls back on these two.
// Nothing is stored between calls, but errno carries the reason for a failure, so several helpers
// preserve or set it before they return.
bool Stat(const FilePath& path, struct stat* st) {
  return !path.empty() && stat(path.value().c_str(), st) == 0;
}

// Does not follow a final symbolic link, unlike Stat above. The delete and copy code relies on
// this to act on the link and not on what it points to.
bool LStat(const FilePath& path, struct stat* st) {
  return !path.empty() && lstat(path.value().c_str(), st) == 0;
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// write may take only part of the data: if it takes 4 of 10 bytes, the loop goes on with the other
// 6. A size of 0 succeeds without a call.
bool WriteAllToFd(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// close may change errno, and the callers want to keep the value of the call that failed before
// it.
void CloseKeepingErrno(int fd) {
  int saved = errno;
  close(fd);
  errno = saved;
}

// Names of the entries of |dir| (no "." or ".."), sorted; false when it
// cannot be read.
bool ListDirectory(const FilePath& dir, std::vector<std::string>* names) {
  DIR* d = opendir(dir.value().c_str());
  if (!d)
    return false;
  while (struct dirent* entry = readdir(d)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
      continue;
    names->push_back(entry->d_name);
  }
  closedir(d);
  std::sort(names->begin(), names->end());
  return true;
}

// A link to a directory is unlinked and its target left alone. An entry that has vanished
// meanwhile counts as deleted.
bool DeleteRecursively(const FilePath& path) {
  struct stat st;
  if (!LStat(path, &st))
    return errno == ENOENT;
  if (!S_ISDIR(st.st_mode))
    return unlink(path.value().c_str()) == 0 || errno == ENOENT;
  std::vector<std::string> names;
  // The list is complete and the directory closed before the recursion starts, so a deep tree does
  // not hold one descriptor per level.
  bool success = ListDirectory(path, &names);
  for (const std::string& name : names) {
    if (!DeleteRecursively(path.Append(name)))
      success = false;
  }
  // rmdir needs an empty directory, so it comes last. After a failed entry the others are still
  // tried, but the result stays false.
  if (rmdir(path.value().c_str()) != 0 && errno != ENOENT)
    success = false;
  return success;
}

bool MakeTempFromTemplate(std::string* tmpl, bool directory) {
  // mkdtemp and mkostemp replace the trailing XXXXXX in place, so they need a writable,
  // NUL-terminated copy. tmpl changes only on success.
  std::vector<char> buf(tmpl->begin(), tmpl->end());
  buf.push_back('\0');
  if (directory) {
    if (!mkdtemp(buf.data()))
      return false;
  } else {
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0)
      return false;
    close(fd);
  }
  tmpl->assign(buf.data());
  return true;
}

// Opens |path| for reading when it is a regular file, without ever
// blocking on a FIFO or a device; -1 (errno set) otherwise.
int OpenRegularFileForReading(const FilePath& path) {
  int fd = OpenRetrying(path.value().c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  // Zeroed so that S_ISDIR below reads a defined value, and errno becomes EINVAL, when fstat
  // itself fails.
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool is_dir = S_ISDIR(st.st_mode);
    close(fd);
    errno = is_dir ? EISDIR : EINVAL;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

// access follows links, so a link whose target is missing does not exist for this function.
bool PathExists(const FilePath& path) {
  return !path.empty() && access(path.value().c_str(), F_OK) == 0;
}

bool DirectoryExists(const FilePath& path) {
  struct stat st;
  return Stat(path, &st) && S_ISDIR(st.st_mode);
}

bool IsLink(const FilePath& path) {
  struct stat st;
  return LStat(path, &st) && S_ISLNK(st.st_mode);
}

bool PathIsWritable(const FilePath& path) {
  return !path.empty() && access(path.value().c_str(), W_OK) == 0;
}

// Fails if the file is longer than max_size, but leaves its first max_size bytes in contents.
// contents may be null, which only tests that the file can be read and fits.
bool ReadFileToStringWithMaxSize(const FilePath& path,
                                 std::string* contents,
                                 size_t max_size) {
  if (contents)
    contents->clear();
  int fd = OpenRegularFileForReading(path);
  if (fd < 0)
    return false;
  char buf[1 << 16];
  size_t total = 0;
  bool read_ok = true;
  for (;;) {
    // total never passes max_size, so the subtraction cannot wrap. With a limit of 100000, full
    // reads ask for 65536, then 34464, then 0, which leads to the probe.
    size_t want = std::min(sizeof(buf), max_size - total);
    if (want == 0) {
      // At the limit: the file is longer only if another byte follows.
      char extra;
      ssize_t n = read(fd, &extra, 1);
      if (n < 0 && errno == EINTR)
        continue;
      read_ok = n == 0;
      break;
    }
    ssize_t n = read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      read_ok = false;
      break;
    }
    if (n == 0)
      break;
    if (contents)
      contents->append(buf, static_cast<size_t>(n));
    total += static_cast<size_t>(n);
  }
  CloseKeepingErrno(fd);
  return read_ok;
}

bool ReadFileToString(const FilePath& path, std::string* contents) {
  return ReadFileToStringWithMaxSize(path, contents,
                                     std::numeric_limits<size_t>::max());
}

bool ReadFileToString(const FilePath& path,
                      std::string* contents,
                      size_t max_size) {
  return ReadFileToStringWithMaxSize(path, contents, max_size);
}

// Unlike ReadFileToString, a longer file is cut without an error: the result is the number of
// bytes stored, at most max_size, and no NUL is added.
int ReadFile(const FilePath& filename, char* data, int max_size) {
  if (max_size < 0)
    return -1;
  int fd = OpenRegularFileForReading(filename);
  if (fd < 0)
    return -1;
  int total = 0;
  while (total < max_size) {
    ssize_t n = read(fd, data + total, static_cast<size_t>(max_size - total));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      CloseKeepingErrno(fd);
      return -1;
    }
    if (n == 0)
      break;
    total += static_cast<int>(n);
  }
  close(fd);
  return total;
}

// O_TRUNC empties the file before the first write, so a failure after that leaves it empty or
// incomplete.
int WriteFile(const FilePath& filename, const char* data, int size) {
  if (size < 0)
    return -1;
  int fd = OpenRetrying(filename.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                        0666);
  if (fd < 0)
    return -1;
  bool ok = WriteAllToFd(fd, data, static_cast<size_t>(size));
  // Some file systems report a failed write only at close, so its result counts too.
  if (close(fd) != 0)
    ok = false;
  return ok ? size : -1;
}

bool WriteFile(const FilePath& filename, std::string_view data) {
  if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return false;
  int size = static_cast<int>(data.size());
  return WriteFile(filename, data.data(), size) == size;
}

// Opens without O_CREAT, so a missing file is an error and is not created.
bool AppendToFile(const FilePath& filename, const char* data, int size) {
  if (size < 0)
    return false;
  int fd = OpenRetrying(filename.value().c_str(), O_WRONLY | O_APPEND, 0);
  if (fd < 0)
    return false;
  bool ok = WriteAllToFd(fd, data, static_cast<size_t>(size));
  if (close(fd) != 0)
    ok = false;
  return ok;
}

bool AppendToFile(const FilePath& filename, std::string_view data) {
  if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return false;
  return AppendToFile(filename, data.data(), static_cast<int>(data.size()));
}

// Makes missing parents too, with the same mode, which mkdir further limits by the umask.
bool CreateDirectory(const FilePath& full_path, int mode) {
  if (full_path.empty()) {
    errno = ENOENT;
    return false;
  }
  // Collect the missing ancestors, outermost last.
  std::vector<FilePath> subpaths;
  FilePath last_path = full_path;
  subpaths.push_back(full_path);
  // DirName settles at "/" or ".", which ends the loop. "/a/b" collects "/a/b", "/a" and "/"; the
  // next loop takes them backwards, since mkdir needs the parent to exist.
  for (FilePath path = full_path.DirName(); path.value() != last_path.value();
       path = path.DirName()) {
    subpaths.push_back(path);
    last_path = path;
  }
  for (auto i = subpaths.rbegin(); i != subpaths.rend(); ++i) {
    if (DirectoryExists(*i))
      continue;
    if (mkdir(i->value().c_str(), static_cast<mode_t>(mode)) == 0)
      continue;
    // Another process may have made it meanwhile.
    int saved_errno = errno;
    // If there is still no directory, the errno of mkdir is put back, since the stat inside
    // DirectoryExists may have changed it.
    if (!DirectoryExists(*i)) {
      errno = saved_errno;
      return false;
    }
  }
  return true;
}

bool CreateDirectory(const FilePath& full_path) {
  return CreateDirectory(full_path, 0700);
}

bool CreateDirectoryAndGetError(const FilePath& full_path, File::Error* error) {
  if (CreateDirectory(full_path)) {
    if (error)
      *error = File::FILE_OK;
    return true;
  }
  if (error) {
    // Something other than a folder is in the way.
    *error = PathExists(full_path) ? File::FILE_ERROR_EXISTS
                                   : File::OSErrorToFileError(errno);
  }
  return false;
}

// ENOENT and ENOTDIR both mean that nothing is at the path, which counts as success. Without
// recursive, rmdir fails on a directory that still has entries.
bool DeleteFile(const FilePath& path, bool recursive) {
  struct stat st;
  if (!LStat(path, &st))
    return errno == ENOENT || errno == ENOTDIR;
  if (!S_ISDIR(st.st_mode))
    return unlink(path.value().c_str()) == 0;
  if (!recursive)
    return rmdir(path.value().c_str()) == 0;
  return DeleteRecursively(path);
}

bool CopyFile(const FilePath& from_path, const FilePath& to_path) {
  int infile = OpenRetrying(from_path.value().c_str(), O_RDONLY, 0);
  if (infile < 0)
    return false;
  struct stat st;
  if (fstat(infile, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(infile);
    return false;
  }
  // The umask may take bits from this mode, so the fchmod below matters for a new file too.
  // Masking with 0777 leaves out setuid, setgid and sticky bits.
  int outfile = OpenRetrying(to_path.value().c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC, st.st_mode & 0777);
  if (outfile < 0) {
    CloseKeepingErrno(infile);
    return false;
  }
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t n = read(infile, buf, sizeof(buf));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      ok = false;
      break;
    }
    if (n == 0)
      break;
    if (!WriteAllToFd(outfile, buf, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  // An existing target keeps its old mode after O_TRUNC; match the source.
  fchmod(outfile, st.st_mode & 0777);
  close(infile);
  if (close(outfile) != 0)
    ok = false;
  return ok;
}

bool CopyDirectory(const FilePath& from_path,
                   const FilePath& to_path,
                   bool recursive) {
  struct stat st;
  if (!LStat(from_path, &st))
    return false;
  // A link is made anew with the same target text, so a relative target is then resolved from the
  // place of the copy.
  if (S_ISLNK(st.st_mode)) {
    FilePath target;
    return ReadSymbolicLink(from_path, &target) &&
           CreateSymbolicLink(target, to_path);
  }
  if (!S_ISDIR(st.st_mode))
    return CopyFile(from_path, to_path);

  // Resolved paths show a target inside the source even through links or "..". Copying "/a" to
  // "/a/b" is refused, as the copy would keep finding its own output. The parent of to_path must
  // exist, or realpath fails.
  FilePath real_from = MakeAbsoluteFilePath(from_path);
  FilePath real_to_parent = MakeAbsoluteFilePath(to_path.DirName());
  if (real_from.empty() || real_to_parent.empty())
    return false;
  FilePath real_to = real_to_parent.Append(to_path.BaseName());
  if (real_from == real_to || real_from.IsParent(real_to))
    return false;

  if (!DirectoryExists(to_path) && mkdir(to_path.value().c_str(), 0700) != 0)
    return false;
  chmod(to_path.value().c_str(), st.st_mode & 0777);

  std::vector<std::string> names;
  if (!ListDirectory(from_path, &names))
    return false;
  bool success = true;
  for (const std::string& name : names) {
    FilePath from = from_path.Append(name);
    FilePath to = to_path.Append(name);
    struct stat entry;
    if (!LStat(from, &entry)) {
      success = false;
      continue;
    }
    // Without recursive, files and links directly inside are copied, and skipped subdirectories do
    // not count as a failure.
    if (S_ISDIR(entry.st_mode) && !recursive)
      continue;
    if (!CopyDirectory(from, to, recursive))
      success = false;
  }
  return success;
}

bool Move(const FilePath& from_path, const FilePath& to_path) {
  if (from_path.empty() || to_path.empty())
    return false;
  if (rename(from_path.value().c_str(), to_path.value().c_str()) == 0)
    return true;
  // EXDEV means the paths are on different file systems, which rename cannot cross. The source is
  // deleted only after a complete copy, so a failed copy leaves it in place.
  if (errno != EXDEV)
    return false;
  if (!CopyDirectory(from_path, to_path, true))
    return false;
  return DeleteFile(from_path, true);
}

bool GetFileSize(const FilePath& file_path, int64_t* file_size) {
  File::Info info;
  if (!GetFileInfo(file_path, &info))
    return false;
  *file_size = info.size;
  return true;
}

// Size and times are those of a link's target, and a link with a missing target fails. Only the
// link flag comes from a separate lstat.
bool GetFileInfo(const FilePath& file_path, File::Info* results) {
  struct stat st;
  if (!Stat(file_path, &st))
    return false;
  results->is_directory = S_ISDIR(st.st_mode);
  results->size = st.st_size;
  results->last_modified = File::TimeFromTimespec(st.st_mtim);
  results->last_accessed = File::TimeFromTimespec(st.st_atim);
  results->creation_time = File::TimeFromTimespec(st.st_ctim);
  struct stat lst;
  results->is_symbolic_link = LStat(file_path, &lst) && S_ISLNK(lst.st_mode);
  return true;
}

FilePath MakeAbsoluteFilePath(const FilePath& input) {
  if (input.empty())
    return FilePath();
  // With a null buffer realpath allocates the result, which has to be freed. It fails when the
  // path does not exist, and the caller gets an empty path.
  char* resolved = realpath(input.value().c_str(), nullptr);
  if (!resolved)
    return FilePath();
  FilePath result(resolved);
  free(resolved);
  return result;
}

bool GetCurrentDirectory(FilePath* dir) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd)
    return false;
  *dir = FilePath(cwd);
  free(cwd);
  return true;
}

bool SetCurrentDirectory(const FilePath& path) {
  return !path.empty() && chdir(path.value().c_str()) == 0;
}

bool GetTempDir(FilePath* path) {
  const char* tmp = getenv("TMPDIR");
  if (tmp && *tmp)
    *path = FilePath(tmp);
  else
    *path = FilePath("/tmp");
  return true;
}

FilePath GetHomeDir() {
  const char* home = getenv("HOME");
  if (home && *home)
    return FilePath(home);
  struct passwd pwd;
  struct passwd* result = nullptr;
  char buf[4096];
  // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested. pw_dir
  // points into buf, and FilePath copies it before buf goes out of scope.
  if (getpwuid_r(getuid(), &pwd, buf, sizeof(buf), &result) == 0 && result &&
      result->pw_dir && *result->pw_dir) {
    return FilePath(result->pw_dir);
  }
  FilePath tmp;
  GetTempDir(&tmp);
  return tmp;
}

bool CreateTemporaryDirInDir(const FilePath& base_dir,
                             const FilePath::StringType& prefix,
                             FilePath* new_dir) {
  // The prefix is one name component: refuse separators in it.
  if (base_dir.empty() || prefix.find('/') != std::string::npos)
    return false;
  std::string tmpl = base_dir.Append(prefix + "XXXXXX").value();
  if (!MakeTempFromTemplate(&tmpl, true))
    return false;
  *new_dir = FilePath(tmpl);
  return true;
}

bool CreateNewTempDirectory(const FilePath::StringType& prefix,
                            FilePath* new_temp_path) {
  FilePath tmpdir;
  if (!GetTempDir(&tmpdir))
    return false;
  return CreateTemporaryDirInDir(tmpdir, prefix, new_temp_path);
}

// The file is left in place, empty and closed, so the caller gets a name that is already taken and
// has to delete the file when done.
bool CreateTemporaryFileInDir(const FilePath& dir, FilePath* temp_file) {
  if (dir.empty())
    return false;
  std::string tmpl = dir.Append(".qv.XXXXXX").value();
  if (!MakeTempFromTemplate(&tmpl, false))
    return false;
  *temp_file = FilePath(tmpl);
  return true;
}

bool CreateTemporaryFile(FilePath* path) {
  FilePath directory;
  if (!GetTempDir(&directory))
    return false;
  return CreateTemporaryFileInDir(directory, path);
}

bool GetPosixFilePermissions(const FilePath& path, int* mode) {
  struct stat st;
  if (!Stat(path, &st))
    return false;
  *mode = st.st_mode & FILE_PERMISSION_MASK;
  return true;
}

bool SetPosixFilePermissions(const FilePath& path, int mode) {
  if ((mode & ~FILE_PERMISSION_MASK) != 0)
    return false;
  struct stat st;
  if (!Stat(path, &st))
    return false;
  // Keep the bits outside 0777 (setuid, sticky).
  mode_t updated = (st.st_mode & ~static_cast<mode_t>(FILE_PERMISSION_MASK)) |
                   static_cast<mode_t>(mode);
  // The new bits replace only the masked part: 04755 with a mode of 0700 becomes 04700.
  return chmod(path.value().c_str(), updated) == 0;
}

// A missing or unreadable directory gives false, the same as one with entries.
bool IsDirectoryEmpty(const FilePath& dir_path) {
  std::vector<std::string> names;
  return DirectoryExists(dir_path) && ListDirectory(dir_path, &names) &&
         names.empty();
}

bool CreateSymbolicLink(const FilePath& target, const FilePath& symlink) {
  return !target.empty() && !symlink.empty() &&
         ::symlink(target.value().c_str(), symlink.value().c_str()) == 0;
}

bool ReadSymbolicLink(const FilePath& symlink, FilePath* target) {
  char buf[PATH_MAX];
  ssize_t count = readlink(symlink.value().c_str(), buf, sizeof(buf));
  // readlink adds no NUL and cuts a long target without an error, so a count that fills buf may be
  // incomplete and is refused.
  if (count <= 0 || static_cast<size_t>(count) >= sizeof(buf)) {
    if (target)
      target->clear();
    return false;
  }
  *target = FilePath(std::string_view(buf, static_cast<size_t>(count)));
  return true;
}

// Loads both files whole into memory. If either cannot be read the answer is false, even when both
// names are the same.
bool ContentsEqual(const FilePath& filename1, const FilePath& filename2) {
  std::string a, b;
  return ReadFileToString(filename1, &a) && ReadFileToString(filename2, &b) &&
         a == b;
}

}  // namespace base
