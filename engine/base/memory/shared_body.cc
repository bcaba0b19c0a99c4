// Copyright (c) The qv authors.

#include "base/memory/shared_body.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

// Passes a body between processes in a memfd. The writer goes through Create, Append as often as
// needed, then Seal; the reader gives the descriptor and the length to SharedBody::Map, which
// refuses a region lacking one of these seals. Seal zeroes size(), so the length must be read
// before it.
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

}  // namespace

SharedBodyWriter::SharedBodyWriter() = default;
SharedBodyWriter::~SharedBodyWriter() = default;

bool SharedBodyWriter::Create(size_t capacity) {
  if (capacity == 0 || fd_.is_valid())
    return false;
  // Without MFD_ALLOW_SEALING the kernel would refuse the F_ADD_SEALS call in Seal.
  int fd = memfd_create("qv-body", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0)
    return false;
  fd_ = FileDescriptor::Adopt(fd);
  capacity_ = capacity;
  size_ = 0;
  return true;
}

bool SharedBodyWriter::Append(const char* data, size_t length) {
  if (!fd_.is_valid() || length > room())
    return false;
  while (length > 0) {
    // Writing at size_ grows the file, so its length follows the bytes written, not the capacity.
    // A short write loops: if 4 of 10 bytes go in, the next call writes 6 at size_ + 4.
    ssize_t written =
        pwrite(fd_.get(), data, length, static_cast<off_t>(size_));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    length -= static_cast<size_t>(written);
    size_ += static_cast<size_t>(written);
  }
  return true;
}

FileDescriptor SharedBodyWriter::Seal() {
  FileDescriptor fd = fd_;
  const size_t size = size_;
  fd_.reset();
  capacity_ = 0;
  size_ = 0;
  if (!fd.is_valid() || size == 0 ||
      fcntl(fd.get(), F_ADD_SEALS, kSeals) != 0) {
    return FileDescriptor();
  }
  return fd;
}

// static
scoped_refptr<SharedBody> SharedBody::Map(const FileDescriptor& fd,
                                          size_t size) {
  if (!fd.is_valid() || size == 0)
    return nullptr;
  // Unsealed, the sender could still change the bytes under the page or
  // shrink the region under the mapping (a fault on access).
  const int seals = fcntl(fd.get(), F_GET_SEALS);
  if (seals < 0 || (seals & kSeals) != kSeals)
    return nullptr;
  struct stat st;
  // The length must match exactly: touching mapped pages wholly past the end of the file would
  // fault.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<size_t>(st.st_size) != size) {
    return nullptr;
  }
  // Private and writable: the page's changes stay in its own copy.
  void* memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd.get(), 0);
  if (memory == MAP_FAILED)
    return nullptr;
  return new SharedBody(static_cast<char*>(memory), size);
}

SharedBody::SharedBody(char* data, size_t size) : data_(data), size_(size) {}

SharedBody::~SharedBody() {
  munmap(data_, size_);
}

}  // namespace base
