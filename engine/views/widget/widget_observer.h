// Hears about a widget's life, activation, visibility and bounds.

#ifndef VIEWS_WIDGET_WIDGET_OBSERVER_H_
#define VIEWS_WIDGET_WIDGET_OBSERVER_H_

#include "ui/gfx/geometry/rect.h"

namespace views {

class Widget;

class WidgetObserver {
 public:
  // Close() was accepted; the native window goes next.
  virtual void OnWidgetClosing(Widget* widget) {}
  virtual void OnWidgetCreated(Widget* widget) {}
  // The native window is about to go.
  virtual void OnWidgetDestroying(Widget* widget) {}
  // The native window is gone; the widget may be deleted right after.
  virtual void OnWidgetDestroyed(Widget* widget) {}
  virtual void OnWidgetVisibilityChanged(Widget* widget, bool visible) {}
  virtual void OnWidgetActivationChanged(Widget* widget, bool active) {}
  // Window bounds in screen coordinates.
  virtual void OnWidgetBoundsChanged(Widget* widget,
                                     const gfx::Rect& new_bounds) {}

 protected:
  virtual ~WidgetObserver() = default;
};

}  // namespace views

#endif  // VIEWS_WIDGET_WIDGET_OBSERVER_H_
