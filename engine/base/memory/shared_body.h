// Copyright (c) The qv authors.
// A response body handed from one process to another in a memfd, written
// once and then sealed so that neither side can change or resize it.
//
// The writer (the browser) appends to a region, then Seal() trims it to
// what was written and seals it: the descriptor it sends reaches that
// body and nothing else. The reader (a renderer) maps it copy-on-write, so
// a page may change its copy of the bytes without touching anyone else's,
// and no further copy is made to hand the bytes to script.

#ifndef BASE_MEMORY_SHARED_BODY_H_
#define BASE_MEMORY_SHARED_BODY_H_

#include <stddef.h>

#include "base/files/file_descriptor.h"
#include "base/memory/ref_counted.h"

namespace base {

class SharedBodyWriter {
 public:
  SharedBodyWriter();
  ~SharedBodyWriter();
  SharedBodyWriter(const SharedBodyWriter&) = delete;
  SharedBodyWriter& operator=(const SharedBodyWriter&) = delete;

  // An empty region for up to |capacity| bytes (more than 0); false on
  // failure.
  bool Create(size_t capacity);
  size_t capacity() const { return capacity_; }
  size_t size() const { return size_; }
  size_t room() const { return capacity_ - size_; }

  // Appends |length| bytes, at most room(); false when the region could
  // not take them (out of memory). Written, not mapped: the kernel fills
  // the region's pages without a page fault each.
  bool Append(const char* data, size_t length);

  // Ends writing and returns the sealed region's descriptor; invalid when
  // nothing was written or sealing failed. The writer is empty afterwards.
  FileDescriptor Seal();

 private:
  FileDescriptor fd_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

class SharedBody : public RefCountedThreadSafe<SharedBody> {
 public:
  // Maps the region of |fd|, which must be sealed against writes and
  // resizing and hold exactly |size| bytes (more than 0); null otherwise.
  static scoped_refptr<SharedBody> Map(const FileDescriptor& fd, size_t size);

  char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  friend class RefCountedThreadSafe<SharedBody>;
  SharedBody(char* data, size_t size);
  ~SharedBody();

  char* const data_;
  const size_t size_;
};

}  // namespace base

#endif  // BASE_MEMORY_SHARED_BODY_H_
