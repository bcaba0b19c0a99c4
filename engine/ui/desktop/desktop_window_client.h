// What a desktop window tells its owner (the toolkit's native widget), as
// the OS would through window messages.
//
// One transition (show, maximize, minimize, restore, full screen, resize)
// reaches the client in this fixed order:
//   1. OnDesktopSysCommand    - only when the user asked (caption buttons,
//                               the driver); SC_MINIMIZE, SC_MAXIMIZE, ...
//   2. (the model's state is already the new one from here on)
//   3. OnDesktopVisibilityChanged - when shown or hidden
//   4. OnDesktopBoundsChanged  - when the window rectangle changed
//   5. OnDesktopSizeNotification - SIZE_RESTORED / SIZE_MINIMIZED /
//                               SIZE_MAXIMIZED, when the show state or the
//                               size changed
//   6. OnDesktopWindowStateChanged - when the show state changed
//   7. OnDesktopActivationChanged - when activation moved as a consequence
//                               (deactivated by minimize or hide, activated by
//                               show, maximize or restore)

#ifndef UI_DESKTOP_DESKTOP_WINDOW_CLIENT_H_
#define UI_DESKTOP_DESKTOP_WINDOW_CLIENT_H_

#include <cstdint>
#include <string>

#include "ui/events/event.h"
#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/rect.h"

namespace ui {

// WM_SYSCOMMAND values.
inline constexpr int kSysCommandSize = 0xF000;
inline constexpr int kSysCommandMove = 0xF010;
inline constexpr int kSysCommandMinimize = 0xF020;
inline constexpr int kSysCommandMaximize = 0xF030;
inline constexpr int kSysCommandClose = 0xF060;
inline constexpr int kSysCommandRestore = 0xF120;

// WM_SIZE types.
inline constexpr int kSizeRestored = 0;
inline constexpr int kSizeMinimized = 1;
inline constexpr int kSizeMaximized = 2;

class DesktopWindowClient {
 public:
  virtual void OnDesktopSysCommand(int command) {}
  virtual void OnDesktopVisibilityChanged(bool visible) {}
  virtual void OnDesktopBoundsChanged(const gfx::Rect& old_bounds,
                                      const gfx::Rect& new_bounds) {}
  virtual void OnDesktopSizeNotification(int type) {}
  virtual void OnDesktopWindowStateChanged() {}
  virtual void OnDesktopActivationChanged(bool active) {}

  // User input. A close request (the close button, Alt+F4) only asks: the
  // client decides whether to close.
  virtual void OnDesktopCloseRequested() {}
  virtual void OnDesktopMenuCommand(int command_id) {}
  // A key pressed while the window is active; |flags| are ui::EventFlags.
  // Returns true when handled.
  virtual bool OnDesktopKeyPressed(int key_code, int flags) { return false; }
  // A key goes down or up (held) while the window is active.
  virtual bool OnDesktopKeyEvent(bool down, int key_code, int flags) {
    return false;
  }
  // A mouse event at a point of the client area (client coordinates).
  virtual bool OnDesktopMouseEvent(const MouseEvent& event) { return false; }
  // A click on the window's button named |name| (its tooltip). Returns
  // true when such a button is shown, even if it is disabled.
  virtual bool OnDesktopClickButton(const std::string& name) { return false; }
  // The user clicks into the text field named |field| (the focused one when
  // empty), selects all and types |text|. Returns true when there is one.
  virtual bool OnDesktopTypeText(const std::string& field,
                                 const std::string& text) {
    return false;
  }

  // Window messages the window procedure takes.
  // WM_STYLECHANGING: GWL_STYLE or GWL_EXSTYLE (|index|) is about to become
  // |new_value|; the change goes ahead whatever the client does.
  virtual void OnDesktopStyleChanging(int index, uint32_t new_value) {}
  // WM_NCCALCSIZE (|wparam| true: the NCCALCSIZE_PARAMS form): true when the
  // client computed the non-client area itself (|insets|), false to leave
  // it to the system (the native frame, when the window has one).
  virtual bool OnDesktopNCCalcSize(bool wparam, gfx::Insets* insets) {
    return false;
  }
  // WM_PAINT for |invalid| (window coordinates).
  virtual void OnDesktopPaint(const gfx::Rect& invalid) {}

  // The window is going away (the desktop itself is torn down); the client
  // must not touch it afterwards.
  virtual void OnDesktopWindowDestroyed() {}

 protected:
  virtual ~DesktopWindowClient() = default;
};

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_WINDOW_CLIENT_H_
