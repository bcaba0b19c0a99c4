// Hears about screens coming, going and changing.

#ifndef UI_DISPLAY_DISPLAY_OBSERVER_H_
#define UI_DISPLAY_DISPLAY_OBSERVER_H_

#include <cstdint>

namespace gfx {

class Display;

class DisplayObserver {
 public:
  // Single bits that can be combined in changed_metrics: 3 means that both the bounds and the work
  // area changed.
  enum DisplayMetric {
    DISPLAY_METRIC_NONE = 0,
    DISPLAY_METRIC_BOUNDS = 1 << 0,
    DISPLAY_METRIC_WORK_AREA = 1 << 1,
    DISPLAY_METRIC_DEVICE_SCALE_FACTOR = 1 << 2,
    DISPLAY_METRIC_ROTATION = 1 << 3,
  };

  // The empty bodies let an observer override only the events it needs.
  virtual void OnDisplayAdded(const Display& new_display) {}
  virtual void OnDisplayRemoved(const Display& old_display) {}
  virtual void OnDisplayMetricsChanged(const Display& display,
                                       uint32_t changed_metrics) {}

 protected:
  // Protected, so code holding just this interface cannot delete the observer.
  virtual ~DisplayObserver() = default;
};

}  // namespace gfx

#endif  // UI_DISPLAY_DISPLAY_OBSERVER_H_
