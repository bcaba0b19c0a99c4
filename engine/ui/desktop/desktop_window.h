// One top-level window of the desktop model: what the OS knows about it.
// Program calls (Show, SetBounds, Maximize, ...) and user actions (User*)
// change it; each change is recorded as an event and reported to the
// window's client in the order documented in desktop_window_client.h.

#ifndef UI_DESKTOP_DESKTOP_WINDOW_H_
#define UI_DESKTOP_DESKTOP_WINDOW_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/desktop/desktop_native_view.h"
#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace base {
class DictionaryValue;
}

namespace ui {

class Desktop;
class DesktopWindowClient;

enum class DesktopShowState { kNormal, kMaximized, kMinimized, kFullscreen };

const char* DesktopShowStateName(DesktopShowState state);

// The fixed frame of a native (system-drawn) window: a 31-pixel title bar
// and 8-pixel borders. Frameless windows have none.
inline constexpr gfx::Insets kNativeFrameInsets(31, 8, 8, 8);

// ITaskbarList3 progress states (TBPFLAG values).
inline constexpr int kTaskbarProgressNone = 0;
inline constexpr int kTaskbarProgressIndeterminate = 1;
inline constexpr int kTaskbarProgressNormal = 2;
inline constexpr int kTaskbarProgressError = 4;
inline constexpr int kTaskbarProgressPaused = 8;

struct DesktopWindowParams {
  std::string type = "window";  // "window", "popup", "menu", "bubble"...
  gfx::Rect bounds;             // Window bounds in screen coordinates.
  bool has_native_frame = true;
  bool transparent = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool show_in_taskbar = true;
  std::string title;
};

class DesktopWindow {
 public:
  enum class ShowCommand {
    kNormal,
    kInactive,
    kMaximized,
    kMinimized,
    kFullscreen
  };

  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  int id() const { return id_; }
  const std::string& type() const { return type_; }
  DesktopNativeView* native_view() { return &native_view_; }
  DesktopWindowClient* client() const { return client_; }
  void set_client(DesktopWindowClient* client) { client_ = client; }

  // Geometry. Client bounds are the window bounds less the frame (none in
  // full screen).
  const gfx::Rect& bounds() const { return bounds_; }
  gfx::Rect client_bounds() const;
  gfx::Insets frame_insets() const;
  bool has_native_frame() const { return has_native_frame_; }
  // The bounds the window returns to when it leaves maximized, minimized or
  // full screen (its bounds while normal).
  gfx::Rect restored_bounds() const;

  bool visible() const { return visible_; }
  DesktopShowState state() const { return state_; }
  bool IsMaximized() const { return state_ == DesktopShowState::kMaximized; }
  bool IsMinimized() const { return state_ == DesktopShowState::kMinimized; }
  bool IsFullscreen() const { return state_ == DesktopShowState::kFullscreen; }
  bool IsActive() const;

  // Program calls. |activate| false shows a maximized or full-screen window
  // without taking activation.
  void Show(ShowCommand command, bool activate = true);
  void Hide();
  // Size is kept within the size limits. While maximized, minimized or in
  // full screen only the restored bounds change.
  void SetBounds(const gfx::Rect& bounds);
  void Maximize();
  void Minimize();
  // Back to normal; a window minimized from maximized returns to maximized;
  // full screen is left.
  void Restore();
  void SetFullscreen(bool fullscreen);
  void Activate();
  void Deactivate();

  // Window-size limits; a 0 dimension of |max| means no limit.
  void SetSizeLimits(const gfx::Size& min, const gfx::Size& max);
  const gfx::Size& min_size() const { return min_size_; }
  const gfx::Size& max_size() const { return max_size_; }
  void SetResizable(bool resizable, bool maximizable, bool minimizable);
  bool resizable() const { return resizable_; }
  bool maximizable() const { return maximizable_; }
  bool minimizable() const { return minimizable_; }

  void SetTitle(const std::string& title);
  const std::string& title() const { return title_; }
  // The window icon as the OS sees it: present or not, and its size.
  void SetIcon(bool has_icon, const gfx::Size& size);
  bool has_icon() const { return has_icon_; }
  const gfx::Size& icon_size() const { return icon_size_; }

  void SetAlwaysOnTop(bool on_top);
  bool always_on_top() const { return always_on_top_; }
  void SetVisibleOnAllWorkspaces(bool all);
  bool visible_on_all_workspaces() const { return all_workspaces_; }
  bool transparent() const { return transparent_; }
  void set_transparent(bool transparent) { transparent_ = transparent; }

  // Window styles (GWL_STYLE, GWL_EXSTYLE).
  void SetStyles(uint32_t style, uint32_t ex_style);
  uint32_t style() const { return style_; }
  uint32_t ex_style() const { return ex_style_; }

  // The window shape (SetWindowRgn); nullopt removes it.
  void SetRegion(std::optional<std::vector<gfx::Rect>> region);
  const std::optional<std::vector<gfx::Rect>>& region() const {
    return region_;
  }
  // SetWindowPos with SWP_FRAMECHANGED: the client recomputes its
  // non-client area (WM_NCCALCSIZE) and the change is recorded with the
  // call's flags.
  void FrameChanged(uint32_t flags);
  int frame_change_count() const { return frame_change_count_; }
  // DWMWA_NCRENDERING_POLICY (0 until set).
  void SetNCRenderingPolicy(int policy);
  int nc_rendering_policy() const { return nc_rendering_policy_; }
  // What reached the screen: a window DC's damage or an accelerated
  // frame ("dc", "accelerated"), and UpdateLayeredWindow's pushes.
  void RecordPaint(const char* path, const gfx::Rect& rect);
  int paint_count(const std::string& path) const;
  struct LayeredUpdate {
    gfx::Rect bounds;  // Screen position and size.
    uint32_t color_key = 0;
    int constant_alpha = 0;
    bool per_pixel_alpha = false;
    uint32_t flags = 0;
    int transparent_pixels = 0;  // Pixels with alpha 0 in the source.
  };
  void PushLayered(const LayeredUpdate& update);
  int layered_count() const { return layered_count_; }
  const LayeredUpdate& last_layered() const { return last_layered_; }
  // Sends WM_PAINT for |invalid| (window coordinates) to the client.
  void Invalidate(const gfx::Rect& invalid);

  void SetFrameExtended(bool extended);
  bool frame_extended() const { return frame_extended_; }

  // The menu bar: a desktop menu handle, 0 for none.
  void SetMenu(int menu_handle);
  int menu_handle() const { return menu_handle_; }

  // Taskbar.
  void SetInTaskbar(bool in_taskbar);
  bool in_taskbar() const { return in_taskbar_; }
  void SetOverlay(bool has_icon, const std::string& description);
  bool has_overlay() const { return has_overlay_; }
  const std::string& overlay_description() const {
    return overlay_description_;
  }
  void SetProgressState(int state);
  void SetProgressValue(uint64_t completed, uint64_t total);
  int progress_state() const { return progress_state_; }
  uint64_t progress_completed() const { return progress_completed_; }
  uint64_t progress_total() const { return progress_total_; }

  // FlashWindowEx: |flags| 0 stops; |count| 0 flashes until stopped.
  void Flash(uint32_t flags, uint32_t count, uint32_t timeout);
  bool flashing() const { return flash_flags_ != 0; }
  uint32_t flash_flags() const { return flash_flags_; }
  uint32_t flash_count() const { return flash_count_; }

  // User actions, as if done with the mouse or keyboard: they arrive as the
  // OS would deliver them (system command first).
  void UserClose();
  void UserMinimize();
  void UserMaximize();
  void UserRestore();
  void UserActivate();
  // Dragging the frame: the move always happens, a size change only when
  // the window is resizable.
  void UserSetBounds(const gfx::Rect& bounds);
  void UserMenuCommand(int command_id);
  bool UserKeyPress(int key_code, int flags);
  bool UserClickButton(const std::string& name);
  // A key held down or released while this window has the keyboard.
  bool UserKeyEvent(bool down, int key_code, int flags);
  // The mouse at |point| of the client area (client coordinates): a move,
  // a button press or release (|button| 0 left, 1 middle, 2 right;
  // |click_count| 2 for the second press of a double click), or a wheel
  // turn of (|dx|, |dy|) pixels. False, with nothing done, for a point
  // outside the client area.
  enum class MouseAction { kMove, kPress, kRelease, kWheel };
  bool UserMouse(MouseAction action,
                 const gfx::Point& point,
                 int button,
                 int click_count,
                 int flags,
                 int dx = 0,
                 int dy = 0);
  bool UserTypeText(const std::string& field, const std::string& text);

 private:
  friend class Desktop;

  DesktopWindow(Desktop* desktop,
                int id,
                const DesktopWindowParams& params,
                DesktopWindowClient* client);

  std::unique_ptr<base::DictionaryValue> Fields() const;
  void Record(const char* event,
              std::unique_ptr<base::DictionaryValue> fields) const;
  gfx::Size ClampSize(const gfx::Size& size) const;
  gfx::Rect TargetBoundsFor(DesktopShowState state) const;
  // Moves to |state| with the notifications in their documented order.
  void TransitionTo(DesktopShowState state, int sys_command, bool activate);
  void ApplyBounds(const gfx::Rect& bounds, bool size_notification);
  void NotifyBounds(const gfx::Rect& old_bounds);

  Desktop* desktop_;
  const int id_;
  const std::string type_;
  DesktopWindowClient* client_;
  DesktopNativeView native_view_;

  gfx::Rect bounds_;
  gfx::Rect normal_bounds_;  // Bounds while kNormal.
  bool has_native_frame_;
  bool visible_ = false;
  DesktopShowState state_ = DesktopShowState::kNormal;
  // What Restore() returns to from minimized, and what leaving full screen
  // returns to.
  DesktopShowState state_before_minimize_ = DesktopShowState::kNormal;
  DesktopShowState state_before_fullscreen_ = DesktopShowState::kNormal;

  gfx::Size min_size_;
  gfx::Size max_size_;
  bool resizable_ = true;
  bool maximizable_ = true;
  bool minimizable_ = true;

  std::string title_;
  bool has_icon_ = false;
  gfx::Size icon_size_;
  bool always_on_top_;
  bool all_workspaces_;
  bool transparent_;
  uint32_t style_ = 0;
  uint32_t ex_style_ = 0;
  std::optional<std::vector<gfx::Rect>> region_;
  bool frame_extended_ = false;
  int frame_change_count_ = 0;
  int nc_rendering_policy_ = 0;
  int dc_paint_count_ = 0;
  int accelerated_paint_count_ = 0;
  int layered_count_ = 0;
  LayeredUpdate last_layered_;
  int menu_handle_ = 0;

  bool in_taskbar_;
  bool has_overlay_ = false;
  std::string overlay_description_;
  int progress_state_ = kTaskbarProgressNone;
  uint64_t progress_completed_ = 0;
  uint64_t progress_total_ = 0;
  uint32_t flash_flags_ = 0;
  uint32_t flash_count_ = 0;
};

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_WINDOW_H_
