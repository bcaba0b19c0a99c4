/*
 * Turns a response that is to be saved into a download item and owns that item until shutdown. A
 * request passes from StartDownloadForRequest(), which finds the manager, to StartDownload(),
 * which asks the delegate for an id, and then to CreateItem(), which runs as the callback of that
 * question. The answer may come at once or much later, so shut_down_ is tested on both sides of
 * it. Everything here belongs to the UI thread; the request itself is reached only by posting to
 * IO.
 */
#include "content/browser/download/download_manager_impl.h"

#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "content/browser/download/download_item_impl.h"
#include "content/browser/download/download_resource_handler.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/download_manager_delegate.h"
#include "content/public/browser/render_process_host.h"

namespace content {

namespace {

// The handler's methods must run on the IO thread. The bound reference keeps it alive until the
// task has run.
void CancelRequest(scoped_refptr<DownloadResourceHandler> handler) {
  BrowserThread::PostTask(
      BrowserThread::IO, FROM_HERE,
      base::Bind(&DownloadResourceHandler::Cancel, handler));
}

}  // namespace

// Answers at once with the invalid id, which CreateItem() takes as a request to pick one itself.
void DownloadManagerDelegate::GetNextId(const DownloadIdCallback& callback) {
  callback.Run(DownloadItem::kInvalidId);
}

bool DownloadManagerDelegate::DetermineDownloadTarget(
    DownloadItem* item,
    const DownloadTargetCallback& callback) {
  return false;
}

DownloadManagerImpl::DownloadManagerImpl(BrowserContext* browser_context)
    : browser_context_(browser_context), weak_factory_(this) {}

DownloadManagerImpl::~DownloadManagerImpl() {
  // Does nothing if Shutdown() already ran; otherwise the delegate must still be alive here,
  // because it is called.
  Shutdown();
}

// static
void DownloadManagerImpl::StartDownloadForRequest(
    std::unique_ptr<DownloadCreateInfo> info,
    scoped_refptr<DownloadResourceHandler> handler) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  RenderProcessHost* process =
      RenderProcessHost::FromID(info->render_process_id);
  BrowserContext* context = process ? process->GetBrowserContext() : nullptr;
  // The process can go away while the task travels from IO to UI, and without a context there is
  // no manager to ask.
  if (!context) {
    CancelRequest(handler);
    return;
  }
  static_cast<DownloadManagerImpl*>(BrowserContext::GetDownloadManager(context))
      ->StartDownload(std::move(info), handler);
}

void DownloadManagerImpl::StartDownload(
    std::unique_ptr<DownloadCreateInfo> info,
    scoped_refptr<DownloadResourceHandler> handler) {
  DCHECK_CURRENTLY_ON(BrowserThread::UI);
  if (shut_down_) {
    if (handler)
      CancelRequest(handler);
    return;
  }
  // The weak pointer turns an answer that arrives after the manager's destruction into a no-op.
  // base::Passed() gives up the info on the first run, so a delegate may run the callback only
  // once.
  DownloadIdCallback got_id =
      base::Bind(&DownloadManagerImpl::CreateItem, weak_factory_.GetWeakPtr(),
                 base::Passed(std::move(info)), handler);
  if (delegate_)
    delegate_->GetNextId(got_id);
  else
    got_id.Run(DownloadItem::kInvalidId);
}

void DownloadManagerImpl::CreateItem(
    std::unique_ptr<DownloadCreateInfo> info,
    scoped_refptr<DownloadResourceHandler> handler,
    uint32_t id) {
  // The delegate may answer after Shutdown(), whose cancelling loop would never see an item added
  // now.
  if (shut_down_) {
    if (handler)
      CancelRequest(handler);
    return;
  }
  // An id already in use must be replaced, since reset() below would destroy the item that holds
  // it. With ids 1 and 2 taken and next_id_ at 1, the loop stops at 3 and leaves next_id_ at 4.
  if (id == DownloadItem::kInvalidId || downloads_.count(id)) {
    while (next_id_ == DownloadItem::kInvalidId || downloads_.count(next_id_))
      ++next_id_;
    id = next_id_++;
  }
  DownloadItemImpl* item = new DownloadItemImpl(this, id, *info, handler);
  // Stored before observers are told, so GetDownload() finds the item from within
  // OnDownloadCreated(); started last, so they can watch it from the beginning.
  downloads_[id].reset(item);
  FOR_EACH_OBSERVER(Observer, observers_, OnDownloadCreated(this, item));
  item->Start();
}

void DownloadManagerImpl::SetDelegate(DownloadManagerDelegate* delegate) {
  delegate_ = delegate;
}

DownloadManagerDelegate* DownloadManagerImpl::GetDelegate() const {
  return delegate_;
}

void DownloadManagerImpl::Shutdown() {
  if (shut_down_)
    return;
  // Set before anything is called out to, so a nested Shutdown() returns and new downloads are
  // refused.
  shut_down_ = true;
  for (auto& entry : downloads_)
    entry.second->Cancel(false);
  // Observers hear this while the items still exist; pointers to them dangle after the clear()
  // below.
  FOR_EACH_OBSERVER(Observer, observers_, ManagerGoingDown(this));
  downloads_.clear();
  if (delegate_)
    delegate_->Shutdown();
  delegate_ = nullptr;
}

void DownloadManagerImpl::AddObserver(Observer* observer) {
  observers_.AddObserver(observer);
}

void DownloadManagerImpl::RemoveObserver(Observer* observer) {
  observers_.RemoveObserver(observer);
}

DownloadItem* DownloadManagerImpl::GetDownload(uint32_t id) {
  auto it = downloads_.find(id);
  return it == downloads_.end() ? nullptr : it->second.get();
}

// In ascending id order, as the map keeps them. The manager still owns the items.
std::vector<DownloadItem*> DownloadManagerImpl::GetAllDownloads() {
  std::vector<DownloadItem*> items;
  for (auto& entry : downloads_)
    items.push_back(entry.second.get());
  return items;
}

BrowserContext* DownloadManagerImpl::GetBrowserContext() const {
  return browser_context_;
}

}  // namespace content
