/*
 * Arranges a window as two layers, a frame view and a client view, and decides which part of the
 * window a point hits. NonClientView owns both layers: it sizes the frame first, asks it where the
 * client area goes, and passes hit tests, masks and title updates to it. The native frame reserves
 * insets around the client area, whereas the frameless one gives it everything. Size limits travel
 * the other way, from the client view outwards through the frame's conversion to window bounds.
 */
#include "views/window/non_client_view.h"

#include "ui/desktop/desktop_window.h"
#include "views/widget/widget.h"
#include "views/widget/widget_delegate.h"
#include "views/window/client_view.h"
#include "views/window/hit_test.h"

namespace views {

NonClientFrameView::NonClientFrameView() = default;

NonClientFrameView::~NonClientFrameView() = default;

// Sides are tested before top and bottom, and corners reach further along the top and bottom edges
// than up the sides from below. In a 100x100 frame with thickness 4 and corner sizes 16, (2,10)
// and (10,2) are both HTTOPLEFT, (10,98) is HTBOTTOMLEFT, but (2,90) is HTLEFT because only y >=
// 96 counts as the bottom corner there.
int NonClientFrameView::GetHTComponentForFrame(const gfx::Point& point,
                                               int top_resize_border_height,
                                               int resize_border_thickness,
                                               int top_resize_corner_height,
                                               int resize_corner_width,
                                               bool can_resize) {
  int component;
  int w = width();
  int h = height();
  if (point.x() < resize_border_thickness) {
    if (point.y() < top_resize_corner_height)
      component = HTTOPLEFT;
    else if (point.y() >= h - resize_border_thickness)
      component = HTBOTTOMLEFT;
    else
      component = HTLEFT;
  } else if (point.x() >= w - resize_border_thickness) {
    if (point.y() < top_resize_corner_height)
      component = HTTOPRIGHT;
    else if (point.y() >= h - resize_border_thickness)
      component = HTBOTTOMRIGHT;
    else
      component = HTRIGHT;
  } else if (point.y() < top_resize_border_height) {
    if (point.x() < resize_corner_width)
      component = HTTOPLEFT;
    else if (point.x() >= w - resize_corner_width)
      component = HTTOPRIGHT;
    else
      component = HTTOP;
  } else if (point.y() >= h - resize_border_thickness) {
    if (point.x() < resize_corner_width)
      component = HTBOTTOMLEFT;
    else if (point.x() >= w - resize_corner_width)
      component = HTBOTTOMRIGHT;
    else
      component = HTBOTTOM;
  } else {
    // Returned before the fixed-size rule below, so a point off the border is HTNOWHERE whether or
    // not the window can resize, and the caller decides what it is.
    return HTNOWHERE;
  }
  // A fixed-size window's edges are plain borders.
  return can_resize ? component : HTBORDER;
}

const char* NonClientFrameView::GetClassName() const {
  return "NonClientFrameView";
}

NativeFrameView::NativeFrameView(Widget* widget) : widget_(widget) {}

NativeFrameView::~NativeFrameView() = default;

// static
gfx::Insets NativeFrameView::FrameInsets() {
  return ui::kNativeFrameInsets;
}

gfx::Rect NativeFrameView::GetBoundsForClientView() const {
  gfx::Rect client = GetLocalBounds();
  // A fullscreen window shows no frame, so the client view gets the full bounds.
  if (!widget_ || !widget_->IsFullscreen())
    client.Inset(FrameInsets());
  return client;
}

gfx::Rect NativeFrameView::GetWindowBoundsForClientBounds(
    const gfx::Rect& client_bounds) const {
  gfx::Rect window = client_bounds;
  // Negated insets grow the rectangle outwards.
  window.Inset(-FrameInsets());
  return window;
}

int NativeFrameView::NonClientHitTest(const gfx::Point& point) {
  if (!GetLocalBounds().Contains(point))
    return HTNOWHERE;
  // The client area is tested first, so resize corners, which are wider than the border, cannot
  // claim points inside it.
  if (GetBoundsForClientView().Contains(point))
    return HTCLIENT;
  gfx::Insets insets = FrameInsets();
  bool can_resize = widget_ && widget_->widget_delegate() &&
                    widget_->widget_delegate()->CanResize();
  // The left inset serves as border thickness on every side, the top included. With insets of 4 at
  // the left and 30 at the top, a point in the middle of the top edge at y = 2 is a border, while
  // y = 20 falls through to HTCAPTION and drags the window.
  int edge = GetHTComponentForFrame(point, insets.left(), insets.left(), 16, 16,
                                    can_resize);
  if (edge != HTNOWHERE)
    return edge;
  return HTCAPTION;
}

const char* NativeFrameView::GetClassName() const {
  return "NativeFrameView";
}

FramelessFrameView::FramelessFrameView(Widget* widget) : widget_(widget) {}

FramelessFrameView::~FramelessFrameView() = default;

gfx::Rect FramelessFrameView::GetBoundsForClientView() const {
  return GetLocalBounds();
}

gfx::Rect FramelessFrameView::GetWindowBoundsForClientBounds(
    const gfx::Rect& client_bounds) const {
  return client_bounds;
}

int FramelessFrameView::NonClientHitTest(const gfx::Point& point) {
  if (!GetLocalBounds().Contains(point))
    return HTNOWHERE;
  // The client view can answer with non-client codes of its own, which lets a frameless window
  // have draggable areas. Without one, the whole area is client.
  if (widget_ && widget_->client_view())
    return widget_->client_view()->NonClientHitTest(point);
  return HTCLIENT;
}

const char* FramelessFrameView::GetClassName() const {
  return "FramelessFrameView";
}

NonClientView::NonClientView() = default;

NonClientView::~NonClientView() = default;

void NonClientView::SetFrameView(NonClientFrameView* frame_view) {
  // The previous frame view is destroyed here, so callers must not keep pointers to it or pass the
  // current one again.
  if (frame_view_) {
    RemoveChildView(frame_view_);
    delete frame_view_;
  }
  frame_view_ = frame_view;
  // Index 0 keeps the frame below the client view even when the client view was added first.
  if (frame_view_)
    AddChildViewAt(frame_view_, 0);
}

void NonClientView::set_client_view(ClientView* client_view) {
  // Ownership works as in SetFrameView: the old client view is deleted, not handed back.
  if (client_view_) {
    RemoveChildView(client_view_);
    delete client_view_;
  }
  client_view_ = client_view;
  if (client_view_)
    AddChildView(client_view_);
}

bool NonClientView::CanClose() {
  return !client_view_ || client_view_->CanClose();
}

void NonClientView::WindowClosing() {
  if (client_view_)
    client_view_->WidgetClosing();
}

gfx::Rect NonClientView::GetWindowBoundsForClientBounds(
    const gfx::Rect& client) const {
  return frame_view_ ? frame_view_->GetWindowBoundsForClientBounds(client)
                     : client;
}

int NonClientView::NonClientHitTest(const gfx::Point& point) {
  return frame_view_ ? frame_view_->NonClientHitTest(point) : HTCLIENT;
}

void NonClientView::GetWindowMask(const gfx::Size& size,
                                  std::vector<gfx::Rect>* mask) {
  // Without a frame view the mask is left as the caller passed it.
  if (frame_view_)
    frame_view_->GetWindowMask(size, mask);
}

void NonClientView::UpdateFrame() {
  if (frame_view_) {
    frame_view_->UpdateWindowTitle();
    frame_view_->UpdateWindowIcon();
  }
  // Runs even without a frame view, so the client view's bounds are refreshed too.
  Layout();
}

void NonClientView::ResetWindowControls() {
  if (frame_view_)
    frame_view_->ResetWindowControls();
}

gfx::Size NonClientView::GetMinimumSize() const {
  gfx::Size client =
      client_view_ ? client_view_->GetMinimumSize() : gfx::Size();
  return GetWindowBoundsForClientBounds(gfx::Rect(client)).size();
}

gfx::Size NonClientView::GetMaximumSize() const {
  gfx::Size client =
      client_view_ ? client_view_->GetMaximumSize() : gfx::Size();
  // Zero means unlimited, but adding the frame would make it a real limit. With 4 on each side, a
  // client maximum of 0x300 becomes 8x308, so the width is put back to 0 and the result is 0x308.
  gfx::Size window = GetWindowBoundsForClientBounds(gfx::Rect(client)).size();
  // No limit stays no limit.
  return gfx::Size(client.width() ? window.width() : 0,
                   client.height() ? window.height() : 0);
}

void NonClientView::Layout() {
  // The frame must be sized before the client view, because the frame views compute the client
  // bounds from their own current bounds.
  if (frame_view_)
    frame_view_->SetBoundsRect(GetLocalBounds());
  if (client_view_) {
    client_view_->SetBoundsRect(
        frame_view_ ? frame_view_->GetBoundsForClientView() : GetLocalBounds());
  }
  View::Layout();
}

const char* NonClientView::GetClassName() const {
  return "NonClientView";
}

}  // namespace views
