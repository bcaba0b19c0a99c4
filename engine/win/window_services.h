// user32, gdi32 and dwmapi functions the window code calls, acting on the
// desktop model. Bad handles fail the way Windows reports it (FALSE, 0 or an
// error HRESULT); nothing crashes.

#ifndef WIN_WINDOW_SERVICES_H_
#define WIN_WINDOW_SERVICES_H_

#include <vector>

#include "ui/gfx/geometry/rect.h"
#include "win/win_types.h"

class SkBitmap;

// Flashing (FLASHW_STOP stops).
BOOL FlashWindowEx(const FLASHWINFO* info);

// The window's menu bar; a null menu removes it. The menu is a desktop menu
// handle (see views::NativeMenuWin).
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// Marks a menu item as having an icon (by command id, submenus searched as
// Windows does); both bitmaps null removes it.
BOOL SetMenuItemBitmaps(HMENU menu,
                        UINT command_id,
                        UINT flags,
                        HBITMAP unchecked,
                        HBITMAP checked);

// GWL_STYLE and GWL_EXSTYLE; 0 for bad handles or indexes. SetWindowLongW
// returns the previous value.
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);

// Regions: lists of disjoint rectangles.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// |dest| = |a| op |b|; returns the region kind or ERROR_REGION.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);
// Frees a region (other GDI objects are not modelled).
BOOL DeleteObject(HRGN region);
// The window takes ownership of |region| (as on Windows); null removes the
// shape. Top-level windows record it as their shape; child views keep it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);

namespace win {
// The rectangles of a live region; empty for bad handles.
std::vector<gfx::Rect> RegionRects(HRGN region);
int LiveRegionCount();
}  // namespace win

// Icons.
class IconUtil {
 public:
  // Null for an empty bitmap.
  static HICON CreateHICONFromSkBitmap(const SkBitmap& bitmap);
};
BOOL DestroyIcon(HICON icon);

namespace win {
bool IsLiveIcon(HICON icon);
int LiveIconCount();
gfx::Size IconSize(HICON icon);
}  // namespace win

// 32-bit top-down device-independent bitmaps (a DIB section of
// CreateDIBSection): |*bits| receives width * height * 4 bytes that the
// bitmap owns. Null for an empty size.
HBITMAP CreateDIBSection32(int width, int height, void** bits);
BOOL DeleteObject(HBITMAP bitmap);

namespace win {
bool IsLiveBitmap(HBITMAP bitmap);
int LiveBitmapCount();
}  // namespace win

// The high bit is set while the key is down (the desktop's key state).
short GetKeyState(int virtual_key);

int GetSystemMetrics(int index);

// Window properties.
BOOL SetPropW(HWND hwnd, LPCWSTR name, void* data);
void* GetPropW(HWND hwnd, LPCWSTR name);

// Desktop composition.
HRESULT DwmIsCompositionEnabled(BOOL* enabled);
HRESULT DwmExtendFrameIntoClientArea(HWND hwnd, const MARGINS* margins);
// Only DWMWA_NCRENDERING_POLICY with an int value is known.
HRESULT DwmSetWindowAttribute(HWND hwnd,
                              DWORD attribute,
                              const void* value,
                              DWORD size);

// Position and frame. Of SetWindowPos only SWP_FRAMECHANGED acts on the
// model (the window recomputes its non-client area); a hide-and-show pair
// is recorded but leaves the window as it was, which is what the pair
// does on the screen.
BOOL SetWindowPos(HWND hwnd,
                  HWND insert_after,
                  int x,
                  int y,
                  int width,
                  int height,
                  UINT flags);
// The window's current region copied into |region| (an existing region):
// SIMPLEREGION (2) or COMPLEXREGION (3), ERROR (0) when it has none.
int GetWindowRgn(HWND hwnd, HRGN region);
// Pushes |source| (32-bit premultiplied pixels, the window's size) as the
// window's image; fails unless the window is WS_EX_LAYERED. The model keeps
// the push's parameters and how many source pixels are fully transparent.
BOOL UpdateLayeredWindow(HWND hwnd,
                         void* destination_dc,
                         const POINT* position,
                         const SIZE* size,
                         const SkBitmap* source,
                         const POINT* source_origin,
                         COLORREF color_key,
                         const BLENDFUNCTION* blend,
                         DWORD flags);
// Draws |rect| of the window's image on its DC.
BOOL PaintWindowDC(HWND hwnd, const gfx::Rect& rect);

// user32 lookup: GetModuleHandleW(L"user32.dll") and GetProcAddress of
// "SetProcessDpiAwarenessInternal" (HRESULT (*)(int)) and
// "SetProcessDPIAware" (BOOL (*)()), each present unless configured away.
HMODULE GetModuleHandleW(LPCWSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

namespace win {
typedef HRESULT (*SetProcessDpiAwarenessInternalFunc)(int awareness);
typedef BOOL (*SetProcessDPIAwareFunc)();
// The awareness last set successfully (-1: never).
int ProcessDpiAwareness();
void ResetWindowServicesForTesting();
}  // namespace win

#endif  // WIN_WINDOW_SERVICES_H_
