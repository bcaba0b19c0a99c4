// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/process_singleton/process_singleton_posix_watcher.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "chrome/process_singleton/process_singleton_posix_message.h"
#include "chrome/process_singleton/process_singleton_posix_util.h"

using process_singleton_internal::kAckToken;
using process_singleton_internal::kMaxMessageLength;
using process_singleton_internal::kRefusedToken;

// One accepted connection: reads until the peer shuts its side down, then
// hands the bytes to the watcher.
class ProcessSingleton::LinuxWatcher::SocketReader
    : public base::MessageLoopForIO::Watcher {
 public:
  // Takes over |fd|, which the destructor closes. |parent| may be a plain pointer because the
  // parent's |readers_| owns this object.
  SocketReader(LinuxWatcher* parent, int id, int fd)
      : parent_(parent), id_(id), fd_(fd) {}
  SocketReader(const SocketReader&) = delete;
  SocketReader& operator=(const SocketReader&) = delete;
  ~SocketReader() override {
    // The watch ends before close(); otherwise the loop could still be watching a descriptor
    // number that has been given to something else.
    watcher_.StopWatchingFileDescriptor();
    close(fd_);
  }

  // False once the whole message is in (the answer is being worked out).
  bool reading() const { return reading_; }

  bool Start() {
    // The |true| asks for a persistent watch, as a message may arrive in several pieces.
    return base::MessageLoopForIO::current()->WatchFileDescriptor(
        fd_, true, base::MessageLoopForIO::WATCH_READ, &watcher_, this);
  }

  // Writes the short answer; the socket buffer always has room for it.
  void Answer(const char* token) {
    std::string text(token);
    ssize_t rv;
    do {
      rv = send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (rv < 0 && errno == EINTR);
    if (rv != static_cast<ssize_t>(text.size()))
      PLOG(WARNING) << "Could not answer a later launch";
    // Ends the stream, so ReadUntilClosed() in the launch returns without waiting for its
    // deadline.
    shutdown(fd_, SHUT_WR);
  }

  // Reads until the socket is empty, the peer has shut down its side or an error occurs. Done()
  // may delete this object, so each call to it is followed by a return.
  void OnFileCanReadWithoutBlocking(int fd) override {
    char buf[4096];
    while (true) {
      ssize_t rv = read(fd_, buf, sizeof(buf));
      if (rv > 0) {
        // Tested before appending, so |message_| never exceeds the limit. Done(false) closes
        // without an answer, which the launch takes as a folder in use.
        if (message_.size() + static_cast<size_t>(rv) > kMaxMessageLength) {
          LOG(ERROR) << "Refused a hand-over message longer than "
                     << kMaxMessageLength << " bytes";
          Done(false);
          return;
        }
        message_.append(buf, static_cast<size_t>(rv));
        continue;
      }
      if (rv == 0) {
        Done(true);
        return;
      }
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        return;
      PLOG(ERROR) << "Reading a hand-over message";
      Done(false);
      return;
    }
  }

  void OnFileCanWriteWithoutBlocking(int fd) override {}

 private:
  // May delete this object; return right after.
  void Done(bool complete) {
    // Cleared before the parent is told, so that OnReaderTimeout() leaves this connection alone
    // while its message is being handled.
    reading_ = false;
    watcher_.StopWatchingFileDescriptor();
    std::string message;
    // The text moves to a local because OnReaderDone() may delete this reader, and a reference to
    // the member would then dangle.
    message.swap(message_);
    parent_->OnReaderDone(id_, complete, message);
  }

  LinuxWatcher* const parent_;
  const int id_;
  const int fd_;
  std::string message_;
  bool reading_ = true;
  base::MessageLoopForIO::FileDescriptorWatcher watcher_;
};

ProcessSingleton::LinuxWatcher::LinuxWatcher(
    const NotificationCallback& callback,
    const scoped_refptr<base::SingleThreadTaskRunner>& ui_runner,
    const scoped_refptr<base::SingleThreadTaskRunner>& io_runner)
    : callback_(callback), ui_runner_(ui_runner), io_runner_(io_runner) {}

ProcessSingleton::LinuxWatcher::~LinuxWatcher() {
  // StopListening() has normally run; a watcher whose thread never ran it
  // still must not leak the socket.
  readers_.clear();
  listen_watcher_.reset();
  if (listen_fd_ >= 0)
    close(listen_fd_);
}

// Takes over |listen_fd|. Runs on the listening thread, whose message loop does the watching.
void ProcessSingleton::LinuxWatcher::StartListening(int listen_fd) {
  DCHECK(io_runner_->BelongsToCurrentThread());
  listen_fd_ = listen_fd;
  listen_watcher_.reset(new base::MessageLoopForIO::FileDescriptorWatcher);
  if (!base::MessageLoopForIO::current()->WatchFileDescriptor(
          listen_fd_, true, base::MessageLoopForIO::WATCH_READ,
          listen_watcher_.get(), this)) {
    LOG(ERROR) << "Cannot watch the singleton socket";
  }
}

// Clearing the readers closes their connections unanswered; a FinishReader() that arrives later
// finds no such id and returns. With |listen_fd_| set to -1, neither a second call nor the
// destructor closes the descriptor again.
void ProcessSingleton::LinuxWatcher::StopListening() {
  DCHECK(io_runner_->BelongsToCurrentThread());
  readers_.clear();
  listen_watcher_.reset();
  if (listen_fd_ >= 0) {
    close(listen_fd_);
    listen_fd_ = -1;
  }
}

// HandleMessage() reads the flag on this same thread, so no lock is needed, and no callback starts
// once this has returned.
void ProcessSingleton::LinuxWatcher::DisableCallback() {
  DCHECK(ui_runner_->BelongsToCurrentThread());
  callback_enabled_ = false;
}

void ProcessSingleton::LinuxWatcher::OnFileCanReadWithoutBlocking(int fd) {
  DCHECK_EQ(fd, listen_fd_);
  // One wake-up may stand for several waiting connections, so the loop accepts until EAGAIN.
  while (true) {
    int conn =
        accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (conn < 0) {
      // ECONNABORTED concerns one client that has gone; others may still be waiting.
      if (errno == EINTR || errno == ECONNABORTED)
        continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK)
        PLOG(ERROR) << "accept on the singleton socket";
      return;
    }
    uid_t peer = 0;
    if (!process_singleton_internal::GetPeerUid(conn, &peer) ||
        peer != geteuid()) {
      LOG(WARNING) << "Refused a singleton connection from another user";
      close(conn);
      continue;
    }
    // Bounds the descriptors and message buffers held at one time. The dropped launch gets no
    // reply.
    if (readers_.size() >= kMaxPendingReaders) {
      LOG(WARNING) << "Too many singleton connections; dropping one";
      close(conn);
      continue;
    }
    // Later tasks carry this number instead of the descriptor, which the system may reuse: a late
    // timeout then cannot hit a newer connection.
    int id = next_reader_id_++;
    std::unique_ptr<SocketReader> reader(new SocketReader(this, id, conn));
    if (!reader->Start())
      continue;  // The reader closes |conn|.
    // Reader callbacks come from this same thread's loop, so none can run before the reader is in
    // the map.
    readers_[id] = std::move(reader);
    io_runner_->PostDelayedTask(
        FROM_HERE, base::Bind(&LinuxWatcher::OnReaderTimeout, this, id),
        base::TimeDelta::FromSeconds(kReadTimeoutSeconds));
  }
}

void ProcessSingleton::LinuxWatcher::OnFileCanWriteWithoutBlocking(int fd) {}

// Called from inside the reader's Done(). CloseReader() and FinishReader() delete that reader, so
// nothing may use it afterwards. After a valid message it stays in |readers_|, open, until the
// answer comes back.
void ProcessSingleton::LinuxWatcher::OnReaderDone(int id,
                                                  bool complete,
                                                  const std::string& message) {
  if (!complete) {
    CloseReader(id);
    return;
  }
  base::FilePath cwd;
  std::vector<std::string> argv;
  std::string error;
  if (!process_singleton_internal::ParseStartMessage(message, &cwd, &argv,
                                                     &error)) {
    LOG(ERROR) << "Refused a malformed hand-over message: " << error;
    FinishReader(id, false);
    return;
  }
  // A false result means the task will not run, so the launch is refused now instead of being left
  // waiting.
  if (!ui_runner_->PostTask(FROM_HERE, base::Bind(&LinuxWatcher::HandleMessage,
                                                  this, id, cwd, argv))) {
    FinishReader(id, false);
  }
}

// The delayed task is not cancelled when a connection ends early; a missing id simply means there
// is nothing to do. A reader whose message is complete is left alone, since the callback may take
// longer than the read timeout.
void ProcessSingleton::LinuxWatcher::OnReaderTimeout(int id) {
  auto it = readers_.find(id);
  if (it != readers_.end() && it->second->reading()) {
    LOG(WARNING) << "A later launch did not finish its hand-over in time";
    CloseReader(id);
  }
}

void ProcessSingleton::LinuxWatcher::FinishReader(int id, bool accepted) {
  auto it = readers_.find(id);
  if (it == readers_.end())
    return;  // Timed out or stopped meanwhile.
  it->second->Answer(accepted ? kAckToken : kRefusedToken);
  // Erasing destroys the reader and closes the connection, so the answer must be sent first.
  readers_.erase(it);
}

void ProcessSingleton::LinuxWatcher::CloseReader(int id) {
  readers_.erase(id);
}

// Runs the callback on the thread that called Create(). The launch hears "ACK" only after the
// callback has returned true, so it does not exit on a hand-over that was turned down.
void ProcessSingleton::LinuxWatcher::HandleMessage(
    int id,
    const base::FilePath& current_directory,
    const std::vector<std::string>& argv) {
  DCHECK(ui_runner_->BelongsToCurrentThread());
  bool accepted = false;
  if (callback_enabled_) {
    base::CommandLine command_line(argv);
    accepted = callback_.Run(command_line, current_directory);
  } else {
    LOG(WARNING) << "Refused a hand-over: the instance is shutting down";
  }
  // Back to the listening thread, which is where |readers_| is used. Once that thread has stopped,
  // the answer is dropped.
  io_runner_->PostTask(
      FROM_HERE, base::Bind(&LinuxWatcher::FinishReader, this, id, accepted));
}
