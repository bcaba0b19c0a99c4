/*
 * Starts the child's IO thread on construction and publishes the object through a process-wide
 * pointer that current() hands out; a thread that fails to start is dropped, and the object lives
 * on without one.
 */
#include "content/child/child_process.h"

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/thread.h"

namespace content {

namespace {
ChildProcess* g_child_process = nullptr;
}  // namespace

ChildProcess::ChildProcess()
    : io_thread_(new base::Thread("Chrome_ChildIOThread")) {
  CHECK(!g_child_process) << "one ChildProcess per process";
  g_child_process = this;
  base::Thread::Options options;
  options.message_loop_type = base::MessageLoop::TYPE_IO;
  if (!io_thread_->StartWithOptions(options)) {
    LOG(ERROR) << "Cannot start the child's IO thread";
    io_thread_.reset();
  }
}

ChildProcess::~ChildProcess() {
  // Stop() joins the thread, so tasks still finishing there can use current() until it is cleared
  // below.
  if (io_thread_)
    io_thread_->Stop();
  g_child_process = nullptr;
}

// static
ChildProcess* ChildProcess::current() {
  return g_child_process;
}

scoped_refptr<base::SingleThreadTaskRunner> ChildProcess::io_task_runner()
    const {
  return io_thread_ ? io_thread_->task_runner() : nullptr;
}

}  // namespace content
