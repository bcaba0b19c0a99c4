#include "src/browser/shell_native_modal_dialog_manager.h"

#include "views/focus/focus_manager.h"
#include "views/widget/widget.h"

const char ShellNativeModalDialogManager::kModalToContentsProperty[] =
    "web_modal.contents";
const char ShellNativeModalDialogManager::kConstrainedWindowProperty[] =
    "constrained_window";
const char ShellNativeModalDialogManager::kTransientParentProperty[] =
    "transient_parent";
const char ShellNativeModalDialogManager::kVisibilityAnimationProperty[] =
    "visibility_animation";

namespace {
// The value of kVisibilityAnimationProperty: a modal dialog's own show and
// hide animation.
const char kModalDialogAnimation[] = "modal_dialog";
}  // namespace

ShellNativeModalDialogManager::ShellNativeModalDialogManager(
    web_modal::SingleWebContentsDialogManagerDelegate* native_delegate,
    web_modal::NativeWebContentsModalDialog dialog)
    : native_delegate_(native_delegate), dialog_(dialog) {}

ShellNativeModalDialogManager::~ShellNativeModalDialogManager() {
  if (host_)
    host_->RemoveObserver(this);
  for (views::Widget* widget : observed_widgets_)
    widget->RemoveObserver(this);
}

// static
std::unique_ptr<web_modal::SingleWebContentsDialogManager>
ShellNativeModalDialogManager::Create(
    web_modal::NativeWebContentsModalDialog dialog,
    web_modal::SingleWebContentsDialogManagerDelegate* native_delegate) {
  return std::make_unique<ShellNativeModalDialogManager>(native_delegate,
                                                         dialog);
}

views::Widget* ShellNativeModalDialogManager::GetWidget() const {
  return views::Widget::GetWidgetForNativeWindow(dialog_);
}

void ShellNativeModalDialogManager::ManageDialog() {
  views::Widget* widget = GetWidget();
  if (!widget)
    return;
  widget->AddObserver(this);
  observed_widgets_.insert(widget);
  if (ui::DesktopNativeView* view = widget->GetNativeView()) {
    view->SetProperty(kModalToContentsProperty,
                      native_delegate_->GetWebContents());
    view->SetProperty(kConstrainedWindowProperty, view);
    view->SetProperty(kVisibilityAnimationProperty,
                      const_cast<char*>(kModalDialogAnimation));
  }
}

void ShellNativeModalDialogManager::Show() {
  views::Widget* widget = GetWidget();
  if (!widget)
    return;
  UpdatePosition();
  widget->Show();
  shown_widgets_.insert(widget);
  // Focus the dialog kept when it was hidden comes back.
  if (views::FocusManager* focus = widget->GetFocusManager())
    focus->RestoreFocusedView();
}

void ShellNativeModalDialogManager::Hide() {
  views::Widget* widget = GetWidget();
  if (!widget)
    return;
  // The host keeps the focus it had: its view is stored and given back
  // once the dialog is out of the way.
  views::Widget* host_widget =
      host_ ? views::Widget::GetWidgetForNativeView(host_->GetHostView())
            : nullptr;
  views::FocusManager* host_focus =
      host_widget ? host_widget->GetFocusManager() : nullptr;
  if (host_focus)
    host_focus->StoreFocusedView();
  if (views::FocusManager* focus = widget->GetFocusManager())
    focus->StoreFocusedView();
  widget->Hide();
  shown_widgets_.erase(widget);
  if (host_focus)
    host_focus->RestoreFocusedView();
}

void ShellNativeModalDialogManager::Close() {
  if (views::Widget* widget = GetWidget())
    widget->Close();
}

void ShellNativeModalDialogManager::HostChanged(
    web_modal::WebContentsModalDialogHost* new_host) {
  if (host_)
    host_->RemoveObserver(this);
  host_ = new_host;
  if (host_)
    host_->AddObserver(this);
  for (views::Widget* widget : observed_widgets_) {
    if (ui::DesktopNativeView* view = widget->GetNativeView())
      view->SetProperty(kTransientParentProperty,
                        host_ ? host_->GetHostView() : nullptr);
  }
  if (host_)
    UpdatePosition();
}

void ShellNativeModalDialogManager::UpdatePosition() {
  views::Widget* widget = GetWidget();
  views::Widget* host_widget =
      host_ ? views::Widget::GetWidgetForNativeView(host_->GetHostView())
            : nullptr;
  if (!widget || !host_widget)
    return;
  const gfx::Rect bounds = widget->GetWindowBoundsInScreen();
  const gfx::Rect client = host_widget->GetClientAreaBoundsInScreen();
  const gfx::Point at = host_->GetDialogPosition(bounds.size());
  widget->SetBounds(gfx::Rect(client.x() + at.x(), client.y() + at.y(),
                              bounds.width(), bounds.height()));
}

void ShellNativeModalDialogManager::OnPositionRequiresUpdate() {
  UpdatePosition();
}

void ShellNativeModalDialogManager::OnHostDestroying() {
  if (host_)
    host_->RemoveObserver(this);
  host_ = nullptr;
}

void ShellNativeModalDialogManager::OnWidgetDestroying(views::Widget* widget) {
  if (ui::DesktopNativeView* view = widget->GetNativeView())
    view->SetProperty(kConstrainedWindowProperty, nullptr);
  widget->RemoveObserver(this);
  observed_widgets_.erase(widget);
  shown_widgets_.erase(widget);
  // Last: the engine's manager deletes this object here.
  native_delegate_->WillClose(dialog_);
}
