// Copyright (c) The qv authors.
// File: an open file (or the error that kept it from opening), plus the
// error codes and metadata the file helpers share. Reads and writes loop
// over short transfers and EINTR.

#ifndef BASE_FILES_FILE_H_
#define BASE_FILES_FILE_H_

#include <stdint.h>
#include <time.h>

#include <string>

#include "base/files/file_path.h"
#include "base/time/time.h"

namespace base {

class File {
 public:
  // Exactly one of the first five says how to open; the rest combine.
  enum Flags {
    FLAG_OPEN = 1 << 0,            // Only an existing file.
    FLAG_CREATE = 1 << 1,          // Only a new file.
    FLAG_OPEN_ALWAYS = 1 << 2,     // Existing or new.
    FLAG_CREATE_ALWAYS = 1 << 3,   // New, or an existing one truncated.
    FLAG_OPEN_TRUNCATED = 1 << 4,  // Only an existing file, truncated.
    FLAG_READ = 1 << 5,
    FLAG_WRITE = 1 << 6,
    FLAG_APPEND = 1 << 7,
    FLAG_EXCLUSIVE_READ = 1 << 8,   // No meaning here.
    FLAG_EXCLUSIVE_WRITE = 1 << 9,  // No meaning here.
    FLAG_DELETE_ON_CLOSE = 1 << 13,
    // Opens without blocking and fails (FILE_ERROR_NOT_A_FILE) unless the
    // path is a regular file: a FIFO or a device could block forever.
    FLAG_REGULAR_FILE_ONLY = 1 << 14,
  };

  enum Whence { FROM_BEGIN = 0, FROM_CURRENT = 1, FROM_END = 2 };

  enum Error {
    FILE_OK = 0,
    FILE_ERROR_FAILED = -1,
    FILE_ERROR_IN_USE = -2,
    FILE_ERROR_EXISTS = -3,
    FILE_ERROR_NOT_FOUND = -4,
    FILE_ERROR_ACCESS_DENIED = -5,
    FILE_ERROR_TOO_MANY_OPENED = -6,
    FILE_ERROR_NO_MEMORY = -7,
    FILE_ERROR_NO_SPACE = -8,
    FILE_ERROR_NOT_A_DIRECTORY = -9,
    FILE_ERROR_INVALID_OPERATION = -10,
    FILE_ERROR_SECURITY = -11,
    FILE_ERROR_ABORT = -12,
    FILE_ERROR_NOT_A_FILE = -13,
    FILE_ERROR_NOT_EMPTY = -14,
    FILE_ERROR_INVALID_URL = -15,
    FILE_ERROR_IO = -16,
    FILE_ERROR_MAX = -17
  };

  // Metadata of a path. creation_time is the status-change time here.
  struct Info {
    int64_t size = 0;
    bool is_directory = false;
    bool is_symbolic_link = false;
    Time last_modified;
    Time last_accessed;
    Time creation_time;
  };

  // A file time (seconds and nanoseconds since the Unix epoch) as a Time,
  // to the microsecond.
  static Time TimeFromTimespec(const struct timespec& ts);

  File();
  File(const FilePath& path, uint32_t flags);
  // Takes ownership of |platform_file| (a file descriptor).
  explicit File(int platform_file);
  explicit File(Error error_details);
  File(File&& other);
  File& operator=(File&& other);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  void Initialize(const FilePath& path, uint32_t flags);

  bool IsValid() const { return fd_ >= 0; }
  // Why the last Initialize() failed; FILE_OK when it did not.
  Error error_details() const { return error_details_; }
  bool created() const { return created_; }
  int GetPlatformFile() const { return fd_; }
  int TakePlatformFile();
  void Close();

  // Each returns bytes moved or -1. Read() and Write() use |offset| and
  // leave the current position alone.
  int Read(int64_t offset, char* data, int size);
  int ReadAtCurrentPos(char* data, int size);
  int Write(int64_t offset, const char* data, int size);
  int WriteAtCurrentPos(const char* data, int size);
  // The new position, or -1.
  int64_t Seek(Whence whence, int64_t offset);

  // The size, or -1.
  int64_t GetLength();
  bool SetLength(int64_t length);
  bool Flush();
  bool GetInfo(Info* info);

  static Error OSErrorToFileError(int saved_errno);
  // "FILE_ERROR_NOT_FOUND" and so on.
  static std::string ErrorToString(Error error);

 private:
  int fd_ = -1;
  Error error_details_ = FILE_ERROR_FAILED;
  bool created_ = false;
  FilePath path_;  // Kept for FLAG_DELETE_ON_CLOSE.
  bool delete_on_close_ = false;
};

}  // namespace base

#endif  // BASE_FILES_FILE_H_
