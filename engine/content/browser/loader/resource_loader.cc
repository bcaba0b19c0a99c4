/*
 * Drives one URL request to a single final answer, with synchronous, asynchronous and download
 * loads sharing one read loop. ReadMore() reads until the data is not ready, too many bytes are
 * unacknowledged or the body ends; OnReadCompleted(), OnDataAck() and ResumeReading() enter it
 * again. Bytes read go into the shared region or through DeliverChunk(), and what is sent on is
 * booked with AddUnacked(), which OnDataAck() takes off in the same order. Ends and errors meet in
 * Finish(), which may put off a successful end, and whose last step tells the owner; nothing may
 * touch the loader after that.
 */
#include "content/browser/loader/resource_loader.h"

#include <algorithm>
#include <map>

#include "base/logging.h"
#include "base/memory/shared_body.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/browser/download/download_response.h"
#include "content/browser/loader/resource_dispatcher_host_delegate.h"
#include "content/browser/loader/resource_dispatcher_host_impl.h"
#include "content/public/browser/resource_request_info.h"
#include "ipc/ipc_sender.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/http/http_request_headers.h"
#include "net/http/http_response_headers.h"
#include "net/url_request/redirect_info.h"
#include "net/url_request/url_request_context.h"

namespace content {

namespace {

// Large enough that a big local file crosses to the file thread rarely.
const int kReadBufferSize = 256 * 1024;
// The reads of a body bound for a shared region: fewer hops to the file
// thread, and still a buffer that stays in the cache between the read and
// the write into the region.
const int kRegionReadBufferSize = 1024 * 1024;

// The limits start at the header's constants and are variables only so that the two test setters
// below can move them.
int64_t g_max_sync_body_bytes = ResourceLoader::kMaxSyncBodyBytes;
int64_t g_min_shared_body_bytes = ResourceLoader::kMinSharedBodyBytes;
int64_t g_max_shared_body_bytes = ResourceLoader::kMaxSharedBodyBytes;

// Shared-body bytes each child holds in regions being filled or sent and
// not yet acknowledged (IO thread only): a renderer that never reads its
// channel ties up at most this much of the browser's memory in them.
std::map<int, int64_t>& SharedBytesByChild() {
  // Allocated once and never destroyed, so no destructor runs on it at exit.
  static std::map<int, int64_t>* bytes = new std::map<int, int64_t>();
  return *bytes;
}

int64_t SharedBytesOfChild(int child_id) {
  // Looks up with find() because operator[] would add a zero entry for a child that holds nothing.
  auto it = SharedBytesByChild().find(child_id);
  return it == SharedBytesByChild().end() ? 0 : it->second;
}

}  // namespace

// static
void ResourceLoader::SetSharedBodyBoundsForTesting(int64_t min, int64_t max) {
  // Only a negative value restores a default here: 0 is itself a usable bound, and a maximum of 0
  // turns sharing off.
  g_min_shared_body_bytes = min < 0 ? kMinSharedBodyBytes : min;
  g_max_shared_body_bytes = max < 0 ? kMaxSharedBodyBytes : max;
}

// static
void ResourceLoader::SetMaxSyncBodyBytesForTesting(int64_t bytes) {
  g_max_sync_body_bytes = bytes > 0 ? bytes : kMaxSyncBodyBytes;
}

ResourceLoader::ResourceLoader(Owner* owner,
                               IPC::Sender* sender,
                               int child_id,
                               int route_id,
                               int request_id,
                               IPC::Message* sync_reply)
    : owner_(owner),
      sender_(sender),
      child_id_(child_id),
      route_id_(route_id),
      request_id_(request_id),
      sync_reply_(sync_reply),
      buffer_(new net::IOBuffer(kReadBufferSize)) {}

ResourceLoader::~ResourceLoader() {
  // Finish() does not give the reservation back, so a load canceled before its region was
  // acknowledged returns it here. After an acknowledgement the call does nothing.
  ReleaseSharedBytes();
  ClearLoginDelegateOnCancel();
}

void ResourceLoader::ClearLoginDelegateOnCancel() {
  if (!login_delegate_)
    return;
  // The member is emptied before the call, so a delegate that calls back finds none set, and the
  // local reference keeps it alive until the call returns.
  scoped_refptr<ResourceDispatcherHostLoginDelegate> delegate;
  delegate.swap(login_delegate_);
  delegate->OnRequestCancelled();
}

void ResourceLoader::ClearLoginDelegate() {
  login_delegate_ = nullptr;
}

void ResourceLoader::OnAuthRequired(net::URLRequest* request,
                                    net::AuthChallengeInfo* auth_info) {
  ResourceDispatcherHostImpl* host = ResourceDispatcherHostImpl::Get();
  ResourceDispatcherHostDelegate* delegate = host ? host->delegate() : nullptr;
  // A delegate still set from an earlier challenge is kept and no second one is made. With no
  // delegate at all, the challenge is canceled rather than left waiting.
  if (delegate && !login_delegate_)
    login_delegate_ = delegate->CreateLoginDelegate(auth_info, request);
  if (!login_delegate_)
    request->CancelAuth();
}

void ResourceLoader::Start(const ResourceHostMsg_Request& params,
                           const net::URLRequestContext* context) {
  is_main_frame_ = params.is_main_frame;
  request_ = context->CreateRequest(params.url, net::DEFAULT_PRIORITY, this);
  // Attached before Start(), so that the child and route can be looked up from the first callback
  // on.
  ResourceRequestInfo::Attach(request_.get(), child_id_, route_id_);
  request_->set_method(params.method.empty() ? "GET" : params.method);
  request_->SetReferrer(params.referrer);
  request_->set_first_party_for_cookies(params.first_party_for_cookies);
  request_->SetLoadFlags(params.load_flags);
  if (!params.headers.empty()) {
    net::HttpRequestHeaders headers;
    headers.AddHeadersFromString(params.headers);
    request_->SetExtraRequestHeaders(headers);
  }
  if (!params.upload.empty())
    request_->set_upload(params.upload);
  request_->Start();
}

void ResourceLoader::Cancel(int error) {
  if (finished_)
    return;
  // There is no request before Start(). Should canceling it already finish the loader through a
  // callback, the Finish() below returns at once.
  if (request_)
    request_->CancelWithError(error);
  Finish(error);
}

void ResourceLoader::Abandon() {
  // Both are dropped before Cancel(): Finish() then takes the path of a load without a reply, and
  // Send() deletes the messages it builds.
  sender_ = nullptr;
  sync_reply_.reset();
  Cancel(net::ERR_ABORTED);
}

void ResourceLoader::OnReceivedRedirect(net::URLRequest* request,
                                        const net::RedirectInfo& redirect_info,
                                        bool* defer_redirect) {
  // A redirect may not lead where the child could not ask to go.
  if (!ChildProcessSecurityPolicyImpl::GetInstance()->CanRequestURL(
          child_id_, redirect_info.new_url)) {
    LOG(WARNING) << "Denied a redirect of child " << child_id_ << " to "
                 << redirect_info.new_url.possibly_invalid_spec();
    Cancel(net::ERR_UNSAFE_REDIRECT);
    return;
  }
  // A synchronous load gets no notice of redirects; it sees only the final address, in the head of
  // its reply.
  if (!sync_reply_) {
    Send(new ResourceMsg_ReceivedRedirect(route_id_, request_id_,
                                          redirect_info.new_url,
                                          redirect_info.status_code));
  }
}

void ResourceLoader::OnResponseStarted(net::URLRequest* request) {
  if (finished_)
    return;
  if (!request->status().is_success()) {
    Finish(request->status().error());
    return;
  }
  // Decided before the head is held and before shared memory is reserved, so a download never has
  // a held head or a region.
  if (is_main_frame_) {
    std::string mime_type, disposition;
    request->GetMimeType(&mime_type);
    request->GetResponseHeaderByName("Content-Disposition", &disposition);
    if (IsDownloadResponse(mime_type, disposition)) {
      BecomeDownload();
      return;
    }
  }
  ResourceResponseHead head;
  if (request->response_headers())
    head.raw_headers = request->response_headers()->raw_headers();
  head.http_status_code = request->GetResponseCode();
  request->GetMimeType(&head.mime_type);
  request->GetCharset(&head.charset);
  if (request->response_headers())
    head.content_length = request->response_headers()->GetContentLength();
  head.url = request->url();
  // What the job itself knows it will read (a local file's size); a
  // network body, which streams as it arrives, is never held back whole.
  const int64_t expected = request->GetExpectedContentSize();
  if (sync_reply_) {
    sync_result_.head = head;
    // Refuses an announced size before reading anything. A body that announces none is caught by
    // the running count in DeliverChunk().
    if (head.content_length > g_max_sync_body_bytes ||
        expected > g_max_sync_body_bytes) {
      Cancel(net::ERR_INSUFFICIENT_RESOURCES);
      return;
    }
  } else {
    // Held until reading waits or ends: a body read at once goes with it.
    held_head_ = std::make_unique<ResourceResponseHead>(head);
  }
  // The expected size must also fit the child's remaining budget: with 200 MB of its 256 MB in
  // use, a 100 MB body comes in chunks. The test for more than 0 matters when a test sets the
  // minimum to 0.
  if (expected > 0 && expected >= g_min_shared_body_bytes &&
      expected <= g_max_shared_body_bytes &&
      SharedBytesOfChild(child_id_) + expected <= g_max_shared_body_bytes) {
    // Reserves the whole expected size before any byte is read, so that other loads of this child
    // already see it as taken.
    SharedBytesByChild()[child_id_] += expected;
    shared_reserved_ = expected;
    region_ = std::make_unique<base::SharedBodyWriter>();
    // Without a region (no memfd), the body comes in chunks.
    if (region_->Create(static_cast<size_t>(expected))) {
      region_buffer_ = new net::IOBuffer(kRegionReadBufferSize);
    } else {
      region_.reset();
      ReleaseSharedBytes();
    }
  }
  ReadMore();
}

void ResourceLoader::BecomeDownload() {
  // The navigation ends here without committing; the page stays.
  if (sync_reply_) {
    SyncLoadResult result;
    result.error_code = net::ERR_ABORTED;
    ResourceHostMsg_SyncLoad::WriteReplyParams(sync_reply_.get(), result);
    // Releasing the reply leaves sync_reply_ null, so the download can't answer it a second time.
    Send(sync_reply_.release());
  } else {
    Send(new ResourceMsg_RequestComplete(route_id_, request_id_,
                                         net::ERR_ABORTED));
  }
  // Must follow the answer above: from here on Send() deletes whatever it is given. The loader
  // itself is not finished and goes on reading for the download.
  sender_ = nullptr;
  download_ = new DownloadResourceHandler(this, child_id_, route_id_);
  // Reading waits for ResumeReading(), once the target is known.
  download_->OnResponseStarted(request_.get());
}

void ResourceLoader::ResumeReading() {
  if (!finished_)
    ReadMore();
}

void ResourceLoader::OnChunkWritten() {
  // A chunk written to disk counts like one the renderer acknowledged, so a slow disk pauses
  // reading in the same way.
  OnDataAck();
}

void ResourceLoader::CancelRequest() {
  Cancel(net::ERR_ABORTED);
}

void ResourceLoader::OnReadCompleted(net::URLRequest* request, int bytes_read) {
  if (finished_)
    return;
  if (bytes_read <= 0) {
    // Zero bytes end the load with the request's own status, be it success or an error; a negative
    // count becomes ERR_FAILED.
    Finish(bytes_read == 0 ? request->status().error() : net::ERR_FAILED);
    return;
  }
  if (reading_region_)
    DeliverToRegion(bytes_read);
  else
    DeliverChunk(bytes_read);
  // Delivery may have canceled the load; ReadMore() checks finished_ itself and then does nothing.
  if (!paused_)
    ReadMore();
}

void ResourceLoader::ReleaseSharedBytes() {
  if (!shared_reserved_)
    return;
  auto it = SharedBytesByChild().find(child_id_);
  if (it != SharedBytesByChild().end()) {
    it->second -= shared_reserved_;
    // The entry goes away with the last reservation, so the map doesn't keep children that hold
    // nothing.
    if (it->second <= 0)
      SharedBytesByChild().erase(it);
  }
  // Zeroed so that a second call, such as the destructor's, can't subtract the same bytes twice.
  shared_reserved_ = 0;
}

void ResourceLoader::AddUnacked(int bytes) {
  // The two queues must grow and shrink together, since OnDataAck() pops one entry from each.
  // SendRegion() corrects the flag afterwards for a shared body.
  unacked_shared_.push_back(false);
  unacked_chunks_.push_back(bytes);
  unacked_bytes_ += bytes;
  // With full 256 KB chunks the fourth reaches the 1 MB limit and pauses; one acknowledgement
  // brings the count to 768 KB, and OnDataAck() reads on.
  if (unacked_bytes_ >= kMaxUnacknowledgedBytes)
    paused_ = true;
}

void ResourceLoader::DeliverToRegion(int bytes_read) {
  reading_region_ = false;
  if (sync_reply_) {
    sync_body_bytes_ += bytes_read;
    if (sync_body_bytes_ > g_max_sync_body_bytes) {
      Cancel(net::ERR_INSUFFICIENT_RESOURCES);
      return;
    }
  }
  if (!region_->Append(region_buffer_->data(),
                       static_cast<size_t>(bytes_read))) {
    Cancel(net::ERR_INSUFFICIENT_RESOURCES);
  }
}

void ResourceLoader::SendRegion() {
  // Taken out of the member first, so that neither Finish() nor a later chunk sends it again and
  // ReadMore() goes back to the ordinary buffer.
  std::unique_ptr<base::SharedBodyWriter> region = std::move(region_);
  region_buffer_ = nullptr;
  const size_t size = region ? region->size() : 0;
  if (size == 0)
    return;
  base::FileDescriptor fd = region->Seal();
  if (!fd.is_valid()) {
    Cancel(net::ERR_INSUFFICIENT_RESOURCES);
    return;
  }
  const int64_t length = static_cast<int64_t>(size);
  // The renderer must get the head before the body. A synchronous load holds none here, as its
  // head travels in the reply.
  SendHeld();
  if (sync_reply_) {
    Send(
        new ResourceMsg_SyncLoadSharedData(route_id_, request_id_, fd, length));
  } else {
    Send(
        new ResourceMsg_SharedDataReceived(route_id_, request_id_, fd, length));
  }
  AddUnacked(static_cast<int>(size));
  unacked_shared_.back() = true;
}

void ResourceLoader::SendHeld() {
  if (!held_head_)
    return;
  // Once the head has left the member, DeliverChunk() stops holding data back and sends each chunk
  // directly.
  std::unique_ptr<ResourceResponseHead> head = std::move(held_head_);
  Send(new ResourceMsg_ReceivedResponse(route_id_, request_id_, *head));
  if (held_data_.empty())
    return;
  const int size = static_cast<int>(held_data_.size());
  std::string data;
  data.swap(held_data_);
  Send(new ResourceMsg_DataReceived(route_id_, request_id_, data));
  AddUnacked(size);
}

void ResourceLoader::OnDataAck() {
  if (unacked_chunks_.empty())
    return;  // Not ours to believe; nothing is waiting.
  // An acknowledgement carries no size, so it is matched to the oldest entry by order alone.
  unacked_bytes_ -= unacked_chunks_.front();
  unacked_chunks_.pop_front();
  const bool was_shared = unacked_shared_.front();
  unacked_shared_.pop_front();
  if (was_shared) {
    // The renderer holds the body now; the browser no longer does.
    ReleaseSharedBytes();
    if (finish_after_shared_ack_) {
      finish_after_shared_ack_ = false;
      // The reservation was released just above, so this time Finish() passes its shared-body
      // check. The owner may delete the loader in it, hence the return.
      Finish(net::OK);
      return;
    }
  }
  if (paused_ && !finished_ && unacked_bytes_ < kMaxUnacknowledgedBytes) {
    paused_ = false;
    ReadMore();
  }
}

void ResourceLoader::DeliverChunk(int bytes_read) {
  if (download_) {
    // Booked before the handler sees the data, so that an acknowledgement finds its entry whenever
    // it comes.
    AddUnacked(bytes_read);
    download_->OnData(buffer_->data(), bytes_read);
    return;
  }
  if (region_) {
    // More came than was announced: what the region holds goes first.
    SendRegion();
    if (finished_)
      return;
  }
  if (sync_reply_) {
    sync_body_bytes_ += bytes_read;
    if (sync_body_bytes_ > g_max_sync_body_bytes) {
      Cancel(net::ERR_INSUFFICIENT_RESOURCES);
      return;
    }
    std::string piece(buffer_->data(), bytes_read);
    // Swaps the new piece in and the previous one out, so sending runs one read behind. Reads of
    // 256, 256 and 88 KB send two messages, and the last 88 KB go in the reply.
    sync_held_piece_.swap(piece);
    if (piece.empty())
      return;  // Nothing was held: nothing is on its way to be acknowledged.
    // The count booked below must be that of the piece sent, not of the one just read.
    bytes_read = static_cast<int>(piece.size());
    Send(new ResourceMsg_SyncLoadData(route_id_, request_id_, piece));
  } else {
    if (held_head_ && held_data_.empty()) {
      // The first chunk waits with the head for the next read.
      held_data_.assign(buffer_->data(), bytes_read);
      return;
    }
    SendHeld();
    Send(new ResourceMsg_DataReceived(
        route_id_, request_id_, std::string(buffer_->data(), bytes_read)));
  }
  AddUnacked(bytes_read);
}

void ResourceLoader::ReadMore() {
  int bytes_read = 0;
  while (!finished_ && !paused_) {
    // No room means no region or a full one. The read then uses the ordinary buffer: it finds the
    // end of a body of exactly the announced size, or the first bytes beyond it.
    const size_t room = region_ ? region_->room() : 0;
    bool done;
    if (room > 0) {
      reading_region_ = true;
      done = request_->Read(
          region_buffer_.get(),
          static_cast<int>(std::min<size_t>(room, kRegionReadBufferSize)),
          &bytes_read);
    } else {
      reading_region_ = false;
      done = request_->Read(buffer_.get(), kReadBufferSize, &bytes_read);
    }
    if (!done)
      break;
    if (bytes_read == 0) {
      Finish(net::OK);
      return;
    }
    if (reading_region_)
      DeliverToRegion(bytes_read);
    else
      DeliverChunk(bytes_read);
  }
  // A read that was not done is either pending, and OnReadCompleted() will follow, or it failed
  // and no callback can be counted on.
  if (!finished_ && !paused_ && !request_->status().is_io_pending())
    Finish(request_->status().is_success() ? net::ERR_FAILED
                                           : request_->status().error());
  // Reading waits: what was held goes now.
  if (!finished_)
    SendHeld();
}

void ResourceLoader::Finish(int error) {
  if (finished_)
    return;
  if (error == net::OK && region_) {
    // The body ends here: the region goes before the end.
    SendRegion();
    if (finished_)
      return;
  }
  // Applies to success only: finished_ stays false while the end waits, so a cancel in the
  // meantime still ends the load at once with its error.
  if (error == net::OK && shared_reserved_ &&
      std::find(unacked_shared_.begin(), unacked_shared_.end(), true) !=
          unacked_shared_.end()) {
    // The end waits until the renderer took the shared body, so that the
    // bytes it holds stay counted against its child while they are queued.
    finish_after_shared_ack_ = true;
    return;
  }
  region_.reset();
  region_buffer_ = nullptr;
  finished_ = true;
  ClearLoginDelegateOnCancel();
  if (download_) {
    scoped_refptr<DownloadResourceHandler> download;
    download.swap(download_);
    download->OnFinished(error);
    owner_->OnLoaderFinished(this);
    return;
  }
  if (sync_reply_) {
    sync_result_.error_code = error;
    // Only a successful load returns its last piece; after an error the reply carries the head and
    // the error code.
    if (error == net::OK)
      sync_result_.data.swap(sync_held_piece_);
    sync_held_piece_.clear();
    ResourceHostMsg_SyncLoad::WriteReplyParams(sync_reply_.get(), sync_result_);
    // The head is still held only if no read had to wait and at most one chunk came. A 100 KB file
    // read at once, or an empty body, thus costs one message and is never booked for
    // acknowledgement.
    Send(sync_reply_.release());
  } else if (held_head_ && error == net::OK) {
    Send(new ResourceMsg_WholeResponse(route_id_, request_id_, *held_head_,
                                       held_data_));
  } else {
    SendHeld();
    Send(new ResourceMsg_RequestComplete(route_id_, request_id_, error));
  }
  held_head_.reset();
  held_data_.clear();
  owner_->OnLoaderFinished(this);
}

// Takes ownership of the message in either case: it is passed on, or deleted when there is no
// sender.
void ResourceLoader::Send(IPC::Message* message) {
  if (sender_)
    sender_->Send(message);
  else
    delete message;
}

}  // namespace content
