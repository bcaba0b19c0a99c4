// The native half of one web-contents-modal dialog: the embedder's object
// that shows, hides, focuses and closes the dialog's window, made for each
// dialog by the factory the embedder gives WebContentsModalDialogManager.

#ifndef COMPONENTS_WEB_MODAL_SINGLE_WEB_CONTENTS_DIALOG_MANAGER_H_
#define COMPONENTS_WEB_MODAL_SINGLE_WEB_CONTENTS_DIALOG_MANAGER_H_

#include "ui/desktop/desktop_native_view.h"

namespace content {
class WebContents;
}

namespace web_modal {

class WebContentsModalDialogHost;

using NativeWebContentsModalDialog = gfx::NativeWindow;

class SingleWebContentsDialogManagerDelegate {
 public:
  virtual content::WebContents* GetWebContents() const = 0;
  // The dialog's window is going; its manager is deleted in this call.
  virtual void WillClose(NativeWebContentsModalDialog dialog) = 0;

 protected:
  virtual ~SingleWebContentsDialogManagerDelegate() = default;
};

class SingleWebContentsDialogManager {
 public:
  virtual ~SingleWebContentsDialogManager() = default;

  // Takes the dialog under management (once, before Show).
  virtual void ManageDialog() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Close() = 0;
  virtual void Focus() {}
  virtual void Pulse() {}
  // The contents moved to another host (null: none).
  virtual void HostChanged(WebContentsModalDialogHost* new_host) = 0;
  virtual NativeWebContentsModalDialog dialog() = 0;
};

}  // namespace web_modal

#endif  // COMPONENTS_WEB_MODAL_SINGLE_WEB_CONTENTS_DIALOG_MANAGER_H_
