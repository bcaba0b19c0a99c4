// Copyright (c) The qv authors.

#include "base/threading/platform_thread.h"

#include <errno.h>
#include <sched.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "base/logging.h"

namespace base {

namespace {

// Starts, names, pauses and joins POSIX threads. Both ways of creating one go through
// CreateThread, which hands the delegate to ThreadFunc on the new thread. The id and the name are
// cached per thread, the id at its first lookup and the name as a heap string that ThreadFunc
// frees once ThreadMain returns.
thread_local PlatformThreadId g_thread_id = kInvalidThreadId;
thread_local std::string* g_thread_name = nullptr;

// Does not delete the delegate, which must still be alive when the new thread gets to run,
// possibly after the creating call has returned.
void* ThreadFunc(void* params) {
  static_cast<PlatformThread::Delegate*>(params)->ThreadMain();
  delete g_thread_name;
  g_thread_name = nullptr;
  return nullptr;
}

bool CreateThread(size_t stack_size,
                  bool joinable,
                  PlatformThread::Delegate* delegate,
                  PlatformThreadHandle* thread_handle) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (!joinable)
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // Zero keeps the default stack size.
  if (stack_size > 0)
    pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t handle;
  int err = pthread_create(&handle, &attributes, ThreadFunc, delegate);
  pthread_attr_destroy(&attributes);
  // pthread_create returns its error code instead of setting errno, so strerror gets err.
  if (err != 0) {
    LOG(ERROR) << "pthread_create failed: " << strerror(err);
    if (thread_handle)
      *thread_handle = PlatformThreadHandle();
    return false;
  }
  if (thread_handle)
    *thread_handle = PlatformThreadHandle(handle);
  return true;
}

}  // namespace

// static
PlatformThreadId PlatformThread::CurrentId() {
  if (g_thread_id == kInvalidThreadId)
    g_thread_id = static_cast<PlatformThreadId>(syscall(SYS_gettid));
  return g_thread_id;
}

// static
void PlatformThread::YieldCurrentThread() {
  sched_yield();
}

// static
void PlatformThread::Sleep(TimeDelta duration) {
  struct timespec sleep_time = duration.ToTimeSpec();
  struct timespec remaining;
  // A signal ends nanosleep early with EINTR; sleeping on for the remaining time keeps the full
  // duration.
  while (nanosleep(&sleep_time, &remaining) == -1 && errno == EINTR)
    sleep_time = remaining;
}

// static
void PlatformThread::SetName(const char* name) {
  // Assigning a null pointer to a std::string is undefined, so null becomes an empty name.
  if (!name)
    name = "";
  if (!g_thread_name)
    g_thread_name = new std::string;
  *g_thread_name = name;
  // The main thread's name is the process name shown by ps; keep it.
  if (CurrentId() == getpid())
    return;
  // Linux keeps 15 characters and a terminator: "BackgroundWorker1" is shown as "BackgroundWorke",
  // while GetName() still returns it whole.
  prctl(PR_SET_NAME, g_thread_name->substr(0, 15).c_str());
}

// static
const char* PlatformThread::GetName() {
  // The pointer is good only until this thread is renamed or ends.
  return g_thread_name ? g_thread_name->c_str() : "";
}

// static
bool PlatformThread::Create(size_t stack_size,
                            Delegate* delegate,
                            PlatformThreadHandle* thread_handle) {
  CHECK(thread_handle) << "Create() needs a handle; use CreateNonJoinable()";
  return CreateThread(stack_size, true, delegate, thread_handle);
}

// static
bool PlatformThread::CreateNonJoinable(size_t stack_size, Delegate* delegate) {
  return CreateThread(stack_size, false, delegate, nullptr);
}

// static
void PlatformThread::Join(PlatformThreadHandle thread_handle) {
  if (thread_handle.is_null())
    return;
  // A thread can be joined once; after that its pthread_t is no longer valid.
  int err = pthread_join(thread_handle.platform_handle(), nullptr);
  if (err != 0)
    LOG(ERROR) << "pthread_join failed: " << strerror(err);
}

}  // namespace base
