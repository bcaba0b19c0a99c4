// Watches the native screen for one Screen object and sends it the page's
// display events: "displayAdded" and "displayRemoved" [display JSON],
// "displayBoundsChanged" [display JSON, changed-metrics bits].

#ifndef QV_SRC_API_SCREEN_SCREEN_DISPLAY_OBSERVER_H_
#define QV_SRC_API_SCREEN_SCREEN_DISPLAY_OBSERVER_H_

#include <cstdint>

#include "ui/display/display_observer.h"

namespace gfx {
class Screen;
}

namespace qvapi {

class Screen;

class ScreenDisplayObserver : public gfx::DisplayObserver {
 public:
  // Attaches to |display_source| until destroyed.
  ScreenDisplayObserver(Screen* screen, gfx::Screen* display_source);
  ~ScreenDisplayObserver() override;

  ScreenDisplayObserver(const ScreenDisplayObserver&) = delete;
  ScreenDisplayObserver& operator=(const ScreenDisplayObserver&) = delete;

  // gfx::DisplayObserver:
  void OnDisplayAdded(const gfx::Display& new_display) override;
  void OnDisplayRemoved(const gfx::Display& old_display) override;
  void OnDisplayMetricsChanged(const gfx::Display& display,
                               uint32_t changed_metrics) override;

 private:
  Screen* const screen_;
  gfx::Screen* const display_source_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_SCREEN_SCREEN_DISPLAY_OBSERVER_H_
