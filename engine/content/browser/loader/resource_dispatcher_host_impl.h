// Takes the resource requests of every renderer (IO thread): checks each URL
// against the child's security policy and the embedder's delegate, runs it
// through the request context of the child's browser context, and streams
// the answer back (ResourceLoader). Made by the browser main loop; one per
// browser process.

#ifndef CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_IMPL_H_
#define CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "content/browser/loader/resource_loader.h"
#include "content/common/resource_messages.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace net {
class URLRequestContext;
}

namespace content {

class ResourceDispatcherHostDelegate;

class ResourceDispatcherHostImpl : public ResourceLoader::Owner {
 public:
  // A child has at most this many requests at once (more fail with
  // ERR_INSUFFICIENT_RESOURCES), so that what one renderer can keep on its
  // way to it (this times ResourceLoader::kMaxUnacknowledgedBytes) is
  // bounded even when it never reads.
  static constexpr size_t kMaxRequestsPerChild = 128;

  ResourceDispatcherHostImpl();
  ~ResourceDispatcherHostImpl() override;
  ResourceDispatcherHostImpl(const ResourceDispatcherHostImpl&) = delete;
  ResourceDispatcherHostImpl& operator=(const ResourceDispatcherHostImpl&) =
      delete;

  // The process's host, null before one is made and after it is gone.
  static ResourceDispatcherHostImpl* Get();

  // Not owned; may be null. Set on the UI thread before requests arrive.
  void SetDelegate(ResourceDispatcherHostDelegate* delegate) {
    delegate_ = delegate;
  }
  ResourceDispatcherHostDelegate* delegate() const { return delegate_; }

  // IO thread. Answers go to |sender| on |route_id|. |context| may be null
  // (the request then fails). A |sync_reply| makes it a synchronous load.
  void BeginRequest(IPC::Sender* sender,
                    int child_id,
                    int route_id,
                    int request_id,
                    const ResourceHostMsg_Request& params,
                    const net::URLRequestContext* context,
                    IPC::Message* sync_reply);
  void CancelRequest(int child_id, int request_id);
  // The child took the oldest unacknowledged chunk of |request_id|.
  void OnDataAck(int child_id, int request_id);
  // The child's channel closed: its requests end silently.
  void CancelRequestsForProcess(int child_id);
  // A browser context goes (shutdown): every request, downloads included,
  // ends silently and is deleted now, before its request context.
  void CancelAllRequests();

  size_t pending_request_count() const { return loaders_.size(); }
  // The requests of |child_id| that still belong to it (downloads do not).
  size_t RequestCountForChild(int child_id) const;
  // The pending loader of a request, or null.
  ResourceLoader* LoaderForTesting(int child_id, int request_id) const {
    auto it = loaders_.find(RequestKey(child_id, request_id));
    return it == loaders_.end() ? nullptr : it->second.get();
  }

  // The login delegate of |request| has answered it; false when the
  // request is no longer pending here.
  bool ClearLoginDelegateForRequest(net::URLRequest* request);

 private:
  typedef std::pair<int, int> RequestKey;  // (child id, request id)

  // Answers a request that never starts.
  void Refuse(IPC::Sender* sender,
              int route_id,
              int request_id,
              int error,
              IPC::Message* sync_reply);

  // ResourceLoader::Owner:
  void OnLoaderFinished(ResourceLoader* loader) override;

  ResourceDispatcherHostDelegate* delegate_ = nullptr;
  // Deletes the loaders that finished since the last time.
  void DeleteFinishedLoaders();

  std::map<RequestKey, std::unique_ptr<ResourceLoader>> loaders_;
  // Finished loaders, deleted by a task (they may be inside their request's
  // callback when they finish).
  std::vector<std::unique_ptr<ResourceLoader>> finished_loaders_;
  base::WeakPtrFactory<ResourceDispatcherHostImpl> weak_factory_{this};
};

}  // namespace content

#endif  // CONTENT_BROWSER_LOADER_RESOURCE_DISPATCHER_HOST_IMPL_H_
