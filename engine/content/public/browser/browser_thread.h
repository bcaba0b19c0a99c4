// The browser process's named threads. Each runs a base::MessageLoop; UI is
// the main thread's loop. Tasks posted to a thread that does not run (not yet
// started, or already stopped) are dropped and the post answers false.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_THREAD_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_THREAD_H_

#include <string>
#include "base/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace base {
class MessageLoopProxy;
class SequencedWorkerPool;
}  // namespace base

namespace content {

class BrowserThread {
 public:
  // Also the order in which threads are created; they stop in reverse.
  enum ID {
    UI,
    DB,
    FILE,
    FILE_USER_BLOCKING,
    PROCESS_LAUNCHER,
    CACHE,
    IO,
    ID_COUNT
  };

  static bool PostTask(ID identifier,
                       const tracked_objects::Location& from_here,
                       const base::Closure& task);
  static bool PostDelayedTask(ID identifier,
                              const tracked_objects::Location& from_here,
                              const base::Closure& task,
                              base::TimeDelta delay);
  static bool PostNonNestableTask(ID identifier,
                                  const tracked_objects::Location& from_here,
                                  const base::Closure& task);
  // Runs |task| on |identifier|, then |reply| on the calling thread, which
  // must itself be a browser thread.
  static bool PostTaskAndReply(ID identifier,
                               const tracked_objects::Location& from_here,
                               const base::Closure& task,
                               const base::Closure& reply);

  // Runs |task| on the blocking pool.
  static bool PostBlockingPoolTask(const tracked_objects::Location& from_here,
                                   const base::Closure& task);
  // The pool of worker threads for blocking work that has no thread of its
  // own. Null before the browser threads exist and after they stopped.
  static base::SequencedWorkerPool* GetBlockingPool();

  // Whether |identifier|'s thread is running (its loop accepts tasks).
  static bool IsThreadInitialized(ID identifier);
  static bool CurrentlyOn(ID identifier);
  // Sets |*identifier| when the calling thread is a browser thread.
  static bool GetCurrentThreadIdentifier(ID* identifier);
  // The thread's task runner, or null when it does not run.
  static scoped_refptr<base::MessageLoopProxy> GetMessageLoopProxyForThread(
      ID identifier);
  static std::string GetThreadName(ID identifier);

  // Drops one reference of |object| on |identifier|.
  template <class T>
  static bool ReleaseSoon(ID identifier,
                          const tracked_objects::Location& from_here,
                          const T* object) {
    return PostNonNestableTask(
        identifier, from_here,
        base::Closure(MakeDeleteTask(&ReleaseObject<T>, object)));
  }

  template <class T>
  static bool DeleteSoon(ID identifier,
                         const tracked_objects::Location& from_here,
                         const T* object) {
    return PostNonNestableTask(
        identifier, from_here,
        base::Closure(MakeDeleteTask(&DeleteObject<T>, object)));
  }

 private:
  template <class T>
  static void ReleaseObject(const void* object) {
    static_cast<const T*>(object)->Release();
  }
  template <class T>
  static void DeleteObject(const void* object) {
    delete static_cast<const T*>(object);
  }
  static base::Closure MakeDeleteTask(void (*deleter)(const void*),
                                      const void* object);

 protected:
  BrowserThread() = default;
};

#define DCHECK_CURRENTLY_ON(thread_identifier) \
  DCHECK(::content::BrowserThread::CurrentlyOn(thread_identifier))

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_THREAD_H_
