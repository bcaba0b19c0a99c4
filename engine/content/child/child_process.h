// A child process's process-wide state: the IO thread its channel runs on.
// One per process, made by the role's main before its main thread object.

#ifndef CONTENT_CHILD_CHILD_PROCESS_H_
#define CONTENT_CHILD_CHILD_PROCESS_H_

#include <memory>

#include "base/memory/ref_counted.h"

namespace base {
class SingleThreadTaskRunner;
class Thread;
}  // namespace base

namespace content {

class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  static ChildProcess* current();

  // Null when the IO thread could not start.
  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner() const;

 private:
  std::unique_ptr<base::Thread> io_thread_;
};

}  // namespace content

#endif  // CONTENT_CHILD_CHILD_PROCESS_H_
