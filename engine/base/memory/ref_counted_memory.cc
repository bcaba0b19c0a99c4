// Copyright (c) The qv authors.

#include "base/memory/ref_counted_memory.h"

#include <string.h>

namespace base {

// Compares shared byte buffers by content and builds owning ones by swapping the caller's
// container in, without copying bytes; a null |other| is unequal, and two empty buffers match
// without memcmp, since front() may be null.
bool RefCountedMemory::Equals(
    const scoped_refptr<RefCountedMemory>& other) const {
  return other && size() == other->size() &&
         (size() == 0 || memcmp(front(), other->front(), size()) == 0);
}

// static
scoped_refptr<RefCountedBytes> RefCountedBytes::TakeVector(
    std::vector<unsigned char>* to_destroy) {
  scoped_refptr<RefCountedBytes> bytes(new RefCountedBytes);
  bytes->data_.swap(*to_destroy);
  return bytes;
}

// static
scoped_refptr<RefCountedString> RefCountedString::TakeString(
    std::string* to_destroy) {
  scoped_refptr<RefCountedString> self(new RefCountedString);
  to_destroy->swap(self->data_);
  return self;
}

}  // namespace base
