#include "content/browser/browser_thread_impl.h"

#include <mutex>

#include "base/bind.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/message_loop/message_loop_proxy.h"
#include "base/threading/sequenced_worker_pool.h"
#include "base/threading/thread.h"

namespace content {

namespace {

const char* const kThreadNames[BrowserThread::ID_COUNT] = {
    "Chrome_UIThread",
    "Chrome_DBThread",
    "Chrome_FileThread",
    "Chrome_FileUserBlockingThread",
    "Chrome_ProcessLauncherThread",
    "Chrome_CacheThread",
    "Chrome_IOThread",
};

// Which loop runs each thread. Guarded by lock; a null entry refuses tasks.
struct BrowserThreadGlobals {
  std::mutex lock;
  base::MessageLoop* loops[BrowserThread::ID_COUNT] = {};
  scoped_refptr<base::MessageLoopProxy> task_runners[BrowserThread::ID_COUNT];
  scoped_refptr<base::SequencedWorkerPool> blocking_pool;
};

BrowserThreadGlobals& Globals() {
  static BrowserThreadGlobals* globals = new BrowserThreadGlobals();
  return *globals;
}

bool IsValidId(BrowserThread::ID identifier) {
  return identifier >= BrowserThread::UI &&
         identifier < BrowserThread::ID_COUNT;
}

void RunTaskThenPostReply(const base::Closure& task,
                          BrowserThread::ID reply_thread,
                          const tracked_objects::Location& from_here,
                          const base::Closure& reply) {
  task.Run();
  BrowserThread::PostTask(reply_thread, from_here, reply);
}

}  // namespace

BrowserThreadImpl::BrowserThreadImpl(ID identifier) : identifier_(identifier) {
  CHECK(IsValidId(identifier));
}

BrowserThreadImpl::BrowserThreadImpl(ID identifier,
                                     base::MessageLoop* message_loop)
    : identifier_(identifier), wrapped_loop_(message_loop) {
  CHECK(IsValidId(identifier));
  CHECK(message_loop);
  Register(message_loop);
}

BrowserThreadImpl::~BrowserThreadImpl() {
  Stop();
}

bool BrowserThreadImpl::Start() {
  if (!StartNoWait())
    return false;
  FinishStart();
  return true;
}

bool BrowserThreadImpl::StartNoWait() {
  if (wrapped_loop_ || thread_)
    return false;
  base::MessageLoop::Type type = base::MessageLoop::TYPE_DEFAULT;
  if (identifier_ == IO || identifier_ == FILE || identifier_ == CACHE)
    type = base::MessageLoop::TYPE_IO;
  thread_.reset(new base::Thread(kThreadNames[identifier_]));
  start_finished_ = false;
  base::Thread::Options options;
  options.message_loop_type = type;
  if (!thread_->StartWithOptionsNoWait(options)) {
    LOG(ERROR) << "Cannot start " << kThreadNames[identifier_];
    thread_.reset();
    return false;
  }
  return true;
}

void BrowserThreadImpl::FinishStart() {
  if (!thread_ || start_finished_)
    return;
  start_finished_ = true;
  thread_->WaitUntilLoopCreated();
  Register(thread_->message_loop());
}

void BrowserThreadImpl::Stop() {
  Unregister();
  if (thread_) {
    thread_->Stop();
    thread_.reset();
  }
  wrapped_loop_ = nullptr;
}

base::MessageLoop* BrowserThreadImpl::message_loop() const {
  if (wrapped_loop_)
    return wrapped_loop_;
  return thread_ ? thread_->message_loop() : nullptr;
}

void BrowserThreadImpl::Register(base::MessageLoop* loop) {
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  CHECK(!globals.loops[identifier_])
      << kThreadNames[identifier_] << " registered twice";
  globals.loops[identifier_] = loop;
  globals.task_runners[identifier_] = loop->message_loop_proxy();
}

void BrowserThreadImpl::Unregister() {
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  if (globals.loops[identifier_] != message_loop())
    return;
  globals.loops[identifier_] = nullptr;
  globals.task_runners[identifier_] = nullptr;
}

// static
void BrowserThreadImpl::CreateBlockingPool() {
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  if (!globals.blocking_pool)
    globals.blocking_pool = new base::SequencedWorkerPool(3, "BrowserBlocking");
}

// static
void BrowserThreadImpl::ShutdownThreadPool() {
  scoped_refptr<base::SequencedWorkerPool> pool;
  {
    BrowserThreadGlobals& globals = Globals();
    std::lock_guard<std::mutex> hold(globals.lock);
    pool.swap(globals.blocking_pool);
  }
  if (pool)
    pool->Shutdown();
}

// static
bool BrowserThread::PostDelayedTask(ID identifier,
                                    const tracked_objects::Location& from_here,
                                    const base::Closure& task,
                                    base::TimeDelta delay) {
  if (!IsValidId(identifier))
    return false;
  scoped_refptr<base::MessageLoopProxy> runner =
      GetMessageLoopProxyForThread(identifier);
  if (!runner)
    return false;
  return runner->PostDelayedTask(from_here, task, delay);
}

// static
bool BrowserThread::PostTask(ID identifier,
                             const tracked_objects::Location& from_here,
                             const base::Closure& task) {
  return PostDelayedTask(identifier, from_here, task, base::TimeDelta());
}

// static
bool BrowserThread::PostNonNestableTask(
    ID identifier,
    const tracked_objects::Location& from_here,
    const base::Closure& task) {
  if (!IsValidId(identifier))
    return false;
  scoped_refptr<base::MessageLoopProxy> runner =
      GetMessageLoopProxyForThread(identifier);
  if (!runner)
    return false;
  return runner->PostNonNestableTask(from_here, task);
}

// static
bool BrowserThread::PostTaskAndReply(ID identifier,
                                     const tracked_objects::Location& from_here,
                                     const base::Closure& task,
                                     const base::Closure& reply) {
  ID reply_thread;
  if (!GetCurrentThreadIdentifier(&reply_thread)) {
    LOG(ERROR) << "PostTaskAndReply from a thread that is not a browser "
                  "thread: "
               << from_here.ToString();
    return false;
  }
  return PostTask(
      identifier, from_here,
      base::Bind(&RunTaskThenPostReply, task, reply_thread, from_here, reply));
}

// static
bool BrowserThread::PostBlockingPoolTask(
    const tracked_objects::Location& from_here,
    const base::Closure& task) {
  scoped_refptr<base::SequencedWorkerPool> pool;
  {
    BrowserThreadGlobals& globals = Globals();
    std::lock_guard<std::mutex> hold(globals.lock);
    pool = globals.blocking_pool;
  }
  return pool && pool->PostWorkerTask(from_here, task);
}

// static
base::SequencedWorkerPool* BrowserThread::GetBlockingPool() {
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  return globals.blocking_pool.get();
}

// static
bool BrowserThread::IsThreadInitialized(ID identifier) {
  if (!IsValidId(identifier))
    return false;
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  return globals.loops[identifier] != nullptr;
}

// static
bool BrowserThread::CurrentlyOn(ID identifier) {
  if (!IsValidId(identifier))
    return false;
  base::MessageLoop* current = base::MessageLoop::current();
  if (!current)
    return false;
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  return globals.loops[identifier] == current;
}

// static
bool BrowserThread::GetCurrentThreadIdentifier(ID* identifier) {
  base::MessageLoop* current = base::MessageLoop::current();
  if (!current)
    return false;
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  for (int i = UI; i < ID_COUNT; ++i) {
    if (globals.loops[i] == current) {
      *identifier = static_cast<ID>(i);
      return true;
    }
  }
  return false;
}

// static
scoped_refptr<base::MessageLoopProxy>
BrowserThread::GetMessageLoopProxyForThread(ID identifier) {
  if (!IsValidId(identifier))
    return nullptr;
  BrowserThreadGlobals& globals = Globals();
  std::lock_guard<std::mutex> hold(globals.lock);
  return globals.task_runners[identifier];
}

// static
std::string BrowserThread::GetThreadName(ID identifier) {
  return IsValidId(identifier) ? kThreadNames[identifier] : "";
}

// static
base::Closure BrowserThread::MakeDeleteTask(void (*deleter)(const void*),
                                            const void* object) {
  return base::Bind(deleter, object);
}

}  // namespace content
