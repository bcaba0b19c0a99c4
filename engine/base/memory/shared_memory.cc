// Copyright (c) The qv authors.

#include "base/memory/shared_memory.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

// Owns a memfd handle and at most one mapping of it. CreateAndMapAnonymous makes and maps a
// region; an object built from a handle needs a call to Map. Unmap keeps the handle, so Map can be
// called again.
SharedMemory::SharedMemory() = default;

SharedMemory::SharedMemory(const SharedMemoryHandle& handle, bool read_only)
    : handle_(handle), read_only_(read_only) {}

SharedMemory::~SharedMemory() {
  Unmap();
}

bool SharedMemory::CreateAndMapAnonymous(size_t size) {
  if (size == 0 || handle_.is_valid())
    return false;
  int fd = memfd_create("qv-shared", MFD_CLOEXEC);
  if (fd < 0)
    return false;
  handle_ = FileDescriptor::Adopt(fd);
  // A new memfd has length 0, and Map would reject it until it has been given its size.
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    handle_.reset();
    return false;
  }
  read_only_ = false;
  return Map(size);
}

size_t SharedMemory::GetSize() const {
  struct stat st;
  if (!handle_.is_valid() || fstat(handle_.get(), &st) != 0 ||
      !S_ISREG(st.st_mode) || st.st_size < 0) {
    return 0;
  }
  return static_cast<size_t>(st.st_size);
}

bool SharedMemory::Map(size_t bytes) {
  // A second Map fails until Unmap, which would otherwise lose track of the first mapping. Without
  // a handle GetSize() is 0, so that case fails here too.
  if (memory_ || bytes == 0 || bytes > GetSize())
    return false;
  void* memory = mmap(nullptr, bytes, PROT_READ | (read_only_ ? 0 : PROT_WRITE),
                      MAP_SHARED, handle_.get(), 0);
  if (memory == MAP_FAILED)
    return false;
  memory_ = memory;
  mapped_size_ = bytes;
  return true;
}

void SharedMemory::Unmap() {
  if (memory_)
    munmap(memory_, mapped_size_);
  memory_ = nullptr;
  mapped_size_ = 0;
}

}  // namespace base
