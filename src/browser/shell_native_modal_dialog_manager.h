// The native half of a dialog modal to one web contents (the login dialog
// is one): shows, hides and closes the dialog's views widget over the shell
// window that hosts the contents, follows the host when the contents move
// to another one, and tells the engine's manager when the widget goes.

#ifndef QV_SRC_BROWSER_SHELL_NATIVE_MODAL_DIALOG_MANAGER_H_
#define QV_SRC_BROWSER_SHELL_NATIVE_MODAL_DIALOG_MANAGER_H_

#include <memory>
#include <set>

#include "components/web_modal/modal_dialog_host.h"
#include "components/web_modal/single_web_contents_dialog_manager.h"
#include "views/widget/widget_observer.h"

namespace views {
class Widget;
}

class ShellNativeModalDialogManager
    : public web_modal::SingleWebContentsDialogManager,
      public web_modal::ModalDialogHostObserver,
      public views::WidgetObserver {
 public:
  // Names of the dialog window's marks (native view properties).
  static const char kModalToContentsProperty[];
  static const char kConstrainedWindowProperty[];
  static const char kTransientParentProperty[];
  static const char kVisibilityAnimationProperty[];

  ShellNativeModalDialogManager(
      web_modal::SingleWebContentsDialogManagerDelegate* native_delegate,
      web_modal::NativeWebContentsModalDialog dialog);
  ~ShellNativeModalDialogManager() override;
  ShellNativeModalDialogManager(const ShellNativeModalDialogManager&) = delete;
  ShellNativeModalDialogManager& operator=(
      const ShellNativeModalDialogManager&) = delete;

  // The factory the engine's manager is given.
  static std::unique_ptr<web_modal::SingleWebContentsDialogManager> Create(
      web_modal::NativeWebContentsModalDialog dialog,
      web_modal::SingleWebContentsDialogManagerDelegate* native_delegate);

  // web_modal::SingleWebContentsDialogManager:
  void ManageDialog() override;
  void Show() override;
  void Hide() override;
  void Close() override;
  void HostChanged(web_modal::WebContentsModalDialogHost* new_host) override;
  web_modal::NativeWebContentsModalDialog dialog() override { return dialog_; }

  // web_modal::ModalDialogHostObserver:
  void OnPositionRequiresUpdate() override;
  void OnHostDestroying() override;

  // views::WidgetObserver:
  void OnWidgetDestroying(views::Widget* widget) override;

 private:
  views::Widget* GetWidget() const;
  // Centres the dialog over its host.
  void UpdatePosition();

  web_modal::SingleWebContentsDialogManagerDelegate* native_delegate_;
  web_modal::NativeWebContentsModalDialog dialog_;
  web_modal::WebContentsModalDialogHost* host_ = nullptr;
  std::set<views::Widget*> observed_widgets_;
  std::set<views::Widget*> shown_widgets_;
};

#endif  // QV_SRC_BROWSER_SHELL_NATIVE_MODAL_DIALOG_MANAGER_H_
