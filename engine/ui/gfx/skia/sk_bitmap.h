// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_SKIA_SK_BITMAP_H_
#define UI_GFX_SKIA_SK_BITMAP_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/gfx/skia/sk_color.h"

// A 32-bit raster image. Pixels are SkPMColor values (premultiplied
// 0xAARRGGBB in native byte order; in memory on little-endian machines the
// bytes are B, G, R, A), rows packed without padding. This is also cairo's
// ARGB32 layout, so a bitmap can be painted on directly.
//
// Like the drawing library's bitmap, copies share the pixels; use
// deepCopyTo() for an independent copy.
class SkBitmap {
 public:
  // Refuses sizes beyond this in either direction.
  static constexpr int kMaxDimension = 32768;

  SkBitmap();
  SkBitmap(const SkBitmap&);
  SkBitmap& operator=(const SkBitmap&);
  ~SkBitmap();

  // Allocates zeroed (transparent) pixels. False, leaving the bitmap reset,
  // for negative or oversized dimensions or when memory runs out.
  bool allocN32Pixels(int width, int height, bool is_opaque = false);
  void reset();

  int width() const { return width_; }
  int height() const { return height_; }
  size_t rowBytes() const { return static_cast<size_t>(width_) * 4; }
  size_t computeByteSize() const { return rowBytes() * height_; }

  // No pixel storage at all.
  bool isNull() const { return !pixels_; }
  // Zero width or height.
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool drawsNothing() const { return isNull() || empty(); }

  // Set by the creator; says whether every alpha value is 0xff.
  bool isOpaque() const { return is_opaque_; }
  void setIsOpaque(bool opaque) { is_opaque_ = opaque; }

  void* getPixels() { return pixels_ ? pixels_->data() : nullptr; }
  const void* getPixels() const { return pixels_ ? pixels_->data() : nullptr; }

  // |x| and |y| must be inside the bitmap.
  uint32_t* getAddr32(int x, int y) {
    return pixels_->data() + static_cast<size_t>(y) * width_ + x;
  }
  const uint32_t* getAddr32(int x, int y) const {
    return pixels_->data() + static_cast<size_t>(y) * width_ + x;
  }

  // The unpremultiplied colour at (x, y); transparent outside the bitmap.
  SkColor getColor(int x, int y) const;

  // Fills with an unpremultiplied colour.
  void eraseColor(SkColor color);
  void eraseARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) {
    eraseColor(SkColorSetARGB(a, r, g, b));
  }

  bool deepCopyTo(SkBitmap* dst) const;

 private:
  int width_ = 0;
  int height_ = 0;
  bool is_opaque_ = false;
  std::shared_ptr<std::vector<uint32_t>> pixels_;
};

#endif  // UI_GFX_SKIA_SK_BITMAP_H_
