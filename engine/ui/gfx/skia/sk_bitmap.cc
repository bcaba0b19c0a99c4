// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/skia/sk_bitmap.h"

#include <algorithm>
#include <new>

SkBitmap::SkBitmap() = default;
SkBitmap::SkBitmap(const SkBitmap&) = default;
SkBitmap& SkBitmap::operator=(const SkBitmap&) = default;
SkBitmap::~SkBitmap() = default;

// Resetting first lets go of pixels shared with other copies, which keep theirs. A zero dimension
// succeeds and gives a bitmap that is empty() but not isNull().
bool SkBitmap::allocN32Pixels(int width, int height, bool is_opaque) {
  reset();
  if (width < 0 || height < 0 || width > kMaxDimension ||
      height > kMaxDimension) {
    return false;
  }
  try {
    pixels_ = std::make_shared<std::vector<uint32_t>>(
        static_cast<size_t>(width) * height, 0u);
  } catch (const std::bad_alloc&) {
    return false;
  }
  width_ = width;
  height_ = height;
  is_opaque_ = is_opaque;
  return true;
}

void SkBitmap::reset() {
  pixels_.reset();
  width_ = 0;
  height_ = 0;
  is_opaque_ = false;
}

SkColor SkBitmap::getColor(int x, int y) const {
  if (isNull() || x < 0 || y < 0 || x >= width_ || y >= height_)
    return SK_ColorTRANSPARENT;
  // For example, a stored 0x80400000 has red 64 and alpha 128; (64 * 255 + 64) / 128 = 128, so the
  // result is 0x80800000.
  return SkUnPreMultiplyColor(*getAddr32(x, y));
}

// Writes into the shared pixels, so every copy of this bitmap changes too.
void SkBitmap::eraseColor(SkColor color) {
  if (isNull())
    return;
  std::fill(pixels_->begin(), pixels_->end(), SkPreMultiplyColor(color));
}

bool SkBitmap::deepCopyTo(SkBitmap* dst) const {
  if (isNull()) {
    dst->reset();
    return true;
  }
  // Working in a local leaves |dst| untouched when allocation fails.
  SkBitmap copy;
  if (!copy.allocN32Pixels(width_, height_, is_opaque_))
    return false;
  *copy.pixels_ = *pixels_;
  *dst = copy;
  return true;
}
