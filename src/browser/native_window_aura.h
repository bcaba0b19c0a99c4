// The native window on the views toolkit: one widget whose delegate and
// contents view is this object, the web view that shows the shell's
// contents, a frame view for frameless windows, the taskbar services, and
// the window events the page's Window object receives through
// Shell::SendEvent.

#ifndef QV_SRC_BROWSER_NATIVE_WINDOW_AURA_H_
#define QV_SRC_BROWSER_NATIVE_WINDOW_AURA_H_

#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "src/browser/native_window.h"
#include "views/focus/widget_focus_manager.h"
#include "views/widget/widget_delegate.h"
#include "views/widget/widget_observer.h"
#include "win/win_types.h"

namespace base {
class ListValue;
}

namespace views {
class FocusManager;
class Widget;
}  // namespace views

namespace qv {

class NativeWindowToolbar;
class ShellWebView;

class NativeWindowAura : public NativeWindow,
                         public views::WidgetFocusChangeListener,
                         public views::WidgetDelegateView,
                         public views::WidgetObserver {
 public:
  // Height of the toolbar strip above the page.
  static constexpr int kToolbarHeight = 25;

  NativeWindowAura(const base::WeakPtr<content::Shell>& shell,
                   base::DictionaryValue* manifest);
  ~NativeWindowAura() override;

  NativeWindowAura(const NativeWindowAura&) = delete;
  NativeWindowAura& operator=(const NativeWindowAura&) = delete;

  views::Widget* window() const { return window_; }
  ShellWebView* web_view() const { return web_view_; }
  NativeWindowToolbar* toolbar() const { return toolbar_; }
  // The menu shown as the menu bar, or null.
  qvapi::Menu* menu() const { return menu_.get(); }
  // Null once the widget is gone.
  views::FocusManager* GetFocusManager();
  // The menu bar shows |menu|'s new states (checked, enabled, labels).
  void UpdateMenuBarStates();
  // |menu| is going away: the window shows no menu bar for it any more.
  void OnMenuDestroyed(qvapi::Menu* menu);
  base::WeakPtr<NativeWindowAura> GetWeakPtr() {
    return weak_ptr_factory_.GetWeakPtr();
  }

  // Whether a point of the page (in its own coordinates) drags the window.
  bool IsInDraggableRegion(const gfx::Point& point) const;
  bool has_draggable_region() const { return draggable_region_ != nullptr; }

  // NativeWindow:
  gfx::NativeView GetHostView() const override;
  gfx::Point GetDialogPosition(const gfx::Size& size) override;
  void AddObserver(web_modal::ModalDialogHostObserver* observer) override;
  void RemoveObserver(web_modal::ModalDialogHostObserver* observer) override;
  gfx::Size GetMaximumDialogSize() override;
  void Close() override;
  void SetBounds(const gfx::Rect& bounds) override;
  void Focus(bool focus) override;
  void Show() override;
  void Hide() override;
  void Maximize() override;
  void Unmaximize() override;
  void Minimize() override;
  void Restore() override;
  void SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() override;
  void SetTransparent(bool transparent) override;
  void SetSize(const gfx::Size& size) override;
  gfx::Size GetSize() override;
  void SetMinimumSize(int width, int height) override;
  void SetMaximumSize(int width, int height) override;
  void SetResizable(bool resizable) override;
  void SetAlwaysOnTop(bool top) override;
  void SetShowInTaskbar(bool show = true) override;
  void SetVisibleOnAllWorkspaces(bool all_workspaces) override;
  void Move(const gfx::Rect& pos) override;
  void SetPosition(const std::string& position) override;
  gfx::Point GetPosition() override;
  void SetTitle(const std::string& title) override;
  void RequestAttention(int count) override;
  void SetBadgeLabel(const std::string& badge) override;
  void SetProgressBar(double progress) override;
  void SetKiosk(bool kiosk) override;
  bool IsKiosk() override;
  void SetMenu(qvapi::Menu* menu) override;
  void SetInitialFocus(bool initial_focus) override;
  bool InitialFocus() override;
  void AddToolbar() override;
  void SetToolbarButtonEnabled(ToolbarButton button, bool enabled) override;
  void SetToolbarUrlEntry(const std::string& url) override;
  void SetToolbarIsLoading(bool loading) override;
  void HandleKeyboardEvent(
      const content::NativeWebKeyboardEvent& event) override;
  void UpdateDraggableRegions(
      const std::vector<DraggableRegion>& regions) override;

  // views::WidgetFocusChangeListener:
  void OnNativeFocusChange(gfx::NativeView focused_before,
                           gfx::NativeView focused_now) override;

  // views::WidgetDelegate:
  std::u16string GetWindowTitle() const override;
  bool ShouldShowWindowTitle() const override;
  bool CanResize() const override;
  bool CanMaximize() const override;
  bool CanMinimize() const override;
  gfx::ImageSkia GetWindowAppIcon() override;
  gfx::ImageSkia GetWindowIcon() override;
  views::NonClientFrameView* CreateNonClientFrameView(
      views::Widget* widget) override;
  views::View* GetContentsView() override;
  // The page has the keyboard when the window opens.
  views::View* GetInitiallyFocusedView() override;
  bool ShouldDescendIntoChildForEventHandling(
      gfx::NativeView child,
      const gfx::Point& location) override;
  bool CanClose() override;
  void DeleteDelegate() override;
  void OnWidgetMove() override;
  void OnWindowSystemCommand(int command) override;
  void OnWindowSizeNotification(int type) override;
  void OnWindowStateChanged() override;

  // views::WidgetObserver:
  void OnWidgetDestroying(views::Widget* widget) override;
  void OnWidgetActivationChanged(views::Widget* widget, bool active) override;
  void OnWidgetBoundsChanged(views::Widget* widget,
                             const gfx::Rect& new_bounds) override;

  // views::View:
  gfx::Size GetMinimumSize() const override;
  gfx::Size GetMaximumSize() const override;
  void Layout() override;

 protected:
  // views::View:
  void ViewHierarchyChanged(
      const views::ViewHierarchyChangedDetails& details) override;

 private:
  // Sends a window event to the page while the shell lives.
  void SendEvent(const std::string& name);
  void SendEvent(const std::string& name, const base::ListValue& args);
  void SendFocusEvent(bool focused, bool check_state);
  HWND GetHWND() const;
  void SetWebViewWindowRegion();

  NativeWindowToolbar* toolbar_ = nullptr;  // Owned by the view tree.
  ShellWebView* web_view_ = nullptr;        // Owned by the view tree.
  views::Widget* window_ = nullptr;         // Owns itself.
  bool widget_gone_ = false;
  bool destroying_ = false;

  bool fullscreen_ = false;
  bool visible_on_all_workspaces_ = false;
  bool is_minimized_ = false;
  bool is_maximized_ = false;
  HRGN draggable_region_ = nullptr;  // Owned.
  base::WeakPtr<qvapi::Menu> menu_;
  bool resizable_ = true;
  std::string title_;
  gfx::Size minimum_size_;
  gfx::Size maximum_size_;
  bool initial_focus_ = true;
  int last_width_ = -1;
  int last_height_ = -1;
  std::vector<web_modal::ModalDialogHostObserver*> observers_;
  // The focus state the page was last told of.
  bool focused_ = false;
  bool blurred_ = false;

  base::WeakPtrFactory<NativeWindowAura> weak_ptr_factory_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NATIVE_WINDOW_AURA_H_
