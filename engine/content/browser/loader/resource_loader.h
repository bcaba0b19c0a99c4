// Runs one renderer request on the IO thread and streams its response back
// as resource messages: a redirect notice per redirect (each target checked
// against the child's security policy), the response head, data chunks and
// one completion; a response whose body is read whole without waiting
// (a small file) goes as one WholeResponse instead. A synchronous load
// sends its body as pieces before the reply, which carries the head and the
// result.
//
// Flow control: every chunk sent waits for the renderer's acknowledgement
// (a download's, for the file thread to write it);
// while kMaxUnacknowledgedBytes or more are unacknowledged the loader stops
// reading (the network layer then pauses the transfer), so an endless body
// never grows the browser. A synchronous body, which the renderer must hold
// whole, ends with ERR_INSUFFICIENT_RESOURCES past kMaxSyncBodyBytes.
// A body whose size the job knows before reading it (a local file's; not a
// network body, which streams as it arrives), from kMinSharedBodyBytes to
// kMaxSharedBodyBytes, is read into one sealed shared region instead and sent
// whole (one message, one acknowledgement, no copy on either side); should more
// come than was announced, the region goes first and the rest follows as
// chunks. A main-frame response that is to be saved answers the renderer with
// ERR_ABORTED at once and goes on as a download: its body goes to a
// DownloadResourceHandler instead.

#ifndef CONTENT_BROWSER_LOADER_RESOURCE_LOADER_H_
#define CONTENT_BROWSER_LOADER_RESOURCE_LOADER_H_

#include <stdint.h>

#include <deque>
#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/shared_body.h"
#include "content/browser/download/download_resource_handler.h"
#include "content/common/resource_messages.h"
#include "content/public/browser/resource_dispatcher_host_login_delegate.h"
#include "net/url_request/url_request.h"

namespace IPC {
class Message;
class Sender;
}  // namespace IPC

namespace net {
class IOBuffer;
class URLRequestContext;
}  // namespace net

namespace content {

class ResourceDispatcherHostLoginDelegate;

class ResourceLoader : public net::URLRequest::Delegate,
                       public DownloadResourceHandler::Reader {
 public:
  // Told once when the loader has finished (or was canceled); the loader
  // may be deleted then.
  class Owner {
   public:
    virtual void OnLoaderFinished(ResourceLoader* loader) = 0;

   protected:
    virtual ~Owner() = default;
  };

  // |sender| must outlive the loader (its owner cancels it first). With a
  // |sync_reply| the loader answers that message instead of streaming.
  // At most this many body bytes are on their way to the renderer.
  static constexpr int64_t kMaxUnacknowledgedBytes = 1024 * 1024;
  // The largest body a synchronous load answers (a 200 MB package file
  // fits; V8's longest string is about twice this).
  static constexpr int64_t kMaxSyncBodyBytes = 256 * 1024 * 1024;
  // Tests lower the bound to reach it quickly; 0 restores it.
  static void SetMaxSyncBodyBytesForTesting(int64_t bytes);
  // Bodies of known size in [kMinSharedBodyBytes, kMaxSharedBodyBytes]
  // cross in shared memory: smaller ones are cheaper copied, and larger
  // ones are read in chunks under flow control.
  static constexpr int64_t kMinSharedBodyBytes = 256 * 1024;
  // Also the most a child may hold in shared bodies not yet acknowledged;
  // past it, bodies come in chunks.
  static constexpr int64_t kMaxSharedBodyBytes = 256 * 1024 * 1024;
  // Tests move the bounds (max 0: never shared); (-1, -1) restores them.
  static void SetSharedBodyBoundsForTesting(int64_t min, int64_t max);

  ResourceLoader(Owner* owner,
                 IPC::Sender* sender,
                 int child_id,
                 int route_id,
                 int request_id,
                 IPC::Message* sync_reply);
  ~ResourceLoader() override;
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  void Start(const ResourceHostMsg_Request& params,
             const net::URLRequestContext* context);
  // Ends the request with |error|; the renderer is told.
  void Cancel(int error);
  // Ends without telling the renderer (its channel is gone).
  void Abandon();
  // The renderer took the oldest unacknowledged chunk.
  void OnDataAck();

  int child_id() const { return child_id_; }
  // A download no longer belongs to the renderer: its cancels and its
  // going away do not end it.
  bool is_download() const { return download_ != nullptr; }
  int request_id() const { return request_id_; }
  int64_t unacknowledged_bytes() const { return unacked_bytes_; }

  // net::URLRequest::Delegate:
  void OnReceivedRedirect(net::URLRequest* request,
                          const net::RedirectInfo& redirect_info,
                          bool* defer_redirect) override;
  void OnResponseStarted(net::URLRequest* request) override;
  void OnReadCompleted(net::URLRequest* request, int bytes_read) override;
  void OnAuthRequired(net::URLRequest* request,
                      net::AuthChallengeInfo* auth_info) override;

  // DownloadResourceHandler::Reader:
  void ResumeReading() override;
  void CancelRequest() override;
  void OnChunkWritten() override;

  // The login delegate answered (or gave up); it is dropped.
  void ClearLoginDelegate();
  net::URLRequest* request() const { return request_.get(); }

 private:
  // Answers the renderer and hands the body to a download.
  void BecomeDownload();
  void ReadMore();
  // Hands |bytes_read| bytes of the buffer on (to the reply or the child).
  void DeliverChunk(int bytes_read);
  // Appends |bytes_read| bytes of the region buffer to the region.
  void DeliverToRegion(int bytes_read);
  // Seals the shared region and sends it, when it holds anything.
  void SendRegion();
  // Counts a chunk on its way to the renderer.
  void AddUnacked(int bytes);
  // Gives back this loader's share of its child's shared-body budget.
  void ReleaseSharedBytes();
  // Sends the held head and first chunk, if any.
  void SendHeld();
  // Tells a waiting login delegate that the request is gone.
  void ClearLoginDelegateOnCancel();
  void Finish(int error);
  void Send(IPC::Message* message);

  Owner* owner_;
  IPC::Sender* sender_;
  const int child_id_;
  const int route_id_;
  const int request_id_;
  std::unique_ptr<IPC::Message> sync_reply_;
  SyncLoadResult sync_result_;
  std::unique_ptr<net::URLRequest> request_;
  scoped_refptr<net::IOBuffer> buffer_;
  // The region a body of known size goes into, while it is filled, and the
  // buffer its reads use.
  std::unique_ptr<base::SharedBodyWriter> region_;
  scoped_refptr<net::IOBuffer> region_buffer_;
  // The read in flight goes into the region.
  bool reading_region_ = false;
  bool finished_ = false;
  // Sizes of the chunks the renderer has not acknowledged, oldest first.
  std::deque<int> unacked_chunks_;
  // Whether each of them went in shared memory.
  std::deque<bool> unacked_shared_;
  // Bytes of its child's shared-body budget this loader holds.
  int64_t shared_reserved_ = 0;
  // The body ended; the end is sent once the shared body is acknowledged.
  bool finish_after_shared_ack_ = false;
  int64_t unacked_bytes_ = 0;
  // Reading waits for acknowledgements.
  bool paused_ = false;
  int64_t sync_body_bytes_ = 0;
  // A synchronous load's latest piece, held back until the next one comes:
  // the last piece travels in the reply itself, so a small body costs one
  // message and no acknowledgement.
  std::string sync_held_piece_;
  // An asynchronous load's head and first chunk, held while reading goes
  // on without waiting: a body read at once ends in one WholeResponse.
  std::unique_ptr<ResourceResponseHead> held_head_;
  std::string held_data_;
  bool is_main_frame_ = false;
  // Set once the response became a download.
  scoped_refptr<DownloadResourceHandler> download_;
  // Set while someone is asked for credentials.
  scoped_refptr<ResourceDispatcherHostLoginDelegate> login_delegate_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_LOADER_RESOURCE_LOADER_H_
