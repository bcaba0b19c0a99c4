/*
 * Supplies the default primary screen by value, so callers can alter their copy without affecting
 * later calls.
 */
#include "ui/desktop/desktop_display.h"

namespace ui {

DesktopDisplay DefaultPrimaryDisplay() {
  DesktopDisplay display;
  display.id = kPrimaryDisplayId;
  display.bounds = gfx::Rect(0, 0, 1920, 1080);
  display.work_area = gfx::Rect(0, 0, 1920, 1040);
  display.device_scale_factor = 1.0f;
  display.rotation = 0;
  display.internal = true;
  return display;
}

}  // namespace ui
