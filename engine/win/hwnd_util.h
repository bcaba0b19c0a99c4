// HWND <-> desktop native view, and text conversions for the W functions.

#ifndef WIN_HWND_UTIL_H_
#define WIN_HWND_UTIL_H_

#include <string>

#include "ui/desktop/desktop_native_view.h"
#include "win/win_types.h"

namespace ui {
class DesktopWindow;
}

namespace win {

HWND HWNDForView(ui::DesktopNativeView* view);
// Null for handles that are not a live view.
ui::DesktopNativeView* ViewForHWND(HWND hwnd);
// The top-level desktop window of |hwnd|, or null.
ui::DesktopWindow* WindowForHWND(HWND hwnd);
// The top-level window only when |hwnd| is its root view.
ui::DesktopWindow* TopLevelWindowForHWND(HWND hwnd);

std::string WideToUTF8(const wchar_t* text);
std::wstring UTF8ToWide(const std::string& text);

}  // namespace win

#endif  // WIN_HWND_UTIL_H_
