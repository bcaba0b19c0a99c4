/*
 * Carries resource requests from the main thread to the browser and routes the answers back by
 * request id. An asynchronous request lives in |peers_| from StartAsync until it completes or is
 * cancelled, and a message for an id not found there is dropped. A synchronous load has no peer:
 * the filter gathers its body under a lock on the IO thread while LoadSync blocks, and LoadSync
 * joins that body to the reply. Body parts are acknowledged on both paths. A peer may cancel from
 * inside a callback, so the handlers look the id up again before they go on.
 */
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

namespace {

// The browser's region, mapped; null when it is not one it could send.
scoped_refptr<base::SharedBody> MapBody(const base::FileDescriptor& fd,
                                        int64_t size) {
  // Tested before the cast to size_t, which would turn a size of -1 into a huge one.
  if (size <= 0)
    return nullptr;
  scoped_refptr<base::SharedBody> body =
      base::SharedBody::Map(fd, static_cast<size_t>(size));
  if (!body)
    LOG(ERROR) << "A shared response body could not be mapped.";
  return body;
}

}  // namespace

// Lets a peer that knows only OnReceivedData work unchanged, at the price of one copy of the body.
void ResourceDispatcher::Peer::OnReceivedSharedData(
    scoped_refptr<base::SharedBody> body) {
  OnReceivedData(std::string(body->data(), body->size()));
}

// ----- SyncBodyFilter (IO thread, Expect/Take on the main thread) -----

ResourceDispatcher::SyncBodyFilter::SyncBodyFilter() = default;
ResourceDispatcher::SyncBodyFilter::~SyncBodyFilter() = default;

// Indexing creates an empty Body. That entry is what makes OnMessageReceived keep the pieces of
// this id, so this must run before the request is sent.
void ResourceDispatcher::SyncBodyFilter::Expect(int request_id) {
  std::lock_guard<std::mutex> lock(lock_);
  bodies_[request_id];
}

ResourceDispatcher::SyncBodyFilter::Body
ResourceDispatcher::SyncBodyFilter::Take(int request_id) {
  std::lock_guard<std::mutex> lock(lock_);
  // An id that was never expected, or was taken already, gives an empty Body that has not failed.
  Body body;
  auto it = bodies_.find(request_id);
  if (it != bodies_.end()) {
    body = std::move(it->second);
    bodies_.erase(it);
  }
  return body;
}

void ResourceDispatcher::SyncBodyFilter::OnFilterAdded(IPC::Sender* sender) {
  std::lock_guard<std::mutex> lock(lock_);
  sender_ = sender;
}

// Without a sender pieces are still collected, but no longer acknowledged. The lock keeps the
// pointer from being cleared while OnMessageReceived is using it.
void ResourceDispatcher::SyncBodyFilter::OnFilterRemoved() {
  std::lock_guard<std::mutex> lock(lock_);
  sender_ = nullptr;
}

void ResourceDispatcher::SyncBodyFilter::OnChannelClosing() {
  OnFilterRemoved();
}

// Runs on the IO thread. Both kinds of sync body message are consumed here even when they are
// malformed or belong to no waiting load; other messages go on to the main thread's handlers.
bool ResourceDispatcher::SyncBodyFilter::OnMessageReceived(
    const IPC::Message& message) {
  int request_id;
  std::string piece;
  scoped_refptr<base::SharedBody> shared;
  if (message.type() == ResourceMsg_SyncLoadData::ID) {
    ResourceMsg_SyncLoadData::Param param;
    if (!ResourceMsg_SyncLoadData::Read(&message, &param))
      return true;  // Nothing to collect; the reply still comes.
    request_id = std::get<0>(param);
    piece.swap(std::get<1>(param));
  } else if (message.type() == ResourceMsg_SyncLoadSharedData::ID) {
    ResourceMsg_SyncLoadSharedData::Param param;
    if (!ResourceMsg_SyncLoadSharedData::Read(&message, &param))
      return true;
    request_id = std::get<0>(param);
    shared = MapBody(std::get<1>(param), std::get<2>(param));
  } else {
    return false;
  }
  // Taken only after reading and mapping, so the main thread is not held up in Expect or Take by
  // that work.
  std::lock_guard<std::mutex> lock(lock_);
  auto it = bodies_.find(request_id);
  if (it == bodies_.end())
    return true;  // A load that gave up waiting.
  Body& body = it->second;
  if (message.type() == ResourceMsg_SyncLoadSharedData::ID && !shared) {
    // A hole in the body: the load fails rather than answer a part.
    body.failed = true;
  } else if (shared && body.pieces.empty() && !body.shared) {
    // The first part stays in its region uncopied, so LoadSync can hand the region itself to a
    // caller that accepts one.
    body.shared = std::move(shared);
  } else {
    // Pieces after a shared part (more came than was announced): one text.
    if (body.shared) {
      // A shared part of 100 bytes followed by a piece of 20 ends as 120 bytes in |pieces| with
      // |shared| null. At most one of the two holds the body, and the order of arrival is kept.
      body.pieces.assign(body.shared->data(), body.shared->size());
      body.shared = nullptr;
    }
    if (shared)
      body.pieces.append(shared->data(), shared->size());
    else
      body.pieces.append(piece);
  }
  // Sent for a part that could not be mapped as well: the load then runs on to its reply, and
  // LoadSync turns it into a failure.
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
  // Atomic, so callers on several threads get different ids.
  static std::atomic<int> next{1};
  int id = next++;
  // After the largest int the counter wraps to negative numbers, and counting starts again at 1.
  // Ids must stay positive because WebURLLoaderImpl uses 0 for "no request".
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
  // Registered before the send, so that an answer, or the failure posted below, finds its peer.
  peers_[request_id] = peer;
  if (!sender_ || !sender_->Send(new ResourceHostMsg_RequestResource(
                      routing_id, request_id, params))) {
    // Not reported from here: the caller does not know the request id until this returns, and
    // could not match the failure to its request.
    FailLater(request_id, net::ERR_FAILED);
  }
  return request_id;
}

void ResourceDispatcher::FailLater(int request_id, int error_code) {
  if (!base::ThreadTaskRunnerHandle::IsSet()) {
    peers_.erase(request_id);
    return;
  }
  // The weak pointer drops the task if the dispatcher is gone by then. A request cancelled in the
  // meantime is no longer in |peers_|, so OnRequestComplete does nothing for it.
  base::ThreadTaskRunnerHandle::Get()->PostTask(
      FROM_HERE,
      base::Bind(&ResourceDispatcher::OnRequestComplete,
                 weak_factory_.GetWeakPtr(), request_id, error_code));
}

void ResourceDispatcher::Cancel(int request_id) {
  // A request that is unknown, completed or already cancelled sends nothing, so cancelling twice
  // is harmless.
  if (!peers_.erase(request_id))
    return;
  if (sender_)
    sender_->Send(new ResourceHostMsg_CancelRequest(request_id));
}

void ResourceDispatcher::LoadSync(int routing_id,
                                  const ResourceHostMsg_Request& params,
                                  SyncLoadResult* result,
                                  scoped_refptr<base::SharedBody>* shared) {
  const int request_id = NextRequestId();
  // Must come before the send: pieces can reach the IO thread while Send is still blocked, and
  // those of an unexpected id are thrown away.
  sync_body_filter_->Expect(request_id);
  SyncLoadResult reply;
  reply.error_code = net::ERR_FAILED;
  if (!sender_ || !sender_->Send(new ResourceHostMsg_SyncLoad(
                      routing_id, request_id, params, &reply))) {
    // No reply, or an error reply (the browser could not carry it).
    reply = SyncLoadResult();
    reply.error_code = net::ERR_FAILED;
  }
  // Done after a failed send too, since otherwise the entry and its pieces would stay in the
  // filter.
  SyncBodyFilter::Body body = sync_body_filter_->Take(request_id);
  *result = std::move(reply);
  // The browser may report success for a body whose shared part was lost on this side. An error it
  // reported itself is kept.
  if (result->error_code == net::OK && body.failed)
    result->error_code = net::ERR_FAILED;
  if (result->error_code != net::OK) {
    result->data.clear();
    return;
  }
  // Handed over uncopied only if the region is the whole body. When the reply carries a last
  // piece, or the caller passed no |shared|, the region is copied into text below.
  if (body.shared && result->data.empty() && shared) {
    *shared = std::move(body.shared);
    return;
  }
  if (body.shared)
    body.pieces.assign(body.shared->data(), body.shared->size());
  // The pieces came first; the reply carries the last one.
  if (!body.pieces.empty()) {
    // Pieces "ab" and a reply carrying "c" give "abc". With no pieces the reply's data already is
    // the whole body and stays as it is.
    body.pieces.append(result->data);
    result->data.swap(body.pieces);
  }
}

bool ResourceDispatcher::OnMessageReceived(const IPC::Message& message) {
  // Messages of another class are turned away before the map is tried, so other handlers can have
  // them.
  if (message.message_class() != ResourceMsgStart)
    return false;
  bool handled = true;
  IPC_BEGIN_MESSAGE_MAP(ResourceDispatcher, message)
  IPC_MESSAGE_HANDLER(ResourceMsg_ReceivedRedirect, OnReceivedRedirect)
  IPC_MESSAGE_HANDLER(ResourceMsg_ReceivedResponse, OnReceivedResponse)
  IPC_MESSAGE_HANDLER(ResourceMsg_DataReceived, OnReceivedData)
  IPC_MESSAGE_HANDLER(ResourceMsg_SharedDataReceived, OnReceivedSharedData)
  IPC_MESSAGE_HANDLER(ResourceMsg_WholeResponse, OnWholeResponse)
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
  // The peer may cancel in this call, which erases its entry and leaves |it| dangling. The check
  // that follows therefore searches by id.
  it->second->OnReceivedData(data);
  // Taken: the browser may send more. Not when the peer cancelled.
  if (peers_.count(request_id) && sender_)
    sender_->Send(new ResourceHostMsg_DataReceived_ACK(request_id));
}

void ResourceDispatcher::OnReceivedSharedData(int request_id,
                                              const base::FileDescriptor& fd,
                                              int64_t size) {
  auto it = peers_.find(request_id);
  if (it == peers_.end())
    return;
  scoped_refptr<base::SharedBody> body = MapBody(fd, size);
  if (!body) {
    // The page hears of a failure, not of a body with a hole.
    Peer* peer = it->second;
    // Erased before the peer is told, as in OnRequestComplete. The browser is told to stop
    // because, as far as it knows, the request is still running.
    peers_.erase(it);
    if (sender_)
      sender_->Send(new ResourceHostMsg_CancelRequest(request_id));
    peer->OnCompletedRequest(net::ERR_FAILED);
    return;
  }
  // The peer gets its own reference to the region and may keep it after the acknowledgement.
  it->second->OnReceivedSharedData(std::move(body));
  if (peers_.count(request_id) && sender_)
    sender_->Send(new ResourceHostMsg_DataReceived_ACK(request_id));
}

void ResourceDispatcher::OnWholeResponse(int request_id,
                                         const ResourceResponseHead& head,
                                         const std::string& data) {
  auto it = peers_.find(request_id);
  if (it == peers_.end())
    return;
  // The peer hears the three steps as if they came one by one; it may go
  // (or cancel) after any of them.
  Peer* peer = it->second;
  // Compares the peer as well as the id, so the remaining steps cannot go to a different peer
  // found under the same id.
  auto still_there = [&] {
    auto found = peers_.find(request_id);
    return found != peers_.end() && found->second == peer;
  };
  peer->OnReceivedResponse(head);
  if (!data.empty()) {
    if (!still_there())
      return;
    // Nothing to acknowledge: the browser is done with the request.
    peer->OnReceivedData(data);
  }
  // Goes through the common ending, so the peer is out of |peers_| before its last call here too.
  if (still_there())
    OnRequestComplete(request_id, net::OK);
}

void ResourceDispatcher::OnRequestComplete(int request_id, int error_code) {
  auto it = peers_.find(request_id);
  if (it == peers_.end())
    return;
  Peer* peer = it->second;
  // Erased first, so the peer may delete itself, cancel or start another request from the callback
  // without touching a stale entry.
  peers_.erase(it);
  peer->OnCompletedRequest(error_code);
}

}  // namespace content
