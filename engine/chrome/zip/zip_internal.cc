// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/zip/zip_internal.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/logging.h"
#include "chrome/zip/zip_reader.h"

namespace zip {
namespace internal {

namespace {

// Writes one archive entry at a time below an output folder and records what was created so that a
// failed unzip can be rolled back. An entry name is split into components, then each folder is
// created and opened relative to the descriptor of the one before it, and the file is created in
// the last one. Data flows from the reader through a sink into that file. The caller passes the
// same record to every extraction of one unzip, because the undo step depends on its creation
// order.
class ScopedFd {
 public:
  explicit ScopedFd(int fd = -1) : fd_(fd) {}
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  ~ScopedFd() { reset(); }

  int get() const { return fd_; }
  bool is_valid() const { return fd_ >= 0; }
  // Hands the descriptor to the caller, who must close it; the destructor then has nothing left to
  // close.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1) {
    if (fd_ >= 0)
      close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

class FdSink : public ZipReader::Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const char* data, size_t size) override {
    // write() may take only part of the data, so the loop advances past what was accepted and
    // retries when a signal interrupts it.
    while (size > 0) {
      ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        PLOG(ERROR) << "write failed";
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

// Joins only the first |count| components: {"a", "b", "c"} with a count of 2 gives "a/b".
std::string JoinComponents(const std::vector<std::string>& components,
                           size_t count) {
  std::string joined;
  for (size_t i = 0; i < count; ++i) {
    if (i)
      joined += '/';
    joined += components[i];
  }
  return joined;
}

// Opens the folder |components[0..count)| below |root_fd|, creating
// missing ones and refusing links and non-folders on the way.
bool OpenDirectoryBeneath(int root_fd,
                          const std::vector<std::string>& components,
                          size_t count,
                          ScopedFd* out,
                          ExtractionRecord* record) {
  // The walk closes each folder as it enters the next, so it starts from a duplicate and leaves
  // the caller's |root_fd| open. With a count of 0 the result is simply that duplicate.
  ScopedFd current(dup(root_fd));
  if (!current.is_valid())
    return false;
  for (size_t i = 0; i < count; ++i) {
    const char* name = components[i].c_str();
    // Creating first and accepting EEXIST avoids a separate existence check. Only folders made
    // here are recorded, so undoing never touches one that was already there: if "a" exists,
    // extracting into "a/b" records just "a/b".
    if (mkdirat(current.get(), name, 0755) == 0) {
      record->created.push_back(
          base::FilePath(JoinComponents(components, i + 1)));
    } else if (errno != EEXIST) {
      PLOG(ERROR) << "cannot create folder "
                  << JoinComponents(components, i + 1);
      return false;
    }
    // EEXIST may also have meant a file or a link; O_DIRECTORY and O_NOFOLLOW make the open fail
    // for those.
    int next = openat(current.get(), name,
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      PLOG(ERROR) << "cannot enter folder " << JoinComponents(components, i + 1)
                  << " (a link or a file is in the way)";
      return false;
    }
    current.reset(next);
  }
  out->reset(current.release());
  return true;
}

}  // namespace

// "a//./b" gives {"a", "b"}, and an empty path or "." gives no components but still succeeds.
// After a false result |components| may hold the part before the "..".
bool SplitEntryPath(const base::FilePath& path,
                    std::vector<std::string>* components) {
  components->clear();
  const std::string& value = path.value();
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find('/', start);
    if (end == std::string::npos)
      end = value.size();
    std::string component = value.substr(start, end - start);
    if (component == "..")
      return false;
    if (!component.empty() && component != ".")
      components->push_back(component);
    start = end + 1;
  }
  return true;
}

// Recurses towards the root until it meets a path that exists or is its own parent, then creates
// the missing folders on the way back.
bool CreateDirectoryAndParents(const base::FilePath& path) {
  struct stat info;
  if (stat(path.value().c_str(), &info) == 0)
    return S_ISDIR(info.st_mode);
  base::FilePath parent = path.DirName();
  if (parent != path && !CreateDirectoryAndParents(parent))
    return false;
  if (mkdir(path.value().c_str(), 0755) == 0)
    return true;
  // Another process may have made it meanwhile.
  return errno == EEXIST && stat(path.value().c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool ExtractCurrentEntryBeneath(ZipReader* reader,
                                const base::FilePath& output_dir,
                                uint64_t max_bytes,
                                ExtractionRecord* record) {
  // Null unless the caller has loaded the entry with OpenCurrentEntryInZip().
  const ZipReader::EntryInfo* entry = reader->current_entry_info();
  if (!entry)
    return false;
  std::vector<std::string> components;
  if (entry->is_unsafe() || !SplitEntryPath(entry->file_path(), &components)) {
    LOG(ERROR) << "refusing unsafe zip entry name \"" << entry->raw_name()
               << "\"";
    return false;
  }
  if (entry->is_symbolic_link()) {
    LOG(ERROR) << "refusing symbolic link zip entry \"" << entry->raw_name()
               << "\"";
    return false;
  }

  ScopedFd root(
      open(output_dir.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.is_valid()) {
    PLOG(ERROR) << "cannot open output folder " << output_dir.value();
    return false;
  }
  if (components.empty())
    return entry->is_directory();  // "./" names the output folder itself.

  ScopedFd parent;
  // For a file "a/b/c.txt" this is 2, so |parent| becomes "a/b"; for a folder "a/b/" it is also 2
  // and the whole path is created. The subtraction cannot wrap because |components| is not empty
  // here.
  const size_t folders =
      entry->is_directory() ? components.size() : components.size() - 1;
  if (!OpenDirectoryBeneath(root.get(), components, folders, &parent, record))
    return false;
  if (entry->is_directory())
    return true;

  const std::string& name = components.back();
  // Only the question of whether anyone may execute the file survives from the archive: 04755
  // becomes 0755 and 0600 becomes 0644, before the umask applies.
  const mode_t mode = (entry->posix_mode() & 0111) ? 0755 : 0644;
  bool created = true;
  ScopedFd file(openat(parent.get(), name.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       mode));
  if (!file.is_valid() && errno == EEXIST) {
    // A repeated name replaces the earlier file, but only a regular file;
    // O_NONBLOCK keeps a FIFO in the way from blocking the open.
    created = false;
    file.reset(openat(parent.get(), name.c_str(),
                      O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (file.is_valid() &&
        (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
         ftruncate(file.get(), 0) != 0)) {
      file.reset();
      // Set after reset(), whose close() may change errno, so that the log below reports that
      // something is in the way.
      errno = EEXIST;
    }
  }
  const base::FilePath relative(JoinComponents(components, components.size()));
  if (!file.is_valid()) {
    PLOG(ERROR) << "cannot create " << relative.value();
    return false;
  }
  if (created)
    record->created.push_back(relative);

  FdSink sink(file.get());
  // The sink may already have received data when this fails, so the partial file is removed. If it
  // was recorded, it is the last item in |created|, which is why pop_back() drops the right one.
  if (!reader->ExtractCurrentEntry(&sink, max_bytes)) {
    file.reset();
    unlinkat(parent.get(), name.c_str(), 0);
    if (created)
      record->created.pop_back();
    return false;
  }
  // Some file systems report a write error only at close, so the result counts. release() keeps
  // the destructor from closing the descriptor a second time.
  if (close(file.release()) != 0) {
    PLOG(ERROR) << "cannot write " << relative.value();
    unlinkat(parent.get(), name.c_str(), 0);
    if (created)
      record->created.pop_back();
    return false;
  }
  // The declared size equals the bytes written, since ExtractCurrentEntry() fails on any
  // difference.
  record->bytes_written += entry->original_size();
  return true;
}

void UndoExtraction(const base::FilePath& output_dir,
                    const ExtractionRecord& record) {
  // For "a", "a/b", "a/b/c.txt" the file goes first, then "a/b", then "a", so each folder has lost
  // its recorded contents before rmdir() runs.
  for (auto it = record.created.rbegin(); it != record.created.rend(); ++it) {
    const std::string path = output_dir.Append(*it).value();
    struct stat info;
    // lstat() looks at a link itself rather than its target. A path that is already gone is
    // skipped.
    if (lstat(path.c_str(), &info) != 0)
      continue;
    if (S_ISDIR(info.st_mode))
      rmdir(path.c_str());
    else
      unlink(path.c_str());
  }
}

}  // namespace internal
}  // namespace zip
