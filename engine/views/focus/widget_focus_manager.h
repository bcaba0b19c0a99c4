// Tells listeners when native focus moves between native views (top-level
// windows and the child views inside them).

#ifndef VIEWS_FOCUS_WIDGET_FOCUS_MANAGER_H_
#define VIEWS_FOCUS_WIDGET_FOCUS_MANAGER_H_

#include <cstdint>
#include <vector>

#include "ui/desktop/desktop_native_view.h"

namespace views {

class WidgetFocusChangeListener {
 public:
  virtual void OnNativeFocusChange(gfx::NativeView focused_before,
                                   gfx::NativeView focused_now) = 0;

 protected:
  virtual ~WidgetFocusChangeListener() = default;
};

class WidgetFocusManager {
 public:
  static WidgetFocusManager* GetInstance();

  void AddFocusChangeListener(WidgetFocusChangeListener* listener);
  void RemoveFocusChangeListener(WidgetFocusChangeListener* listener);

  // Moves native focus (as a click into a native view would).
  void OnNativeFocusChanged(gfx::NativeView focused_now);

 private:
  WidgetFocusManager() = default;

  // Hooks into the current desktop's focus changes.
  void EnsureAttached();
  void Notify(gfx::NativeView before, gfx::NativeView now);

  std::vector<WidgetFocusChangeListener*> listeners_;
  uint64_t attached_generation_ = 0;
};

}  // namespace views

#endif  // VIEWS_FOCUS_WIDGET_FOCUS_MANAGER_H_
