// Copyright (c) The qv authors.

#include "base/message_loop/message_pump_libevent.h"

#include <errno.h>
#include <stdint.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <limits>

#include "base/logging.h"

namespace base {

MessagePumpLibevent::FileDescriptorWatcher::FileDescriptorWatcher() = default;

MessagePumpLibevent::FileDescriptorWatcher::~FileDescriptorWatcher() {
  StopWatchingFileDescriptor();
  if (was_destroyed_)
    *was_destroyed_ = true;
}

bool MessagePumpLibevent::FileDescriptorWatcher::StopWatchingFileDescriptor() {
  if (!is_watching())
    return false;
  if (MessagePumpLibevent* pump = pump_.get())
    pump->StopWatching(this);
  fd_ = -1;
  mode_ = 0;
  watcher_ = nullptr;
  pump_.reset();
  return true;
}

MessagePumpLibevent::MessagePumpLibevent() : weak_factory_(this) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  PCHECK(epoll_fd_ >= 0) << "epoll_create1";
  wakeup_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  PCHECK(wakeup_fd_ >= 0) << "eventfd";
  struct epoll_event event = {};
  event.events = EPOLLIN;
  event.data.fd = wakeup_fd_;
  PCHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wakeup_fd_, &event) == 0)
      << "epoll_ctl";
}

MessagePumpLibevent::~MessagePumpLibevent() {
  // Controllers that outlive the pump see it gone through their WeakPtr.
  for (auto& entry : watchers_) {
    FileDescriptorWatcher* controller = entry.second;
    controller->fd_ = -1;
    controller->mode_ = 0;
    controller->watcher_ = nullptr;
    controller->pump_.reset();
  }
  watchers_.clear();
  close(wakeup_fd_);
  close(epoll_fd_);
}

bool MessagePumpLibevent::WatchFileDescriptor(int fd,
                                              bool persistent,
                                              int mode,
                                              FileDescriptorWatcher* controller,
                                              Watcher* delegate) {
  if (fd < 0) {
    LOG(ERROR) << "WatchFileDescriptor: bad file descriptor " << fd;
    return false;
  }
  if (mode < WATCH_READ || mode > WATCH_READ_WRITE) {
    LOG(ERROR) << "WatchFileDescriptor: bad mode " << mode;
    return false;
  }
  if (!controller || !delegate) {
    LOG(ERROR) << "WatchFileDescriptor: needs a controller and a watcher";
    return false;
  }

  int op = EPOLL_CTL_ADD;
  if (controller->is_watching()) {
    if (controller->fd_ != fd || controller->pump_.get() != this) {
      LOG(ERROR) << "WatchFileDescriptor: the controller already watches fd "
                 << controller->fd_;
      return false;
    }
    mode |= controller->mode_;
    op = EPOLL_CTL_MOD;
  } else if (watchers_.count(fd)) {
    LOG(ERROR) << "WatchFileDescriptor: fd " << fd
               << " is already watched by another controller";
    return false;
  }

  struct epoll_event event = {};
  uint32_t events = 0;
  if (mode & WATCH_READ)
    events |= EPOLLIN | EPOLLRDHUP;
  if (mode & WATCH_WRITE)
    events |= EPOLLOUT;
  event.events = events;
  event.data.fd = fd;
  if (epoll_ctl(epoll_fd_, op, fd, &event) != 0) {
    PLOG(ERROR) << "WatchFileDescriptor: cannot watch fd " << fd;
    return false;
  }

  controller->fd_ = fd;
  controller->mode_ = mode;
  controller->persistent_ = persistent;
  controller->watcher_ = delegate;
  controller->pump_ = weak_factory_.GetWeakPtr();
  watchers_[fd] = controller;
  return true;
}

void MessagePumpLibevent::StopWatching(FileDescriptorWatcher* controller) {
  auto it = watchers_.find(controller->fd_);
  if (it == watchers_.end() || it->second != controller)
    return;
  watchers_.erase(it);
  // Fails harmlessly when the descriptor was already closed.
  epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, controller->fd_, nullptr);
}

bool MessagePumpLibevent::WaitAndDispatch(int timeout_ms) {
  struct epoll_event events[32];
  int count = epoll_wait(epoll_fd_, events, 32, timeout_ms);
  if (count < 0) {
    if (errno != EINTR)
      PLOG(ERROR) << "epoll_wait";
    return false;
  }
  bool did_work = false;
  for (int i = 0; i < count; ++i) {
    int fd = events[i].data.fd;
    if (fd == wakeup_fd_) {
      // One read takes the whole counter.
      uint64_t value;
      ssize_t unused = read(wakeup_fd_, &value, sizeof(value));
      (void)unused;
      // The wake-up stands for work posted since the last DoWork(): the
      // caller must look again before it blocks.
      did_work = true;
      continue;
    }
    // An earlier callback of this batch may have stopped this watch.
    auto it = watchers_.find(fd);
    if (it == watchers_.end())
      continue;
    FileDescriptorWatcher* controller = it->second;
    uint32_t ready = events[i].events;
    bool error = ready & (EPOLLERR | EPOLLHUP);
    bool can_write =
        (controller->mode_ & WATCH_WRITE) && ((ready & EPOLLOUT) || error);
    bool can_read = (controller->mode_ & WATCH_READ) &&
                    ((ready & (EPOLLIN | EPOLLRDHUP)) || error);
    if (!can_read && !can_write)
      continue;
    Watcher* watcher = controller->watcher_;
    if (!controller->persistent_)
      controller->StopWatchingFileDescriptor();

    bool destroyed = false;
    controller->was_destroyed_ = &destroyed;
    did_work = true;
    if (can_write)
      watcher->OnFileCanWriteWithoutBlocking(fd);
    if (!destroyed && can_read) {
      // A persistent watch that the write callback stopped gets no read.
      bool still_wanted = !controller->persistent_ || controller->is_watching();
      if (still_wanted)
        watcher->OnFileCanReadWithoutBlocking(fd);
    }
    if (!destroyed)
      controller->was_destroyed_ = nullptr;
  }
  return did_work;
}

namespace {

// The pump whose Run() the current thread is in. Run() looks for work before
// every wait, so what that thread posts to its own loop needs no wake-up (a
// write and a read of the eventfd per task).
thread_local MessagePumpLibevent* g_running_pump = nullptr;

}  // namespace

void MessagePumpLibevent::Run(Delegate* delegate) {
  MessagePumpLibevent* outer = g_running_pump;
  g_running_pump = this;
  RunLoop(delegate);
  g_running_pump = outer;
}

void MessagePumpLibevent::RunLoop(Delegate* delegate) {
  // How many pieces of work ran since the descriptors were last looked at.
  // They are looked at after every second task, so that sockets do not
  // starve behind a stream of tasks, and when the tasks run out (before idle
  // work, which may end a run): not after each task (an epoll_wait per task
  // for nothing, the next task being usually right there).
  int ran_since_look = 1;  // Nothing was looked at yet.
  for (;;) {
    bool did_work = delegate->DoWork();
    if (!keep_running_)
      break;
    if (did_work ? ++ran_since_look >= 2 : ran_since_look > 0) {
      ran_since_look = 0;
      did_work |= WaitAndDispatch(0);
      if (!keep_running_)
        break;
    }

    if (delegate->DoDelayedWork(&delayed_work_time_)) {
      did_work = true;
      ++ran_since_look;
    }
    if (!keep_running_)
      break;
    if (did_work)
      continue;

    did_work = delegate->DoIdleWork();
    if (!keep_running_)
      break;
    if (did_work) {
      ++ran_since_look;
      continue;
    }

    int timeout_ms = -1;
    if (!delayed_work_time_.is_null()) {
      TimeDelta delay = delayed_work_time_ - TimeTicks::Now();
      if (delay <= TimeDelta()) {
        delayed_work_time_ = TimeTicks();
        continue;
      }
      // Round up so that the wait never ends just before the task is due.
      int64_t ms = delay.InMillisecondsRoundedUp();
      timeout_ms = ms > std::numeric_limits<int>::max()
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(ms);
    }
    WaitAndDispatch(timeout_ms);
    ran_since_look = 0;
    if (!keep_running_)
      break;
  }
  keep_running_ = true;
}

void MessagePumpLibevent::Quit() {
  keep_running_ = false;
}

void MessagePumpLibevent::ScheduleWork() {
  if (g_running_pump == this)
    return;
  uint64_t one = 1;
  // EAGAIN means the counter is already non-zero: a wake-up is pending.
  if (write(wakeup_fd_, &one, sizeof(one)) < 0 && errno != EAGAIN)
    PLOG(ERROR) << "cannot wake the IO pump";
}

void MessagePumpLibevent::ScheduleDelayedWork(
    const TimeTicks& delayed_work_time) {
  delayed_work_time_ = delayed_work_time;
}

}  // namespace base
