// What a web contents asks of the window that shows it. Every operation has
// the engine's default; embedders override what they need.

#ifndef CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_DELEGATE_H_
#define CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_DELEGATE_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "base/strings/string16.h"
#include "content/public/browser/invalidate_type.h"
#include "content/public/browser/page_navigator.h"
#include "content/public/common/media_stream_request.h"

class GURL;

namespace base {
class FilePath;
}

namespace gfx {
class Rect;
}

namespace content {

class ColorChooser;
class JavaScriptDialogManager;
class WebContents;
struct ColorSuggestion;
struct FileChooserParams;
struct NativeWebKeyboardEvent;

class WebContentsDelegate {
 public:
  WebContentsDelegate();

  // Opens |params| from |source|; returns the contents that shows it, or
  // null. Default: nothing is opened.
  virtual WebContents* OpenURLFromTab(WebContents* source,
                                      const OpenURLParams& params);

  virtual void NavigationStateChanged(const WebContents* source,
                                      InvalidateTypes changed_flags) {}
  virtual void VisibleSSLStateChanged(const WebContents* source) {}

  // A page asks to show |new_contents|, which it opened. Ownership is the
  // delegate's business (usually taken in WebContentsCreated); the default
  // does nothing.
  virtual void AddNewContents(WebContents* source,
                              WebContents* new_contents,
                              WindowOpenDisposition disposition,
                              const gfx::Rect& initial_rect,
                              bool user_gesture,
                              bool* was_blocked);

  virtual void ActivateContents(WebContents* contents) {}
  virtual void DeactivateContents(WebContents* contents) {}
  virtual void LoadingStateChanged(WebContents* source,
                                   bool to_different_document) {}
  // |progress| from 0 to 1.
  virtual void LoadProgressChanged(WebContents* source, double progress) {}
  virtual void CloseContents(WebContents* source) {}
  virtual void MoveContents(WebContents* source, const gfx::Rect& pos) {}
  virtual void UpdateTargetURL(WebContents* source, const GURL& url) {}
  virtual bool IsPopupOrPanel(const WebContents* source) const;
  // True when the delegate logged the message itself.
  virtual bool AddMessageToConsole(WebContents* source,
                                   int32_t level,
                                   const base::string16& message,
                                   int32_t line_no,
                                   const base::string16& source_id);
  virtual void BeforeUnloadFired(WebContents* tab,
                                 bool proceed,
                                 bool* proceed_to_fire_unload);
  virtual void WebContentsFocused(WebContents* contents) {}
  virtual void HandleKeyboardEvent(WebContents* source,
                                   const NativeWebKeyboardEvent& event) {}
  virtual bool ShouldCreateWebContents(WebContents* web_contents,
                                       int route_id,
                                       const std::string& frame_name,
                                       const GURL& target_url);
  // The renderer made |new_contents| for a window |source| opened.
  // |manifest| is the window options the page gave (JSON text; may be
  // empty).
  virtual void WebContentsCreated(WebContents* source_contents,
                                  int opener_render_frame_id,
                                  const std::string& frame_name,
                                  const GURL& target_url,
                                  WebContents* new_contents,
                                  const base::string16& manifest) {}
  virtual void RendererUnresponsive(WebContents* source) {}
  virtual void RendererResponsive(WebContents* source) {}
  virtual void DidNavigateMainFramePostCommit(WebContents* source) {}
  virtual JavaScriptDialogManager* GetJavaScriptDialogManager(
      WebContents* source);
  virtual ColorChooser* OpenColorChooser(
      WebContents* web_contents,
      uint32_t color,
      const std::vector<ColorSuggestion>& suggestions);
  virtual void RunFileChooser(WebContents* web_contents,
                              const FileChooserParams& params) {}
  virtual void EnumerateDirectory(WebContents* web_contents,
                                  int request_id,
                                  const base::FilePath& path) {}
  virtual void ToggleFullscreenModeForTab(WebContents* web_contents,
                                          bool enter_fullscreen) {}
  virtual bool IsFullscreenForTabOrPending(
      const WebContents* web_contents) const;
  // Default: refused.
  virtual void RequestToLockMouse(WebContents* web_contents,
                                  bool user_gesture,
                                  bool last_unlocked_by_target);
  virtual void LostMouseLock() {}
  // A page asks for capture devices; the answer goes to |callback| (once,
  // now or later). The default refuses.
  virtual void RequestMediaAccessPermission(
      WebContents* web_contents,
      const MediaStreamRequest& request,
      const MediaResponseCallback& callback);

 protected:
  virtual ~WebContentsDelegate();

 private:
  friend class WebContentsImpl;

  // Contents whose delegate this is, so that a dying delegate can detach
  // itself from them.
  void Attach(WebContents* source);
  void Detach(WebContents* source);

  std::vector<WebContents*> attached_contents_;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_WEB_CONTENTS_DELEGATE_H_
