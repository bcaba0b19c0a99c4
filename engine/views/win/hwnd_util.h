// The HWND of a widget or native view.

#ifndef VIEWS_WIN_HWND_UTIL_H_
#define VIEWS_WIN_HWND_UTIL_H_

#include "ui/desktop/desktop_native_view.h"
#include "win/win_types.h"

namespace views {

class Widget;

HWND HWNDForWidget(const Widget* widget);
HWND HWNDForNativeView(gfx::NativeView view);
HWND HWNDForNativeWindow(gfx::NativeWindow window);

}  // namespace views

#endif  // VIEWS_WIN_HWND_UTIL_H_
