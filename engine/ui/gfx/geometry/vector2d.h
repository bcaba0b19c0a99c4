// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_GEOMETRY_VECTOR2D_H_
#define UI_GFX_GEOMETRY_VECTOR2D_H_

#include <string>

namespace gfx {

// A displacement in integer coordinates.
class Vector2d {
 public:
  constexpr Vector2d() : x_(0), y_(0) {}
  constexpr Vector2d(int x, int y) : x_(x), y_(y) {}

  constexpr int x() const { return x_; }
  constexpr int y() const { return y_; }
  void set_x(int x) { x_ = x; }
  void set_y(int y) { y_ = y; }
  bool IsZero() const { return x_ == 0 && y_ == 0; }

  // "[x y]".
  std::string ToString() const;

 private:
  int x_;
  int y_;
};

inline bool operator==(const Vector2d& a, const Vector2d& b) {
  return a.x() == b.x() && a.y() == b.y();
}
inline bool operator!=(const Vector2d& a, const Vector2d& b) {
  return !(a == b);
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_VECTOR2D_H_
