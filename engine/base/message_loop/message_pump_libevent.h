// Copyright (c) The qv authors.
// The pump of IO threads: runs tasks and watches file descriptors for
// readiness (on epoll). A Watcher is told when its descriptor can be read or
// written without blocking; the FileDescriptorWatcher is the caller's handle
// on one watch and stops it when destroyed.

#ifndef BASE_MESSAGE_LOOP_MESSAGE_PUMP_LIBEVENT_H_
#define BASE_MESSAGE_LOOP_MESSAGE_PUMP_LIBEVENT_H_

#include <map>

#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_pump.h"

namespace base {

class MessagePumpLibevent : public MessagePump {
 public:
  class Watcher {
   public:
    virtual void OnFileCanReadWithoutBlocking(int fd) = 0;
    virtual void OnFileCanWriteWithoutBlocking(int fd) = 0;

   protected:
    virtual ~Watcher() = default;
  };

  class FileDescriptorWatcher {
   public:
    FileDescriptorWatcher();
    ~FileDescriptorWatcher();  // Stops watching.
    FileDescriptorWatcher(const FileDescriptorWatcher&) = delete;
    FileDescriptorWatcher& operator=(const FileDescriptorWatcher&) = delete;

    // Returns true when a watch was stopped (false when there was none).
    bool StopWatchingFileDescriptor();
    bool is_watching() const { return fd_ >= 0; }
    int fd() const { return fd_; }

   private:
    friend class MessagePumpLibevent;

    int fd_ = -1;
    int mode_ = 0;
    bool persistent_ = false;
    Watcher* watcher_ = nullptr;
    WeakPtr<MessagePumpLibevent> pump_;
    // Set while the pump calls out for this watch, so that the pump can tell
    // when a callback destroyed the controller.
    bool* was_destroyed_ = nullptr;
  };

  enum Mode {
    WATCH_READ = 1 << 0,
    WATCH_WRITE = 1 << 1,
    WATCH_READ_WRITE = WATCH_READ | WATCH_WRITE
  };

  MessagePumpLibevent();
  ~MessagePumpLibevent() override;

  // Watches |fd| for |mode| (a Mode). A non-persistent watch ends after its
  // first notification. Calling again with the same controller and fd adds
  // to the mode. Returns false, with a logged reason, for a bad descriptor,
  // a bad mode, a controller busy with another descriptor or a descriptor
  // that another controller already watches. Call on the pump's thread.
  bool WatchFileDescriptor(int fd,
                           bool persistent,
                           int mode,
                           FileDescriptorWatcher* controller,
                           Watcher* delegate);

  void Run(Delegate* delegate) override;
  void Quit() override;
  void ScheduleWork() override;
  void ScheduleDelayedWork(const TimeTicks& delayed_work_time) override;

 private:
  void RunLoop(Delegate* delegate);
  void StopWatching(FileDescriptorWatcher* controller);
  // Waits up to |timeout_ms| (-1: no limit) for descriptors or a wake-up and
  // dispatches them. Returns true when some watcher was called.
  bool WaitAndDispatch(int timeout_ms);

  bool keep_running_ = true;
  TimeTicks delayed_work_time_;
  int epoll_fd_ = -1;
  int wakeup_fd_ = -1;
  std::map<int, FileDescriptorWatcher*> watchers_;
  WeakPtrFactory<MessagePumpLibevent> weak_factory_;
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_PUMP_LIBEVENT_H_
