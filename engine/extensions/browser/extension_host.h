// The background page of an extension: a web contents without a window
// that loads the generated page running the extension's background
// scripts in a renderer of its own. Its pages' extension function calls
// go to its function dispatcher. UI thread.

#ifndef EXTENSIONS_BROWSER_EXTENSION_HOST_H_
#define EXTENSIONS_BROWSER_EXTENSION_HOST_H_

#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "content/public/browser/web_contents_delegate.h"
#include "content/public/browser/web_contents_observer.h"
#include "extensions/common/extension.h"
#include "url/gurl.h"

namespace content {
class BrowserContext;
class WebContents;
}  // namespace content

namespace extensions {

class ExtensionFunctionDispatcher;

class ExtensionHost : public content::WebContentsDelegate,
                      public content::WebContentsObserver {
 public:
  ExtensionHost(const Extension* extension,
                content::BrowserContext* browser_context,
                const GURL& url);
  ~ExtensionHost() override;
  ExtensionHost(const ExtensionHost&) = delete;
  ExtensionHost& operator=(const ExtensionHost&) = delete;

  // Starts loading the page in a new renderer.
  void CreateRenderViewSoon();

  const Extension* extension() const { return extension_.get(); }
  const std::string& extension_id() const { return extension_->id(); }
  content::WebContents* host_contents() const { return host_contents_.get(); }
  const GURL& initial_url() const { return initial_url_; }
  // The page stopped loading for the first time: its scripts have run.
  bool did_stop_loading() const { return did_stop_loading_; }
  // Runs |callback| once the page first stopped loading (or its renderer
  // went first); at once when it already did.
  void OnDidStopFirstLoad(const base::Closure& callback);

  // content::WebContentsObserver:
  void RenderViewCreated(content::RenderViewHost* render_view_host) override;
  void DidStopLoading(content::RenderViewHost* render_view_host) override;
  void RenderProcessGone(base::TerminationStatus status) override;
  bool OnMessageReceived(const IPC::Message& message) override;

  // content::WebContentsDelegate:
  void CloseContents(content::WebContents* contents) override;
  void RequestMediaAccessPermission(
      content::WebContents* web_contents,
      const content::MediaStreamRequest& request,
      const content::MediaResponseCallback& callback) override;

 private:
  void RunLoadCallbacks();
  // Reports background scripts that are neither the embedder's resources
  // nor files of the extension (the page loads without them).
  void CheckBackgroundScripts();

  scoped_refptr<const Extension> extension_;
  content::BrowserContext* browser_context_;
  std::unique_ptr<content::WebContents> host_contents_;
  std::unique_ptr<ExtensionFunctionDispatcher> function_dispatcher_;
  const GURL initial_url_;
  bool did_stop_loading_ = false;
  std::vector<base::Closure> load_callbacks_;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_EXTENSION_HOST_H_
