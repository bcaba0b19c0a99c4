// Copyright (c) The qv authors.

#include "ipc/ipc_channel_proxy.h"

#include <algorithm>
#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/thread_task_runner_handle.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_sync_message.h"

namespace IPC {

// Context ---------------------------------------------------------------------

ChannelProxy::Context::Context(
    Listener* listener,
    const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner)
    : listener_(listener),
      listener_task_runner_(base::ThreadTaskRunnerHandle::Get()),
      ipc_task_runner_(ipc_task_runner) {}

ChannelProxy::Context::~Context() = default;

// Creation happens on the calling thread, so a Send() that follows finds a channel without waiting
// for the IO thread. Only the connection is left to a posted task. The channel gets a plain
// pointer to this context as its listener; the context owns the channel, and OnChannelClosed()
// closes it.
void ChannelProxy::Context::CreateChannel(const ChannelHandle& handle,
                                          Channel::Mode mode) {
  {
    std::lock_guard<std::mutex> lock(channel_lock_);
    channel_ = Channel::Create(handle, mode, this);
  }
  ipc_task_runner_->PostTask(FROM_HERE,
                             base::Bind(&Context::OnChannelOpened, this));
}

bool ChannelProxy::Context::Send(Message* message) {
  // Held across the whole send, so that OnChannelClosed() on the IO thread cannot take the channel
  // away in the middle of it.
  std::lock_guard<std::mutex> lock(channel_lock_);
  if (!channel_) {
    // The caller has given up the message in either case, so it must be freed here when there is
    // no channel to pass it to.
    delete message;
    return false;
  }
  return channel_->Send(message);
}

bool ChannelProxy::Context::SendReplySocket(const base::FileDescriptor& fd) {
  std::lock_guard<std::mutex> lock(channel_lock_);
  return channel_ && channel_->SendReplySocket(fd);
}

int32_t ChannelProxy::Context::peer_pid() const {
  return peer_pid_.load();
}

void ChannelProxy::Context::OnChannelOpened() {
  Channel* channel;
  {
    std::lock_guard<std::mutex> lock(channel_lock_);
    // The plain pointer stays good after the lock is released because channel_ is reset only in
    // OnChannelClosed(), which runs on this same IO thread.
    channel = channel_.get();
  }
  if (!channel)
    return;
  if (!channel->Connect())
    OnChannelError();
}

void ChannelProxy::Context::OnChannelClosed() {
  // Filters are told while channel_ is still set, then dropped, so none of them sees a later
  // event.
  for (auto& filter : filters_)
    filter->OnChannelClosing();
  filters_.clear();
  std::unique_ptr<Channel> channel;
  {
    std::lock_guard<std::mutex> lock(channel_lock_);
    // Moving the channel out under the lock makes later Send() calls fail at once, while Close()
    // itself runs with the lock free.
    channel = std::move(channel_);
  }
  if (channel)
    channel->Close();
  // Queued messages that the listener will never see.
  std::lock_guard<std::mutex> lock(incoming_lock_);
  for (const Incoming& item : incoming_) {
    // Each waiting request that is thrown away is reported as removed, to balance the report made
    // when it was queued. With one plain, one sync and one unblocking message left, the hook is
    // called twice.
    if (IsSyncRequest(item))
      OnSyncRequestQueueChangedLocked(false);
  }
  incoming_.clear();
}

void ChannelProxy::Context::Clear() {
  // Cleared on the listener thread, where the dispatch loops test it before each item, so items
  // already queued are not delivered. The bound task holds a reference that keeps the context
  // alive until the channel is closed.
  listener_ = nullptr;
  ipc_task_runner_->PostTask(FROM_HERE,
                             base::Bind(&Context::OnChannelClosed, this));
}

void ChannelProxy::Context::AddFilter(MessageFilter* filter) {
  ipc_task_runner_->PostTask(FROM_HERE,
                             base::Bind(&Context::OnAddFilter, this,
                                        scoped_refptr<MessageFilter>(filter)));
}

void ChannelProxy::Context::RemoveFilter(MessageFilter* filter) {
  ipc_task_runner_->PostTask(FROM_HERE,
                             base::Bind(&Context::OnRemoveFilter, this,
                                        scoped_refptr<MessageFilter>(filter)));
}

void ChannelProxy::Context::OnAddFilter(scoped_refptr<MessageFilter> filter) {
  Channel* channel;
  {
    std::lock_guard<std::mutex> lock(channel_lock_);
    channel = channel_.get();
  }
  if (!channel)
    return;  // Closed already.
  filters_.push_back(filter);
  filter->OnFilterAdded(channel);
  // A filter added after the peer's hello would otherwise miss the connection, since
  // OnChannelConnected() tells only the filters present at that time.
  if (channel_connected_)
    filter->OnChannelConnected(peer_pid_.load());
}

void ChannelProxy::Context::OnRemoveFilter(
    scoped_refptr<MessageFilter> filter) {
  auto it = std::find(filters_.begin(), filters_.end(), filter);
  // A filter that was never added, or was already dropped when the channel closed, gets no
  // OnFilterRemoved() call.
  if (it == filters_.end())
    return;
  filters_.erase(it);
  filter->OnFilterRemoved();
}

// Filters are asked in the order they were added, and the first to return true ends the search, so
// later filters and the listener's normal dispatch do not see the message.
bool ChannelProxy::Context::TryFilters(const Message& message) {
  for (auto& filter : filters_) {
    if (filter->OnMessageReceived(message)) {
      if (message.dispatch_error() && listener_task_runner_) {
        // The listener decides what a bad message means (usually: end the
        // peer), even when a filter found it.
        Incoming item;
        item.kind = Incoming::kBadMessage;
        item.message = std::make_unique<Message>(message);
        Enqueue(std::move(item));
      }
      return true;
    }
  }
  return false;
}

bool ChannelProxy::Context::OnMessageReceived(const Message& message) {
  if (TryFilters(message))
    return true;
  return OnMessageReceivedNoFilter(message);
}

// Returns true once the message is queued, which says nothing about whether the listener handles
// it; that is settled later in OnDispatchMessage(). The message is copied because it is only
// borrowed for this call.
bool ChannelProxy::Context::OnMessageReceivedNoFilter(const Message& message) {
  Incoming item;
  item.kind = Incoming::kMessage;
  item.message = std::make_unique<Message>(message);
  Enqueue(std::move(item));
  return true;
}

void ChannelProxy::Context::OnChannelConnected(int32_t peer_pid) {
  // Stored before anyone is notified, so a filter or listener that asks for the pid in its
  // callback gets the real one. Another thread may see it before the listener hears of the
  // connection.
  peer_pid_.store(peer_pid);
  channel_connected_ = true;
  for (auto& filter : filters_)
    filter->OnChannelConnected(peer_pid);
  Incoming item;
  item.kind = Incoming::kConnected;
  item.peer_pid = peer_pid;
  Enqueue(std::move(item));
}

void ChannelProxy::Context::OnChannelError() {
  for (auto& filter : filters_)
    filter->OnChannelError();
  OnChannelErrorOnIOThread();
  // The error goes through the same queue as messages, so the listener first gets everything
  // received before it.
  Incoming item;
  item.kind = Incoming::kError;
  Enqueue(std::move(item));
}

// static
bool ChannelProxy::Context::IsSyncRequest(const Incoming& item) {
  // The kind is tested first because connection and error items carry no message. A bad-message
  // item does not count, even if its message is sync.
  return item.kind == Incoming::kMessage &&
         (item.message->is_sync() || item.message->should_unblock());
}

void ChannelProxy::Context::Enqueue(Incoming item) {
  bool post;
  {
    std::lock_guard<std::mutex> lock(incoming_lock_);
    // Worked out before the move below, which leaves the item without its message.
    bool sync_request = IsSyncRequest(item);
    incoming_.push_back(std::move(item));
    if (sync_request)
      OnSyncRequestQueueChangedLocked(true);
    post = !dispatch_pending_;
    dispatch_pending_ = true;
  }
  // One task drains everything queued meanwhile: a burst of messages costs
  // one thread hop, not one per message.
  if (post) {
    listener_task_runner_->PostTask(FROM_HERE,
                                    base::Bind(&Context::DispatchQueued, this));
  }
}

void ChannelProxy::Context::DispatchQueued() {
  {
    std::lock_guard<std::mutex> lock(incoming_lock_);
    // Cleared before draining: an item that arrives during the loop then posts a new task.
    // Clearing it afterwards could strand an item queued just after the loop found the queue
    // empty.
    dispatch_pending_ = false;
  }
  bool unused;
  while (listener_ && DispatchOne(&unused)) {
  }
}

// With a plain, a sync and another plain message queued, this delivers the first two and returns
// true; the third stays queued for a later dispatch.
bool ChannelProxy::Context::DispatchUntilSyncRequest() {
  bool any = false;
  bool was_sync = false;
  while (listener_ && !was_sync && DispatchOne(&was_sync))
    any = true;
  return any;
}

bool ChannelProxy::Context::DispatchOne(bool* was_sync_request) {
  Incoming item;
  {
    std::lock_guard<std::mutex> lock(incoming_lock_);
    if (incoming_.empty())
      return false;
    item = std::move(incoming_.front());
    incoming_.pop_front();
    // Reported under the same lock as the removal, and before delivery, so a request being handled
    // no longer counts as waiting.
    if (IsSyncRequest(item))
      OnSyncRequestQueueChangedLocked(false);
  }
  // Keeps the context alive if the listener closes the proxy meanwhile.
  scoped_refptr<Context> self(this);
  *was_sync_request = IsSyncRequest(item);
  // The queue lock is free by now, so the listener can dispatch further items from inside its
  // callback.
  switch (item.kind) {
    case Incoming::kMessage:
      OnDispatchMessage(*item.message);
      break;
    case Incoming::kBadMessage:
      if (listener_)
        listener_->OnBadMessageReceived(*item.message);
      break;
    case Incoming::kConnected:
      if (listener_)
        listener_->OnChannelConnected(item.peer_pid);
      break;
    case Incoming::kError:
      if (listener_)
        listener_->OnChannelError();
      break;
  }
  return true;
}

void ChannelProxy::Context::OnDispatchMessage(const Message& message) {
  if (!listener_)
    return;
  bool handled = listener_->OnMessageReceived(message);
  if (!handled && message.is_sync()) {
    // A sync message nobody handles still gets an answer, so that the
    // sender does not wait for ever.
    Message* reply = SyncMessage::GenerateReply(&message);
    reply->set_reply_error();
    Send(reply);
  }
  // The listener is tested again because it may have closed the proxy while handling the message.
  if (message.dispatch_error() && listener_)
    listener_->OnBadMessageReceived(message);
}

// ChannelProxy ----------------------------------------------------------------

// static
std::unique_ptr<ChannelProxy> ChannelProxy::Create(
    const ChannelHandle& channel_handle,
    Channel::Mode mode,
    Listener* listener,
    const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner) {
  std::unique_ptr<ChannelProxy> proxy(
      new ChannelProxy(listener, ipc_task_runner));
  proxy->Init(channel_handle, mode, true);
  return proxy;
}

ChannelProxy::ChannelProxy(
    Listener* listener,
    const scoped_refptr<base::SingleThreadTaskRunner>& ipc_task_runner)
    : context_(new Context(listener, ipc_task_runner)) {}

ChannelProxy::ChannelProxy(Context* context) : context_(context) {}

ChannelProxy::~ChannelProxy() {
  Close();
}

void ChannelProxy::Init(const ChannelHandle& channel_handle,
                        Channel::Mode mode,
                        bool create_pipe_now) {
  // A repeated call is ignored, so a second channel does not replace one in use.
  if (did_init_)
    return;
  did_init_ = true;
  context_->CreateChannel(channel_handle, mode);
}

void ChannelProxy::Close() {
  // Makes a second call harmless, such as the destructor's after an explicit Close(), and skips a
  // proxy that was never initialised.
  if (!did_init_)
    return;
  did_init_ = false;
  context_->Clear();
}

bool ChannelProxy::Send(Message* message) {
  return context_->Send(message);
}

void ChannelProxy::AddFilter(MessageFilter* filter) {
  context_->AddFilter(filter);
}

void ChannelProxy::RemoveFilter(MessageFilter* filter) {
  context_->RemoveFilter(filter);
}

int32_t ChannelProxy::GetPeerPID() const {
  return context_->peer_pid();
}

}  // namespace IPC
