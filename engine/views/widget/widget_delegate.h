// What a widget asks its owner: title, icons, abilities, frame and contents;
// and what it tells it (closing, moves, window messages).

#ifndef VIEWS_WIDGET_WIDGET_DELEGATE_H_
#define VIEWS_WIDGET_WIDGET_DELEGATE_H_

#include <string>

#include "ui/desktop/desktop_native_view.h"
#include "ui/desktop/window_show_state.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/image/image_skia.h"
#include "views/view.h"

namespace views {

class ClientView;
class NonClientFrameView;
class Widget;

class WidgetDelegate {
 public:
  WidgetDelegate();

  virtual bool CanResize() const { return false; }
  virtual bool CanMaximize() const { return false; }
  virtual bool CanMinimize() const { return false; }
  virtual bool CanActivate() const { return true; }
  // Asked by Widget::Close(); false keeps the window open.
  virtual bool CanClose() { return true; }

  virtual std::u16string GetWindowTitle() const { return std::u16string(); }
  virtual bool ShouldShowWindowTitle() const { return true; }
  virtual gfx::ImageSkia GetWindowAppIcon() { return GetWindowIcon(); }
  virtual gfx::ImageSkia GetWindowIcon() { return gfx::ImageSkia(); }
  virtual bool ShouldShowWindowIcon() const { return false; }
  virtual ui::WindowShowState GetInitialShowState() const {
    return ui::SHOW_STATE_DEFAULT;
  }
  virtual View* GetInitiallyFocusedView() { return nullptr; }

  // Null gives the widget's default frame (native, or none for a widget
  // without the standard frame). The widget owns what these return.
  virtual NonClientFrameView* CreateNonClientFrameView(Widget* widget);
  virtual ClientView* CreateClientView(Widget* widget);
  // The view that fills the client area.
  virtual View* GetContentsView();

  // False makes the frame treat |location| in |child| as non-client (a
  // caption, for draggable areas).
  virtual bool ShouldDescendIntoChildForEventHandling(
      gfx::NativeView child,
      const gfx::Point& location) {
    return true;
  }

  // The widget is going away (native window destroyed).
  virtual void WindowClosing() {}
  // The widget no longer uses its delegate; the delegate may delete itself.
  virtual void DeleteDelegate() {}

  virtual void OnWidgetMove() {}
  virtual void OnWindowBeginUserBoundsChange() {}
  virtual void OnWindowEndUserBoundsChange() {}

  // Window-message hooks, in the order the desktop delivers them (see
  // ui/desktop/desktop_window_client.h): a system command (SC_MINIMIZE
  // 0xF020, SC_MAXIMIZE 0xF030, SC_RESTORE 0xF120) when the user asked; a
  // size notification (SIZE_RESTORED 0, SIZE_MINIMIZED 1, SIZE_MAXIMIZED 2);
  // then a window-state change.
  virtual void OnWindowSystemCommand(int command) {}
  virtual void OnWindowSizeNotification(int type) {}
  virtual void OnWindowStateChanged() {}

  virtual Widget* GetWidget() = 0;
  virtual const Widget* GetWidget() const = 0;

 protected:
  virtual ~WidgetDelegate();

 private:
  View* default_contents_view_ = nullptr;
};

// A delegate that is itself the contents view.
class WidgetDelegateView : public WidgetDelegate, public View {
 public:
  WidgetDelegateView();
  ~WidgetDelegateView() override;

  // WidgetDelegate:
  void DeleteDelegate() override;
  Widget* GetWidget() override;
  const Widget* GetWidget() const override;
  View* GetContentsView() override;

  const char* GetClassName() const override;
};

}  // namespace views

#endif  // VIEWS_WIDGET_WIDGET_DELEGATE_H_
