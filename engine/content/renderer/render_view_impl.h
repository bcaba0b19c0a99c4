#ifndef CONTENT_RENDERER_RENDER_VIEW_IMPL_H_
#define CONTENT_RENDERER_RENDER_VIEW_IMPL_H_

#include <stdint.h>

#include <memory>

#include "base/observer_list.h"
#include "blink/public/platform/web_input_event.h"
#include "blink/public/platform/web_url_response.h"
#include "blink/public/web/web_history_commit_type.h"
#include "blink/public/web/web_view_client.h"
#include "content/common/view_messages.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/common/web_preferences.h"
#include "content/public/renderer/render_view.h"
#include "ipc/ipc_listener.h"
#include "v8-forward.h"

namespace content {

class RenderFrameImpl;
class RenderViewObserver;

// Hosts one page engine view and its main frame.
class RenderViewImpl : public RenderView,
                       public IPC::Listener,
                       public blink::WebViewClient {
 public:
  // Makes the view and its main frame and tells the renderer client; null
  // when the ids are in use or invalid.
  static RenderViewImpl* Create(const ViewMsg_New_Params& params);

  ~RenderViewImpl() override;
  RenderViewImpl(const RenderViewImpl&) = delete;
  RenderViewImpl& operator=(const RenderViewImpl&) = delete;

  // Every live view, for the render thread's shutdown.
  static void DestroyAll();

  // RenderView:
  int GetRoutingID() const override;
  RenderFrame* GetMainRenderFrame() override;
  blink::WebView* GetWebView() override;
  const WebPreferences& GetWebkitPreferences() override;
  const RendererPreferences& GetRendererPreferences() const override;
  int32_t GetWindowId() const override;
  bool IsHidden() const override;
  const GURL& GetURL() const override;
  const base::string16& GetTitle() const override;

  // IPC::Sender:
  bool Send(IPC::Message* message) override;
  // IPC::Listener: observers first, then the view's own handlers.
  bool OnMessageReceived(const IPC::Message& message) override;

  // The page's title changed (a <title> or document.title); sent to the
  // browser unless a navigation is committing, which sends it itself.
  void DidReceiveTitle(const base::string16& title);
  // The main frame's document changed its URL or state in place.
  void DidNavigateWithinPage(blink::WebLocalFrame* frame,
                             blink::WebHistoryCommitType type,
                             const std::string& state);

  // The main frame's load, step by step, told to the browser and the
  // observers. A commit carries the entry id of the browser's navigation
  // it answers, or 0 for one the page made itself (script navigation, a
  // window.open target).
  void DidStartLoading();
  // The main frame asks for a document: the browser's navigation, or one
  // that replaces it (which then answers no navigation of the browser).
  void WillSendDocumentRequest();
  void DidChangeLoadProgress(double progress);
  void DidCommitMainFrameLoad(blink::WebLocalFrame* frame);

  // A navigation the browser sent is loading into the main frame, and the
  // user or the app chose its URL (which counts as a gesture, should the
  // URL be another program's).
  bool LoadingUserChosenNavigation() const {
    return browser_navigation_pending_ && pending_user_chosen_;
  }
  void DidFinishMainFrameDocumentLoad();
  void DidFinishMainFrameLoad(const GURL& url);
  void DidFailMainFrameLoad(const blink::WebURLError& error);
  void DidStopLoading();

  // A frame of this view (the main frame or an <iframe>'s) created its
  // document element or finished parsing; told to the view's observers.
  void DidCreateDocumentElement(blink::WebLocalFrame* frame);
  void DidFinishDocumentLoad(blink::WebLocalFrame* frame);

  // blink::WebViewClient: full screen and mouse lock go to the browser.
  void enterFullscreen() override;
  void exitFullscreen() override;
  bool requestPointerLock(bool user_gesture) override;
  void requestPointerUnlock() override;

  // blink::WebViewClient: window.open() asks the browser for a window; in
  // this process the new view is made here with the ids it answers.
  void openURL(blink::WebLocalFrame* frame,
               const blink::WebURLRequest& request,
               blink::WebNavigationPolicy policy) override;
  blink::WebView* createView(blink::WebLocalFrame* creator,
                             const blink::WebURLRequest& request,
                             const blink::WebWindowFeatures& features,
                             const blink::WebString& name,
                             blink::WebNavigationPolicy policy,
                             bool suppress_opener,
                             const blink::WebString& manifest) override;

  // Sets the page global "__qvWindowId" to the view's window id in
  // |context| (a main-frame context); nothing for a view without one.
  void ApplyWindowId(v8::Local<v8::Context> context);

  // blink::WebViewClient:
  void didFocus() override;
  void printPage(blink::WebLocalFrame* frame) override;
  void didBlur() override;
  int historyBackListCount() override;
  int historyForwardListCount() override;
  void navigateBackForwardSoon(int offset) override;
  bool runFileChooser(
      const blink::WebFileChooserParams& params,
      std::unique_ptr<blink::WebFileChooserCompletion> completion) override;
  int openColorChooser(std::unique_ptr<blink::WebColorChooserClient> client,
                       uint32_t color) override;
  void endColorChooser(int chooser_id) override;

  void AddObserver(RenderViewObserver* observer);
  void RemoveObserver(RenderViewObserver* observer);

 private:
  explicit RenderViewImpl(const ViewMsg_New_Params& params);

  void OnNavigate(const ViewMsg_Navigate_Params& params);
  void OnClose();
  void OnStop();
  void OnUpdateWebPreferences(const WebPreferences& prefs);
  void OnSetRendererPrefs(const RendererPreferences& prefs);
  void OnWasShown();
  void OnWasHidden();
  void OnSetFocus(bool enable);
  void OnExecuteJavaScript(const base::string16& script);
  void OnResize(const gfx::Size& size);
  // content/renderer/render_view_input.cc
  void OnHandleInputEvent(const blink::WebInputEvent& event);
  void OnFullscreenChanged(bool is_fullscreen);
  void OnLockMouseAck(bool succeeded);
  void OnMouseLockLost();
  void OnSwapOut();
  void OnNavigateWithinDocument(
      const ViewMsg_NavigateWithinDocument_Params& params);
  // The session history as the browser gives it with a navigation (this
  // renderer counts the page's own moves itself, so no report of the
  // browser's can arrive stale).
  void SetHistoryOffsetAndLength(int32_t offset, int32_t length);
  void OnRunFileChooserResponse(
      const std::vector<FileChooserFileInfo>& files);
  void OnEnumerateDirectoryResponse(int request_id,
                                    const std::vector<base::FilePath>& files);
  void OnDidChooseColorResponse(int chooser_id, uint32_t color);
  void OnDidEndColorChooser(int chooser_id);

  const int32_t routing_id_;
  WebPreferences web_preferences_;
  RendererPreferences renderer_preferences_;
  const int32_t window_id_;
  bool hidden_;
  bool swapped_out_ = false;
  GURL url_;
  base::string16 title_;
  int32_t nav_entry_id_ = 0;
  bool navigating_ = false;
  // The browser's navigation that the main frame loads, until it commits.
  bool browser_navigation_pending_ = false;
  int32_t pending_nav_entry_id_ = 0;
  bool pending_is_reload_ = false;
  bool pending_user_chosen_ = false;
  // The session history: the current entry's offset (-1 before the first
  // commit) and the number of entries.
  int32_t history_list_offset_ = -1;
  int32_t history_list_length_ = 0;
  int32_t pending_history_list_offset_ = -1;
  int32_t pending_history_list_length_ = 0;
  // The entry of a same-document traversal the browser asked for.
  int32_t pending_traversal_entry_id_ = 0;
  // The next document request of the main frame is the browser's.
  bool expecting_browser_request_ = false;
  // The main frame is loading (DidStartLoading was sent).
  bool loading_ = false;
  std::unique_ptr<RenderFrameImpl> main_frame_;
  // Owned until close(), which the destructor calls.
  blink::WebView* webview_ = nullptr;
  base::ObserverList<RenderViewObserver> observers_;
  // The page's open file chooser (one at a time) and colour chooser.
  std::unique_ptr<blink::WebFileChooserCompletion> file_chooser_completion_;
  std::unique_ptr<blink::WebColorChooserClient> color_chooser_client_;
  int color_chooser_id_ = 0;
  int next_color_chooser_id_ = 1;
};

}  // namespace content

#endif  // CONTENT_RENDERER_RENDER_VIEW_IMPL_H_
