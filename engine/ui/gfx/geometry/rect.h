// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_GEOMETRY_RECT_H_
#define UI_GFX_GEOMETRY_RECT_H_

#include <string>

#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/size.h"
#include "ui/gfx/geometry/vector2d.h"

namespace gfx {

// An axis-aligned rectangle: origin plus size. It holds the points with
// x() <= px < right() and y() <= py < bottom(), so an empty rectangle holds
// no point. The width and height are clamped so that right() and bottom()
// never overflow an int.
class Rect {
 public:
  Rect() = default;
  Rect(int width, int height) : Rect(0, 0, width, height) {}
  Rect(int x, int y, int width, int height);
  explicit Rect(const Size& size) : Rect(0, 0, size.width(), size.height()) {}
  Rect(const Point& origin, const Size& size)
      : Rect(origin.x(), origin.y(), size.width(), size.height()) {}

  int x() const { return origin_.x(); }
  int y() const { return origin_.y(); }
  int width() const { return size_.width(); }
  int height() const { return size_.height(); }
  const Point& origin() const { return origin_; }
  const Size& size() const { return size_; }

  void set_x(int x) { SetRect(x, y(), width(), height()); }
  void set_y(int y) { SetRect(x(), y, width(), height()); }
  void set_width(int width) { SetRect(x(), y(), width, height()); }
  void set_height(int height) { SetRect(x(), y(), width(), height); }
  void set_origin(const Point& origin) {
    SetRect(origin.x(), origin.y(), width(), height());
  }
  void set_size(const Size& size) {
    SetRect(x(), y(), size.width(), size.height());
  }
  void SetRect(int x, int y, int width, int height);

  int right() const { return x() + width(); }
  int bottom() const { return y() + height(); }
  Point top_right() const { return Point(right(), y()); }
  Point bottom_left() const { return Point(x(), bottom()); }
  Point bottom_right() const { return Point(right(), bottom()); }
  Point CenterPoint() const;

  bool IsEmpty() const { return size_.IsEmpty(); }

  bool Contains(int point_x, int point_y) const;
  bool Contains(const Point& point) const {
    return Contains(point.x(), point.y());
  }
  // True when |rect| lies wholly inside, edges included.
  bool Contains(const Rect& rect) const;

  // Empty rectangles intersect nothing.
  bool Intersects(const Rect& rect) const;
  // Becomes the overlap, or an empty rectangle at the origin.
  void Intersect(const Rect& rect);
  // Becomes the smallest rectangle holding both; empty ones are ignored.
  void Union(const Rect& rect);

  void Offset(int horizontal, int vertical);
  void Offset(const Vector2d& distance) { Offset(distance.x(), distance.y()); }
  void operator+=(const Vector2d& distance) { Offset(distance); }
  void operator-=(const Vector2d& distance) {
    Offset(-distance.x(), -distance.y());
  }

  // Shrinks by the given distances (grows when negative); the size stops at
  // zero.
  void Inset(int left, int top, int right, int bottom);
  void Inset(int horizontal, int vertical) {
    Inset(horizontal, vertical, horizontal, vertical);
  }
  void Inset(const Insets& insets) {
    Inset(insets.left(), insets.top(), insets.right(), insets.bottom());
  }
  void InsetBy(const Insets& insets) { Inset(insets); }

  // Moves (and, when it is bigger, shrinks) this rectangle to lie inside
  // |rect|, for example a window placed on a screen.
  void AdjustToFit(const Rect& rect);

  // "x,y WxH".
  std::string ToString() const;

 private:
  Point origin_;
  Size size_;
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.origin() == b.origin() && a.size() == b.size();
}
inline bool operator!=(const Rect& a, const Rect& b) {
  return !(a == b);
}
inline Rect operator+(Rect r, const Vector2d& v) {
  r += v;
  return r;
}
inline Rect operator-(Rect r, const Vector2d& v) {
  r -= v;
  return r;
}

Rect IntersectRects(const Rect& a, const Rect& b);
Rect UnionRects(const Rect& a, const Rect& b);

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_RECT_H_
