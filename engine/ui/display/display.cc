/*
 * Holds the Display calculations that are more than plain accessors.
 */
#include "ui/display/display.h"

#include <cmath>

namespace gfx {

Size Display::GetSizeInPixel() const {
  // Fractions are dropped: a width of 1367 at scale 1.25 is 1708.75 and gives 1708.
  return Size(
      static_cast<int>(std::floor(bounds_.width() * device_scale_factor_)),
      static_cast<int>(std::floor(bounds_.height() * device_scale_factor_)));
}

Insets Display::GetWorkAreaInsets() const {
  // The order is top, left, bottom, right.
  return Insets(work_area_.y() - bounds_.y(), work_area_.x() - bounds_.x(),
                bounds_.bottom() - work_area_.bottom(),
                bounds_.right() - work_area_.right());
}

void Display::SetRotationAsDegree(int degrees) {
  // Adding 360 handles negative remainders: -90 becomes 270, and 450 becomes 90.
  switch (((degrees % 360) + 360) % 360) {
    case 90:
      rotation_ = ROTATE_90;
      break;
    case 180:
      rotation_ = ROTATE_180;
      break;
    case 270:
      rotation_ = ROTATE_270;
      break;
    default:
      rotation_ = ROTATE_0;
  }
}

// Touch support is not compared.
bool operator==(const Display& a, const Display& b) {
  return a.id() == b.id() && a.bounds() == b.bounds() &&
         a.work_area() == b.work_area() &&
         a.device_scale_factor() == b.device_scale_factor() &&
         a.rotation() == b.rotation() && a.IsInternal() == b.IsInternal();
}

}  // namespace gfx
