// One page container: its history, its render view in a renderer process,
// and the delegate (the embedder's window) that shows it. UI thread.

#ifndef CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_H_
#define CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_H_

#include <stdint.h>

#include <string>

#include <vector>

#include "base/strings/string16.h"
#include "base/time/time.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/common/window_features.h"
#include "ipc/ipc_message.h"
#include "ui/gfx/geometry/size.h"
#include "url/gurl.h"

namespace content {

class BrowserContext;
class NavigationController;
class InterstitialPage;
class RenderFrameHost;
class RenderProcessHost;
class RenderViewHost;
class RenderWidgetHostView;
class SiteInstance;
class WebContentsDelegate;

class WebContents {
 public:
  struct CreateParams {
    explicit CreateParams(BrowserContext* context);
    CreateParams(BrowserContext* context, SiteInstance* site);
    CreateParams(const CreateParams& other);
    ~CreateParams();

    BrowserContext* browser_context;
    // Join this instance's renderer process when allowed; null: a new
    // process for the new contents.
    SiteInstance* site_instance;
    WebContents* opener = nullptr;
    // Ids the renderer already chose for a view it made itself (a window a
    // page opened); MSG_ROUTING_NONE: the browser picks new ones.
    int routing_id = IPC::MSG_ROUTING_NONE;
    int main_frame_routing_id = IPC::MSG_ROUTING_NONE;
    bool initially_hidden = false;
    // Scripts and style sheet of the embedder's window options, handed to
    // the browser client's renderer-preferences hook.
    std::string inject_js_start;
    std::string inject_js_end;
    std::string inject_css;
  };

  // The caller owns the result.
  static WebContents* Create(const CreateParams& params);
  static WebContents* FromRenderViewHost(const RenderViewHost* rvh);
  // Every live web contents, in creation order.
  static std::vector<WebContents*> GetAllWebContents();

  virtual ~WebContents() {}

  virtual WebContentsDelegate* GetDelegate() = 0;
  virtual void SetDelegate(WebContentsDelegate* delegate) = 0;

  virtual NavigationController& GetController() = 0;
  virtual const NavigationController& GetController() const = 0;
  virtual BrowserContext* GetBrowserContext() const = 0;
  virtual SiteInstance* GetSiteInstance() const = 0;

  // The visible URL (what an address bar shows).
  virtual const GURL& GetURL() const = 0;
  virtual const GURL& GetVisibleURL() const = 0;
  virtual const GURL& GetLastCommittedURL() const = 0;

  virtual RenderProcessHost* GetRenderProcessHost() const = 0;
  virtual RenderViewHost* GetRenderViewHost() const = 0;
  virtual RenderFrameHost* GetMainFrame() = 0;
  // The view of the contents' render view; null while it is not live.
  virtual RenderWidgetHostView* GetRenderWidgetHostView() const = 0;
  // The size of the area that shows the contents, as its container (the
  // window's web view) last set it. The contents' render widget host view
  // takes it, now and whenever a render view is created later, and the
  // renderer learns it with ViewMsg_Resize.
  virtual void SizeContents(const gfx::Size& size) = 0;
  virtual gfx::Size GetContainerSize() const = 0;
  // Null: the stand-in engine shows no interstitial pages.
  virtual InterstitialPage* GetInterstitialPage() const = 0;
  virtual int GetRoutingID() const = 0;

  virtual const base::string16& GetTitle() const = 0;
  virtual bool IsLoading() const = 0;
  virtual double GetLoadProgress() const = 0;
  virtual bool IsCrashed() const = 0;
  // When the contents was made or last focused or shown.
  virtual base::TimeTicks GetLastActiveTime() const = 0;

  virtual void Stop() = 0;
  virtual void Focus() = 0;
  virtual void WasShown() = 0;
  virtual void WasHidden() = 0;
  // Asks the page to close; the delegate's CloseContents follows when it
  // agrees (at once: the stand-in page has no unload handlers).
  virtual void ClosePage() = 0;

  virtual RendererPreferences* GetMutableRendererPrefs() = 0;
  virtual void SetUserAgentOverride(const std::string& override) = 0;
  virtual const std::string& GetUserAgentOverride() const = 0;

  // For a contents a page opened: the features it asked for (defaults for
  // other contents).
  virtual const WindowFeatures& GetWindowFeatures() const = 0;

  virtual void GotResponseToLockMouseRequest(bool allowed) = 0;
  virtual bool IsFullscreenForCurrentTab() const = 0;
  // The window left full screen (its API, kiosk mode): a page that had
  // asked for it is told it is over. Nothing when no page holds it.
  virtual void ExitFullscreen() = 0;

  // Sends |message| to the renderer; false when it cannot be sent.
  virtual bool Send(IPC::Message* message) = 0;

  // The open colour chooser reports the user's colour (0xAARRGGBB) and its
  // end; both are ignored when no chooser of this contents is open.
  virtual void DidChooseColorInColorChooser(uint32_t color) = 0;
  virtual void DidEndColorChooser() = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_H_
