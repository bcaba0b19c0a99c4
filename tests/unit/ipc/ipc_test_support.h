// Copyright (c) The qv authors.
// Helpers of the channel tests: an IO thread, a bounded run of the current
// thread's loop, and a child process that echoes messages.

#ifndef TESTS_UNIT_IPC_IPC_TEST_SUPPORT_H_
#define TESTS_UNIT_IPC_IPC_TEST_SUPPORT_H_

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/bind.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_message_macros.h"
#include "tests/unit/ipc/ipc_test_messages.h"

namespace IPC {
namespace test {

// Runs the current thread's loop until |done| is true or |timeout_ms|
// passes. Returns done().
inline bool RunUntil(const std::function<bool()>& done,
                     int timeout_ms = 10000) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    base::RunLoop().RunUntilIdle();
    if (!done())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

inline std::unique_ptr<base::Thread> StartIOThread(const char* name) {
  auto thread = std::make_unique<base::Thread>(name);
  base::Thread::Options options(base::MessageLoop::TYPE_IO, 0);
  if (!thread->StartWithOptions(options))
    return nullptr;
  return thread;
}

// The echo protocol on a raw Channel, served on the IO thread.
class EchoListener : public Listener, public Sender {
 public:
  explicit EchoListener(base::WaitableEvent* done) : done_(done) {}

  void Start(int fd) {
    channel_ = Channel::Create(ChannelHandle(fd), Channel::MODE_CLIENT, this);
    if (!channel_->Connect())
      done_->Signal();
  }
  void Stop() { channel_.reset(); }

  bool Send(Message* m) override { return channel_->Send(m); }

  bool OnMessageReceived(const Message& msg) override {
    bool handled = true;
    IPC_BEGIN_MESSAGE_MAP(EchoListener, msg)
    IPC_MESSAGE_HANDLER(TestMsg_Ping, OnPing)
    IPC_MESSAGE_HANDLER(TestMsg_SyncEcho, OnSyncEcho)
    IPC_MESSAGE_HANDLER(TestMsg_SyncNested, OnDieWithoutAnswer)
    IPC_MESSAGE_HANDLER(TestMsg_Quit, OnQuit)
    IPC_MESSAGE_UNHANDLED(handled = false)
    IPC_END_MESSAGE_MAP()
    return handled;
  }
  void OnChannelError() override { done_->Signal(); }

 private:
  void OnPing(const std::string& s) { Send(new TestMsg_Pong(s)); }
  void OnSyncEcho(const std::string& in, std::string* out) { *out = in; }
  void OnDieWithoutAnswer(int, int*) { _exit(7); }
  void OnQuit() { done_->Signal(); }

  base::WaitableEvent* done_;
  std::unique_ptr<Channel> channel_;
};

// Forks a child that serves the echo protocol on |child_fd| until Quit or
// the channel fails, then exits 0. The parent closes |child_fd| and gets the
// pid; the child closes |parent_fd|. Fork before the parent starts threads.
inline pid_t SpawnEchoChild(int parent_fd, int child_fd) {
  pid_t pid = fork();
  if (pid != 0) {
    close(child_fd);
    return pid;
  }
  close(parent_fd);
  // Never outlive a test run that went wrong.
  alarm(30);
  {
    base::WaitableEvent done(true, false);
    EchoListener listener(&done);
    std::unique_ptr<base::Thread> io = StartIOThread("child-io");
    io->task_runner()->PostTask(
        FROM_HERE, base::Bind(&EchoListener::Start, base::Unretained(&listener),
                              child_fd));
    done.Wait();
    io->task_runner()->PostTask(
        FROM_HERE,
        base::Bind(&EchoListener::Stop, base::Unretained(&listener)));
    io->Stop();
  }
  _exit(0);
}

// Waits, bounded, for |pid|; returns its wait status, or -1 after killing it.
inline int WaitForChild(pid_t pid, int timeout_ms = 10000) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pid_t rv = waitpid(pid, &status, WNOHANG);
    if (rv == pid)
      return status;
    if (rv < 0)
      return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace test
}  // namespace IPC

#endif  // TESTS_UNIT_IPC_IPC_TEST_SUPPORT_H_
