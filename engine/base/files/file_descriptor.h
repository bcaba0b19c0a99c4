// Copyright (c) The qv authors.
// An open file descriptor held by value: copies share it, and the last copy
// closes it. IPC carries these between processes (SCM_RIGHTS).

#ifndef BASE_FILES_FILE_DESCRIPTOR_H_
#define BASE_FILES_FILE_DESCRIPTOR_H_

#include <memory>

namespace base {

class FileDescriptor {
 public:
  FileDescriptor() = default;

  // Takes ownership of |fd| (-1: none).
  static FileDescriptor Adopt(int fd);
  // Holds a duplicate of |fd|; the caller keeps its own.
  static FileDescriptor Duplicate(int fd);

  // The descriptor, or -1; still owned by this object.
  int get() const { return fd_ ? *fd_ : -1; }
  bool is_valid() const { return get() >= 0; }
  // A new descriptor for the caller to own and close, or -1.
  int Dup() const;
  void reset() { fd_.reset(); }

 private:
  std::shared_ptr<const int> fd_;
};

}  // namespace base

#endif  // BASE_FILES_FILE_DESCRIPTOR_H_
