/*
 * Answers for a window without a visible frame: client area and window are the same rectangle, so
 * both size conversions return what they are given and the real work is the hit test. That test
 * goes through full screen, resize edges, draggable region and client view in that order, and the
 * first one with an answer wins.
 */
#include "src/browser/native_window_frame_view.h"

#include "src/browser/native_window_aura.h"
#include "views/widget/widget.h"
#include "views/window/client_view.h"
#include "views/window/hit_test.h"

namespace qv {

const char NativeWindowFrameView::kViewClassName[] =
    "content/qv/src/browser/NativeWindowFrameView";

NativeWindowFrameView::NativeWindowFrameView(views::Widget* frame,
                                             NativeWindowAura* window)
    : frame_(frame), window_(window) {}

NativeWindowFrameView::~NativeWindowFrameView() = default;

gfx::Rect NativeWindowFrameView::GetBoundsForClientView() const {
  return GetLocalBounds();
}

gfx::Rect NativeWindowFrameView::GetWindowBoundsForClientBounds(
    const gfx::Rect& client_bounds) const {
  return client_bounds;
}

int NativeWindowFrameView::NonClientHitTest(const gfx::Point& point) {
  if (frame_->IsFullscreen())
    return HTCLIENT;

  // Maximized windows pass a border of 0, which leaves no strip inside the edges to resize by.
  const int border = frame_->IsMaximized() ? 0 : kResizeInsideBoundsSize;
  const bool can_resize =
      frame_->widget_delegate() && frame_->widget_delegate()->CanResize();
  int frame_component =
      GetHTComponentForFrame(point, border, border, kResizeAreaCornerSize,
                             kResizeAreaCornerSize, can_resize);
  if (frame_component != HTNOWHERE)
    return frame_component;

  // The draggable region is in the page's coordinates, below the toolbar.
  gfx::Point in_page = point;
  // Points on the toolbar itself get a negative y here.
  if (window_->toolbar())
    in_page.set_y(in_page.y() - NativeWindowAura::kToolbarHeight);
  if (window_->IsInDraggableRegion(in_page))
    return HTCAPTION;

  int client_component = HTNOWHERE;
  if (views::ClientView* client = frame_->client_view())
    client_component = client->NonClientHitTest(point);
  // A point nobody claims drags the window, so HTNOWHERE is never returned.
  return client_component != HTNOWHERE ? client_component : HTCAPTION;
}

const char* NativeWindowFrameView::GetClassName() const {
  return kViewClassName;
}

}  // namespace qv
