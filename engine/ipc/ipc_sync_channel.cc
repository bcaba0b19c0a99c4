// Copyright (c) The qv authors.

#include "ipc/ipc_sync_channel.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "base/logging.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_framer.h"
#include "ipc/ipc_sync_message.h"

namespace IPC {

// What a listener thread waits on: replies to its pending sends and sync
// requests queued by any of its sync channels. One per thread, shared by all
// sync channels whose listener runs there.
class SyncChannel::ReceivedSyncMsgQueue {
 public:
  static std::shared_ptr<ReceivedSyncMsgQueue> ForCurrentThread() {
    thread_local std::weak_ptr<ReceivedSyncMsgQueue> current;
    std::shared_ptr<ReceivedSyncMsgQueue> queue = current.lock();
    if (!queue) {
      queue = std::make_shared<ReceivedSyncMsgQueue>();
      current = queue;
    }
    return queue;
  }

  ~ReceivedSyncMsgQueue() {
    if (wake_fd >= 0)
      close(wake_fd);
  }

  // Wakes every waiter, those on |cv| and the one polling its reply socket.
  // Call with |lock| held after changing what they wait for; releases it,
  // so that a woken waiter does not block on the lock at once.
  void WakeWaiters(std::unique_lock<std::mutex>& held) {
    const int poller_fd = poll_waiters > 0 ? wake_fd : -1;
    held.unlock();
    cv.notify_all();
    if (poller_fd >= 0) {
      uint64_t one = 1;
      ssize_t rv = write(poller_fd, &one, sizeof(one));
      (void)rv;  // A full counter already means "wake up".
    }
  }

  // Requires |lock|. -1 when no eventfd can be made.
  int WakeFdLocked() {
    if (wake_fd < 0)
      wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return wake_fd;
  }

  // Requires |lock|.
  void AddWork(SyncContext* context) { work.push_back(context); }
  void RemoveOneWork(SyncContext* context) {
    auto it = std::find(work.begin(), work.end(), context);
    if (it != work.end())
      work.erase(it);
  }
  void RemoveAllWork(SyncContext* context) {
    work.erase(std::remove(work.begin(), work.end(), context), work.end());
  }

  std::mutex lock;
  std::condition_variable cv;
  // One entry per queued sync request, naming the context that holds it, in
  // arrival order. Guarded by |lock|.
  std::deque<SyncContext*> work;
  // Written to wake the thread polling its reply socket. Made under |lock|,
  // then fixed.
  int wake_fd = -1;
  // Threads polling (the queue's own thread, or none). Guarded by |lock|.
  int poll_waiters = 0;
};

class SyncChannel::SyncContext : public ChannelProxy::Context {
 public:
  struct PendingSync {
    int id = 0;
    std::unique_ptr<MessageReplyDeserializer> deserializer;
    std::unique_ptr<Message> reply;  // Guarded by the queue's lock.
    // A reply read from the reply socket waits until the IO thread has
    // taken this many messages from the main socket. Guarded likewise.
    uint64_t received_before = 0;
    bool done = false;  // Guarded by the queue's lock.
  };

  SyncContext(Listener* listener,
              const scoped_refptr<base::SingleThreadTaskRunner>& ipc_runner)
      : Context(listener, ipc_runner),
        queue_(ReceivedSyncMsgQueue::ForCurrentThread()) {}

  // Listener thread. Whether this thread reads its replies itself: makes
  // the reply socket and gives the peer its other end on first use.
  bool UseReplySocket() {
    if (reply_socket_tried_)
      return reply_fd_ >= 0;
    reply_socket_tried_ = true;
    {
      // The waiter polls it beside the reply socket.
      std::lock_guard<std::mutex> lock(queue_->lock);
      if (queue_->WakeFdLocked() < 0)
        return false;
    }
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
      PLOG(WARNING) << "IPC reply socket";
      return false;
    }
    // Room for the largest reply packet the peer may write.
    int size = static_cast<int>(2 * Channel::kMaxReplyPacketSize);
    setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    base::FileDescriptor theirs = base::FileDescriptor::Adopt(fds[1]);
    if (!SendReplySocket(theirs)) {
      close(fds[0]);
      return false;
    }
    reply_fd_ = fds[0];
    reply_buffer_.reset(new char[Channel::kMaxReplyPacketSize]);
    return true;
  }

  // False when the channel has failed already.
  bool PushPending(PendingSync* pending) {
    std::lock_guard<std::mutex> lock(queue_->lock);
    if (channel_error_)
      return false;
    pending_.push_back(pending);
    return true;
  }

  void RemovePending(PendingSync* pending) {
    std::lock_guard<std::mutex> lock(queue_->lock);
    if (pending->reply && !pending->done)
      --early_replies_;  // It timed out waiting for what came before it.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), pending),
                   pending_.end());
  }

  // Blocks until |pending| is answered, the channel fails or the timeout
  // passes. On the listener thread it serves queued sync requests meanwhile
  // and reads the reply socket.
  void WaitForReply(PendingSync* pending, int timeout_ms) {
    const bool on_listener_thread =
        listener_task_runner()->BelongsToCurrentThread();
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(std::max(timeout_ms, 0));
    std::unique_lock<std::mutex> lock(queue_->lock);
    while (!pending->done) {
      if (on_listener_thread && !queue_->work.empty()) {
        scoped_refptr<Context> context(queue_->work.front());
        lock.unlock();
        bool dispatched = context->DispatchUntilSyncRequest();
        lock.lock();
        if (!dispatched) {
          // Its listener is gone; nobody will take these requests.
          queue_->RemoveAllWork(static_cast<SyncContext*>(context.get()));
        }
        continue;
      }
      int wait_ms = -1;
      if (timeout_ms >= 0) {
        wait_ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now())
                .count());
        if (wait_ms <= 0) {
          LOG(WARNING) << "IPC sync send timed out after " << timeout_ms
                       << " ms";
          return;
        }
      }
      const int wake_fd =
          on_listener_thread && reply_fd_ >= 0 ? queue_->WakeFdLocked() : -1;
      if (wake_fd >= 0) {
        ++queue_->poll_waiters;
        lock.unlock();
        PollReplySocket(pending, wake_fd, wait_ms);
        lock.lock();
        --queue_->poll_waiters;
      } else if (timeout_ms < 0) {
        queue_->cv.wait(lock);
      } else {
        queue_->cv.wait_until(lock, deadline);
      }
    }
  }

 protected:
  ~SyncContext() override {
    if (reply_fd_ >= 0)
      close(reply_fd_);
    std::lock_guard<std::mutex> lock(queue_->lock);
    queue_->RemoveAllWork(this);
  }

  bool OnMessageReceived(const Message& message) override {
    if (message.is_reply()) {
      int id = SyncMessage::GetMessageId(message);
      std::unique_lock<std::mutex> lock(queue_->lock);
      ++received_;
      const bool completed = CompleteEarlyRepliesLocked();
      for (PendingSync* pending : pending_) {
        if (pending->id == id && !pending->reply) {
          pending->reply = std::make_unique<Message>(message);
          pending->done = true;
          queue_->WakeWaiters(lock);
          return true;
        }
      }
      if (completed)
        queue_->WakeWaiters(lock);
      else
        lock.unlock();
      // A reply that came after its send timed out.
      LOG(WARNING) << "IPC dropped a reply nobody waits for (request " << id
                   << ")";
      return true;
    }
    bool handled = Context::OnMessageReceived(message);
    // Counted once the message is queued (or filtered), so that a reply the
    // peer sent after it never lets the waiter go before it is.
    std::unique_lock<std::mutex> lock(queue_->lock);
    ++received_;
    if (CompleteEarlyRepliesLocked())
      queue_->WakeWaiters(lock);
    return handled;
  }

  void OnSyncRequestQueueChangedLocked(bool added) override {
    std::unique_lock<std::mutex> lock(queue_->lock);
    if (added) {
      queue_->AddWork(this);
      queue_->WakeWaiters(lock);
    } else {
      queue_->RemoveOneWork(this);
    }
  }

  void OnChannelErrorOnIOThread() override {
    std::unique_lock<std::mutex> lock(queue_->lock);
    channel_error_ = true;
    for (PendingSync* pending : pending_)
      pending->done = true;
    early_replies_ = 0;
    queue_->WakeWaiters(lock);
  }

 private:
  // Requires the queue's lock. Marks done the replies that waited for the
  // main socket's messages received by now; whether any was.
  bool CompleteEarlyRepliesLocked() {
    if (early_replies_ == 0)
      return false;
    bool any = false;
    for (PendingSync* pending : pending_) {
      if (pending->reply && !pending->done &&
          pending->received_before <= received_) {
        pending->done = true;
        --early_replies_;
        any = true;
      }
    }
    return any;
  }

  // Listener thread, queue unlocked: waits at most |wait_ms| (-1: no bound)
  // for a reply packet or a wake-up, and takes what came.
  void PollReplySocket(PendingSync* waiting, int wake_fd, int wait_ms) {
    struct pollfd fds[2] = {{reply_fd_, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    if (poll(fds, 2, wait_ms) <= 0)
      return;
    if (fds[1].revents & POLLIN) {
      uint64_t count;
      ssize_t rv = read(wake_fd, &count, sizeof(count));
      (void)rv;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
      ReadReplyPackets(waiting);
  }

  // Listener thread: takes the packets waiting on the reply socket, until
  // the one that answers |waiting| (what follows it can wait for the next
  // poll: one read less per call). On a closed or broken socket it closes
  // its end; replies then come by the IO thread, as does the channel's
  // error.
  void ReadReplyPackets(PendingSync* waiting) {
    for (;;) {
      struct iovec iov = {reply_buffer_.get(), Channel::kMaxReplyPacketSize};
      alignas(struct cmsghdr) char
          control[CMSG_SPACE(sizeof(int) * Message::kMaxDescriptors)];
      struct msghdr msg = {};
      msg.msg_iov = &iov;
      msg.msg_iovlen = 1;
      msg.msg_control = control;
      msg.msg_controllen = sizeof(control);
      ssize_t n = recvmsg(reply_fd_, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
      std::vector<base::FileDescriptor> descriptors;
      if (n > 0) {
        for (struct cmsghdr* cmsg = CMSG_FIRSTHDR(&msg); cmsg;
             cmsg = CMSG_NXTHDR(&msg, cmsg)) {
          if (cmsg->cmsg_level != SOL_SOCKET || cmsg->cmsg_type != SCM_RIGHTS)
            continue;
          const size_t count = (cmsg->cmsg_len - CMSG_LEN(0)) / sizeof(int);
          const int* received = reinterpret_cast<const int*>(CMSG_DATA(cmsg));
          for (size_t i = 0; i < count; ++i)
            descriptors.push_back(base::FileDescriptor::Adopt(received[i]));
        }
      }
      bool answered = false;
      if (n <= 0 ||
          !TakeReplyPacket(static_cast<size_t>(n), msg.msg_flags,
                           std::move(descriptors), waiting, &answered)) {
        if (n != 0)
          LOG(ERROR) << "IPC reply socket broken; replies take the channel";
        close(reply_fd_);
        reply_fd_ = -1;
        return;
      }
      if (answered)
        return;
    }
  }

  // One packet: the count of messages the peer sent before it, then a
  // whole reply. False when it is anything else; |answered| tells whether
  // it was |waiting|'s reply.
  bool TakeReplyPacket(size_t size,
                       int flags,
                       std::vector<base::FileDescriptor> descriptors,
                       PendingSync* waiting,
                       bool* answered) {
    const char* data = reply_buffer_.get();
    size_t total = 0;
    if ((flags & (MSG_TRUNC | MSG_CTRUNC)) ||
        size < sizeof(uint64_t) + sizeof(Message::Header) ||
        !MessageFramer::ParseHeader(data + sizeof(uint64_t), &total) ||
        total != size - sizeof(uint64_t)) {
      return false;
    }
    uint64_t received_before;
    memcpy(&received_before, data, sizeof(received_before));
    auto reply = std::make_unique<Message>(data + sizeof(uint64_t), total);
    if (!reply->is_reply() ||
        reply->declared_descriptor_count() != descriptors.size()) {
      return false;
    }
    reply->SetReceivedDescriptors(std::move(descriptors));
    const int id = SyncMessage::GetMessageId(*reply);
    std::lock_guard<std::mutex> lock(queue_->lock);
    for (PendingSync* pending : pending_) {
      if (pending->id == id && !pending->reply) {
        pending->reply = std::move(reply);
        pending->received_before = received_before;
        if (received_before <= received_ || channel_error_)
          pending->done = true;
        else
          ++early_replies_;
        *answered = pending == waiting;
        return true;
      }
    }
    LOG(WARNING) << "IPC dropped a reply nobody waits for (request " << id
                 << ")";
    return true;
  }

  std::shared_ptr<ReceivedSyncMsgQueue> queue_;
  std::deque<PendingSync*> pending_;  // Guarded by queue_->lock.
  bool channel_error_ = false;        // Guarded by queue_->lock.
  // Messages the IO thread has taken from the main socket (the hello
  // aside). Guarded by queue_->lock.
  uint64_t received_ = 0;
  // Replies read before the messages sent ahead of them. Guarded likewise.
  int early_replies_ = 0;

  // Listener thread only.
  bool reply_socket_tried_ = false;
  int reply_fd_ = -1;
  std::unique_ptr<char[]> reply_buffer_;
};

// static
std::unique_ptr<SyncChannel> SyncChannel::Create(
    const ChannelHandle& channel_handle,
    Channel::Mode mode,
    Listener* listener,
    const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner,
    bool create_pipe_now) {
  std::unique_ptr<SyncChannel> channel(
      new SyncChannel(listener, ipc_task_runner));
  channel->Init(channel_handle, mode, create_pipe_now);
  return channel;
}

SyncChannel::SyncChannel(
    Listener* listener,
    const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner)
    : ChannelProxy(new SyncContext(listener, ipc_task_runner)) {}

SyncChannel::~SyncChannel() = default;

SyncChannel::SyncContext* SyncChannel::sync_context() const {
  return static_cast<SyncContext*>(context());
}

bool SyncChannel::Send(Message* message) {
  if (!message->is_sync())
    return ChannelProxy::Send(message);

  if (context()->ipc_task_runner()->BelongsToCurrentThread()) {
    // The reply could never be read: the IO thread would be the one waiting.
    LOG(ERROR) << "IPC sync message sent from the IO thread: "
               << message->ToDebugString();
    delete message;
    return false;
  }
  SyncContext::PendingSync pending;
  pending.id = SyncMessage::GetMessageId(*message);
  int timeout_ms = -1;
  if (SyncMessage* sync = dynamic_cast<SyncMessage*>(message)) {
    pending.deserializer.reset(sync->GetReplyDeserializer());
    timeout_ms = sync->timeout_ms();
  }
  // Keeps the context (and so the wait state) alive if the listener closes
  // this channel from a request it serves while waiting.
  scoped_refptr<Context> keep_alive(context());
  SyncContext* context = sync_context();
  if (context->listener_task_runner()->BelongsToCurrentThread() &&
      context->UseReplySocket()) {
    message->set_waiter_reads_reply();
  }
  if (!context->PushPending(&pending)) {
    delete message;
    return false;
  }
  if (!context->Send(message)) {
    context->RemovePending(&pending);
    return false;
  }
  context->WaitForReply(&pending, timeout_ms);
  context->RemovePending(&pending);
  if (!pending.reply || pending.reply->is_reply_error())
    return false;
  if (!pending.deserializer)
    return true;
  return pending.deserializer->SerializeOutputParameters(*pending.reply);
}

}  // namespace IPC
