// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_GEOMETRY_INSETS_H_
#define UI_GFX_GEOMETRY_INSETS_H_

#include <string>

namespace gfx {

// Distances inwards from the four edges of a rectangle, for example the
// non-client frame of a window.
class Insets {
 public:
  constexpr Insets() : top_(0), left_(0), bottom_(0), right_(0) {}
  constexpr Insets(int top, int left, int bottom, int right)
      : top_(top), left_(left), bottom_(bottom), right_(right) {}

  constexpr int top() const { return top_; }
  constexpr int left() const { return left_; }
  constexpr int bottom() const { return bottom_; }
  constexpr int right() const { return right_; }

  // Total horizontal and vertical insets.
  constexpr int width() const { return left_ + right_; }
  constexpr int height() const { return top_ + bottom_; }

  bool IsEmpty() const { return width() == 0 && height() == 0; }

  void Set(int top, int left, int bottom, int right) {
    top_ = top;
    left_ = left;
    bottom_ = bottom;
    right_ = right;
  }

  void operator+=(const Insets& o) {
    Set(top_ + o.top_, left_ + o.left_, bottom_ + o.bottom_, right_ + o.right_);
  }
  void operator-=(const Insets& o) {
    Set(top_ - o.top_, left_ - o.left_, bottom_ - o.bottom_, right_ - o.right_);
  }
  Insets operator-() const { return Insets(-top_, -left_, -bottom_, -right_); }

  // "top,left,bottom,right".
  std::string ToString() const;

 private:
  int top_;
  int left_;
  int bottom_;
  int right_;
};

inline bool operator==(const Insets& a, const Insets& b) {
  return a.top() == b.top() && a.left() == b.left() &&
         a.bottom() == b.bottom() && a.right() == b.right();
}
inline bool operator!=(const Insets& a, const Insets& b) {
  return !(a == b);
}
inline Insets operator+(Insets a, const Insets& b) {
  a += b;
  return a;
}
inline Insets operator-(Insets a, const Insets& b) {
  a -= b;
  return a;
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_INSETS_H_
