// A screen of the desktop model.

#ifndef UI_DESKTOP_DESKTOP_DISPLAY_H_
#define UI_DESKTOP_DESKTOP_DISPLAY_H_

#include <cstdint>

#include "ui/gfx/geometry/rect.h"

namespace ui {

struct DesktopDisplay {
  int64_t id = 0;
  gfx::Rect bounds;
  gfx::Rect work_area;
  float device_scale_factor = 1.0f;
  int rotation = 0;  // Degrees: 0, 90, 180 or 270.
  bool internal = false;
};

// Bits of DesktopObserver::OnDisplayMetricsChanged's |changed_metrics|.
inline constexpr uint32_t kDisplayMetricBounds = 1 << 0;
inline constexpr uint32_t kDisplayMetricWorkArea = 1 << 1;
inline constexpr uint32_t kDisplayMetricDeviceScaleFactor = 1 << 2;
inline constexpr uint32_t kDisplayMetricRotation = 1 << 3;

// The default screen: 1920x1080 at the origin, the taskbar's 40 pixels taken
// from the bottom of the work area.
inline constexpr int64_t kPrimaryDisplayId = 1;
DesktopDisplay DefaultPrimaryDisplay();

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_DISPLAY_H_
