// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_IMAGE_IMAGE_SKIA_H_
#define UI_GFX_IMAGE_IMAGE_SKIA_H_

#include <memory>
#include <vector>

#include "ui/gfx/geometry/size.h"
#include "ui/gfx/image/image_skia_rep.h"

class SkBitmap;

namespace gfx {

// An image with bitmaps for one or more scales. Copies share the
// representations, which are not changed once added.
class ImageSkia {
 public:
  ImageSkia();
  explicit ImageSkia(const ImageSkiaRep& rep);
  ImageSkia(const ImageSkia& other);
  ImageSkia& operator=(const ImageSkia& other);
  ~ImageSkia();

  // A null bitmap gives a null image.
  static ImageSkia CreateFrom1xBitmap(const SkBitmap& bitmap);

  // Adds or replaces the representation of |rep|'s scale. The image's
  // storage is copied first when it is shared, so other copies keep theirs.
  void AddRepresentation(const ImageSkiaRep& rep);
  bool HasRepresentation(float scale) const;
  // The representation of |scale|, else the closest larger one, else the
  // largest; a null one for a null image.
  const ImageSkiaRep& GetRepresentation(float scale) const;
  std::vector<ImageSkiaRep> image_reps() const;

  bool isNull() const;
  // Device-independent size, from the 1x (or first) representation.
  int width() const;
  int height() const;
  gfx::Size size() const { return gfx::Size(width(), height()); }

  // The 1x bitmap (or the closest); an empty bitmap for a null image.
  const SkBitmap* bitmap() const;

  // True when both share the same storage.
  bool BackedBySameObjectAs(const ImageSkia& other) const;

 private:
  std::shared_ptr<std::vector<ImageSkiaRep>> reps_;
};

}  // namespace gfx

#endif  // UI_GFX_IMAGE_IMAGE_SKIA_H_
