// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_IMAGE_IMAGE_H_
#define UI_GFX_IMAGE_IMAGE_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/gfx/geometry/size.h"
#include "ui/gfx/image/image_skia.h"

class SkBitmap;

namespace gfx {

// The image type passed between windows, menus, tray icons and the
// resource bundle. Cheap to copy: copies share one representation.
class Image {
 public:
  Image();
  explicit Image(const ImageSkia& image);
  Image(const Image& other);
  Image& operator=(const Image& other);
  ~Image();

  // Null bitmaps give an empty image.
  static Image CreateFrom1xBitmap(const SkBitmap& bitmap);
  // Decodes PNG bytes at once; undecodable bytes give an empty image.
  static Image CreateFrom1xPNGBytes(const unsigned char* input,
                                    size_t input_size);

  // Never null: an empty image answers an empty bitmap.
  const SkBitmap* ToSkBitmap() const;
  const ImageSkia* ToImageSkia() const;
  SkBitmap AsBitmap() const;
  ImageSkia AsImageSkia() const;
  // PNG encoding of the 1x bitmap; empty for an empty image.
  std::vector<unsigned char> As1xPNGBytes() const;

  bool IsEmpty() const;
  int Width() const;
  int Height() const;
  gfx::Size Size() const;

  // True when both are copies of the same image (or both empty).
  bool SharesStorageWith(const Image& other) const;

 private:
  std::shared_ptr<const ImageSkia> storage_;
};

}  // namespace gfx

#endif  // UI_GFX_IMAGE_IMAGE_H_
