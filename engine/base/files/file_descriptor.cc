// Copyright (c) The qv authors.

#include "base/files/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace base {

// static
FileDescriptor FileDescriptor::Adopt(int fd) {
  FileDescriptor result;
  if (fd >= 0) {
    result.fd_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
      close(*p);
      delete p;
    });
  }
  return result;
}

// static
FileDescriptor FileDescriptor::Duplicate(int fd) {
  return Adopt(fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

int FileDescriptor::Dup() const {
  return is_valid() ? fcntl(get(), F_DUPFD_CLOEXEC, 0) : -1;
}

}  // namespace base
