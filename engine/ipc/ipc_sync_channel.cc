// Copyright (c) The qv authors.

#include "ipc/ipc_sync_channel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "base/logging.h"
#include "ipc/ipc_message.h"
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

  // Requires |lock|.
  void AddWork(SyncContext* context) {
    work.push_back(context);
    cv.notify_all();
  }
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
};

class SyncChannel::SyncContext : public ChannelProxy::Context {
 public:
  struct PendingSync {
    int id = 0;
    std::unique_ptr<MessageReplyDeserializer> deserializer;
    std::unique_ptr<Message> reply;
    bool done = false;  // Guarded by the queue's lock.
  };

  SyncContext(Listener* listener,
              const scoped_refptr<base::SingleThreadTaskRunner>& ipc_runner)
      : Context(listener, ipc_runner),
        queue_(ReceivedSyncMsgQueue::ForCurrentThread()) {}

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
    pending_.erase(std::remove(pending_.begin(), pending_.end(), pending),
                   pending_.end());
  }

  // Blocks until |pending| is answered, the channel fails or the timeout
  // passes. On the listener thread it serves queued sync requests meanwhile.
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
      if (timeout_ms < 0) {
        queue_->cv.wait(lock);
      } else if (queue_->cv.wait_until(lock, deadline) ==
                     std::cv_status::timeout &&
                 !pending->done && queue_->work.empty()) {
        LOG(WARNING) << "IPC sync send timed out after " << timeout_ms << " ms";
        return;
      }
    }
  }

 protected:
  ~SyncContext() override {
    std::lock_guard<std::mutex> lock(queue_->lock);
    queue_->RemoveAllWork(this);
  }

  bool OnMessageReceived(const Message& message) override {
    if (message.is_reply()) {
      int id = SyncMessage::GetMessageId(message);
      std::unique_lock<std::mutex> lock(queue_->lock);
      for (PendingSync* pending : pending_) {
        if (pending->id == id && !pending->done) {
          pending->reply = std::make_unique<Message>(message);
          pending->done = true;
          // After unlocking, so that the waiter does not wake to block on
          // the lock; the queue outlives this call (the context holds it).
          lock.unlock();
          queue_->cv.notify_all();
          return true;
        }
      }
      // A reply that came after its send timed out.
      LOG(WARNING) << "IPC dropped a reply nobody waits for (request " << id
                   << ")";
      return true;
    }
    return Context::OnMessageReceived(message);
  }

  void OnSyncRequestQueueChangedLocked(bool added) override {
    std::lock_guard<std::mutex> lock(queue_->lock);
    if (added)
      queue_->AddWork(this);
    else
      queue_->RemoveOneWork(this);
  }

  void OnChannelErrorOnIOThread() override {
    std::lock_guard<std::mutex> lock(queue_->lock);
    channel_error_ = true;
    for (PendingSync* pending : pending_)
      pending->done = true;
    queue_->cv.notify_all();
  }

 private:
  std::shared_ptr<ReceivedSyncMsgQueue> queue_;
  std::deque<PendingSync*> pending_;  // Guarded by queue_->lock.
  bool channel_error_ = false;        // Guarded by queue_->lock.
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
