// The embedder's browser-process client.

#ifndef CONTENT_PUBLIC_BROWSER_CONTENT_BROWSER_CLIENT_H_
#define CONTENT_PUBLIC_BROWSER_CONTENT_BROWSER_CLIENT_H_

#include <string>

#include "base/memory/ref_counted.h"

#include "content/public/browser/web_contents.h"

class GURL;

namespace base {
class CommandLine;
}

namespace content {

class BrowserContext;
class BrowserPpapiHost;
class BrowserMainParts;
class PlatformNotificationService;
class RenderProcessHost;
class RenderViewHost;
struct MainFunctionParams;
struct RendererPreferences;
struct WebPreferences;

class DevToolsManagerDelegate;
class AccessTokenStore;
class SpeechRecognitionManagerDelegate;

class ContentBrowserClient {
 public:
  virtual ~ContentBrowserClient() {}

  // The engine owns the returned parts; null runs the engine's defaults.
  virtual BrowserMainParts* CreateBrowserMainParts(
      const MainFunctionParams& parameters);

  // Lets the embedder add switches to a child process's command line before
  // it is launched. The child's render view hosts are registered by then.
  virtual void AppendExtraCommandLineSwitches(base::CommandLine* command_line,
                                              int child_process_id) {}

  // The resource dispatcher host exists (on the UI thread, once the browser
  // threads run): the moment to give it a delegate.
  virtual void ResourceDispatcherHostCreated() {}

  // A render process host is about to launch its child.
  virtual void RenderProcessWillLaunch(RenderProcessHost* host) {}

  // Whether a new page for |url| may go into a renderer process that
  // already runs (a window opened by a page joins its opener's process).
  virtual bool ShouldTryToUseExistingProcessHost(BrowserContext* context,
                                                 const GURL& url);
  // Whether pages of |site_url| may share |process_host|.
  virtual bool IsSuitableHost(RenderProcessHost* process_host,
                              const GURL& site_url);

  // The web preferences of every view, after the engine's defaults.
  virtual void OverrideWebkitPrefs(RenderViewHost* render_view_host,
                                   const GURL& url,
                                   WebPreferences* prefs) {}

  // The renderer preferences of a new web contents, before its first view
  // is made.
  virtual void OverrideRendererPrefs(WebContents* web_contents,
                                     RendererPreferences* prefs,
                                     const WebContents::CreateParams& params) {}

  // The locale the renderers get ("lang" switch); empty: the system's.
  virtual std::string GetApplicationLocale();

  // The service that shows pages' desktop notifications; null (the
  // default): pages cannot show any. Not owned.
  virtual PlatformNotificationService* GetPlatformNotificationService();

  // A new manager delegate for developer tools (the caller owns it), or
  // null for none.
  virtual DevToolsManagerDelegate* GetDevToolsManagerDelegate();

  // The store of the network location provider's access tokens; null: the
  // provider asks with none.
  virtual scoped_refptr<AccessTokenStore> CreateAccessTokenStore();
  // Whether a page of |origin| in |web_contents| may learn the position.
  // The default refuses.
  virtual bool AllowGeolocation(WebContents* web_contents, const GURL& origin);
  // The speech-recognition manager's delegate; null: every recognition is
  // refused. Owned by the manager.
  virtual SpeechRecognitionManagerDelegate*
  CreateSpeechRecognitionManagerDelegate();

  // A pepper plug-in's process was made: the embedder may add host
  // factories to its browser hosts.
  virtual void DidCreatePpapiPlugin(BrowserPpapiHost* browser_host) {}
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_CONTENT_BROWSER_CLIENT_H_
