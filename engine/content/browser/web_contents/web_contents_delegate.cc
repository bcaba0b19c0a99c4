/*
 * Supplies the answers an embedder gives when it does not override a hook, and keeps track of the
 * contents that point at this delegate. WebContentsImpl::SetDelegate calls Attach and Detach to
 * keep that list current, and the destructor uses it to unhook contents that live longer.
 */
#include "content/public/browser/web_contents_delegate.h"

#include <algorithm>

#include "content/public/browser/web_contents.h"

namespace content {

WebContentsDelegate::WebContentsDelegate() = default;

WebContentsDelegate::~WebContentsDelegate() {
  // Contents outliving their delegate must not call it.
  std::vector<WebContents*> attached;
  // Swapped out first because SetDelegate(nullptr) calls Detach, which would erase from the vector
  // being walked. After the swap Detach works on an empty list.
  attached.swap(attached_contents_);
  for (WebContents* contents : attached) {
    // Contents that have moved on to another delegate keep it.
    if (contents->GetDelegate() == this)
      contents->SetDelegate(nullptr);
  }
}

void WebContentsDelegate::Attach(WebContents* source) {
  if (std::find(attached_contents_.begin(), attached_contents_.end(), source) ==
      attached_contents_.end())
    attached_contents_.push_back(source);
}

void WebContentsDelegate::Detach(WebContents* source) {
  attached_contents_.erase(
      std::remove(attached_contents_.begin(), attached_contents_.end(), source),
      attached_contents_.end());
}

WebContents* WebContentsDelegate::OpenURLFromTab(WebContents* source,
                                                 const OpenURLParams& params) {
  return nullptr;
}

void WebContentsDelegate::AddNewContents(WebContents* source,
                                         WebContents* new_contents,
                                         WindowOpenDisposition disposition,
                                         const gfx::Rect& initial_rect,
                                         bool user_gesture,
                                         bool* was_blocked) {}

bool WebContentsDelegate::IsPopupOrPanel(const WebContents* source) const {
  return false;
}

bool WebContentsDelegate::AddMessageToConsole(WebContents* source,
                                              int32_t level,
                                              const base::string16& message,
                                              int32_t line_no,
                                              const base::string16& source_id) {
  return false;
}

void WebContentsDelegate::BeforeUnloadFired(WebContents* tab,
                                            bool proceed,
                                            bool* proceed_to_fire_unload) {
  *proceed_to_fire_unload = true;
}

bool WebContentsDelegate::ShouldCreateWebContents(WebContents* web_contents,
                                                  int route_id,
                                                  const std::string& frame_name,
                                                  const GURL& target_url) {
  // Lets CreateNewWindow go ahead; false would stop it before a contents is made.
  return true;
}

JavaScriptDialogManager* WebContentsDelegate::GetJavaScriptDialogManager(
    WebContents* source) {
  // With no manager, RunJavaScriptMessage answers the waiting page as if the dialog was cancelled.
  return nullptr;
}

ColorChooser* WebContentsDelegate::OpenColorChooser(
    WebContents* web_contents,
    uint32_t color,
    const std::vector<ColorSuggestion>& suggestions) {
  // On null the contents tells the page at once that the chooser has ended.
  return nullptr;
}

bool WebContentsDelegate::IsFullscreenForTabOrPending(
    const WebContents* web_contents) const {
  // OnToggleFullscreen reads this back, so by default a page's request ends in "not full screen".
  return false;
}

void WebContentsDelegate::RequestToLockMouse(WebContents* web_contents,
                                             bool user_gesture,
                                             bool last_unlocked_by_target) {
  // The page waits for a reply, so the default refuses rather than staying silent.
  web_contents->GotResponseToLockMouseRequest(false);
}

void WebContentsDelegate::RequestMediaAccessPermission(
    WebContents* web_contents,
    const MediaStreamRequest& request,
    const MediaResponseCallback& callback) {
  // Runs the callback before returning, with no devices and a denial.
  callback.Run(MediaStreamDevices(), MEDIA_DEVICE_PERMISSION_DENIED, nullptr);
}

}  // namespace content
