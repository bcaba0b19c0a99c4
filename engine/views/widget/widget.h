// A top-level window of the toolkit, over one desktop window.
//
// Notifications reach observers and the delegate in the desktop's order
// (ui/desktop/desktop_window_client.h). For one change:
//   delegate->OnWindowSystemCommand        (user-asked changes only)
//   observers OnWidgetVisibilityChanged    (shown or hidden)
//   delegate->OnWidgetMove, observers OnWidgetBoundsChanged   (moved)
//   observers OnWidgetBoundsChanged        (resized; after the root view's
//                                           layout)
//   delegate->OnWindowSizeNotification     (SIZE_RESTORED/MINIMIZED/
//                                           MAXIMIZED)
//   delegate->OnWindowStateChanged         (show state changed)
//   observers OnWidgetActivationChanged    (activation moved)
// Closing: Close() asks the delegate's CanClose() and the client view's,
// then observers OnWidgetClosing; the window hides, and CloseNow() follows
// (posted to the thread's loop when there is one, else at once):
// observers OnWidgetDestroying, delegate->WindowClosing(), the desktop
// window goes (window.destroy), observers OnWidgetDestroyed,
// delegate->DeleteDelegate(), and with NATIVE_WIDGET_OWNS_WIDGET the widget
// deletes itself.

#ifndef VIEWS_WIDGET_WIDGET_H_
#define VIEWS_WIDGET_WIDGET_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop/desktop_native_view.h"
#include "ui/desktop/desktop_window_client.h"
#include "ui/desktop/window_show_state.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"
#include "views/win/hwnd_message_handler.h"

namespace ui {
class DesktopWindow;
}

namespace views {

class ClientView;
class FocusManager;
class NonClientFrameView;
class NonClientView;
class View;
class WidgetDelegate;
class WidgetObserver;

class SoftwareOutputDeviceWin;

class Widget : public ui::DesktopWindowClient,
               public HWNDMessageHandlerDelegate {
 public:
  enum FrameType {
    FRAME_TYPE_DEFAULT,
    FRAME_TYPE_FORCE_CUSTOM,
    FRAME_TYPE_FORCE_NATIVE,
  };

  struct InitParams {
    enum Type {
      TYPE_WINDOW,
      TYPE_PANEL,
      TYPE_WINDOW_FRAMELESS,
      TYPE_CONTROL,
      TYPE_POPUP,
      TYPE_MENU,
      TYPE_TOOLTIP,
      TYPE_BUBBLE,
    };
    enum WindowOpacity { INFER_OPACITY, OPAQUE_WINDOW, TRANSLUCENT_WINDOW };
    enum Ownership { NATIVE_WIDGET_OWNS_WIDGET, WIDGET_OWNS_NATIVE_WIDGET };

    InitParams();
    explicit InitParams(Type type);

    Type type = TYPE_WINDOW;
    // Not owned; null gives a default delegate owned by the widget.
    WidgetDelegate* delegate = nullptr;
    bool remove_standard_frame = false;
    WindowOpacity opacity = INFER_OPACITY;
    Ownership ownership = NATIVE_WIDGET_OWNS_WIDGET;
    bool keep_on_top = false;
    bool visible_on_all_workspaces = false;
    bool activatable = true;
    bool show_in_taskbar = true;
    ui::WindowShowState show_state = ui::SHOW_STATE_DEFAULT;
    // Window bounds; empty gives a default size centred on the screen.
    gfx::Rect bounds;
    gfx::NativeView parent = nullptr;
    std::string name;
  };

  Widget();
  ~Widget() override;

  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // The widget of a top-level native window, or null.
  static Widget* GetWidgetForNativeWindow(gfx::NativeWindow native_window);
  static Widget* GetWidgetForNativeView(gfx::NativeView native_view);

  void Init(const InitParams& params);
  bool is_initialized() const { return window_ != nullptr || destroyed_; }

  void AddObserver(WidgetObserver* observer);
  void RemoveObserver(WidgetObserver* observer);
  bool HasObserver(const WidgetObserver* observer) const;

  // Showing and closing.
  void Show();
  void ShowInactive();
  // Shows in |state| (maximized, minimized, full screen, inactive or
  // normal) whatever the initial show state was.
  void ShowWithWindowState(ui::WindowShowState state);
  void Hide();
  void Close();
  void CloseNow();
  bool IsClosed() const { return closing_ || destroyed_; }
  bool IsVisible() const;

  // Geometry (window bounds in screen coordinates).
  void SetBounds(const gfx::Rect& bounds);
  void SetSize(const gfx::Size& size);
  // Centres a window of |size| on the work area of its screen.
  void CenterWindow(const gfx::Size& size);
  gfx::Rect GetWindowBoundsInScreen() const;
  gfx::Rect GetClientAreaBoundsInScreen() const;
  gfx::Rect GetRestoredBounds() const;
  // The window-size limits come from the contents view's minimum and
  // maximum sizes plus the frame, and the resize, maximize and minimize
  // bits of the style from the delegate's answers; call after they change.
  void OnSizeConstraintsChanged();

  // Whether windows of this process may be transparent (composited): with
  // it, a composited frameless window keeps its thick frame at creation and
  // size-constraint changes never take resize bits away.
  static void SetTransparencyAllowed(bool allowed);
  // Whether every frame is drawn by the CPU (the software output device).
  static void SetForceCpuDraw(bool force);

  // The compositor's frame: |damage| (window coordinates) of the window's
  // image is drawn, by the CPU into the window (its DC, or the layered
  // image of a transparent one) or by the accelerated path.
  void PaintFrame(const gfx::Rect& damage);

  // States.
  void Maximize();
  void Minimize();
  void Restore();
  void SetFullscreen(bool fullscreen);
  bool IsMaximized() const;
  bool IsMinimized() const;
  bool IsFullscreen() const;
  void Activate();
  void Deactivate();
  bool IsActive() const;
  void SetAlwaysOnTop(bool on_top);
  bool IsAlwaysOnTop() const;
  void SetVisibleOnAllWorkspaces(bool always_visible);
  bool IsVisibleOnAllWorkspaces() const;
  // The window's shape as rectangles in window coordinates; null removes it.
  void SetShape(const std::vector<gfx::Rect>* shape);
  void SetOpacity(unsigned char opacity);
  bool IsTranslucent() const { return translucent_; }

  // Frame.
  void UpdateWindowTitle();
  void UpdateWindowIcon();
  void FrameTypeChanged();
  int frame_type_changed_count() const { return frame_type_changed_count_; }
  void set_frame_type(FrameType frame_type) { frame_type_ = frame_type; }
  FrameType frame_type() const { return frame_type_; }
  bool ShouldUseNativeFrame() const;
  // The window has a menu bar (set by whoever attaches one).
  void set_has_menu_bar(bool has_menu_bar) { has_menu_bar_ = has_menu_bar; }
  bool has_menu_bar() const { return has_menu_bar_; }

  // Parts.
  gfx::NativeView GetNativeView() const;
  gfx::NativeWindow GetNativeWindow() const;
  ui::DesktopWindow* desktop_window() const { return window_; }
  WidgetDelegate* widget_delegate() const { return delegate_; }
  View* GetRootView() const { return root_view_.get(); }
  View* GetContentsView() const;
  NonClientView* non_client_view() const { return non_client_view_; }
  ClientView* client_view() const;
  FocusManager* GetFocusManager();
  const FocusManager* GetFocusManager() const;
  const std::string& name() const { return name_; }

  // ui::DesktopWindowClient:
  void OnDesktopSysCommand(int command) override;
  void OnDesktopVisibilityChanged(bool visible) override;
  void OnDesktopBoundsChanged(const gfx::Rect& old_bounds,
                              const gfx::Rect& new_bounds) override;
  void OnDesktopSizeNotification(int type) override;
  void OnDesktopWindowStateChanged() override;
  void OnDesktopActivationChanged(bool active) override;
  void OnDesktopCloseRequested() override;
  void OnDesktopMenuCommand(int command_id) override;
  bool OnDesktopKeyPressed(int key_code, int flags) override;
  bool OnDesktopKeyEvent(bool down, int key_code, int flags) override;
  bool OnDesktopMouseEvent(const ui::MouseEvent& event) override;
  bool OnDesktopClickButton(const std::string& name) override;
  bool OnDesktopTypeText(const std::string& field,
                         const std::string& text) override;
  void OnDesktopWindowDestroyed() override;
  void OnDesktopStyleChanging(int index, uint32_t new_value) override;
  bool OnDesktopNCCalcSize(bool wparam, gfx::Insets* insets) override;
  void OnDesktopPaint(const gfx::Rect& invalid) override;

  // HWNDMessageHandlerDelegate:
  bool IsWidgetWindow() const override;
  bool IsUsingCustomFrame() const override;
  bool GetClientAreaInsets(gfx::Insets* insets) const override;
  std::vector<gfx::Rect> GetWindowMask(const gfx::Size& size) override;
  bool CanResize() const override;
  bool CanMaximize() const override;
  bool CanMinimize() const override;
  bool HandlePaintAccelerated(const gfx::Rect& invalid) override;
  void HandlePaint(const gfx::Rect& damage) override;
  void HandleFrameChanged() override;

  HWNDMessageHandler* message_handler() const { return handler_.get(); }

 private:
  // The view keys go to: the focused one, else the one the delegate would
  // focus first.
  View* KeyTarget();
  class DefaultDelegate;

  std::vector<WidgetObserver*> ObserversCopy() const;
  bool StillObserving(WidgetObserver* observer) const;
  void LayoutRootView();
  uint32_t ComputeStyle() const;
  void UpdateSizeLimits();
  uint32_t ComputeExStyle() const;

  ui::DesktopWindow* window_ = nullptr;
  // The window procedure of window types, and the software output.
  std::unique_ptr<HWNDMessageHandler> handler_;
  std::unique_ptr<SoftwareOutputDeviceWin> output_device_;
  WidgetDelegate* delegate_ = nullptr;
  std::unique_ptr<DefaultDelegate> owned_delegate_;
  std::unique_ptr<View> root_view_;
  NonClientView* non_client_view_ = nullptr;
  std::unique_ptr<FocusManager> focus_manager_;
  std::vector<WidgetObserver*> observers_;
  InitParams::Ownership ownership_ = InitParams::NATIVE_WIDGET_OWNS_WIDGET;
  InitParams::Type type_ = InitParams::TYPE_WINDOW;
  ui::WindowShowState saved_show_state_ = ui::SHOW_STATE_DEFAULT;
  FrameType frame_type_ = FRAME_TYPE_DEFAULT;
  bool remove_standard_frame_ = false;
  bool translucent_ = false;
  bool activatable_ = true;
  bool has_menu_bar_ = false;
  bool closing_ = false;
  bool destroyed_ = false;
  bool deleting_ = false;
  int frame_type_changed_count_ = 0;
  std::string name_;
  // Lets a posted CloseNow() see that the widget is gone.
  std::shared_ptr<Widget*> self_;
};

}  // namespace views

#endif  // VIEWS_WIDGET_WIDGET_H_
