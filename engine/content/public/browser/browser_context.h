// One profile: where its data lives and the network contexts of its pages.
// Lives on the UI thread; outlives every web contents made for it.

#ifndef CONTENT_PUBLIC_BROWSER_BROWSER_CONTEXT_H_
#define CONTENT_PUBLIC_BROWSER_BROWSER_CONTEXT_H_

#include <memory>

#include "base/files/file_path.h"

namespace net {
class URLRequestContextGetter;
}

namespace content {

class DownloadManager;
class DownloadManagerDelegate;
class ResourceContext;

class BrowserContext {
 public:
  BrowserContext();
  virtual ~BrowserContext();
  BrowserContext(const BrowserContext&) = delete;
  BrowserContext& operator=(const BrowserContext&) = delete;

  virtual base::FilePath GetPath() const = 0;
  virtual bool IsOffTheRecord() const = 0;
  // Null until the network layer makes one.
  virtual net::URLRequestContextGetter* GetRequestContext() = 0;
  virtual net::URLRequestContextGetter* GetRequestContextForRenderProcess(
      int renderer_child_id);
  virtual net::URLRequestContextGetter* GetMediaRequestContext();
  virtual ResourceContext* GetResourceContext() = 0;

  // While true, new pages of this context never go into an existing
  // renderer process.
  virtual bool ShouldCreateNewRenderer() const;

  // The embedder's download decisions; null (the default) cancels every
  // download that has no forced path.
  virtual DownloadManagerDelegate* GetDownloadManagerDelegate();

  // The context's download manager, made on first use (then given the
  // context's delegate). UI thread.
  static DownloadManager* GetDownloadManager(BrowserContext* context);

 private:
  std::unique_ptr<DownloadManager> download_manager_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_BROWSER_CONTEXT_H_
