#ifndef CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_IMPL_H_
#define CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_IMPL_H_

#include <stdint.h>

#include <memory>
#include <string>

#include "base/memory/weak_ptr.h"
#include "content/browser/renderer_host/render_widget_host_impl.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/common/javascript_message_type.h"

class GURL;

namespace base {
class DictionaryValue;
}
struct ViewHostMsg_DidCommitNavigation_Params;
struct ViewMsg_Navigate_Params;
struct ViewHostMsg_DidNavigateWithinPage_Params;

namespace gfx {
class Rect;
}

namespace content {

class DeviceRequestHost;

class RenderFrameHostImpl;
class RenderViewHostDelegate;

class RenderViewHostImpl : public RenderViewHost, public RenderWidgetHostImpl {
 public:
  static RenderViewHostImpl* FromID(int render_process_id, int render_view_id);

  RenderViewHostImpl(RenderViewHostDelegate* delegate,
                     RenderProcessHost* process,
                     int32_t routing_id,
                     int32_t main_frame_routing_id,
                     bool hidden);
  ~RenderViewHostImpl() override;

  // Launches the process when needed and asks the renderer for the view.
  // |window_id|: the object id of the window the view belongs to (0: none).
  bool CreateRenderView(int32_t opener_route_id, int32_t window_id);

  void Navigate(const ViewMsg_Navigate_Params& params);

  RenderFrameHostImpl* main_frame() const { return main_frame_.get(); }

  // The renderer made this view itself (a window its page opened).
  void SetRenderViewCreatedByRenderer();
  void Stop();

  // RenderViewHost:
  int GetMainFrameRoutingID() const override;
  RenderViewHostDelegate* GetDelegate() const override;
  bool IsRenderViewLive() const override;
  WebPreferences GetWebkitPreferences() override;
  void UpdateWebkitPreferences(const WebPreferences& prefs) override;
  void OnWebkitPreferencesChanged() override;
  void ExecuteJavascriptInMainFrame(const base::string16& javascript) override;
  void FilesSelectedInChooser(const std::vector<FileChooserFileInfo>& files,
                              FileChooserParams::Mode permissions) override;
  void DirectoryEnumerationFinished(
      int request_id,
      const std::vector<base::FilePath>& files) override;

  // RenderWidgetHost:
  bool IsRenderView() const override;

  // IPC::Listener:
  bool OnMessageReceived(const IPC::Message& message) override;

 private:
  // RenderWidgetHostImpl:
  void RendererExited(base::TerminationStatus status, int exit_code) override;
  bool PreHandleKeyboardEvent(const NativeWebKeyboardEvent& event) override;
  void OnUnhandledKeyboardEvent(const NativeWebKeyboardEvent& event) override;

  WebPreferences ComputeWebkitPrefs();

  void OnRenderViewReady();
  void OnDidStartLoading();
  void OnDidStopLoading();
  void OnDidCommitNavigation(
      const ViewHostMsg_DidCommitNavigation_Params& params);
  void OnUpdateTitle(int32_t nav_entry_id, const base::string16& title);
  void OnDocumentLoaded();
  void OnDidFinishLoad(const GURL& url);
  void OnDidFailLoad(const GURL& url,
                     int32_t error_code,
                     const base::string16& error_description);
  void OnDidChangeLoadProgress(double progress);
  void OnClose();
  void OnCloseACK();
  void OnFocus();
  void OnBlur();
  void OnUpdateTargetURL(const GURL& url);
  void OnDidNavigateWithinPage(
      const ViewHostMsg_DidNavigateWithinPage_Params& params);
  void OnGoToEntryAtOffset(int32_t offset);
  void OnGrantUniversalPermissions(int* result);
  // A page's device or service request (device_request_host.h).
  void OnDeviceRequestStart(int request_id,
                            const std::string& service,
                            const GURL& origin,
                            const base::DictionaryValue& params);
  void OnDeviceRequestCancel(int request_id);
  void OnRunJavaScriptMessage(const base::string16& message,
                              const base::string16& default_prompt,
                              const GURL& frame_url,
                              JavaScriptMessageType type,
                              IPC::Message* reply_msg);
  void OnRunFileChooser(const FileChooserParams& params);
  void OnEnumerateDirectory(int request_id, const base::FilePath& path);
  void OnOpenColorChooser(int chooser_id, uint32_t color);
  void OnEndColorChooser(int chooser_id);
  void OnShowView(int32_t route_id,
                  int32_t disposition,
                  const gfx::Rect& initial_rect,
                  bool user_gesture);

  RenderViewHostDelegate* delegate_;
  const int32_t main_frame_routing_id_;
  bool render_view_live_ = false;
  // A file chooser was asked for and not answered yet.
  bool file_chooser_pending_ = false;
  std::unique_ptr<WebPreferences> web_preferences_;
  std::unique_ptr<RenderFrameHostImpl> main_frame_;

  std::unique_ptr<DeviceRequestHost> device_requests_;
  base::WeakPtrFactory<RenderViewHostImpl> weak_factory_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_IMPL_H_
