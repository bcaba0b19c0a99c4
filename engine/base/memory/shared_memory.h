// Copyright (c) The qv authors.
// Anonymous shared memory (a memfd): made by one process, mapped by any
// process its handle reaches over IPC.

#ifndef BASE_MEMORY_SHARED_MEMORY_H_
#define BASE_MEMORY_SHARED_MEMORY_H_

#include <stddef.h>

#include "base/files/file_descriptor.h"

namespace base {

using SharedMemoryHandle = FileDescriptor;

class SharedMemory {
 public:
  SharedMemory();
  // Opens |handle|; |read_only| maps it without write access.
  SharedMemory(const SharedMemoryHandle& handle, bool read_only);
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // A new region of |size| bytes (more than 0), mapped read-write.
  bool CreateAndMapAnonymous(size_t size);
  // Maps the first |bytes| of the region; fails when it is smaller.
  bool Map(size_t bytes);
  void Unmap();

  void* memory() const { return memory_; }
  size_t mapped_size() const { return mapped_size_; }
  // The region's size as the kernel knows it; 0 without a region.
  size_t GetSize() const;
  const SharedMemoryHandle& handle() const { return handle_; }
  // A handle for another process (or this one); the region is shared.
  SharedMemoryHandle ShareHandle() const { return handle_; }

 private:
  SharedMemoryHandle handle_;
  bool read_only_ = false;
  void* memory_ = nullptr;
  size_t mapped_size_ = 0;
};

}  // namespace base

#endif  // BASE_MEMORY_SHARED_MEMORY_H_
