// What a render view host tells the contents that owns it. Implemented by
// WebContentsImpl.

#ifndef CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_DELEGATE_H_
#define CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_DELEGATE_H_

#include <stdint.h>

#include "base/strings/string16.h"
#include "content/public/common/javascript_message_type.h"
#include "content/public/common/termination_status.h"

class GURL;
struct ViewHostMsg_CreateWindow_Params;
struct ViewHostMsg_DidCommitNavigation_Params;
struct ViewHostMsg_DidNavigateWithinPage_Params;

namespace gfx {
class Rect;
}

namespace IPC {
class Message;
}

namespace base {
class FilePath;
}

namespace content {

class RenderViewHost;
class WebContents;
struct FileChooserParams;
struct NativeWebKeyboardEvent;
struct RendererPreferences;

class RenderViewHostDelegate {
 public:
  // Offered every message to the view before the host handles it; true
  // when handled.
  virtual bool OnMessageReceived(RenderViewHost* render_view_host,
                                 const IPC::Message& message);

  virtual WebContents* GetAsWebContents();
  virtual const RendererPreferences& GetRendererPrefs() const = 0;
  // The URL the view's preferences are chosen for.
  virtual const GURL& GetURLForPrefs() const = 0;

  virtual void RenderViewCreated(RenderViewHost* render_view_host) {}
  virtual void RenderViewReady(RenderViewHost* render_view_host) {}
  virtual void RenderViewTerminated(RenderViewHost* render_view_host,
                                    base::TerminationStatus status,
                                    int exit_code) {}
  virtual void RenderViewDeleted(RenderViewHost* render_view_host) {}

  virtual void DidStartLoading(RenderViewHost* render_view_host) {}
  virtual void DidStopLoading(RenderViewHost* render_view_host) {}
  virtual void DidChangeLoadProgress(double progress) {}
  // False when the commit must not be accepted (a bad message).
  virtual bool DidCommitNavigation(
      RenderViewHost* render_view_host,
      const ViewHostMsg_DidCommitNavigation_Params& params);
  // False when the report must not be accepted (a bad message).
  virtual bool DidNavigateWithinPage(
      RenderViewHost* render_view_host,
      const ViewHostMsg_DidNavigateWithinPage_Params& params) {
    return true;
  }
  // The page's history.go(offset).
  virtual void GoToEntryAtOffset(RenderViewHost* render_view_host, int offset) {
  }
  virtual void UpdateTitle(RenderViewHost* render_view_host,
                           int32_t nav_entry_id,
                           const base::string16& title) {}
  virtual void DocumentLoaded(RenderViewHost* render_view_host) {}
  virtual void DidFinishLoad(RenderViewHost* render_view_host,
                             const GURL& url) {}
  virtual void DidFailLoad(RenderViewHost* render_view_host,
                           const GURL& url,
                           int error_code,
                           const base::string16& error_description) {}
  virtual void UpdateTargetURL(RenderViewHost* render_view_host,
                               const GURL& url) {}
  virtual void Close(RenderViewHost* render_view_host) {}
  // A key before the page sees it: true when the browser takes it.
  virtual bool PreHandleKeyboardEvent(const NativeWebKeyboardEvent& event) {
    return false;
  }
  // A key the page did not handle.
  virtual void HandleKeyboardEvent(const NativeWebKeyboardEvent& event) {}
  virtual void Activate() {}
  virtual void Deactivate() {}

  // A page of this view opens a window. Sets the new view's routing ids,
  // or leaves them MSG_ROUTING_NONE when no window is made.
  virtual void CreateNewWindow(const ViewHostMsg_CreateWindow_Params& params,
                               int32_t* route_id,
                               int32_t* main_frame_route_id) {}
  // A page's alert, confirm or prompt. Takes |reply_msg| and sends it once
  // the dialog is answered; the default answers at once that nothing was
  // shown.
  virtual void RunJavaScriptMessage(RenderViewHost* render_view_host,
                                    const base::string16& message,
                                    const base::string16& default_prompt,
                                    const GURL& frame_url,
                                    JavaScriptMessageType type,
                                    IPC::Message* reply_msg);
  // A page's file input asks for files; the default never answers (no
  // chooser), which leaves the page's files as they were.
  virtual void RunFileChooser(RenderViewHost* render_view_host,
                              const FileChooserParams& params) {}
  // A page asks for the files below |path| (already checked as given to
  // the renderer).
  virtual void EnumerateDirectory(RenderViewHost* render_view_host,
                                  int request_id,
                                  const base::FilePath& path) {}
  // A colour input opens (or lets go of) its chooser.
  virtual void OpenColorChooser(RenderViewHost* render_view_host,
                                int chooser_id,
                                uint32_t color) {}
  virtual void EndColorChooser(RenderViewHost* render_view_host,
                               int chooser_id) {}
  // Shows the window made for |route_id|.
  virtual void ShowCreatedWindow(int32_t route_id,
                                 int disposition,
                                 const gfx::Rect& initial_rect,
                                 bool user_gesture) {}

 protected:
  virtual ~RenderViewHostDelegate() {}
};

}  // namespace content

#endif  // CONTENT_BROWSER_RENDERER_HOST_RENDER_VIEW_HOST_DELEGATE_H_
