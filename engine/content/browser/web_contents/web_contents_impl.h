#ifndef CONTENT_BROWSER_WEB_CONTENTS_WEB_CONTENTS_IMPL_H_
#define CONTENT_BROWSER_WEB_CONTENTS_WEB_CONTENTS_IMPL_H_

#include <stdint.h>

#include <map>
#include <memory>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "content/browser/frame_host/navigation_controller_impl.h"
#include "content/browser/renderer_host/render_view_host_delegate.h"
#include "content/public/browser/web_contents.h"

namespace content {

class ColorChooser;
class JavaScriptDialogManager;
class NavigationEntryImpl;
class RenderViewHostImpl;
class WebContentsObserver;

class WebContentsImpl : public WebContents, public RenderViewHostDelegate {
 public:
  explicit WebContentsImpl(BrowserContext* browser_context);
  ~WebContentsImpl() override;
  WebContentsImpl(const WebContentsImpl&) = delete;
  WebContentsImpl& operator=(const WebContentsImpl&) = delete;

  void Init(const CreateParams& params);

  void AddObserver(WebContentsObserver* observer);
  void RemoveObserver(WebContentsObserver* observer);

  // Makes the view when it is not live, then asks the renderer to load
  // |entry|. False when the renderer cannot be reached.
  // |same_document|: the entry is another of the document shown, which the
  // renderer moves to without a load.
  bool NavigateToPendingEntry(NavigationEntryImpl* entry,
                              NavigationControllerImpl::ReloadType reload_type,
                              bool same_document = false);

  // The window object id given with the last load; views made from now on
  // get it.
  void set_window_id(int window_id) { window_id_ = window_id; }
  int window_id() const { return window_id_; }

  RenderViewHostImpl* render_view_host_impl() const {
    return render_view_host_.get();
  }

  // WebContents:
  WebContentsDelegate* GetDelegate() override;
  void SetDelegate(WebContentsDelegate* delegate) override;
  NavigationController& GetController() override;
  const NavigationController& GetController() const override;
  BrowserContext* GetBrowserContext() const override;
  SiteInstance* GetSiteInstance() const override;
  const GURL& GetURL() const override;
  const GURL& GetVisibleURL() const override;
  const GURL& GetLastCommittedURL() const override;
  RenderProcessHost* GetRenderProcessHost() const override;
  RenderViewHost* GetRenderViewHost() const override;
  RenderFrameHost* GetMainFrame() override;
  RenderWidgetHostView* GetRenderWidgetHostView() const override;
  void SizeContents(const gfx::Size& size) override;
  gfx::Size GetContainerSize() const override { return container_size_; }
  InterstitialPage* GetInterstitialPage() const override;
  int GetRoutingID() const override;
  const base::string16& GetTitle() const override;
  bool IsLoading() const override;
  double GetLoadProgress() const override;
  bool IsCrashed() const override;
  void Stop() override;
  void Focus() override;
  base::TimeTicks GetLastActiveTime() const override;
  void WasShown() override;
  void WasHidden() override;
  void ClosePage() override;
  RendererPreferences* GetMutableRendererPrefs() override;
  void SetUserAgentOverride(const std::string& override) override;
  const std::string& GetUserAgentOverride() const override;
  const WindowFeatures& GetWindowFeatures() const override;
  void GotResponseToLockMouseRequest(bool allowed) override;
  bool IsFullscreenForCurrentTab() const override;
  void ExitFullscreen() override;
  bool Send(IPC::Message* message) override;

  // RenderViewHostDelegate:
  bool OnMessageReceived(RenderViewHost* render_view_host,
                         const IPC::Message& message) override;
  WebContents* GetAsWebContents() override;
  const RendererPreferences& GetRendererPrefs() const override;
  const GURL& GetURLForPrefs() const override;
  void RenderViewCreated(RenderViewHost* render_view_host) override;
  void RenderViewReady(RenderViewHost* render_view_host) override;
  void RenderViewTerminated(RenderViewHost* render_view_host,
                            base::TerminationStatus status,
                            int exit_code) override;
  void RenderViewDeleted(RenderViewHost* render_view_host) override;
  void DidStartLoading(RenderViewHost* render_view_host) override;
  void DidStopLoading(RenderViewHost* render_view_host) override;
  void DidChangeLoadProgress(double progress) override;
  bool DidNavigateWithinPage(
      RenderViewHost* render_view_host,
      const ViewHostMsg_DidNavigateWithinPage_Params& params) override;
  void GoToEntryAtOffset(RenderViewHost* render_view_host, int offset) override;
  bool DidCommitNavigation(
      RenderViewHost* render_view_host,
      const ViewHostMsg_DidCommitNavigation_Params& params) override;
  void UpdateTitle(RenderViewHost* render_view_host,
                   int32_t nav_entry_id,
                   const base::string16& title) override;
  void DocumentLoaded(RenderViewHost* render_view_host) override;
  void DidFinishLoad(RenderViewHost* render_view_host,
                     const GURL& url) override;
  void DidFailLoad(RenderViewHost* render_view_host,
                   const GURL& url,
                   int error_code,
                   const base::string16& error_description) override;
  void UpdateTargetURL(RenderViewHost* render_view_host,
                       const GURL& url) override;
  void Close(RenderViewHost* render_view_host) override;
  bool PreHandleKeyboardEvent(const NativeWebKeyboardEvent& event) override;
  void HandleKeyboardEvent(const NativeWebKeyboardEvent& event) override;
  void Activate() override;
  void Deactivate() override;
  void CreateNewWindow(const ViewHostMsg_CreateWindow_Params& params,
                       int32_t* route_id,
                       int32_t* main_frame_route_id) override;
  void ShowCreatedWindow(int32_t route_id,
                         int disposition,
                         const gfx::Rect& initial_rect,
                         bool user_gesture) override;
  void RunJavaScriptMessage(RenderViewHost* render_view_host,
                            const base::string16& message,
                            const base::string16& default_prompt,
                            const GURL& frame_url,
                            JavaScriptMessageType type,
                            IPC::Message* reply_msg) override;
  void RunFileChooser(RenderViewHost* render_view_host,
                      const FileChooserParams& params) override;
  void EnumerateDirectory(RenderViewHost* render_view_host,
                          int request_id,
                          const base::FilePath& path) override;
  void OpenColorChooser(RenderViewHost* render_view_host,
                        int chooser_id,
                        uint32_t color) override;
  void EndColorChooser(RenderViewHost* render_view_host,
                       int chooser_id) override;

  // WebContents (colour chooser):
  void DidChooseColorInColorChooser(uint32_t color) override;
  void DidEndColorChooser() override;

 private:
  // The page's full-screen and mouse-lock requests.
  void OnToggleFullscreen(bool enter);
  void OnLockMouse(bool user_gesture, bool last_unlocked_by_target);
  void OnUnlockMouse();
  void OnOpenURL(const GURL& url,
                 const GURL& referrer,
                 int32_t disposition,
                 bool user_gesture);
  // A renderer's window.open() onto a local URL comes only from the app's
  // own pages (or a process a Node frame was granted everything for).
  bool MayOpenWindowOnto(const ViewHostMsg_CreateWindow_Params& params);
  // Picks the process of a new contents: the given site instance's when it
  // may be shared, else a new one.
  void ChooseSiteInstance(const CreateParams& params);
  void CreateRenderViewHost(int32_t routing_id, int32_t main_frame_routing_id);
  // A new process and view for a reload in a new process.
  void SwapToNewProcess();
  void SetIsLoading(bool is_loading);
  // Closes the dialogs the delegate's manager shows for this contents.
  void CancelJavaScriptDialogs();

  BrowserContext* const browser_context_;
  NavigationControllerImpl controller_;
  scoped_refptr<SiteInstance> site_instance_;
  std::unique_ptr<RenderViewHostImpl> render_view_host_;
  gfx::Size container_size_;
  WebContentsDelegate* delegate_ = nullptr;
  base::ObserverList<WebContentsObserver> observers_;
  RendererPreferences renderer_preferences_;
  bool initially_hidden_ = false;
  bool is_loading_ = false;
  double load_progress_ = 0.0;
  bool is_crashed_ = false;
  // The page put the window in full screen (Escape leaves it).
  bool page_fullscreen_ = false;
  bool mouse_locked_ = false;
  bool is_being_destroyed_ = false;
  base::TimeTicks last_active_time_;
  int window_id_ = 0;
  WindowFeatures window_features_;
  // The delegate's dialog manager once a page asked for a dialog; it
  // belongs to the delegate, so it is forgotten with it.
  JavaScriptDialogManager* dialog_manager_ = nullptr;
  // The open colour chooser (the delegate's) and the page's id for it.
  ColorChooser* color_chooser_ = nullptr;
  int color_chooser_id_ = 0;
  // Contents this one opened that were not shown yet, by view routing id
  // (not owned), and the contents that opened this one until it is shown.
  std::map<int32_t, WebContentsImpl*> pending_contents_;
  WebContentsImpl* created_by_ = nullptr;
  mutable base::string16 title_for_display_;

  base::WeakPtrFactory<WebContentsImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_WEB_CONTENTS_WEB_CONTENTS_IMPL_H_
