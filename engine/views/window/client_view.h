// The client area of a window: holds the contents view.

#ifndef VIEWS_WINDOW_CLIENT_VIEW_H_
#define VIEWS_WINDOW_CLIENT_VIEW_H_

#include "views/view.h"

namespace views {

class Widget;

class ClientView : public View {
 public:
  ClientView(Widget* widget, View* contents_view);
  ~ClientView() override;

  // True lets the window close.
  virtual bool CanClose();
  virtual void WidgetClosing() {}
  // HTCLIENT inside the view, HTNOWHERE outside (|point| in the view's
  // parent's coordinates).
  virtual int NonClientHitTest(const gfx::Point& point);

  View* contents_view() const { return contents_view_; }
  void set_contents_view(View* contents_view);

  // View:
  gfx::Size GetPreferredSize() const override;
  gfx::Size GetMinimumSize() const override;
  gfx::Size GetMaximumSize() const override;
  void Layout() override;
  const char* GetClassName() const override;

 private:
  Widget* widget_;
  View* contents_view_;
};

}  // namespace views

#endif  // VIEWS_WINDOW_CLIENT_VIEW_H_
