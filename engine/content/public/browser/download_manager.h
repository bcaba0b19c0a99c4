// The downloads of one browser context (UI thread). Made by the engine on
// first use (BrowserContext::GetDownloadManager); the context's delegate
// decides where each download goes.

#ifndef CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_H_
#define CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_H_

#include <stdint.h>

#include <vector>

namespace content {

class BrowserContext;
class DownloadItem;
class DownloadManagerDelegate;

class DownloadManager {
 public:
  class Observer {
   public:
    virtual void OnDownloadCreated(DownloadManager* manager,
                                   DownloadItem* item) {}
    // Shutdown() ran: the manager's items are gone.
    virtual void ManagerGoingDown(DownloadManager* manager) {}

   protected:
    virtual ~Observer() = default;
  };

  virtual ~DownloadManager() = default;

  // Not owned; null for none (every download is then cancelled unless it
  // has a forced path).
  virtual void SetDelegate(DownloadManagerDelegate* delegate) = 0;
  virtual DownloadManagerDelegate* GetDelegate() const = 0;

  // Cancels the downloads in progress, tells the delegate to shut down and
  // forgets it. Later downloads are cancelled at once.
  virtual void Shutdown() = 0;

  virtual void AddObserver(Observer* observer) = 0;
  virtual void RemoveObserver(Observer* observer) = 0;

  // Null for an unknown id.
  virtual DownloadItem* GetDownload(uint32_t id) = 0;
  virtual std::vector<DownloadItem*> GetAllDownloads() = 0;

  virtual BrowserContext* GetBrowserContext() const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_H_
