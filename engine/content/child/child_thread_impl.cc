/*
 * Runs the child's end of its channel to the browser. Init() must succeed before Send() can
 * deliver; incoming messages then reach OnMessageReceived(), which splits them by routing id
 * between control handling and the listeners in routes_. A shutdown message and, unless a subclass
 * overrides it, a channel error both ask the main loop to quit once idle.
 */
#include "content/child/child_thread_impl.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "content/child/child_process.h"
#include "content/common/child_process_messages.h"
#include "ipc/ipc_channel.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sync_channel.h"
#include "ipc/ipc_sync_message.h"

namespace content {

ChildThreadImpl::Options::Options() = default;
ChildThreadImpl::Options::Options(const Options& other) = default;
ChildThreadImpl::Options::~Options() = default;

// static
bool ChildThreadImpl::HasChannelDescriptor() {
  struct stat info;
  return fcntl(3, F_GETFD) != -1 && fstat(3, &info) == 0 &&
         S_ISSOCK(info.st_mode);
}

ChildThreadImpl::ChildThreadImpl() : ChildThreadImpl(Options()) {}

ChildThreadImpl::ChildThreadImpl(const Options& options)
    : options_(options), message_loop_(base::MessageLoop::current()) {
  CHECK(message_loop_) << "a child thread needs its main loop";
}

ChildThreadImpl::~ChildThreadImpl() {
  // Members go in reverse order, so routes_ would be destroyed before channel_. Resetting here
  // ends the channel, which has this object as its listener, while the routes still exist.
  channel_.reset();
}

bool ChildThreadImpl::Init() {
  scoped_refptr<base::SingleThreadTaskRunner> io = options_.io_task_runner;
  if (!io && ChildProcess::current())
    io = ChildProcess::current()->io_task_runner();
  // Still null when there is no ChildProcess or its IO thread did not start.
  if (!io) {
    LOG(ERROR) << "No IO thread for the child's channel";
    return false;
  }
  if (fcntl(options_.channel_fd, F_GETFD) == -1) {
    LOG(ERROR) << "The child's channel descriptor " << options_.channel_fd
               << " is not open";
    return false;
  }
  channel_ =
      IPC::SyncChannel::Create(IPC::ChannelHandle(options_.channel_fd),
                               IPC::Channel::MODE_CLIENT, this, io, true);
  return channel_ != nullptr;
}

bool ChildThreadImpl::Send(IPC::Message* message) {
  // The message is consumed on failure too, so callers must not delete it.
  if (!channel_) {
    delete message;
    return false;
  }
  return channel_->Send(message);
}

// A second listener for the same id replaces the first. The map does not own listeners, so each
// must be removed before it is destroyed.
void ChildThreadImpl::AddRoute(int32_t routing_id, IPC::Listener* listener) {
  routes_[routing_id] = listener;
}

void ChildThreadImpl::RemoveRoute(int32_t routing_id) {
  routes_.erase(routing_id);
}

IPC::Listener* ChildThreadImpl::GetRoute(int32_t routing_id) const {
  auto it = routes_.find(routing_id);
  return it == routes_.end() ? nullptr : it->second;
}

bool ChildThreadImpl::OnMessageReceived(const IPC::Message& message) {
  bool handled;
  if (message.routing_id() == IPC::MSG_ROUTING_CONTROL) {
    // The map assigns this only for unhandled types, so shutdown is marked as handled after it.
    handled = false;
    IPC_BEGIN_MESSAGE_MAP(ChildThreadImpl, message)
    IPC_MESSAGE_HANDLER(ChildProcessMsg_Shutdown, OnShutdown)
    IPC_MESSAGE_UNHANDLED(handled = OnControlMessageReceived(message))
    IPC_END_MESSAGE_MAP()
    if (message.type() == ChildProcessMsg_Shutdown::ID)
      handled = true;
  } else {
    IPC::Listener* listener = GetRoute(message.routing_id());
    handled = listener && listener->OnMessageReceived(message);
    if (!listener) {
      VLOG(1) << "Message for unknown route " << message.routing_id()
              << " dropped: " << message.ToDebugString();
    }
  }
  // A sync sender waits for its reply, so a message nobody handled is answered with an error
  // instead of leaving the sender blocked. Replies are excluded because they must not be answered
  // themselves.
  if (!handled && message.is_sync() && !message.is_reply()) {
    IPC::Message* reply = IPC::SyncMessage::GenerateReply(&message);
    reply->set_reply_error();
    Send(reply);
  }
  return handled;
}

bool ChildThreadImpl::OnControlMessageReceived(const IPC::Message& message) {
  return false;
}

void ChildThreadImpl::OnChannelConnected(int32_t peer_pid) {
  VLOG(1) << "Connected to the browser, pid " << peer_pid;
}

void ChildThreadImpl::OnChannelError() {
  OnChannelErrorReceived();
}

void ChildThreadImpl::OnChannelErrorReceived() {
  // Without the browser there is nothing left to do.
  message_loop_->QuitWhenIdle();
}

void ChildThreadImpl::OnShutdown() {
  message_loop_->QuitWhenIdle();
}

}  // namespace content
