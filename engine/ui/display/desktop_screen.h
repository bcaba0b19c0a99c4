// gfx::Screen over the desktop model.

#ifndef UI_DISPLAY_DESKTOP_SCREEN_H_
#define UI_DISPLAY_DESKTOP_SCREEN_H_

#include <vector>

#include "ui/desktop/desktop.h"
#include "ui/display/screen.h"

namespace gfx {

class DesktopScreen : public Screen, public ui::Desktop::DisplayObserver {
 public:
  DesktopScreen();
  ~DesktopScreen() override;

  static Display ToDisplay(const ui::DesktopDisplay& display);

  // Screen:
  Point GetCursorScreenPoint() override;
  NativeWindow GetWindowUnderCursor() override;
  NativeWindow GetWindowAtScreenPoint(const Point& point) override;
  int GetNumDisplays() const override;
  std::vector<Display> GetAllDisplays() const override;
  Display GetPrimaryDisplay() const override;
  Display GetDisplayNearestWindow(NativeView view) const override;
  Display GetDisplayNearestPoint(const Point& point) const override;
  Display GetDisplayMatching(const Rect& match_rect) const override;
  void AddObserver(gfx::DisplayObserver* observer) override;
  void RemoveObserver(gfx::DisplayObserver* observer) override;

  // ui::Desktop::DisplayObserver:
  void OnDisplayAdded(const ui::DesktopDisplay& display) override;
  void OnDisplayRemoved(const ui::DesktopDisplay& display) override;
  void OnDisplayMetricsChanged(const ui::DesktopDisplay& display,
                               uint32_t changed_metrics) override;

 private:
  // The current desktop (tests may replace it); registers this screen as
  // its display observer while anyone observes the screen.
  ui::Desktop* desktop() const;

  std::vector<gfx::DisplayObserver*> observers_;
};

}  // namespace gfx

#endif  // UI_DISPLAY_DESKTOP_SCREEN_H_
