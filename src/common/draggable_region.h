// An area of a frameless window's page that drags the window (or, when not
// draggable, is cut out of such an area), in the page's coordinates.

#ifndef QV_SRC_COMMON_DRAGGABLE_REGION_H_
#define QV_SRC_COMMON_DRAGGABLE_REGION_H_

#include "ui/gfx/geometry/rect.h"

namespace qv {

struct DraggableRegion {
  bool draggable = false;
  gfx::Rect bounds;
};

}  // namespace qv

#endif  // QV_SRC_COMMON_DRAGGABLE_REGION_H_
