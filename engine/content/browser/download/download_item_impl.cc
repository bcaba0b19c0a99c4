/*
 * Keeps the state of one download on the UI thread and steers the objects that do its work on the
 * IO and FILE threads. Start attaches the item to its resource handler and asks the delegate for a
 * target; the answer creates the DownloadFile, which the handler is then told to write to. The
 * outcome comes back through OnCompleted or OnInterrupted, unless Cancel gets there first. The
 * state leaves IN_PROGRESS at most once, and each step checks it because the threads' messages can
 * cross. Observers are told after each change.
 */
#include "content/browser/download/download_item_impl.h"

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "content/browser/download/download_file.h"
#include "content/browser/download/download_manager_impl.h"
#include "content/browser/download/download_resource_handler.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/download_manager_delegate.h"
#include "content/public/browser/render_frame_host.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"
#include "net/base/net_errors.h"

namespace content {

namespace {

// Drops the bool that base::DeleteFile returns, since a posted task must return nothing. The false
// means not recursive.
void DeleteCompletedFile(const base::FilePath& path) {
  base::DeleteFile(path, false);
}

}  // namespace

const uint32_t DownloadItem::kInvalidId = 0;

DownloadItemImpl::DownloadItemImpl(
    DownloadManagerImpl* manager,
    uint32_t id,
    const DownloadCreateInfo& info,
    scoped_refptr<DownloadResourceHandler> handler)
    : manager_(manager),
      id_(id),
      info_(info),
      handler_(handler),
      weak_factory_(this) {}

DownloadItemImpl::~DownloadItemImpl() {
  // The members still exist here, so an observer can read the item one last time, but it must not
  // keep the pointer.
  FOR_EACH_OBSERVER(Observer, observers_, OnDownloadDestroyed(this));
}

void DownloadItemImpl::Start() {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  // Posted before the delegate is asked: the delegate may run the callback inside
  // DetermineDownloadTarget, and Attach still has to reach the IO thread ahead of StartWriting.
  if (handler_) {
    BrowserThread::PostTask(BrowserThread::IO, FROM_HERE,
                            base::Bind(&DownloadResourceHandler::Attach,
                                       handler_, weak_factory_.GetWeakPtr()));
  }
  // Bound to a weak pointer, so an answer that comes after the item is gone does nothing.
  DownloadTargetCallback callback =
      base::Bind(&DownloadItemImpl::OnDownloadTargetDetermined,
                 weak_factory_.GetWeakPtr());
  DownloadManagerDelegate* delegate = manager_->GetDelegate();
  // True means the delegate runs the callback itself, now or later; false leaves the decision to
  // the lines below.
  if (delegate && delegate->DetermineDownloadTarget(this, callback))
    return;
  // Nobody decides: the forced path, or (empty) a cancel.
  callback.Run(info_.forced_file_path, TARGET_DISPOSITION_OVERWRITE,
               DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS, info_.forced_file_path);
}

void DownloadItemImpl::OnDownloadTargetDetermined(
    const base::FilePath& target_path,
    TargetDisposition disposition,
    DownloadDangerType danger_type,
    const base::FilePath& intermediate_path) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  // A second answer, or one for a download that already ended, is late.
  if (state_ != IN_PROGRESS || target_determined_)
    return;
  target_determined_ = true;
  if (target_path.empty()) {
    // No DownloadFile exists yet, so this cancel only has the handler to stop.
    Cancel(true);
    return;
  }
  target_path_ = target_path;
  // Without an intermediate path this equals the target, and DownloadFile::Initialize then skips
  // creating it directly and writes to a temporary name beside the target.
  full_path_ = intermediate_path.empty() ? target_path : intermediate_path;
  target_disposition_ = disposition;
  danger_type_ = danger_type;
  // Opens nothing yet: the constructor only stores the paths and the weak pointer through which
  // the result comes back.
  file_ =
      new DownloadFile(full_path_, target_path_, weak_factory_.GetWeakPtr());
  if (handler_) {
    BrowserThread::PostTask(
        BrowserThread::IO, FROM_HERE,
        base::Bind(&DownloadResourceHandler::StartWriting, handler_, file_));
  }
  UpdateObservers();
}

void DownloadItemImpl::OnCompleted(const base::FilePath& path, int64_t bytes) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  // DownloadFile::Finish sets done_ and renames the file onto the target before it posts this
  // call. The DownloadFile::Cancel that the item posted in between returns at once on done_, so
  // the finished file has to be deleted from here.
  if (state_ == CANCELLED) {
    // The cancel crossed the last bytes: nothing stays on disk.
    BrowserThread::PostTask(BrowserThread::FILE, FROM_HERE,
                            base::Bind(&DeleteCompletedFile, path));
    return;
  }
  if (state_ != IN_PROGRESS)
    return;
  state_ = COMPLETE;
  // The body has been renamed from the name it was written under, so the full path now becomes the
  // final one.
  full_path_ = path;
  received_bytes_ = bytes;
  handler_ = nullptr;
  UpdateObservers();
}

void DownloadItemImpl::OnInterrupted(int error) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  // An error that arrives after a cancel needs no cleanup, unlike a late completion:
  // DownloadFile::Finish discards its file before it reports one.
  if (state_ != IN_PROGRESS)
    return;
  state_ = INTERRUPTED;
  last_reason_ = error;
  handler_ = nullptr;
  UpdateObservers();
}

void DownloadItemImpl::Cancel(bool user_cancel) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (state_ != IN_PROGRESS)
    return;
  // Set before the observers run, so one that calls Cancel again from its update finds the
  // download ended and returns.
  state_ = CANCELLED;
  last_reason_ = net::ERR_ABORTED;
  if (handler_) {
    BrowserThread::PostTask(
        BrowserThread::IO, FROM_HERE,
        base::Bind(&DownloadResourceHandler::Cancel, handler_));
    handler_ = nullptr;
  }
  // Posted straight to the FILE thread, with a reference that keeps the file object alive. An
  // Append or Finish that runs there after it returns at once on done_.
  if (file_) {
    BrowserThread::PostTask(BrowserThread::FILE, FROM_HERE,
                            base::Bind(&DownloadFile::Cancel, file_));
  }
  UpdateObservers();
}

// The callers set all their fields first, so an observer that reads the getters sees state, path
// and reason of the same moment.
void DownloadItemImpl::UpdateObservers() {
  FOR_EACH_OBSERVER(Observer, observers_, OnDownloadUpdated(this));
}

void DownloadItemImpl::AddObserver(Observer* observer) {
  observers_.AddObserver(observer);
}

void DownloadItemImpl::RemoveObserver(Observer* observer) {
  observers_.RemoveObserver(observer);
}

uint32_t DownloadItemImpl::GetId() const {
  return id_;
}

DownloadItem::DownloadState DownloadItemImpl::GetState() const {
  return state_;
}

int DownloadItemImpl::GetLastReason() const {
  return last_reason_;
}

const GURL& DownloadItemImpl::GetURL() const {
  return info_.url;
}

const std::string& DownloadItemImpl::GetContentDisposition() const {
  return info_.content_disposition;
}

const std::string& DownloadItemImpl::GetMimeType() const {
  return info_.mime_type;
}

const std::string& DownloadItemImpl::GetReferrerCharset() const {
  return info_.referrer_charset;
}

const std::string& DownloadItemImpl::GetSuggestedFilename() const {
  return info_.suggested_filename;
}

const base::FilePath& DownloadItemImpl::GetForcedFilePath() const {
  return info_.forced_file_path;
}

const base::FilePath& DownloadItemImpl::GetTargetFilePath() const {
  return target_path_;
}

// The intermediate path, if one was given, while the download runs, and the target once it is
// complete.
const base::FilePath& DownloadItemImpl::GetFullPath() const {
  return full_path_;
}

DownloadItem::TargetDisposition DownloadItemImpl::GetTargetDisposition() const {
  return target_disposition_;
}

DownloadDangerType DownloadItemImpl::GetDangerType() const {
  return danger_type_;
}

// OnCompleted takes this from the count DownloadFile kept of the bytes it wrote.
int64_t DownloadItemImpl::GetReceivedBytes() const {
  return received_bytes_;
}

// Stays at -1, the default of DownloadCreateInfo, when the loader gave no size.
int64_t DownloadItemImpl::GetTotalBytes() const {
  return info_.total_bytes;
}

WebContents* DownloadItemImpl::GetWebContents() const {
  // Requests carry the route they were sent on: the frame's, or the
  // view's for loads the view makes itself.
  RenderFrameHost* frame =
      RenderFrameHost::FromID(info_.render_process_id, info_.render_frame_id);
  // The same number is tried as both kinds of route: if 7 names no frame in that process, it is
  // looked up as a view.
  RenderViewHost* view = frame ? frame->GetRenderViewHost()
                               : RenderViewHost::FromID(info_.render_process_id,
                                                        info_.render_frame_id);
  // Looked up anew on each call and null once neither frame nor view is found, so callers must
  // check it.
  return view ? WebContents::FromRenderViewHost(view) : nullptr;
}

BrowserContext* DownloadItemImpl::GetBrowserContext() const {
  return manager_->GetBrowserContext();
}

}  // namespace content
