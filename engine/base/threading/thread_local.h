// Copyright (c) The qv authors.
// A per-thread pointer (or bool) slot; each instance is its own slot.
// Nothing is deleted when a thread ends.

#ifndef BASE_THREADING_THREAD_LOCAL_H_
#define BASE_THREADING_THREAD_LOCAL_H_

#include <pthread.h>

#include "base/logging.h"

namespace base {

template <typename Type>
class ThreadLocalPointer {
 public:
  ThreadLocalPointer() {
    CHECK_EQ(pthread_key_create(&key_, nullptr), 0) << "out of TLS slots";
  }
  ~ThreadLocalPointer() { pthread_key_delete(key_); }
  ThreadLocalPointer(const ThreadLocalPointer&) = delete;
  ThreadLocalPointer& operator=(const ThreadLocalPointer&) = delete;

  Type* Get() { return static_cast<Type*>(pthread_getspecific(key_)); }
  void Set(Type* ptr) {
    pthread_setspecific(key_, const_cast<void*>(static_cast<const void*>(ptr)));
  }

 private:
  pthread_key_t key_;
};

class ThreadLocalBoolean {
 public:
  ThreadLocalBoolean() = default;
  ThreadLocalBoolean(const ThreadLocalBoolean&) = delete;
  ThreadLocalBoolean& operator=(const ThreadLocalBoolean&) = delete;

  bool Get() { return tlp_.Get() != nullptr; }
  void Set(bool val) { tlp_.Set(val ? this : nullptr); }

 private:
  ThreadLocalPointer<void> tlp_;
};

}  // namespace base

#endif  // BASE_THREADING_THREAD_LOCAL_H_
