// The system's browser-process client: what each renderer is told on its
// command line, the user agent, and the preferences every page starts with.

#ifndef QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_
#define QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_

#include <memory>
#include <string>

#include "content/public/browser/content_browser_client.h"

namespace qv {
class Package;
}

// The DOM-storage quota in bytes, set from the manifest whenever a renderer
// command line is prepared.
extern int g_dom_storage_quota;

namespace content {

class ShellBrowserMainParts;
class ShellResourceDispatcherHostDelegate;

class ShellContentBrowserClient : public ContentBrowserClient {
 public:
  ShellContentBrowserClient();
  ~ShellContentBrowserClient() override;
  ShellContentBrowserClient(const ShellContentBrowserClient&) = delete;
  ShellContentBrowserClient& operator=(const ShellContentBrowserClient&) =
      delete;

  BrowserMainParts* CreateBrowserMainParts(
      const MainFunctionParams& parameters) override;
  void AppendExtraCommandLineSwitches(base::CommandLine* command_line,
                                      int child_process_id) override;
  bool ShouldTryToUseExistingProcessHost(BrowserContext* context,
                                         const GURL& url) override;
  void DidCreatePpapiPlugin(BrowserPpapiHost* browser_host) override;
  void OverrideWebkitPrefs(RenderViewHost* render_view_host,
                           const GURL& url,
                           WebPreferences* prefs) override;
  void OverrideRendererPrefs(WebContents* web_contents,
                             RendererPreferences* prefs,
                             const WebContents::CreateParams& params) override;
  std::string GetApplicationLocale() override;
  void ResourceDispatcherHostCreated() override;
  // Tells the renderer the enabled extensions before it runs any page, and
  // gives a new host its print message filter.
  void RenderProcessWillLaunch(RenderProcessHost* host) override;
  PlatformNotificationService* GetPlatformNotificationService() override;
  DevToolsManagerDelegate* GetDevToolsManagerDelegate() override;
  scoped_refptr<AccessTokenStore> CreateAccessTokenStore() override;
  // The app's own pages (local schemes) may learn the position; pages from
  // the network may not.
  bool AllowGeolocation(WebContents* web_contents, const GURL& origin) override;
  SpeechRecognitionManagerDelegate* CreateSpeechRecognitionManagerDelegate()
      override;

  // The manifest's "user-agent" with its placeholders replaced; false when
  // the manifest has none.
  bool GetUserAgentManifest(std::string* agent);
  // The same for a given manifest (used by the above and by tests).
  static bool GetUserAgentFromManifest(qv::Package* package,
                                       std::string* agent);

  // Whether a renderer launched to show |url| may come to host a page with
  // Node, and so is started with "nodejs": not when |url| is remote (http,
  // https, ftp, ws, wss, data) and the manifest has no "node-remote"
  // patterns, since no page such a renderer can reach by itself could get
  // Node (file and app URLs are refused to remote pages). A browser-side
  // navigation of such a renderer's view to a page that may get Node moves
  // the view to a new renderer first (Shell::LoadURL).
  static bool RendererMayNeedNode(qv::Package* package, const GURL& url);

  // The parts it made; the engine owns them.
  ShellBrowserMainParts* shell_browser_main_parts() {
    return shell_browser_main_parts_;
  }

 private:
  qv::Package* package();

  ShellBrowserMainParts* shell_browser_main_parts_ = nullptr;
  std::unique_ptr<ShellResourceDispatcherHostDelegate>
      resource_dispatcher_host_delegate_;
};

}  // namespace content

#endif  // QV_SRC_SHELL_CONTENT_BROWSER_CLIENT_H_
