// Copyright (c) The qv authors.
// Remembers the thread it was first asked on; CalledOnValidThread() is
// true only there (until DetachFromThread()). NonThreadSafe is the same as
// a base class.

#ifndef BASE_THREADING_THREAD_CHECKER_H_
#define BASE_THREADING_THREAD_CHECKER_H_

#include "base/synchronization/lock.h"
#include "base/threading/platform_thread.h"

namespace base {

class ThreadChecker {
 public:
  ThreadChecker() : valid_thread_id_(PlatformThread::CurrentId()) {}

  bool CalledOnValidThread() const {
    AutoLock locked(lock_);
    if (valid_thread_id_ == kInvalidThreadId)
      valid_thread_id_ = PlatformThread::CurrentId();
    return valid_thread_id_ == PlatformThread::CurrentId();
  }

  // The next CalledOnValidThread() binds to whichever thread calls it.
  void DetachFromThread() {
    AutoLock locked(lock_);
    valid_thread_id_ = kInvalidThreadId;
  }

 private:
  mutable Lock lock_;
  mutable PlatformThreadId valid_thread_id_;
};

class NonThreadSafe {
 public:
  bool CalledOnValidThread() const { return checker_.CalledOnValidThread(); }

 protected:
  ~NonThreadSafe() = default;
  void DetachFromThread() { checker_.DetachFromThread(); }

 private:
  ThreadChecker checker_;
};

}  // namespace base

#endif  // BASE_THREADING_THREAD_CHECKER_H_
