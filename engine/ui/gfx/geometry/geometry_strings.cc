// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

// Text forms of the small geometry types, used in logs and test output.

#include <string>

#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/size.h"
#include "ui/gfx/geometry/vector2d.h"

namespace gfx {

std::string Point::ToString() const {
  return std::to_string(x_) + "," + std::to_string(y_);
}

std::string Vector2d::ToString() const {
  return "[" + std::to_string(x_) + " " + std::to_string(y_) + "]";
}

std::string Size::ToString() const {
  return std::to_string(width_) + "x" + std::to_string(height_);
}

std::string Insets::ToString() const {
  return std::to_string(top_) + "," + std::to_string(left_) + "," +
         std::to_string(bottom_) + "," + std::to_string(right_);
}

}  // namespace gfx
