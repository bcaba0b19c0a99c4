// The screens and the cursor. GetNativeScreen() answers from the desktop
// model; tests may install their own with SetScreenInstance().

#ifndef UI_DISPLAY_SCREEN_H_
#define UI_DISPLAY_SCREEN_H_

#include <vector>

#include "ui/desktop/desktop_native_view.h"
#include "ui/display/display.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/rect.h"

namespace gfx {

class DisplayObserver;

class Screen {
 public:
  virtual ~Screen() = default;

  // The installed screen, else the desktop's.
  static Screen* GetNativeScreen();
  // Installs |screen| (not owned); null goes back to the desktop's.
  static void SetScreenInstance(Screen* screen);

  virtual Point GetCursorScreenPoint() = 0;
  // The window under the cursor, or null.
  virtual NativeWindow GetWindowUnderCursor() = 0;
  virtual NativeWindow GetWindowAtScreenPoint(const Point& point) = 0;

  virtual int GetNumDisplays() const = 0;
  virtual std::vector<Display> GetAllDisplays() const = 0;
  virtual Display GetPrimaryDisplay() const = 0;
  // The display of the window's bounds; the primary display for null or
  // unknown windows.
  virtual Display GetDisplayNearestWindow(NativeView view) const = 0;
  virtual Display GetDisplayNearestPoint(const Point& point) const = 0;
  // The display that overlaps |match_rect| most, else the nearest.
  virtual Display GetDisplayMatching(const Rect& match_rect) const = 0;

  virtual void AddObserver(DisplayObserver* observer) = 0;
  virtual void RemoveObserver(DisplayObserver* observer) = 0;
};

}  // namespace gfx

#endif  // UI_DISPLAY_SCREEN_H_
