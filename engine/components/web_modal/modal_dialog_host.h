// Where modal dialogs show: a host view (the window's), the position of a
// dialog of a given size within it, and observers told when the dialogs
// must move or the host goes.

#ifndef COMPONENTS_WEB_MODAL_MODAL_DIALOG_HOST_H_
#define COMPONENTS_WEB_MODAL_MODAL_DIALOG_HOST_H_

#include "ui/desktop/desktop_native_view.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/size.h"

namespace web_modal {

class ModalDialogHostObserver {
 public:
  virtual void OnPositionRequiresUpdate() = 0;
  virtual void OnHostDestroying() = 0;

 protected:
  virtual ~ModalDialogHostObserver() = default;
};

class ModalDialogHost {
 public:
  virtual ~ModalDialogHost() = default;
  virtual gfx::NativeView GetHostView() const = 0;
  // Relative to the host view's top left.
  virtual gfx::Point GetDialogPosition(const gfx::Size& size) = 0;
  virtual void AddObserver(ModalDialogHostObserver* observer) = 0;
  virtual void RemoveObserver(ModalDialogHostObserver* observer) = 0;
};

class WebContentsModalDialogHost : public ModalDialogHost {
 public:
  virtual gfx::Size GetMaximumDialogSize() = 0;
};

}  // namespace web_modal

#endif  // COMPONENTS_WEB_MODAL_MODAL_DIALOG_HOST_H_
