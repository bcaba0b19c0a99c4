// A screen as the engine's UI code sees it.

#ifndef UI_DISPLAY_DISPLAY_H_
#define UI_DISPLAY_DISPLAY_H_

#include <cstdint>

#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace gfx {

// A plain value describing one display. A default-constructed one has the invalid id, empty
// rectangles and scale 1, so callers can test is_valid() before using it.
class Display {
 public:
  // The order matters: RotationAsDegree() multiplies the value by 90, so ROTATE_180, which is 2,
  // gives 180.
  enum Rotation { ROTATE_0 = 0, ROTATE_90, ROTATE_180, ROTATE_270 };
  enum TouchSupport {
    TOUCH_SUPPORT_UNKNOWN = 0,
    TOUCH_SUPPORT_AVAILABLE = 1,
    TOUCH_SUPPORT_UNAVAILABLE = 2,
  };
  static constexpr int64_t kInvalidDisplayID = -1;

  Display() = default;
  explicit Display(int64_t id) : id_(id) {}
  // The work area starts out equal to the bounds, as if nothing were reserved.
  Display(int64_t id, const Rect& bounds)
      : id_(id), bounds_(bounds), work_area_(bounds) {}

  int64_t id() const { return id_; }
  void set_id(int64_t id) { id_ = id; }
  // Checks the id only; the bounds may still be empty.
  bool is_valid() const { return id_ != kInvalidDisplayID; }

  const Rect& bounds() const { return bounds_; }
  // Leaves the work area as it was, so a caller that moves or resizes the display must set that as
  // well.
  void set_bounds(const Rect& bounds) { bounds_ = bounds; }
  const Rect& work_area() const { return work_area_; }
  void set_work_area(const Rect& work_area) { work_area_ = work_area; }
  Size size() const { return bounds_.size(); }
  Size GetSizeInPixel() const;
  Insets GetWorkAreaInsets() const;

  float device_scale_factor() const { return device_scale_factor_; }
  void set_device_scale_factor(float scale) { device_scale_factor_ = scale; }

  Rotation rotation() const { return rotation_; }
  void set_rotation(Rotation rotation) { rotation_ = rotation; }
  int RotationAsDegree() const { return static_cast<int>(rotation_) * 90; }
  // Degrees that are not a multiple of 90 give ROTATE_0.
  void SetRotationAsDegree(int degrees);

  TouchSupport touch_support() const { return touch_support_; }
  void set_touch_support(TouchSupport support) { touch_support_ = support; }

  bool IsInternal() const { return internal_; }
  void set_internal(bool internal) { internal_ = internal; }

 private:
  int64_t id_ = kInvalidDisplayID;
  Rect bounds_;
  Rect work_area_;
  float device_scale_factor_ = 1.0f;
  Rotation rotation_ = ROTATE_0;
  // The default is unavailable, not TOUCH_SUPPORT_UNKNOWN, although the latter is zero.
  TouchSupport touch_support_ = TOUCH_SUPPORT_UNAVAILABLE;
  bool internal_ = false;
};

bool operator==(const Display& a, const Display& b);

}  // namespace gfx

#endif  // UI_DISPLAY_DISPLAY_H_
