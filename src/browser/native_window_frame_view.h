// The frame of a frameless shell window: no visible frame, resize borders
// just inside the window's edges, and the page's draggable region as the
// caption.

#ifndef QV_SRC_BROWSER_NATIVE_WINDOW_FRAME_VIEW_H_
#define QV_SRC_BROWSER_NATIVE_WINDOW_FRAME_VIEW_H_

#include "views/window/non_client_view.h"

namespace views {
class Widget;
}

namespace qv {

class NativeWindowAura;

class NativeWindowFrameView : public views::NonClientFrameView {
 public:
  static const char kViewClassName[];
  static constexpr int kResizeInsideBoundsSize = 5;
  static constexpr int kResizeAreaCornerSize = 16;

  NativeWindowFrameView(views::Widget* frame, NativeWindowAura* window);
  ~NativeWindowFrameView() override;

  NativeWindowFrameView(const NativeWindowFrameView&) = delete;
  NativeWindowFrameView& operator=(const NativeWindowFrameView&) = delete;

  // views::NonClientFrameView:
  gfx::Rect GetBoundsForClientView() const override;
  gfx::Rect GetWindowBoundsForClientBounds(
      const gfx::Rect& client_bounds) const override;
  int NonClientHitTest(const gfx::Point& point) override;
  const char* GetClassName() const override;

 private:
  views::Widget* frame_;
  NativeWindowAura* window_;
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_NATIVE_WINDOW_FRAME_VIEW_H_
