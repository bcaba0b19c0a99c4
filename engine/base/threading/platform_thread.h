// Copyright (c) The qv authors.
// Low-level threads: ids, names, sleeping, and creating joinable or
// detached threads that run a Delegate. Most code wants base::Thread.

#ifndef BASE_THREADING_PLATFORM_THREAD_H_
#define BASE_THREADING_PLATFORM_THREAD_H_

#include <pthread.h>
#include <stddef.h>
#include <sys/types.h>

#include "base/time/time.h"

namespace base {

typedef pid_t PlatformThreadId;
const PlatformThreadId kInvalidThreadId = 0;

class PlatformThreadHandle {
 public:
  PlatformThreadHandle() : handle_(0), valid_(false) {}
  explicit PlatformThreadHandle(pthread_t handle)
      : handle_(handle), valid_(true) {}
  bool is_null() const { return !valid_; }
  pthread_t platform_handle() const { return handle_; }

 private:
  pthread_t handle_;
  bool valid_;
};

class PlatformThread {
 public:
  class Delegate {
   public:
    virtual void ThreadMain() = 0;

   protected:
    virtual ~Delegate() = default;
  };

  // The kernel's id of the calling thread (as seen in /proc).
  static PlatformThreadId CurrentId();
  static void YieldCurrentThread();
  static void Sleep(TimeDelta duration);

  // Names the calling thread for debuggers (the kernel keeps 15 bytes) and
  // for GetName().
  static void SetName(const char* name);
  static const char* GetName();

  // Starts a joinable thread running delegate->ThreadMain(). stack_size 0
  // means the default. Returns false (and a null handle) on failure.
  static bool Create(size_t stack_size,
                     Delegate* delegate,
                     PlatformThreadHandle* thread_handle);
  // A thread nobody joins; it cleans up after itself.
  static bool CreateNonJoinable(size_t stack_size, Delegate* delegate);
  static void Join(PlatformThreadHandle thread_handle);

 private:
  PlatformThread() = delete;
};

}  // namespace base

#endif  // BASE_THREADING_PLATFORM_THREAD_H_
