// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_GEOMETRY_SIZE_H_
#define UI_GFX_GEOMETRY_SIZE_H_

#include <algorithm>
#include <string>

namespace gfx {

// A width and a height, never negative: negative values are stored as 0.
class Size {
 public:
  constexpr Size() : width_(0), height_(0) {}
  constexpr Size(int width, int height)
      : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }
  void set_width(int width) { width_ = std::max(0, width); }
  void set_height(int height) { height_ = std::max(0, height); }
  void SetSize(int width, int height) {
    set_width(width);
    set_height(height);
  }

  // 64-bit so that large sizes do not overflow.
  long long GetArea() const { return static_cast<long long>(width_) * height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

  void Enlarge(int grow_width, int grow_height) {
    SetSize(width_ + grow_width, height_ + grow_height);
  }
  void SetToMin(const Size& other) {
    width_ = std::min(width_, other.width_);
    height_ = std::min(height_, other.height_);
  }
  void SetToMax(const Size& other) {
    width_ = std::max(width_, other.width_);
    height_ = std::max(height_, other.height_);
  }

  // "WxH".
  std::string ToString() const;

 private:
  int width_;
  int height_;
};

inline bool operator==(const Size& a, const Size& b) {
  return a.width() == b.width() && a.height() == b.height();
}
inline bool operator!=(const Size& a, const Size& b) {
  return !(a == b);
}

}  // namespace gfx

#endif  // UI_GFX_GEOMETRY_SIZE_H_
