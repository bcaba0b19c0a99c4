// One download of a browser context (UI thread). It starts when a
// main-frame response is to be saved instead of shown, waits for its
// target path from the download manager's delegate, writes the body to
// the intermediate path and, once complete, renames it to the target.

#ifndef CONTENT_PUBLIC_BROWSER_DOWNLOAD_ITEM_H_
#define CONTENT_PUBLIC_BROWSER_DOWNLOAD_ITEM_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "content/public/browser/download_danger_type.h"
#include "url/gurl.h"

namespace content {

class BrowserContext;
class WebContents;

class DownloadItem {
 public:
  // No download has this id.
  static const uint32_t kInvalidId;

  enum DownloadState {
    // Waiting for its target or receiving bytes.
    IN_PROGRESS = 0,
    // All bytes are at the target path.
    COMPLETE,
    // Cancelled (also an empty target); nothing is left on disk.
    CANCELLED,
    // Failed (network or file error); nothing is left on disk.
    INTERRUPTED,
  };

  // Whether the target may replace an existing file or the user was asked.
  enum TargetDisposition {
    TARGET_DISPOSITION_OVERWRITE,
    TARGET_DISPOSITION_PROMPT,
  };

  class Observer {
   public:
    // State, paths or received bytes changed.
    virtual void OnDownloadUpdated(DownloadItem* download) {}
    // The item is about to be deleted.
    virtual void OnDownloadDestroyed(DownloadItem* download) {}

   protected:
    virtual ~Observer() = default;
  };

  virtual ~DownloadItem() = default;

  virtual void AddObserver(Observer* observer) = 0;
  virtual void RemoveObserver(Observer* observer) = 0;

  virtual uint32_t GetId() const = 0;
  virtual DownloadState GetState() const = 0;
  // The net error of an interrupted download, else 0.
  virtual int GetLastReason() const = 0;

  // The request: its URL after redirects, the response's
  // Content-Disposition and MIME type, and the referring page's charset.
  virtual const GURL& GetURL() const = 0;
  virtual const std::string& GetContentDisposition() const = 0;
  virtual const std::string& GetMimeType() const = 0;
  virtual const std::string& GetReferrerCharset() const = 0;
  // A name the page suggested (empty for navigations).
  virtual const std::string& GetSuggestedFilename() const = 0;
  // A path the engine decided on before any delegate is asked.
  virtual const base::FilePath& GetForcedFilePath() const = 0;

  // Empty until the target is determined.
  virtual const base::FilePath& GetTargetFilePath() const = 0;
  // The file being written (the intermediate path), then the target.
  virtual const base::FilePath& GetFullPath() const = 0;
  virtual TargetDisposition GetTargetDisposition() const = 0;
  virtual DownloadDangerType GetDangerType() const = 0;

  virtual int64_t GetReceivedBytes() const = 0;
  // -1 when the response did not say.
  virtual int64_t GetTotalBytes() const = 0;

  // The page the download came from; null once it is gone.
  virtual WebContents* GetWebContents() const = 0;
  virtual BrowserContext* GetBrowserContext() const = 0;

  // Stops a download in progress and deletes what it wrote.
  virtual void Cancel(bool user_cancel) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_DOWNLOAD_ITEM_H_
