// The frame around a window's client area, and the view that joins the
// frame and the client view.

#ifndef VIEWS_WINDOW_NON_CLIENT_VIEW_H_
#define VIEWS_WINDOW_NON_CLIENT_VIEW_H_

#include <memory>
#include <vector>

#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/rect.h"
#include "views/view.h"

namespace views {

class ClientView;

class NonClientFrameView : public View {
 public:
  NonClientFrameView();
  ~NonClientFrameView() override;

  // The client view's bounds in this view's coordinates.
  virtual gfx::Rect GetBoundsForClientView() const = 0;
  // The window bounds that give |client_bounds| (both in screen
  // coordinates).
  virtual gfx::Rect GetWindowBoundsForClientBounds(
      const gfx::Rect& client_bounds) const = 0;
  // An HT* code for |point| in window coordinates.
  virtual int NonClientHitTest(const gfx::Point& point) = 0;
  // The window's shape for |size| as rectangles; leaving it empty means the
  // window keeps its rectangular shape.
  virtual void GetWindowMask(const gfx::Size& size,
                             std::vector<gfx::Rect>* window_mask) {}
  virtual void ResetWindowControls() {}
  virtual void UpdateWindowIcon() {}
  virtual void UpdateWindowTitle() {}
  virtual void SizeConstraintsChanged() {}

  // The resize code of a point on the window's edges: |resize_border| wide
  // on the sides and bottom, |top_resize_border| at the top; corners reach
  // |resize_corner_size| along each edge (|top_resize_corner_height| down
  // the sides at the top). HTNOWHERE away from the edges, and on the edges
  // when the window cannot resize (HTBORDER then).
  int GetHTComponentForFrame(const gfx::Point& point,
                             int top_resize_border_height,
                             int resize_border_thickness,
                             int top_resize_corner_height,
                             int resize_corner_width,
                             bool can_resize);

  const char* GetClassName() const override;
};

// The frame the OS draws: fixed insets (ui::kNativeFrameInsets).
class NativeFrameView : public NonClientFrameView {
 public:
  explicit NativeFrameView(class Widget* widget);
  ~NativeFrameView() override;

  static gfx::Insets FrameInsets();

  gfx::Rect GetBoundsForClientView() const override;
  gfx::Rect GetWindowBoundsForClientBounds(
      const gfx::Rect& client_bounds) const override;
  int NonClientHitTest(const gfx::Point& point) override;
  const char* GetClassName() const override;

 private:
  class Widget* widget_;
};

// No frame at all: the client view is the whole window.
class FramelessFrameView : public NonClientFrameView {
 public:
  explicit FramelessFrameView(class Widget* widget);
  ~FramelessFrameView() override;

  gfx::Rect GetBoundsForClientView() const override;
  gfx::Rect GetWindowBoundsForClientBounds(
      const gfx::Rect& client_bounds) const override;
  int NonClientHitTest(const gfx::Point& point) override;
  const char* GetClassName() const override;

 private:
  class Widget* widget_;
};

// Child of the root view: the frame view and, inside it, the client view.
class NonClientView : public View {
 public:
  NonClientView();
  ~NonClientView() override;

  // Takes ownership.
  void SetFrameView(NonClientFrameView* frame_view);
  NonClientFrameView* frame_view() const { return frame_view_; }
  void set_client_view(ClientView* client_view);
  ClientView* client_view() const { return client_view_; }

  bool CanClose();
  void WindowClosing();
  gfx::Rect GetWindowBoundsForClientBounds(const gfx::Rect& client) const;
  int NonClientHitTest(const gfx::Point& point);
  void GetWindowMask(const gfx::Size& size, std::vector<gfx::Rect>* mask);
  void UpdateFrame();
  void ResetWindowControls();

  // View:
  gfx::Size GetMinimumSize() const override;
  gfx::Size GetMaximumSize() const override;
  void Layout() override;
  const char* GetClassName() const override;

 private:
  NonClientFrameView* frame_view_ = nullptr;
  ClientView* client_view_ = nullptr;
};

}  // namespace views

#endif  // VIEWS_WINDOW_NON_CLIENT_VIEW_H_
