// The renderer's side of resource loading: starts requests in the browser
// and hands the answers, on the main thread, to the peer of each request.
// Nothing here blocks the main thread except a synchronous load, whose body
// pieces are collected on the IO thread (SyncBodyFilter) while the main
// thread waits for the reply.

#ifndef CONTENT_RENDERER_LOADER_RESOURCE_DISPATCHER_H_
#define CONTENT_RENDERER_LOADER_RESOURCE_DISPATCHER_H_

#include <stdint.h>

#include <map>
#include <mutex>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/shared_body.h"
#include "base/memory/weak_ptr.h"
#include "content/common/resource_messages.h"
#include "ipc/ipc_message_filter.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace content {

class ResourceDispatcher {
 public:
  // What one asynchronous request hears, in the order of the messages.
  class Peer {
   public:
    virtual void OnReceivedRedirect(const GURL& new_url, int status_code) = 0;
    virtual void OnReceivedResponse(const ResourceResponseHead& head) = 0;
    virtual void OnReceivedData(const std::string& data) = 0;
    // A body (or its first part) in shared memory; by default a copy of
    // it goes to OnReceivedData().
    virtual void OnReceivedSharedData(scoped_refptr<base::SharedBody> body);
    // Last call; the request is gone from the dispatcher already.
    virtual void OnCompletedRequest(int error_code) = 0;

   protected:
    virtual ~Peer() = default;
  };

  // Collects the body pieces of synchronous loads on the IO thread and
  // acknowledges them there, since the main thread is waiting.
  class SyncBodyFilter : public IPC::MessageFilter {
   public:
    SyncBodyFilter();
    // What came for one load: pieces, or one body in shared memory.
    struct Body {
      std::string pieces;
      scoped_refptr<base::SharedBody> shared;
      // A shared part could not be mapped.
      bool failed = false;
    };

    void Expect(int request_id);
    // The body of |request_id| so far, which it stops collecting.
    Body Take(int request_id);

    // IPC::MessageFilter:
    void OnFilterAdded(IPC::Sender* sender) override;
    void OnFilterRemoved() override;
    void OnChannelClosing() override;
    bool OnMessageReceived(const IPC::Message& message) override;

   private:
    ~SyncBodyFilter() override;

    std::mutex lock_;
    IPC::Sender* sender_ = nullptr;
    std::map<int, Body> bodies_;
  };

  // |sender| (not owned) carries requests to the browser.
  explicit ResourceDispatcher(IPC::Sender* sender);
  ~ResourceDispatcher();
  ResourceDispatcher(const ResourceDispatcher&) = delete;
  ResourceDispatcher& operator=(const ResourceDispatcher&) = delete;

  // Asks the browser for |params| on the route |routing_id|; |peer| (not
  // owned) hears of it until OnCompletedRequest or Cancel. Returns the
  // request id. A request that cannot be sent completes from a task.
  int StartAsync(int routing_id,
                 const ResourceHostMsg_Request& params,
                 Peer* peer);
  // The peer hears nothing more; the browser ends the request.
  void Cancel(int request_id);

  // Blocks until the browser answers; the body is in |result->data|, or,
  // with a |shared| to put it in, may be there (data then empty) when it
  // came in shared memory. A reply that does not come (the channel broke,
  // the browser could not answer) gives ERR_FAILED.
  void LoadSync(int routing_id,
                const ResourceHostMsg_Request& params,
                SyncLoadResult* result,
                scoped_refptr<base::SharedBody>* shared = nullptr);

  // Resource messages for this process's requests; true when handled.
  bool OnMessageReceived(const IPC::Message& message);

  SyncBodyFilter* sync_body_filter() { return sync_body_filter_.get(); }
  size_t pending_request_count() const { return peers_.size(); }

 private:
  static int NextRequestId();
  void OnReceivedRedirect(int request_id, const GURL& url, int status);
  void OnReceivedResponse(int request_id, const ResourceResponseHead& head);
  void OnReceivedData(int request_id, const std::string& data);
  void OnWholeResponse(int request_id,
                       const ResourceResponseHead& head,
                       const std::string& data);
  void OnReceivedSharedData(int request_id,
                            const base::FileDescriptor& fd,
                            int64_t size);
  void OnRequestComplete(int request_id, int error_code);
  // Completes |request_id| with |error_code| if it is still pending.
  void FailLater(int request_id, int error_code);

  IPC::Sender* sender_;
  std::map<int, Peer*> peers_;
  scoped_refptr<SyncBodyFilter> sync_body_filter_;
  base::WeakPtrFactory<ResourceDispatcher> weak_factory_{this};
};

}  // namespace content

#endif  // CONTENT_RENDERER_LOADER_RESOURCE_DISPATCHER_H_
