// The engine's download manager of one browser context (UI thread): owns
// the context's download items.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_MANAGER_IMPL_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_MANAGER_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "content/browser/download/download_create_info.h"
#include "content/public/browser/download_manager.h"

namespace content {

class DownloadItemImpl;
class DownloadResourceHandler;

class DownloadManagerImpl : public DownloadManager {
 public:
  explicit DownloadManagerImpl(BrowserContext* browser_context);
  ~DownloadManagerImpl() override;

  // A response became a download: finds the manager of the requesting
  // frame's browser context and starts it there. Cancels the request when
  // the frame's process is gone.
  static void StartDownloadForRequest(
      std::unique_ptr<DownloadCreateInfo> info,
      scoped_refptr<DownloadResourceHandler> handler);

  // Asks the delegate for an id, then makes and starts the item. A null
  // |handler| makes an item without a request (for tests).
  void StartDownload(std::unique_ptr<DownloadCreateInfo> info,
                     scoped_refptr<DownloadResourceHandler> handler);

  // DownloadManager:
  void SetDelegate(DownloadManagerDelegate* delegate) override;
  DownloadManagerDelegate* GetDelegate() const override;
  void Shutdown() override;
  void AddObserver(Observer* observer) override;
  void RemoveObserver(Observer* observer) override;
  DownloadItem* GetDownload(uint32_t id) override;
  std::vector<DownloadItem*> GetAllDownloads() override;
  BrowserContext* GetBrowserContext() const override;

 private:
  void CreateItem(std::unique_ptr<DownloadCreateInfo> info,
                  scoped_refptr<DownloadResourceHandler> handler,
                  uint32_t id);

  BrowserContext* const browser_context_;
  DownloadManagerDelegate* delegate_ = nullptr;
  bool shut_down_ = false;
  // Used when the delegate leaves the id to the manager.
  uint32_t next_id_ = 1;
  std::map<uint32_t, std::unique_ptr<DownloadItemImpl>> downloads_;
  base::ObserverList<Observer> observers_;
  base::WeakPtrFactory<DownloadManagerImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_MANAGER_IMPL_H_
