#include "content/public/browser/browser_message_filter.h"

#include <algorithm>

#include "base/bind.h"
#include "base/logging.h"
#include "content/browser/bad_message.h"
#include "content/public/browser/render_process_host.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_filter.h"
#include "ipc/ipc_sync_message.h"

namespace content {

namespace {

void KillOnUIThread(int render_process_id, uint32_t message_type) {
  if (RenderProcessHost* host = RenderProcessHost::FromID(render_process_id)) {
    bad_message::ReceivedBadMessage(
        host, bad_message::RPH_DESERIALIZATION_FAILED, message_type);
  }
}

}  // namespace

class BrowserMessageFilter::Internal : public IPC::MessageFilter {
 public:
  explicit Internal(BrowserMessageFilter* filter) : filter_(filter) {}

  void OnFilterAdded(IPC::Sender* sender) override {
    {
      std::lock_guard<std::mutex> hold(filter_->lock_);
      filter_->sender_ = sender;
    }
    filter_->OnFilterAdded(sender);
  }
  void OnFilterRemoved() override {
    Detach();
    filter_->OnFilterRemoved();
  }
  void OnChannelClosing() override {
    Detach();
    filter_->OnChannelClosing();
  }
  void OnChannelConnected(int32_t peer_pid) override {
    {
      std::lock_guard<std::mutex> hold(filter_->lock_);
      filter_->peer_pid_ = peer_pid;
    }
    filter_->OnChannelConnected(peer_pid);
  }

  bool OnMessageReceived(const IPC::Message& message) override {
    if (!filter_->Filters(message.message_class()))
      return false;
    BrowserThread::ID thread = BrowserThread::IO;
    filter_->OverrideThreadForMessage(message, &thread);
    if (thread != BrowserThread::IO) {
      scoped_refptr<BrowserMessageFilter> keep = filter_;
      if (!BrowserThread::PostTask(
              thread, FROM_HERE,
              base::Bind(&BrowserMessageFilter::DispatchOnOtherThread, keep,
                         message))) {
        VLOG(1) << "Dropped " << message.ToDebugString()
                << ": its thread does not run";
      }
      return true;
    }
    return filter_->DispatchOnThisThread(message);
  }

 private:
  ~Internal() override {}

  void Detach() {
    std::lock_guard<std::mutex> hold(filter_->lock_);
    filter_->sender_ = nullptr;
  }

  scoped_refptr<BrowserMessageFilter> filter_;
};

BrowserMessageFilter::BrowserMessageFilter(uint32_t message_class_to_filter)
    : BrowserMessageFilter(&message_class_to_filter, 1) {}

BrowserMessageFilter::BrowserMessageFilter(
    const uint32_t* message_classes_to_filter,
    size_t num_message_classes_to_filter)
    : message_classes_(
          message_classes_to_filter,
          message_classes_to_filter + num_message_classes_to_filter) {}

BrowserMessageFilter::~BrowserMessageFilter() = default;

bool BrowserMessageFilter::Filters(uint32_t message_class) const {
  return std::find(message_classes_.begin(), message_classes_.end(),
                   message_class) != message_classes_.end();
}

bool BrowserMessageFilter::DispatchOnThisThread(const IPC::Message& message) {
  const bool handled = OnMessageReceived(message);
  if (message.dispatch_error())
    BadMessageReceived();
  return handled;
}

void BrowserMessageFilter::DispatchOnOtherThread(const IPC::Message& message) {
  // Moved here, the message has no other taker.
  if (!DispatchOnThisThread(message) && message.is_sync() &&
      !message.dispatch_error()) {
    IPC::Message* reply = IPC::SyncMessage::GenerateReply(&message);
    reply->set_reply_error();
    Send(reply);
  }
}

bool BrowserMessageFilter::Send(IPC::Message* message) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!sender_) {
    delete message;
    return false;
  }
  return sender_->Send(message);
}

void BrowserMessageFilter::BadMessageReceived() {
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                          base::Bind(&KillOnUIThread, render_process_id_, 0u));
}

int32_t BrowserMessageFilter::peer_pid() const {
  std::lock_guard<std::mutex> hold(lock_);
  return peer_pid_;
}

scoped_refptr<IPC::MessageFilter> BrowserMessageFilter::CreateIPCFilter() {
  return new Internal(this);
}

}  // namespace content
