// The engine's download item (UI thread). Asks its manager's delegate for
// the target, hands the file to the request's IO-side handler, and records
// how the download ended.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_ITEM_IMPL_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_ITEM_IMPL_H_

#include <stdint.h>

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "content/browser/download/download_create_info.h"
#include "content/public/browser/download_item.h"

namespace content {

class DownloadManagerImpl;
class DownloadFile;
class DownloadResourceHandler;

class DownloadItemImpl : public DownloadItem {
 public:
  DownloadItemImpl(DownloadManagerImpl* manager,
                   uint32_t id,
                   const DownloadCreateInfo& info,
                   scoped_refptr<DownloadResourceHandler> handler);
  ~DownloadItemImpl() override;

  // Connects the request and asks the delegate for the target.
  void Start();

  // DownloadItem:
  void AddObserver(Observer* observer) override;
  void RemoveObserver(Observer* observer) override;
  uint32_t GetId() const override;
  DownloadState GetState() const override;
  int GetLastReason() const override;
  const GURL& GetURL() const override;
  const std::string& GetContentDisposition() const override;
  const std::string& GetMimeType() const override;
  const std::string& GetReferrerCharset() const override;
  const std::string& GetSuggestedFilename() const override;
  const base::FilePath& GetForcedFilePath() const override;
  const base::FilePath& GetTargetFilePath() const override;
  const base::FilePath& GetFullPath() const override;
  TargetDisposition GetTargetDisposition() const override;
  DownloadDangerType GetDangerType() const override;
  int64_t GetReceivedBytes() const override;
  int64_t GetTotalBytes() const override;
  WebContents* GetWebContents() const override;
  BrowserContext* GetBrowserContext() const override;
  void Cancel(bool user_cancel) override;

  // The target callback. An empty |target_path| cancels.
  void OnDownloadTargetDetermined(const base::FilePath& target_path,
                                  TargetDisposition disposition,
                                  DownloadDangerType danger_type,
                                  const base::FilePath& intermediate_path);
  // From the file: every byte is at |path|.
  void OnCompleted(const base::FilePath& path, int64_t bytes);
  // From the file or the handler: the download failed with |error|.
  void OnInterrupted(int error);

 private:
  void UpdateObservers();

  DownloadManagerImpl* const manager_;
  const uint32_t id_;
  const DownloadCreateInfo info_;
  scoped_refptr<DownloadResourceHandler> handler_;
  scoped_refptr<DownloadFile> file_;
  DownloadState state_ = IN_PROGRESS;
  int last_reason_ = 0;
  bool target_determined_ = false;
  base::FilePath target_path_;
  base::FilePath full_path_;
  TargetDisposition target_disposition_ = TARGET_DISPOSITION_OVERWRITE;
  DownloadDangerType danger_type_ = DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS;
  int64_t received_bytes_ = 0;
  base::ObserverList<Observer> observers_;
  base::WeakPtrFactory<DownloadItemImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_ITEM_IMPL_H_
