/*
 * Admits or refuses resource requests and owns the loader of each admitted one, keyed by child id
 * and request id. BeginRequest runs its checks in order and answers a failed one through Refuse;
 * otherwise it stores a loader and starts it. A loader that ends reports to OnLoaderFinished,
 * which moves it from the map to a list that a posted task empties. Requests turned into downloads
 * stay in the map but no longer count against their child or end with it.
 */
#include "content/browser/loader/resource_dispatcher_host_impl.h"

#include <stdint.h>

#include <vector>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/loader/resource_dispatcher_host_delegate.h"
#include "ipc/ipc_sender.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_job_factory.h"

namespace content {

namespace {

ResourceDispatcherHostImpl* g_host = nullptr;

}  // namespace

bool ResourceDispatcherHostDelegate::ShouldBeginRequest(
    int child_id,
    int route_id,
    const std::string& method,
    const GURL& url) {
  return true;
}

bool ResourceDispatcherHostDelegate::HandleExternalProtocol(const GURL& url,
                                                            int child_id,
                                                            int route_id) {
  return false;
}

ResourceDispatcherHostLoginDelegate*
ResourceDispatcherHostDelegate::CreateLoginDelegate(
    net::AuthChallengeInfo* auth_info,
    net::URLRequest* request) {
  return nullptr;
}

ResourceDispatcherHostImpl::ResourceDispatcherHostImpl() {
  // Get() hands out a single host, so a second one must not be made while the first lives.
  DCHECK(!g_host);
  g_host = this;
}

ResourceDispatcherHostImpl::~ResourceDispatcherHostImpl() {
  // Done first, while the members and the global pointer that loaders may still reach are in
  // place.
  CancelAllRequests();
  if (g_host == this)
    g_host = nullptr;
}

void ResourceDispatcherHostImpl::CancelAllRequests() {
  // Taken out first: an abandoned loader reports back to this host.
  std::map<RequestKey, std::unique_ptr<ResourceLoader>> loaders;
  loaders.swap(loaders_);
  for (auto& entry : loaders)
    entry.second->Abandon();
  loaders.clear();
  // Takes along loaders that had finished earlier and were waiting for their task; that task then
  // finds an empty list.
  DeleteFinishedLoaders();
}

// static
ResourceDispatcherHostImpl* ResourceDispatcherHostImpl::Get() {
  return g_host;
}

void ResourceDispatcherHostImpl::Refuse(IPC::Sender* sender,
                                        int route_id,
                                        int request_id,
                                        int error,
                                        IPC::Message* sync_reply) {
  // A synchronous caller is blocked on this reply, so the error travels inside it and no separate
  // completion message is sent.
  if (sync_reply) {
    SyncLoadResult result;
    result.error_code = error;
    ResourceHostMsg_SyncLoad::WriteReplyParams(sync_reply, result);
    sender->Send(sync_reply);
    return;
  }
  sender->Send(new ResourceMsg_RequestComplete(route_id, request_id, error));
}

void ResourceDispatcherHostImpl::BeginRequest(
    IPC::Sender* sender,
    int child_id,
    int route_id,
    int request_id,
    const ResourceHostMsg_Request& params,
    const net::URLRequestContext* context,
    IPC::Message* sync_reply) {
  const RequestKey key(child_id, request_id);
  // Must come before the loader is stored: assigning to a key in use would destroy the loader
  // still running under it.
  if (loaders_.count(key)) {
    LOG(ERROR) << "Child " << child_id << " reused request id " << request_id;
    Refuse(sender, route_id, request_id, net::ERR_INVALID_ARGUMENT, sync_reply);
    return;
  }
  // With 127 counted requests one more is let in as the 128th; with 128 the next is refused.
  if (RequestCountForChild(child_id) >= kMaxRequestsPerChild) {
    LOG(WARNING) << "Child " << child_id << " has too many requests";
    Refuse(sender, route_id, request_id, net::ERR_INSUFFICIENT_RESOURCES,
           sync_reply);
    return;
  }
  const GURL& url = params.url;
  if (!url.is_valid()) {
    Refuse(sender, route_id, request_id, net::ERR_INVALID_URL, sync_reply);
    return;
  }
  // Comes before the delegate, so the embedder is asked only about URLs the child may request.
  if (!ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(child_id,
                                                                    url)) {
    LOG(WARNING) << "Denied a request of child " << child_id << " for "
                 << url.possibly_invalid_spec();
    Refuse(sender, route_id, request_id, net::ERR_ACCESS_DENIED, sync_reply);
    return;
  }
  if (delegate_ &&
      !delegate_->ShouldBeginRequest(child_id, route_id, params.method, url)) {
    Refuse(sender, route_id, request_id, net::ERR_ABORTED, sync_reply);
    return;
  }
  if (!context || !context->job_factory()) {
    Refuse(sender, route_id, request_id, net::ERR_FAILED, sync_reply);
    return;
  }
  if (!context->job_factory()->IsHandledURL(url)) {
    // Another program may know the scheme ("mailto:", ...).
    bool handled =
        delegate_ && delegate_->HandleExternalProtocol(url, child_id, route_id);
    Refuse(sender, route_id, request_id,
           handled ? net::ERR_ABORTED : net::ERR_UNKNOWN_URL_SCHEME,
           sync_reply);
    return;
  }

  ResourceLoader* loader = new ResourceLoader(this, sender, child_id, route_id,
                                              request_id, sync_reply);
  // The map owns the loader before Start runs, so if it finishes within Start, OnLoaderFinished
  // can still find it.
  loaders_[key].reset(loader);
  loader->Start(params, context);
}

size_t ResourceDispatcherHostImpl::RequestCountForChild(int child_id) const {
  size_t count = 0;
  // Keys sort by child id and then request id, so one child's requests are adjacent. With (1,9),
  // (2,3), (2,7), (3,1) the walk for child 2 starts at (2,3), stops at (3,1) and counts 2, less
  // any downloads.
  for (auto it = loaders_.lower_bound(RequestKey(child_id, INT32_MIN));
       it != loaders_.end() && it->first.first == child_id; ++it) {
    if (!it->second->is_download())
      ++count;
  }
  return count;
}

void ResourceDispatcherHostImpl::CancelRequest(int child_id, int request_id) {
  auto it = loaders_.find(RequestKey(child_id, request_id));
  if (it == loaders_.end())
    return;  // Already finished: the renderer's cancel crossed our answer.
  if (it->second->is_download())
    return;  // The download's item decides now.
  it->second->Cancel(net::ERR_ABORTED);
}

void ResourceDispatcherHostImpl::OnDataAck(int child_id, int request_id) {
  auto it = loaders_.find(RequestKey(child_id, request_id));
  // An acknowledgement may arrive after its request has finished; it is then ignored.
  if (it != loaders_.end())
    it->second->OnDataAck();
}

bool ResourceDispatcherHostImpl::ClearLoginDelegateForRequest(
    net::URLRequest* request) {
  // The map is not keyed by request pointer, so this searches every pending loader.
  for (auto& entry : loaders_) {
    if (entry.second->request() == request) {
      entry.second->ClearLoginDelegate();
      return true;
    }
  }
  return false;
}

void ResourceDispatcherHostImpl::CancelRequestsForProcess(int child_id) {
  auto it = loaders_.lower_bound(RequestKey(child_id, INT32_MIN));
  // Collected first because Abandon can lead to OnLoaderFinished, which erases from the map and
  // would invalidate the iterator. The raw pointers stay good meanwhile, since finished loaders
  // are deleted only by a later task.
  std::vector<ResourceLoader*> doomed;
  for (; it != loaders_.end() && it->first.first == child_id; ++it) {
    // Downloads outlive the page that started them.
    if (!it->second->is_download())
      doomed.push_back(it->second.get());
  }
  for (ResourceLoader* loader : doomed)
    loader->Abandon();
}

void ResourceDispatcherHostImpl::OnLoaderFinished(ResourceLoader* loader) {
  auto it = loaders_.find(RequestKey(loader->child_id(), loader->request_id()));
  // CancelAllRequests empties the map before abandoning its loaders, so their reports end here.
  // The pointer comparison keeps a loader from removing another one stored under the same key.
  if (it == loaders_.end() || it->second.get() != loader)
    return;
  // The loader may be inside its request's callback: delete it later, but
  // never after its request context (CancelAllRequests takes it along).
  finished_loaders_.push_back(std::move(it->second));
  loaders_.erase(it);
  // Only the first loader in the list posts a task; a second or third that finishes before it runs
  // is deleted by the same task. The weak pointer drops the task if the host is gone.
  if (finished_loaders_.size() == 1) {
    base::MessageLoop::current()->PostTask(
        FROM_HERE,
        base::Bind(&ResourceDispatcherHostImpl::DeleteFinishedLoaders,
                   weak_factory_.GetWeakPtr()));
  }
}

void ResourceDispatcherHostImpl::DeleteFinishedLoaders() {
  std::vector<std::unique_ptr<ResourceLoader>> finished;
  // Swapped out so the member is already empty while the loaders are destroyed at the end of this
  // scope. A loader finishing during that time starts a new list with its own task.
  finished.swap(finished_loaders_);
}

}  // namespace content
