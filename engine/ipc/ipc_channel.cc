// Copyright (c) The qv authors.

#include "ipc/ipc_channel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "base/logging.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_sync_message.h"

namespace IPC {

namespace {

// At most this many messages go into one sendmsg().
constexpr int kMaxIovecs = 64;
// Reads per wake-up before the IO thread gives other work a turn.
constexpr int kMaxReadsPerWake = 16;

// Resets the caller's variable to -1, so a second call on it does nothing and cannot close a
// number the process has reused since.
void CloseFd(int* fd) {
  // No retry on EINTR: on Linux the descriptor is closed regardless.
  if (*fd >= 0) {
    close(*fd);
    *fd = -1;
  }
}

}  // namespace

// static
std::unique_ptr<Channel> Channel::Create(const ChannelHandle& handle,
                                         Mode mode,
                                         Listener* listener) {
  return std::make_unique<Channel>(handle, mode, listener);
}

// static
bool Channel::CreateSocketPair(int* fd0, int* fd1) {
  // A stream socket keeps no message boundaries, which is why the read side runs the bytes through
  // a framer. Both results are -1 on failure.
  int fds[2];
  *fd0 = *fd1 = -1;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    PLOG(ERROR) << "socketpair";
    return false;
  }
  *fd0 = fds[0];
  *fd1 = fds[1];
  return true;
}

// Sending works before Connect(): the hello is written at once, and whatever the socket does not
// take stays queued until Connect() starts a write watch. Without a valid descriptor the channel
// counts as broken from the start and Send() returns false.
Channel::Channel(const ChannelHandle& handle, Mode mode, Listener* listener)
    : fd_(handle.fd), mode_(mode), listener_(listener) {
  // The hello is the first thing on the wire; it tells the peer our pid.
  auto hello = std::make_unique<Message>(MSG_ROUTING_NONE, HELLO_MESSAGE_TYPE,
                                         Message::PRIORITY_NORMAL);
  hello->WriteInt(static_cast<int>(getpid()));
  output_queue_.push_back(std::move(hello));
  if (fd_ < 0) {
    write_broken_ = true;
    return;
  }
  std::lock_guard<std::mutex> lock(write_lock_);
  FlushLocked();
}

Channel::~Channel() {
  Close();
}

// False until Connect() has run. The acquire load pairs with the release store there, so a thread
// that sees the flag also sees the io_thread_ written before it.
bool Channel::OnIOThread() const {
  return has_io_thread_.load(std::memory_order_acquire) &&
         pthread_equal(io_thread_, pthread_self());
}

// The calling thread must have a MessageLoopForIO and becomes the channel's IO thread. The first
// read happens before this returns, so the listener can be called from inside Connect(). Calling
// it again once connected just returns true.
bool Channel::Connect() {
  if (connected_)
    return true;
  if (fd_ < 0 || closed_)
    return false;
  base::MessageLoopForIO* loop = base::MessageLoopForIO::current();
  if (!loop) {
    LOG(ERROR) << "IPC channel needs a MessageLoopForIO";
    return false;
  }
  io_thread_ = pthread_self();
  has_io_thread_.store(true, std::memory_order_release);
  read_buffer_.reset(new char[kReadBufferSize]);
  // A second descriptor for the same socket: the read watch uses fd_ and the write watch this one,
  // so each can be started and stopped without touching the other.
  write_fd_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  // Lets other threads wake the IO thread, which alone starts the write watch.
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (write_fd_ < 0 || wake_fd_ < 0) {
    PLOG(ERROR) << "IPC channel set-up";
    return false;
  }
  if (!loop->WatchFileDescriptor(fd_, true, base::MessageLoopForIO::WATCH_READ,
                                 &read_watcher_, this) ||
      !loop->WatchFileDescriptor(wake_fd_, true,
                                 base::MessageLoopForIO::WATCH_READ,
                                 &wake_watcher_, this)) {
    LOG(ERROR) << "IPC channel cannot watch its socket";
    return false;
  }
  // Set before write_blocked_ is checked under the lock. A sender that blocked earlier is found by
  // that check; one that blocks later sees connected_ and wakes the IO thread. The other order
  // could leave a queue that nobody drains.
  connected_ = true;
  {
    std::lock_guard<std::mutex> lock(write_lock_);
    if (write_blocked_)
      StartWriteWatch();
  }
  // Bytes may already be waiting; read them now rather than on the next
  // wake-up.
  ReadAvailable();
  return true;
}

// Runs its body once, however often it is called; the destructor and CloseOnError() both rely on
// that. Setting closed_ first makes later Send() calls fail, then the queue gets one non-blocking
// flush, and what the socket does not take is dropped.
void Channel::Close() {
  if (closed_.exchange(true)) {
    return;
  }
  {
    std::lock_guard<std::mutex> lock(write_lock_);
    // A last attempt so that messages sent just before closing still leave.
    if (!write_broken_ && fd_ >= 0)
      FlushLocked();
    output_queue_.clear();
    CloseFd(&reply_fd_);
  }
  // The watches stop before the descriptors are closed; otherwise the loop would still be watching
  // numbers that are closed or belong to something else.
  read_watcher_.StopWatchingFileDescriptor();
  write_watcher_.StopWatchingFileDescriptor();
  wake_watcher_.StopWatchingFileDescriptor();
  incoming_fds_.clear();
  CloseFd(&fd_);
  CloseFd(&write_fd_);
  CloseFd(&wake_fd_);
}

// Reports at most one error to the listener, and only after the channel is closed. A null |why|
// stands for an ordinary end of the connection and is not logged.
void Channel::CloseOnError(const char* why) {
  if (error_reported_)
    return;
  error_reported_ = true;
  if (why)
    LOG(ERROR) << "IPC channel error: " << why;
  Close();
  if (listener_)
    listener_->OnChannelError();
}

// Takes ownership at once, so the message is freed on every path. True means sent or queued, not
// that the peer has read it. Callable from any thread; write_lock_ keeps the messages in one
// order.
bool Channel::Send(Message* message) {
  std::unique_ptr<Message> msg(message);
  if (msg->write_error() || msg->size() > kMaximumMessageSize) {
    LOG(ERROR) << (msg->write_error() ? "IPC refused to send "
                                      : "IPC message too large to send: ")
               << msg->ToDebugString();
    // The peer waits for a reply: it gets an error reply instead of none.
    if (!msg->is_reply())
      return false;
    std::unique_ptr<Message> error(SyncMessage::GenerateReply(msg.get()));
    error->set_reply_error();
    msg = std::move(error);
  }
  std::lock_guard<std::mutex> lock(write_lock_);
  if (closed_ || write_broken_)
    return false;
  // A reply whose waiter reads the reply socket goes there directly, past the queue. If that
  // fails, the reply is still intact and takes the normal way below.
  if (reply_fd_ >= 0 && msg->is_reply() && msg->waiter_reads_reply() &&
      SendToWaiterLocked(*msg)) {
    return true;
  }
  // Read now because |msg| is empty after the move.
  const bool deliver = msg->deliver_before_return();
  output_queue_.push_back(std::move(msg));
  // SendToWaiterLocked() puts this count in front of a reply packet; such replies are not counted
  // themselves.
  ++sent_count_;
  // While the socket is full there is no point in trying again; the write watch flushes the queue
  // in order once there is room.
  if (!write_blocked_)
    FlushLocked();
  if (deliver && !write_broken_ && !output_queue_.empty())
    return FlushWaitingLocked();
  return !write_broken_;
}

// Hands the peer a descriptor through the main queue; the peer's TakeReplySocket() checks it and
// keeps a copy for its replies.
bool Channel::SendReplySocket(const base::FileDescriptor& fd) {
  auto message = std::make_unique<Message>(
      MSG_ROUTING_NONE, REPLY_SOCKET_MESSAGE_TYPE, Message::PRIORITY_NORMAL);
  int index;
  if (!message->AddDescriptor(fd, &index))
    return false;
  std::lock_guard<std::mutex> lock(write_lock_);
  if (closed_ || write_broken_)
    return false;
  // Not counted in sent_count_: the peer's channel keeps it to itself.
  output_queue_.push_back(std::move(message));
  if (!write_blocked_)
    FlushLocked();
  return !write_broken_;
}

// Sends one packet: the 8-byte count of messages queued so far, then the reply. If five were
// counted, the packet starts with 5, which tells the reader how many main-socket messages came
// before this reply. False means nothing was sent and the caller must queue the reply.
bool Channel::SendToWaiterLocked(const Message& reply) {
  if (reply.size() + sizeof(uint64_t) > kMaxReplyPacketSize)
    return false;
  uint64_t sent_before = sent_count_;
  struct iovec iov[2] = {
      {&sent_before, sizeof(sent_before)},
      {const_cast<void*>(reply.data()), reply.size()},
  };
  struct msghdr msg = {};
  msg.msg_iov = iov;
  msg.msg_iovlen = 2;
  alignas(struct cmsghdr) char
      control[CMSG_SPACE(sizeof(int) * Message::kMaxDescriptors)];
  const std::vector<base::FileDescriptor>& fds = reply.descriptors();
  if (!fds.empty()) {
    msg.msg_control = control;
    msg.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
    struct cmsghdr* cmsg = CMSG_FIRSTHDR(&msg);
    cmsg->cmsg_level = SOL_SOCKET;
    cmsg->cmsg_type = SCM_RIGHTS;
    cmsg->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    int* out = reinterpret_cast<int*>(CMSG_DATA(cmsg));
    for (size_t i = 0; i < fds.size(); ++i)
      out[i] = fds[i].get();
  }
  for (;;) {
    // A packet goes whole or not at all.
    if (sendmsg(reply_fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0)
      return true;
    if (errno == EINTR)
      continue;
    // These errors concern this packet or this moment, so the reply socket stays open for later
    // replies; other errors close it.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EMSGSIZE ||
        errno == ENOBUFS || errno == ENOMEM) {
      return false;  // The main socket takes this one.
    }
    // The reader is gone; its process is, or will soon be, too.
    CloseFd(&reply_fd_);
    return false;
  }
}

// Every refusal here just drops the socket and leaves the channel open, since replies can always
// use the main one. The pid check needs the peer's hello to have been handled, which holds because
// the constructor queues the hello first.
void Channel::TakeReplySocket(const Message& message) {
  if (message.descriptors().size() != 1) {
    LOG(WARNING) << "IPC: a reply socket message without its socket";
    return;
  }
  const int fd = message.descriptors()[0].get();
  int type = 0;
  int domain = 0;
  struct ucred cred = {};
  socklen_t type_len = sizeof(type);
  socklen_t domain_len = sizeof(domain);
  socklen_t cred_len = sizeof(cred);
  // Only a socket pair the peer made itself: replies never go anywhere
  // else, and a packet socket never blocks the writer.
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &type_len) != 0 ||
      type != SOCK_SEQPACKET ||
      getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &domain_len) != 0 ||
      domain != AF_UNIX ||
      getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &cred_len) != 0 ||
      cred.pid != peer_pid_.load()) {
    LOG(WARNING) << "IPC: the peer's reply socket is refused";
    return;
  }
  // The message keeps its descriptor, so the channel makes one of its own to close when it likes.
  int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0)
    return;
  std::lock_guard<std::mutex> lock(write_lock_);
  // Checked under the lock because Close() may run meanwhile: a socket stored after it has closed
  // reply_fd_ would stay open. The first socket accepted is kept.
  if (reply_fd_ >= 0 || closed_) {
    LOG_IF(WARNING, reply_fd_ >= 0) << "IPC: a second reply socket ignored";
    close(own);
    return;
  }
  reply_fd_ = own;
}

// Blocks the caller, with write_lock_ held, until the queue is empty. The deadline covers the
// whole wait: an interrupted poll() or a partial flush does not restart it. On a time-out the
// messages stay queued.
bool Channel::FlushWaitingLocked() {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(kDeliverTimeoutMs);
  while (!write_broken_ && !output_queue_.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      LOG(ERROR) << "IPC: the peer took nothing for " << kDeliverTimeoutMs
                 << " ms";
      return false;
    }
    struct pollfd writable = {fd_, POLLOUT, 0};
    const int ready = poll(&writable, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR)
      return false;
    // A hang-up or socket error also makes poll() return above zero; the flush then fails and sets
    // write_broken_, which ends the loop.
    if (ready > 0) {
      write_blocked_ = false;
      FlushLocked();
    }
  }
  return !write_broken_;
}

// Writes until the queue is empty, the socket is full (write_blocked_) or the peer is gone
// (write_broken_, queue dropped). The caller holds write_lock_. first_written_ counts the bytes of
// the front message that have already left.
void Channel::FlushLocked() {
  while (!output_queue_.empty()) {
    struct iovec iov[kMaxIovecs];
    int count = 0;
    // Descriptors go with the first byte of their message, so a message
    // that carries some starts a sendmsg() of its own.
    const std::vector<base::FileDescriptor>* fds = nullptr;
    // A front message that is partly written sent its descriptors along with its first byte;
    // attaching them again would give the peer duplicates.
    if (first_written_ == 0 && !output_queue_.front()->descriptors().empty())
      fds = &output_queue_.front()->descriptors();
    for (auto it = output_queue_.begin();
         it != output_queue_.end() && count < kMaxIovecs; ++it, ++count) {
      // With A, B (descriptors) and C queued, the first call sends A alone and the next sends B
      // and C, with B's descriptors on B's first byte.
      if (count > 0 && !(*it)->descriptors().empty())
        break;
      const char* data = static_cast<const char*>((*it)->data());
      size_t size = (*it)->size();
      if (count == 0) {
        data += first_written_;
        size -= first_written_;
      }
      iov[count].iov_base = const_cast<char*>(data);
      iov[count].iov_len = size;
    }
    struct msghdr msg = {};
    msg.msg_iov = iov;
    msg.msg_iovlen = static_cast<size_t>(count);
    alignas(struct cmsghdr) char
        control[CMSG_SPACE(sizeof(int) * Message::kMaxDescriptors)];
    if (fds) {
      msg.msg_control = control;
      msg.msg_controllen = CMSG_SPACE(sizeof(int) * fds->size());
      struct cmsghdr* cmsg = CMSG_FIRSTHDR(&msg);
      cmsg->cmsg_level = SOL_SOCKET;
      cmsg->cmsg_type = SCM_RIGHTS;
      cmsg->cmsg_len = CMSG_LEN(sizeof(int) * fds->size());
      int* out = reinterpret_cast<int*>(CMSG_DATA(cmsg));
      for (size_t i = 0; i < fds->size(); ++i)
        out[i] = (*fds)[i].get();
    }
    ssize_t n = sendmsg(fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        write_blocked_ = true;
        RequestWriteWatchLocked();
        return;
      }
      // The peer is gone; the read side reports it.
      write_broken_ = true;
      output_queue_.clear();
      first_written_ = 0;
      return;
    }
    size_t written = static_cast<size_t>(n);
    // Turns the byte count into finished messages. With messages of 100 and 50 bytes,
    // first_written_ 20 and 100 bytes written, 80 finish the first and the remaining 20 become the
    // new first_written_.
    while (written > 0) {
      size_t left = output_queue_.front()->size() - first_written_;
      if (written >= left) {
        written -= left;
        output_queue_.pop_front();
        first_written_ = 0;
      } else {
        first_written_ += written;
        written = 0;
      }
    }
  }
  write_blocked_ = false;
}

// The watch belongs to the IO thread's loop: on that thread it starts directly, while other
// threads write to wake_fd_ and leave it to OnFileCanReadWithoutBlocking().
void Channel::RequestWriteWatchLocked() {
  if (!connected_ && !OnIOThread())
    return;  // Connect() starts the watch.
  if (OnIOThread()) {
    StartWriteWatch();
    return;
  }
  uint64_t one = 1;
  ssize_t rv = write(wake_fd_, &one, sizeof(one));
  (void)rv;  // A full counter already means "wake up".
}

// Runs on the IO thread with write_lock_ held. write_watching_ prevents a second registration when
// a flush blocks again while the watch is on.
void Channel::StartWriteWatch() {
  if (write_watching_ || closed_)
    return;
  write_watching_ = base::MessageLoopForIO::current()->WatchFileDescriptor(
      write_fd_, true, base::MessageLoopForIO::WATCH_WRITE, &write_watcher_,
      this);
}

void Channel::OnFileCanWriteWithoutBlocking(int fd) {
  std::lock_guard<std::mutex> lock(write_lock_);
  write_blocked_ = false;
  FlushLocked();
  // An idle socket is nearly always writable, so a watch left on after the queue has drained would
  // wake the loop for nothing.
  if (!write_blocked_ && write_watching_) {
    write_watcher_.StopWatchingFileDescriptor();
    write_watching_ = false;
  }
}

void Channel::OnFileCanReadWithoutBlocking(int fd) {
  if (fd == wake_fd_) {
    uint64_t count;
    // One read resets the counter, however many wake-ups were added; the next fails because the
    // descriptor is non-blocking, and the loop ends.
    while (read(wake_fd_, &count, sizeof(count)) > 0) {
    }
    std::lock_guard<std::mutex> lock(write_lock_);
    // Checked again, because another thread may have emptied the queue since the wake-up was sent.
    if (write_blocked_)
      StartWriteWatch();
    return;
  }
  ReadAvailable();
}

// Returns whether the channel is still open. Each round takes in the descriptors first and then
// frames the bytes, so that OnFramedMessage() finds the descriptors a message declares.
bool Channel::ReadAvailable() {
  for (int i = 0; i < kMaxReadsPerWake && !closed_; ++i) {
    struct iovec iov = {read_buffer_.get(), kReadBufferSize};
    alignas(struct cmsghdr) char
        control[CMSG_SPACE(sizeof(int) * Message::kMaxDescriptors * 4)];
    struct msghdr msg = {};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof(control);
    ssize_t n = recvmsg(fd_, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n > 0 && !TakeDescriptors(&msg))
      return false;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        return true;
      CloseOnError(nullptr);  // ECONNRESET and friends: the peer died.
      return false;
    }
    if (n == 0) {
      CloseOnError(nullptr);  // The peer closed its end.
      return false;
    }
    bool ok = framer_.ProcessBytes(
        read_buffer_.get(), static_cast<size_t>(n),
        [this](Message& message) { return OnFramedMessage(message); });
    if (!ok) {
      CloseOnError("bytes from the peer are not IPC messages");
      return false;
    }
    // A read that did not fill the buffer ends the turn without another recvmsg().
    if (static_cast<size_t>(n) < kReadBufferSize)
      return !closed_;
  }
  return !closed_;
}

// Adopts everything received before checking the limits, so that on an error Close() clears these
// descriptors with the rest.
bool Channel::TakeDescriptors(struct msghdr* msg) {
  for (struct cmsghdr* cmsg = CMSG_FIRSTHDR(msg); cmsg;
       cmsg = CMSG_NXTHDR(msg, cmsg)) {
    if (cmsg->cmsg_level != SOL_SOCKET || cmsg->cmsg_type != SCM_RIGHTS)
      continue;
    // The length includes the header. On 64-bit Linux three descriptors give 28 bytes: less the 16
    // of CMSG_LEN(0) that is 12, or three ints.
    const size_t count = (cmsg->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    const int* fds = reinterpret_cast<const int*>(CMSG_DATA(cmsg));
    for (size_t i = 0; i < count; ++i)
      incoming_fds_.push_back(base::FileDescriptor::Adopt(fds[i]));
  }
  // Fatal, because descriptors are matched to messages by order alone: with some lost, later
  // messages would get the wrong ones.
  if (msg->msg_flags & MSG_CTRUNC) {
    CloseOnError("descriptors from the peer were cut off");
    return false;
  }
  if (incoming_fds_.size() > kMaxPendingDescriptors) {
    CloseOnError("too many descriptors from the peer");
    return false;
  }
  return true;
}

// Called for each message the framer cuts out; false stops the processing. Descriptors are taken
// from the front of incoming_fds_: with three waiting and two declared, the first two go to this
// message and the third is left for a later one.
bool Channel::OnFramedMessage(Message& message) {
  // One buffer can hold several messages, and the listener may have closed the channel while
  // handling an earlier one.
  if (closed_)
    return false;
  const size_t declared = message.declared_descriptor_count();
  if (declared > 0) {
    if (incoming_fds_.size() < declared) {
      CloseOnError("a message without its descriptors");
      return false;
    }
    std::vector<base::FileDescriptor> fds(incoming_fds_.begin(),
                                          incoming_fds_.begin() + declared);
    incoming_fds_.erase(incoming_fds_.begin(),
                        incoming_fds_.begin() + declared);
    message.SetReceivedDescriptors(std::move(fds));
  }
  if (message.routing_id() == MSG_ROUTING_NONE &&
      message.type() == HELLO_MESSAGE_TYPE) {
    base::PickleIterator iter(message);
    int pid;
    if (!iter.ReadInt(&pid)) {
      CloseOnError("malformed hello");
      return false;
    }
    // Stored before the listener is told, and needed later by TakeReplySocket().
    peer_pid_.store(pid);
    if (listener_)
      listener_->OnChannelConnected(pid);
    return !closed_;
  }
  if (message.routing_id() == MSG_ROUTING_NONE &&
      message.type() == REPLY_SOCKET_MESSAGE_TYPE) {
    TakeReplySocket(message);
    return !closed_;
  }
  // The hello and the reply socket message never get here; without a listener other messages are
  // dropped.
  if (listener_)
    listener_->OnMessageReceived(message);
  return !closed_;
}

}  // namespace IPC
