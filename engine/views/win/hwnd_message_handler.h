// The window procedure of a toolkit window: what it does with the window
// messages that shape the frame (WM_CREATE, WM_NCCALCSIZE,
// WM_STYLECHANGING, WM_PAINT) and with the widget's frame-type and
// size-constraint notifications, for transparent windows and CPU drawing.
//
// Two process-wide answers steer it; the embedder sets them before the
// first widget and never changes them while windows exist:
// - transparency allowed (true at start): composited windows keep the
//   frame bits a resizable border needs and get a whole-window region;
// - force CPU draw (false at start): every frame is drawn by the CPU path
//   and no hide-and-show repaint follows a frame-type change.

#ifndef VIEWS_WIN_HWND_MESSAGE_HANDLER_H_
#define VIEWS_WIN_HWND_MESSAGE_HANDLER_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"
#include "win/win_types.h"

namespace views {

void SetTransparencyAllowed(bool allowed);
bool IsTransparencyAllowed();
void SetForceCpuDraw(bool force);
bool IsForceCpuDraw();

// What the handler asks of its owner (the desktop window host).
class HWNDMessageHandlerDelegate {
 public:
  // False for windows that are not the toolkit's top-level widgets.
  virtual bool IsWidgetWindow() const = 0;
  // The window draws its own frame (frameless or a custom frame).
  virtual bool IsUsingCustomFrame() const = 0;
  // Client-area insets the owner wants instead of the system's frame.
  virtual bool GetClientAreaInsets(gfx::Insets* insets) const = 0;
  // The owner's window shape for |size|; empty for none.
  virtual std::vector<gfx::Rect> GetWindowMask(const gfx::Size& size) = 0;
  virtual bool CanResize() const = 0;
  virtual bool CanMaximize() const = 0;
  virtual bool CanMinimize() const = 0;
  // WM_PAINT: true when the accelerated path painted |invalid|; otherwise
  // the software paint follows.
  virtual bool HandlePaintAccelerated(const gfx::Rect& invalid) = 0;
  // The software paint: the compositor's redraw of |damage|.
  virtual void HandlePaint(const gfx::Rect& damage) = 0;
  virtual void HandleFrameChanged() = 0;

 protected:
  virtual ~HWNDMessageHandlerDelegate() = default;
};

class HWNDMessageHandler {
 public:
  // |frameless|: made with its standard frame removed. |style| and
  // |ex_style|: the styles the window is created with (kept as the cached
  // styles). |popup_or_child|: size constraints never touch its style.
  HWNDMessageHandler(HWNDMessageHandlerDelegate* delegate,
                     bool frameless,
                     bool popup_or_child,
                     uint32_t style,
                     uint32_t ex_style);
  ~HWNDMessageHandler();

  HWNDMessageHandler(const HWNDMessageHandler&) = delete;
  HWNDMessageHandler& operator=(const HWNDMessageHandler&) = delete;

  // The handler registered for |hwnd|, or null.
  static HWNDMessageHandler* ForHWND(HWND hwnd);

  // The styles a widget window starts with: the overlapped-window bits less
  // what the delegate's answers take away, then the frameless and
  // composited rules. |ex_style| must already hold WS_EX_COMPOSITED when
  // the window is composited.
  static uint32_t CreationStyle(uint32_t base_style,
                                uint32_t ex_style,
                                bool frameless,
                                bool can_resize,
                                bool can_maximize,
                                bool can_minimize);

  // The window exists: WM_CREATE.
  void OnCreate(HWND hwnd);
  // WM_NCCALCSIZE: true with |insets| (the non-client area) when computed
  // here, false when left to the system.
  bool OnNCCalcSize(bool wparam, gfx::Insets* insets);
  // WM_STYLECHANGING for GWL_STYLE or GWL_EXSTYLE.
  void OnStyleChanging(int index, const STYLESTRUCT& change);
  // WM_PAINT.
  void OnPaint(const gfx::Rect& invalid);
  // Window region reset: when the frame type or size changes.
  void ResetWindowRegion(bool force, bool redraw);
  void FrameTypeChanged();
  void SizeConstraintsChanged();
  // The custom region (null removes it), applied at once.
  void SetRegion(const std::vector<gfx::Rect>* region);
  void set_fullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
  void OnWindowGone();

  HWND hwnd() const { return hwnd_; }
  bool frameless() const { return frameless_; }
  uint32_t cached_style() const { return cached_style_; }
  uint32_t cached_ex_style() const { return cached_ex_style_; }

 private:
  bool IsComposited() const;

  HWNDMessageHandlerDelegate* delegate_;
  HWND hwnd_ = nullptr;
  const bool frameless_;
  const bool popup_or_child_;
  uint32_t cached_style_;
  uint32_t cached_ex_style_;
  std::optional<std::vector<gfx::Rect>> custom_region_;
  bool fullscreen_ = false;
  bool first_nccalcsize_ = true;
};

}  // namespace views

#endif  // VIEWS_WIN_HWND_MESSAGE_HANDLER_H_
