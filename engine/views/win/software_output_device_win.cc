/*
 * Puts finished software frames on the screen. Each frame is cut to the canvas, then takes one of
 * two routes: a plain window is painted through its DC, a composited one is turned into a layered
 * window and handed its image with alpha. The route is fixed at construction unless CPU drawing is
 * forced.
 */
#include "views/win/software_output_device_win.h"

#include "ui/desktop/desktop_window.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "views/win/hwnd_message_handler.h"
#include "win/hwnd_util.h"
#include "win/window_services.h"

namespace views {

SoftwareOutputDeviceWin::SoftwareOutputDeviceWin(HWND hwnd)
    : hwnd_(hwnd),
      composited_((static_cast<uint32_t>(GetWindowLongW(hwnd, GWL_EXSTYLE)) &
                   WS_EX_COMPOSITED) != 0) {}

void SoftwareOutputDeviceWin::EndPaint(const SkBitmap& canvas,
                                       const gfx::Rect& damage) {
  gfx::Rect rect = damage;
  rect.Intersect(gfx::Rect(canvas.width(), canvas.height()));
  if (rect.IsEmpty())
    return;
  const uint32_t ex_style =
      static_cast<uint32_t>(GetWindowLongW(hwnd_, GWL_EXSTYLE));
  if (IsForceCpuDraw()) {
    // A window can become transparent after it was made: decide per frame.
    HWNDMessageHandler* handler = HWNDMessageHandler::ForHWND(hwnd_);
    // WS_EX_LAYERED counts as well because the layered route below swaps WS_EX_COMPOSITED for it;
    // otherwise the next frame would fall back to the DC.
    composited_ = (ex_style & (WS_EX_COMPOSITED | WS_EX_LAYERED)) && handler &&
                  handler->frameless();
  }
  if (!composited_) {
    PaintWindowDC(hwnd_, rect);
    return;
  }
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd_);
  if (!window)
    return;
  const gfx::Rect screen = window->bounds();
  SetWindowLongW(
      hwnd_, GWL_EXSTYLE,
      static_cast<LONG>((ex_style & ~WS_EX_COMPOSITED) | WS_EX_LAYERED));
  POINT position = {screen.x(), screen.y()};
  SIZE size = {screen.width(), screen.height()};
  POINT origin = {0, 0};
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The whole window is updated, not just the damage. Constant alpha 255 leaves transparency to
  // the pixels.
  UpdateLayeredWindow(hwnd_, nullptr, &position, &size, &canvas, &origin,
                      RGB(255, 255, 255), &blend, ULW_ALPHA);
}

}  // namespace views
