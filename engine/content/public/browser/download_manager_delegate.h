// The embedder's say in a browser context's downloads (UI thread).

#ifndef CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_DELEGATE_H_

#include <stdint.h>

#include "base/callback.h"
#include "base/files/file_path.h"
#include "content/public/browser/download_danger_type.h"
#include "content/public/browser/download_item.h"

namespace content {

// (target path, disposition, danger, intermediate path). An empty target
// cancels the download.
typedef base::Callback<void(const base::FilePath&,
                            DownloadItem::TargetDisposition,
                            DownloadDangerType,
                            const base::FilePath&)>
    DownloadTargetCallback;

typedef base::Callback<void(uint32_t)> DownloadIdCallback;

class DownloadManagerDelegate {
 public:
  // The manager goes away: drop every reference to it.
  virtual void Shutdown() {}

  // The id of the next download. The default answers
  // DownloadItem::kInvalidId, which leaves the choice to the manager.
  virtual void GetNextId(const DownloadIdCallback& callback);

  // True when the delegate will answer |callback| (at once or later);
  // false leaves the decision to the manager: the item's forced path, or
  // a cancel without one. Default: false.
  virtual bool DetermineDownloadTarget(DownloadItem* item,
                                       const DownloadTargetCallback& callback);

 protected:
  virtual ~DownloadManagerDelegate() = default;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DOWNLOAD_MANAGER_DELEGATE_H_
