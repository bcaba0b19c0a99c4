// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/geometry/rect.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gfx {

namespace {

// Saturates instead of wrapping. Callers do their sums in 64 bits and narrow them here.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::min<int64_t>(INT_MAX, std::max<int64_t>(INT_MIN, value)));
}

// Largest length that keeps |origin| + length representable.
int ClampLength(int origin, int length) {
  if (length <= 0)
    return 0;
  // With an origin of INT_MAX - 10, a length of 50 becomes 10. The subtraction needs 64 bits
  // because a negative origin takes it past INT_MAX.
  return ClampToInt(std::min<int64_t>(length, int64_t{INT_MAX} - origin));
}

}  // namespace

Rect::Rect(int x, int y, int width, int height) {
  SetRect(x, y, width, height);
}

// The non-default constructors, the setters and the operations below all store through here, which
// is what keeps right() and bottom() from overflowing.
void Rect::SetRect(int x, int y, int width, int height) {
  origin_.SetPoint(x, y);
  size_.SetSize(ClampLength(x, width), ClampLength(y, height));
}

Point Rect::CenterPoint() const {
  // Halves round down: a width of 5 at x 0 gives 2.
  return Point(x() + width() / 2, y() + height() / 2);
}

bool Rect::Contains(int point_x, int point_y) const {
  return point_x >= x() && point_x < right() && point_y >= y() &&
         point_y < bottom();
}

bool Rect::Contains(const Rect& rect) const {
  // Only edges are compared, so an empty |rect| lying on the right or bottom edge counts as
  // inside.
  return rect.x() >= x() && rect.right() <= right() && rect.y() >= y() &&
         rect.bottom() <= bottom();
}

bool Rect::Intersects(const Rect& rect) const {
  // The comparisons are strict, so rectangles that only share an edge, such as 0 to 10 and 10 to
  // 20, do not intersect.
  return !IsEmpty() && !rect.IsEmpty() && rect.x() < right() &&
         rect.right() > x() && rect.y() < bottom() && rect.bottom() > y();
}

void Rect::Intersect(const Rect& rect) {
  if (!Intersects(rect)) {
    SetRect(0, 0, 0, 0);
    return;
  }
  int left = std::max(x(), rect.x());
  int top = std::max(y(), rect.y());
  int new_right = std::min(right(), rect.right());
  int new_bottom = std::min(bottom(), rect.bottom());
  SetRect(left, top, new_right - left, new_bottom - top);
}

void Rect::Union(const Rect& rect) {
  if (rect.IsEmpty())
    return;
  if (IsEmpty()) {
    *this = rect;
    return;
  }
  int left = std::min(x(), rect.x());
  int top = std::min(y(), rect.y());
  // Widened because the span can exceed an int: from -2000000000 to 2000000000 it is 4000000000,
  // which is then clamped.
  int64_t new_right = std::max(right(), rect.right());
  int64_t new_bottom = std::max(bottom(), rect.bottom());
  SetRect(left, top, ClampToInt(new_right - left),
          ClampToInt(new_bottom - top));
}

void Rect::Offset(int horizontal, int vertical) {
  // Moving close to INT_MAX can shrink the size, and moving back does not restore it.
  SetRect(ClampToInt(int64_t{x()} + horizontal),
          ClampToInt(int64_t{y()} + vertical), width(), height());
}

void Rect::Inset(int left, int top, int right, int bottom) {
  int64_t new_width = int64_t{width()} - left - right;
  int64_t new_height = int64_t{height()} - top - bottom;
  // The origin moves by the full distance even when the size stops at zero: x 0, width 10 inset by
  // 8 on both sides gives x 8, width 0.
  SetRect(ClampToInt(int64_t{x()} + left), ClampToInt(int64_t{y()} + top),
          ClampToInt(std::max<int64_t>(0, new_width)),
          ClampToInt(std::max<int64_t>(0, new_height)));
}

void Rect::AdjustToFit(const Rect& rect) {
  int new_width = std::min(width(), rect.width());
  int new_height = std::min(height(), rect.height());
  // The size is reduced first, so a fitting position exists. Within 0 to 100, a width of 30 at x
  // 90 moves to 70.
  int new_x = std::max(rect.x(), std::min(x(), rect.right() - new_width));
  int new_y = std::max(rect.y(), std::min(y(), rect.bottom() - new_height));
  SetRect(new_x, new_y, new_width, new_height);
}

std::string Rect::ToString() const {
  return origin_.ToString() + " " + size_.ToString();
}

Rect IntersectRects(const Rect& a, const Rect& b) {
  Rect result = a;
  result.Intersect(b);
  return result;
}

Rect UnionRects(const Rect& a, const Rect& b) {
  Rect result = a;
  result.Union(b);
  return result;
}

}  // namespace gfx
