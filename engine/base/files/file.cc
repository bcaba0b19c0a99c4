// Copyright (c) The qv authors.

#include "base/files/file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace base {

File::File() = default;

File::File(const FilePath& path, uint32_t flags) {
  Initialize(path, flags);
}

File::File(int platform_file)
    : fd_(platform_file),
      error_details_(platform_file >= 0 ? FILE_OK : FILE_ERROR_FAILED) {}

File::File(Error error_details) : error_details_(error_details) {}

File::File(File&& other)
    : fd_(other.TakePlatformFile()),
      error_details_(other.error_details_),
      created_(other.created_),
      path_(other.path_),
      delete_on_close_(other.delete_on_close_) {
  other.delete_on_close_ = false;
}

File& File::operator=(File&& other) {
  if (this != &other) {
    Close();
    fd_ = other.TakePlatformFile();
    error_details_ = other.error_details_;
    created_ = other.created_;
    path_ = other.path_;
    delete_on_close_ = other.delete_on_close_;
    other.delete_on_close_ = false;
  }
  return *this;
}

File::~File() {
  Close();
}

void File::Initialize(const FilePath& path, uint32_t flags) {
  Close();
  created_ = false;
  path_ = path;
  delete_on_close_ = (flags & FLAG_DELETE_ON_CLOSE) != 0;

  int open_flags = 0;
  if (flags & FLAG_CREATE)
    open_flags = O_CREAT | O_EXCL;
  if (flags & FLAG_CREATE_ALWAYS)
    open_flags = O_CREAT | O_TRUNC;
  if (flags & FLAG_OPEN_TRUNCATED)
    open_flags = O_TRUNC;
  if (flags & FLAG_OPEN_ALWAYS)
    open_flags = O_CREAT;
  if (!(flags & (FLAG_OPEN | FLAG_CREATE | FLAG_OPEN_ALWAYS |
                 FLAG_CREATE_ALWAYS | FLAG_OPEN_TRUNCATED)) ||
      path.empty()) {
    error_details_ = FILE_ERROR_INVALID_OPERATION;
    return;
  }

  bool read = (flags & FLAG_READ) != 0;
  bool write = (flags & (FLAG_WRITE | FLAG_APPEND)) != 0;
  if (read && write)
    open_flags |= O_RDWR;
  else if (write)
    open_flags |= O_WRONLY;
  else
    open_flags |= O_RDONLY;
  if (flags & FLAG_APPEND)
    open_flags |= O_APPEND;
  if (flags & FLAG_REGULAR_FILE_ONLY)
    open_flags |= O_NONBLOCK;
  open_flags |= O_CLOEXEC;

  bool existed = access(path.value().c_str(), F_OK) == 0;
  int fd;
  do {
    fd = open(path.value().c_str(), open_flags, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error_details_ = OSErrorToFileError(errno);
    delete_on_close_ = false;
    return;
  }
  if (flags & FLAG_REGULAR_FILE_ONLY) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      error_details_ = FILE_ERROR_NOT_A_FILE;
      delete_on_close_ = false;
      return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  fd_ = fd;
  created_ = (flags & (FLAG_CREATE | FLAG_CREATE_ALWAYS)) ||
             ((flags & FLAG_OPEN_ALWAYS) && !existed);
  error_details_ = FILE_OK;
}

int File::TakePlatformFile() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

void File::Close() {
  if (fd_ < 0)
    return;
  close(fd_);
  fd_ = -1;
  if (delete_on_close_)
    unlink(path_.value().c_str());
  delete_on_close_ = false;
}

int File::Read(int64_t offset, char* data, int size) {
  if (!IsValid() || offset < 0 || size < 0)
    return -1;
  int total = 0;
  while (total < size) {
    ssize_t n = pread(fd_, data + total, static_cast<size_t>(size - total),
                      offset + total);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return total ? total : -1;
    if (n == 0)
      break;
    total += static_cast<int>(n);
  }
  return total;
}

int File::ReadAtCurrentPos(char* data, int size) {
  if (!IsValid() || size < 0)
    return -1;
  int total = 0;
  while (total < size) {
    ssize_t n = read(fd_, data + total, static_cast<size_t>(size - total));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return total ? total : -1;
    if (n == 0)
      break;
    total += static_cast<int>(n);
  }
  return total;
}

int File::Write(int64_t offset, const char* data, int size) {
  if (!IsValid() || offset < 0 || size < 0)
    return -1;
  int total = 0;
  while (total < size) {
    ssize_t n = pwrite(fd_, data + total, static_cast<size_t>(size - total),
                       offset + total);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return total ? total : -1;
    total += static_cast<int>(n);
  }
  return total;
}

int File::WriteAtCurrentPos(const char* data, int size) {
  if (!IsValid() || size < 0)
    return -1;
  int total = 0;
  while (total < size) {
    ssize_t n = write(fd_, data + total, static_cast<size_t>(size - total));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return total ? total : -1;
    total += static_cast<int>(n);
  }
  return total;
}

int64_t File::Seek(Whence whence, int64_t offset) {
  if (!IsValid())
    return -1;
  int how = whence == FROM_BEGIN
                ? SEEK_SET
                : (whence == FROM_CURRENT ? SEEK_CUR : SEEK_END);
  return lseek(fd_, offset, how);
}

int64_t File::GetLength() {
  struct stat st;
  if (!IsValid() || fstat(fd_, &st) != 0)
    return -1;
  return st.st_size;
}

bool File::SetLength(int64_t length) {
  return IsValid() && length >= 0 && ftruncate(fd_, length) == 0;
}

bool File::Flush() {
  return IsValid() && fsync(fd_) == 0;
}

bool File::GetInfo(Info* info) {
  struct stat st;
  if (!IsValid() || fstat(fd_, &st) != 0)
    return false;
  info->size = st.st_size;
  info->is_directory = S_ISDIR(st.st_mode);
  info->is_symbolic_link = false;
  info->last_modified = TimeFromTimespec(st.st_mtim);
  info->last_accessed = TimeFromTimespec(st.st_atim);
  info->creation_time = TimeFromTimespec(st.st_ctim);
  return true;
}

// static
File::Error File::OSErrorToFileError(int saved_errno) {
  switch (saved_errno) {
    case 0:
      return FILE_OK;
    case EACCES:
    case EISDIR:
    case EROFS:
    case EPERM:
      return FILE_ERROR_ACCESS_DENIED;
    case EBUSY:
    case ETXTBSY:
      return FILE_ERROR_IN_USE;
    case EEXIST:
      return FILE_ERROR_EXISTS;
    case EIO:
      return FILE_ERROR_IO;
    case ENOENT:
      return FILE_ERROR_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return FILE_ERROR_TOO_MANY_OPENED;
    case ENOMEM:
      return FILE_ERROR_NO_MEMORY;
    case ENOSPC:
      return FILE_ERROR_NO_SPACE;
    case ENOTDIR:
      return FILE_ERROR_NOT_A_DIRECTORY;
    case ENOTEMPTY:
      return FILE_ERROR_NOT_EMPTY;
    default:
      return FILE_ERROR_FAILED;
  }
}

// static
Time File::TimeFromTimespec(const struct timespec& ts) {
  int64_t us = static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
  return Time::FromInternalValue(Time::UnixEpoch().ToInternalValue() + us);
}

// static
std::string File::ErrorToString(Error error) {
  switch (error) {
    case FILE_OK:
      return "FILE_OK";
    case FILE_ERROR_FAILED:
      return "FILE_ERROR_FAILED";
    case FILE_ERROR_IN_USE:
      return "FILE_ERROR_IN_USE";
    case FILE_ERROR_EXISTS:
      return "FILE_ERROR_EXISTS";
    case FILE_ERROR_NOT_FOUND:
      return "FILE_ERROR_NOT_FOUND";
    case FILE_ERROR_ACCESS_DENIED:
      return "FILE_ERROR_ACCESS_DENIED";
    case FILE_ERROR_TOO_MANY_OPENED:
      return "FILE_ERROR_TOO_MANY_OPENED";
    case FILE_ERROR_NO_MEMORY:
      return "FILE_ERROR_NO_MEMORY";
    case FILE_ERROR_NO_SPACE:
      return "FILE_ERROR_NO_SPACE";
    case FILE_ERROR_NOT_A_DIRECTORY:
      return "FILE_ERROR_NOT_A_DIRECTORY";
    case FILE_ERROR_INVALID_OPERATION:
      return "FILE_ERROR_INVALID_OPERATION";
    case FILE_ERROR_SECURITY:
      return "FILE_ERROR_SECURITY";
    case FILE_ERROR_ABORT:
      return "FILE_ERROR_ABORT";
    case FILE_ERROR_NOT_A_FILE:
      return "FILE_ERROR_NOT_A_FILE";
    case FILE_ERROR_NOT_EMPTY:
      return "FILE_ERROR_NOT_EMPTY";
    case FILE_ERROR_INVALID_URL:
      return "FILE_ERROR_INVALID_URL";
    case FILE_ERROR_IO:
      return "FILE_ERROR_IO";
    case FILE_ERROR_MAX:
      break;
  }
  return "FILE_ERROR_UNKNOWN";
}

}  // namespace base
