// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_GEOMETRY_POINT_H_
#define UI_GFX_GEOMETRY_POINT_H_

#include <string>

#include "ui/gfx/geometry/vector2d.h"

namespace gfx {

// A point in integer coordinates; y grows downwards.
class Point {
 public:
  constexpr Point() : x_(0), y_(0) {}
  constexpr Point(int x, int y) : x_(x), y_(y) {}

  constexpr int x() const { return x_; }
  constexpr int y() const { return y_; }
  void set_x(int x) { x_ = x; }
  void set_y(int y) { y_ = y; }
  void SetPoint(int x, int y) {
    x_ = x;
    y_ = y;
  }

  void Offset(int delta_x, int delta_y) {
    x_ += delta_x;
    y_ += delta_y;
  }
  void operator+=(const Vector2d& v) { Offset(v.x(), v.y()); }
  void operator-=(const Vector2d& v) { Offset(-v.x(), -v.y()); }

  bool IsOrigin() const { return x_ == 0 && y_ == 0; }
  Vector2d OffsetFromOrigin() const { return Vector2d(x_, y_); }

  // "x,y".
  std::string ToString() const;

 private:
  int x_;
  int y_;
};

inline bool operator==(const Point& a, const Point& b) {
  return a.x() == b.x() && a.y() == b.y();
}
inline bool operator!=(const Point& a, const Point& b) {
  return !(a == b);
}
inline Point operator+(const Point& p, const Vector2d& v) {
  return Point(p.x() + v.x(), p.y() + v.y());
}
inline Point operator-(const Point& p, const Vector2d& v) {
  return Point(p.x() - v.x(), p.y() - v.y());
}
inline Vector2d operator-(const Point& a, const Point& b) {
  return Vector2d(a.x() - b.x(), a.y() - b.y());
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_POINT_H_
