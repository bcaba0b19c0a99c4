/*
 * Finds the window handle behind a widget or native view by forwarding to the win layer; a null
 * widget gives null.
 */
#include "views/win/hwnd_util.h"

#include "views/widget/widget.h"
#include "win/hwnd_util.h"

namespace views {

HWND HWNDForWidget(const Widget* widget) {
  return widget ? ::win::HWNDForView(widget->GetNativeView()) : nullptr;
}

HWND HWNDForNativeView(gfx::NativeView view) {
  return ::win::HWNDForView(view);
}

HWND HWNDForNativeWindow(gfx::NativeWindow window) {
  return ::win::HWNDForView(window);
}

}  // namespace views
