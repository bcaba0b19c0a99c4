#include "content/renderer/loader/resource_dispatcher.h"

#include <atomic>
#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/thread_task_runner_handle.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_sender.h"
#include "net/base/net_errors.h"

namespace content {

// ----- SyncBodyFilter (IO thread, Expect/Take on the main thread) -----

ResourceDispatcher::SyncBodyFilter::SyncBodyFilter() = default;
ResourceDispatcher::SyncBodyFilter::~SyncBodyFilter() = default;

void ResourceDispatcher::SyncBodyFilter::Expect(int request_id) {
  std::lock_guard<std::mutex> lock(lock_);
  bodies_[request_id];
}

std::string ResourceDispatcher::SyncBodyFilter::Take(int request_id) {
  std::lock_guard<std::mutex> lock(lock_);
  std::string body;
  auto it = bodies_.find(request_id);
  if (it != bodies_.end()) {
    body.swap(it->second);
    bodies_.erase(it);
  }
  return body;
}

void ResourceDispatcher::SyncBodyFilter::OnFilterAdded(IPC::Sender* sender) {
  std::lock_guard<std::mutex> lock(lock_);
  sender_ = sender;
}

void ResourceDispatcher::SyncBodyFilter::OnFilterRemoved() {
  std::lock_guard<std::mutex> lock(lock_);
  sender_ = nullptr;
}

void ResourceDispatcher::SyncBodyFilter::OnChannelClosing() {
  OnFilterRemoved();
}

bool ResourceDispatcher::SyncBodyFilter::OnMessageReceived(
    const IPC::Message& message) {
  if (message.type() != ResourceMsg_SyncLoadData::ID)
    return false;
  ResourceMsg_SyncLoadData::Param param;
  if (!ResourceMsg_SyncLoadData::Read(&message, &param))
    return true;  // Nothing to collect; the reply still comes.
  const int request_id = std::get<0>(param);
  std::lock_guard<std::mutex> lock(lock_);
  auto it = bodies_.find(request_id);
  if (it == bodies_.end())
    return true;  // A load that gave up waiting.
  it->second.append(std::get<1>(param));
  if (sender_)
    sender_->Send(new ResourceHostMsg_DataReceived_ACK(request_id));
  return true;
}

// ----- ResourceDispatcher (main thread) -----

ResourceDispatcher::ResourceDispatcher(IPC::Sender* sender)
    : sender_(sender), sync_body_filter_(new SyncBodyFilter()) {}

ResourceDispatcher::~ResourceDispatcher() {
  // Whoever still waits hears nothing more; the browser ends the requests
  // with the channel.
  peers_.clear();
}

// static
int ResourceDispatcher::NextRequestId() {
  static std::atomic<int> next{1};
  int id = next++;
  if (id <= 0) {
    next = 2;
    id = 1;
  }
  return id;
}

int ResourceDispatcher::StartAsync(int routing_id,
                                   const ResourceHostMsg_Request& params,
                                   Peer* peer) {
  const int request_id = NextRequestId();
  peers_[request_id] = peer;
  if (!sender_ || !sender_->Send(new ResourceHostMsg_RequestResource(
                      routing_id, request_id, params))) {
    FailLater(request_id, net::ERR_FAILED);
  }
  return request_id;
}

void ResourceDispatcher::FailLater(int request_id, int error_code) {
  if (!base::ThreadTaskRunnerHandle::IsSet()) {
    peers_.erase(request_id);
    return;
  }
  base::ThreadTaskRunnerHandle::Get()->PostTask(
      FROM_HERE,
      base::Bind(&ResourceDispatcher::OnRequestComplete,
                 weak_factory_.GetWeakPtr(), request_id, error_code));
}

void ResourceDispatcher::Cancel(int request_id) {
  if (!peers_.erase(request_id))
    return;
  if (sender_)
    sender_->Send(new ResourceHostMsg_CancelRequest(request_id));
}

void ResourceDispatcher::LoadSync(int routing_id,
                                  const ResourceHostMsg_Request& params,
                                  SyncLoadResult* result) {
  const int request_id = NextRequestId();
  sync_body_filter_->Expect(request_id);
  SyncLoadResult reply;
  reply.error_code = net::ERR_FAILED;
  if (!sender_ || !sender_->Send(new ResourceHostMsg_SyncLoad(
                      routing_id, request_id, params, &reply))) {
    // No reply, or an error reply (the browser could not carry it).
    reply = SyncLoadResult();
    reply.error_code = net::ERR_FAILED;
  }
  std::string body = sync_body_filter_->Take(request_id);
  *result = std::move(reply);
  if (result->error_code == net::OK) {
    // The pieces came first; the reply carries the last one.
    if (!body.empty()) {
      body.append(result->data);
      result->data.swap(body);
    }
  } else {
    result->data.clear();
  }
}

bool ResourceDispatcher::OnMessageReceived(const IPC::Message& message) {
  if (message.message_class() != ResourceMsgStart)
    return false;
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ResourceDispatcher, message)
  IPC_MESSAGE_HANDLER(ResourceMsg_ReceivedRedirect, OnReceivedRedirect)
  IPC_MESSAGE_HANDLER(ResourceMsg_ReceivedResponse, OnReceivedResponse)
  IPC_MESSAGE_HANDLER(ResourceMsg_DataReceived, OnReceivedData)
  IPC_MESSAGE_HANDLER(ResourceMsg_RequestComplete, OnRequestComplete)
  IPC_MESSAGE_UNHANDLED(handled = false)
  IPC_END_MESSAGE_MAP()
  return handled;
}

void ResourceDispatcher::OnReceivedRedirect(int request_id,
                                            const GURL& url,
                                            int status) {
  auto it = peers_.find(request_id);
  if (it != peers_.end())
    it->second->OnReceivedRedirect(url, status);
}

void ResourceDispatcher::OnReceivedResponse(int request_id,
                                            const ResourceResponseHead& head) {
  auto it = peers_.find(request_id);
  if (it != peers_.end())
    it->second->OnReceivedResponse(head);
}

void ResourceDispatcher::OnReceivedData(int request_id,
                                        const std::string& data) {
  auto it = peers_.find(request_id);
  if (it == peers_.end())
    return;  // Cancelled: the browser was told and ends it.
  it->second->OnReceivedData(data);
  // Taken: the browser may send more. Not when the peer cancelled.
  if (peers_.count(request_id) && sender_)
    sender_->Send(new ResourceHostMsg_DataReceived_ACK(request_id));
}

void ResourceDispatcher::OnRequestComplete(int request_id, int error_code) {
  auto it = peers_.find(request_id);
  if (it == peers_.end())
    return;
  Peer* peer = it->second;
  peers_.erase(it);
  peer->OnCompletedRequest(error_code);
}

}  // namespace content
