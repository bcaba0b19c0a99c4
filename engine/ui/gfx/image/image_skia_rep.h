// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_IMAGE_IMAGE_SKIA_REP_H_
#define UI_GFX_IMAGE_IMAGE_SKIA_REP_H_

#include "ui/gfx/geometry/size.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {

// One bitmap of an image at one device scale (1.0 for 100%).
class ImageSkiaRep {
 public:
  ImageSkiaRep() = default;
  ImageSkiaRep(const SkBitmap& bitmap, float scale)
      : bitmap_(bitmap), scale_(scale) {}

  bool is_null() const { return bitmap_.isNull(); }
  // Pixel size of the bitmap.
  int pixel_width() const { return bitmap_.width(); }
  int pixel_height() const { return bitmap_.height(); }
  // Size in device-independent units.
  int GetWidth() const { return static_cast<int>(bitmap_.width() / scale_); }
  int GetHeight() const { return static_cast<int>(bitmap_.height() / scale_); }
  float scale() const { return scale_; }
  const SkBitmap& sk_bitmap() const { return bitmap_; }

 private:
  SkBitmap bitmap_;
  float scale_ = 1.0f;
};

}  // namespace gfx

#endif  // UI_GFX_IMAGE_IMAGE_SKIA_REP_H_
