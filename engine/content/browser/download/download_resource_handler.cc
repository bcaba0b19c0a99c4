/*
 * Carries a response's bytes from the reader on the IO thread to the file on the FILE thread, and
 * reports an end without a file to the item on the UI thread. OnResponseStarted() sends the
 * headers to the UI thread, whose answers come back as Attach() and StartWriting(). The request
 * may end before, between or after those two, so finished_, attached_ and file_ record what has
 * happened so far. They need no lock because the methods using them run on the IO thread.
 */
#include "content/browser/download/download_resource_handler.h"

#include <memory>
#include <string>

#include "base/bind.h"
#include "base/location.h"
#include "content/browser/download/download_create_info.h"
#include "content/browser/download/download_file.h"
#include "content/browser/download/download_item_impl.h"
#include "content/browser/download/download_manager_impl.h"
#include "content/public/browser/browser_thread.h"
#include "net/http/http_response_headers.h"
#include "net/url_request/url_request.h"

namespace content {

DownloadResourceHandler::DownloadResourceHandler(Reader* reader,
                                                 int child_id,
                                                 int route_id)
    : reader_(reader), child_id_(child_id), route_id_(route_id) {}

DownloadResourceHandler::~DownloadResourceHandler() = default;

void DownloadResourceHandler::OnResponseStarted(net::URLRequest* request) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  std::unique_ptr<DownloadCreateInfo> info(new DownloadCreateInfo());
  info->url = request->url();
  request->GetResponseHeaderByName("Content-Disposition",
                                   &info->content_disposition);
  request->GetMimeType(&info->mime_type);
  info->total_bytes = request->GetExpectedContentSize();
  // A negative size means unknown; the Content-Length header is then the second source.
  if (info->total_bytes < 0 && request->response_headers())
    info->total_bytes = request->response_headers()->GetContentLength();
  info->render_process_id = child_id_;
  info->render_frame_id = route_id_;
  // The reference bound here keeps the handler alive until the UI task has run, even if the loader
  // lets go first.
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&DownloadManagerImpl::StartDownloadForRequest,
                 base::Passed(std::move(info)),
                 scoped_refptr<DownloadResourceHandler>(this)));
}

// Both branches lead to DidWriteChunk(), so the reader can balance each chunk it hands over
// against one acknowledgement.
void DownloadResourceHandler::OnData(const char* data, int size) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  if (!file_ || size <= 0) {
    // Nothing to write; still told from a task, never from inside a read.
    BrowserThread::PostTask(
        BrowserThread::IO, FROM_HERE,
        base::Bind(&DownloadResourceHandler::DidWriteChunk,
                   scoped_refptr<DownloadResourceHandler>(this)));
    return;
  }
  // The bytes are copied into a string because the task runs later on another thread, when |data|
  // may no longer be valid.
  BrowserThread::PostTaskAndReply(
      BrowserThread::FILE, FROM_HERE,
      base::Bind(&DownloadFile::Append, file_, std::string(data, size)),
      base::Bind(&DownloadResourceHandler::DidWriteChunk,
                 scoped_refptr<DownloadResourceHandler>(this)));
}

void DownloadResourceHandler::DidWriteChunk() {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  // Replies for chunks still in flight can arrive after OnFinished() has cleared the reader.
  if (reader_)
    reader_->OnChunkWritten();
}

void DownloadResourceHandler::OnFinished(int error) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  // Only the first end counts; a later call cannot change error_ or report twice.
  if (finished_)
    return;
  finished_ = true;
  error_ = error;
  reader_ = nullptr;
  if (file_) {
    // Queued behind the Append() tasks already posted, so the file takes every chunk before it
    // learns of the end.
    BrowserThread::PostTask(BrowserThread::FILE, FROM_HERE,
                            base::Bind(&DownloadFile::Finish, file_, error));
    return;
  }
  // Ended before any byte was written: the item hears it once attached.
  if (attached_) {
    // The weak pointer is only carried here and is dereferenced on the UI thread; if the item is
    // gone by then, the task does nothing.
    BrowserThread::PostTask(
        BrowserThread::UI, FROM_HERE,
        base::Bind(&DownloadItemImpl::OnInterrupted, item_, error));
  }
}

void DownloadResourceHandler::Attach(base::WeakPtr<DownloadItemImpl> item) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  item_ = item;
  attached_ = true;
  // The request ended before this call, when OnFinished() had no item to tell, so the stored error
  // is delivered now. With a file, Finish() has been posted instead.
  if (finished_ && !file_) {
    BrowserThread::PostTask(
        BrowserThread::UI, FROM_HERE,
        base::Bind(&DownloadItemImpl::OnInterrupted, item_, error_));
  }
}

void DownloadResourceHandler::StartWriting(scoped_refptr<DownloadFile> file) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  // After the end reader_ is null and could not be resumed; a second file would split the bytes.
  if (finished_ || file_)
    return;
  file_ = file;
  // Posted before reading resumes, so that it runs ahead of the first Append().
  BrowserThread::PostTask(BrowserThread::FILE, FROM_HERE,
                          base::Bind(&DownloadFile::Initialize, file_));
  reader_->ResumeReading();
}

void DownloadResourceHandler::Cancel() {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  if (finished_ || !reader_)
    return;
  // Leaves finished_ and reader_ alone: the end is recorded only in OnFinished().
  reader_->CancelRequest();
}

}  // namespace content
