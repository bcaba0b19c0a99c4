// The compositor's software output for a native window: at the end of each
// frame it puts the canvas on the screen, through the window's DC or, for
// a composited (transparent) window, as a layered window's image with
// per-pixel alpha.

#ifndef VIEWS_WIN_SOFTWARE_OUTPUT_DEVICE_WIN_H_
#define VIEWS_WIN_SOFTWARE_OUTPUT_DEVICE_WIN_H_

#include "ui/gfx/geometry/rect.h"
#include "win/win_types.h"

class SkBitmap;

namespace views {

class SoftwareOutputDeviceWin {
 public:
  // Composited when the window's extended style has WS_EX_COMPOSITED now.
  explicit SoftwareOutputDeviceWin(HWND hwnd);

  SoftwareOutputDeviceWin(const SoftwareOutputDeviceWin&) = delete;
  SoftwareOutputDeviceWin& operator=(const SoftwareOutputDeviceWin&) = delete;

  // The frame is drawn: |canvas| is the window's image (its size is the
  // viewport), |damage| what changed, in window coordinates. Nothing is
  // drawn when the damage, cut to the viewport, is empty.
  void EndPaint(const SkBitmap& canvas, const gfx::Rect& damage);

  bool composited() const { return composited_; }

 private:
  HWND hwnd_;
  bool composited_;
};

}  // namespace views

#endif  // VIEWS_WIN_SOFTWARE_OUTPUT_DEVICE_WIN_H_
