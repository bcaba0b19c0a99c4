// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/image/image_skia.h"

#include <algorithm>

#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {

namespace {

// Never deleted, so references returned for null images cannot dangle.
const ImageSkiaRep& NullRep() {
  static const ImageSkiaRep* rep = new ImageSkiaRep();
  return *rep;
}

}  // namespace

ImageSkia::ImageSkia() = default;

ImageSkia::ImageSkia(const ImageSkiaRep& rep) {
  AddRepresentation(rep);
}

ImageSkia::ImageSkia(const ImageSkia& other) = default;
ImageSkia& ImageSkia::operator=(const ImageSkia& other) = default;
ImageSkia::~ImageSkia() = default;

// static
ImageSkia ImageSkia::CreateFrom1xBitmap(const SkBitmap& bitmap) {
  if (bitmap.isNull())
    return ImageSkia();
  return ImageSkia(ImageSkiaRep(bitmap, 1.0f));
}

void ImageSkia::AddRepresentation(const ImageSkiaRep& rep) {
  // The scale is a divisor in GetWidth() and GetHeight(), so zero must not get in. A rejected
  // representation leaves the image as it was, which for the constructor means null.
  if (rep.is_null() || rep.scale() <= 0)
    return;
  if (!reps_)
    reps_ = std::make_shared<std::vector<ImageSkiaRep>>();
  else if (reps_.use_count() > 1)
    reps_ = std::make_shared<std::vector<ImageSkiaRep>>(*reps_);
  for (ImageSkiaRep& existing : *reps_) {
    // Replacing in place keeps one entry per scale and leaves the order intact, so no sort is
    // needed on this path.
    if (existing.scale() == rep.scale()) {
      existing = rep;
      return;
    }
  }
  reps_->push_back(rep);
  // GetRepresentation() takes the first match and relies on ascending order: adding 1.5 to {1, 2}
  // must give {1, 1.5, 2}.
  std::sort(reps_->begin(), reps_->end(),
            [](const ImageSkiaRep& a, const ImageSkiaRep& b) {
              return a.scale() < b.scale();
            });
}

bool ImageSkia::HasRepresentation(float scale) const {
  if (!reps_)
    return false;
  for (const ImageSkiaRep& rep : *reps_) {
    if (rep.scale() == scale)
      return true;
  }
  return false;
}

// With scales 1 and 2, asking for 1.5 or for 3 gives the 2x entry. The reference points into the
// shared vector, so do not keep it across AddRepresentation().
const ImageSkiaRep& ImageSkia::GetRepresentation(float scale) const {
  if (!reps_ || reps_->empty())
    return NullRep();
  // Sorted by scale: the first one at least |scale| is the best fit.
  for (const ImageSkiaRep& rep : *reps_) {
    if (rep.scale() >= scale)
      return rep;
  }
  return reps_->back();
}

std::vector<ImageSkiaRep> ImageSkia::image_reps() const {
  return reps_ ? *reps_ : std::vector<ImageSkiaRep>();
}

bool ImageSkia::isNull() const {
  return !reps_ || reps_->empty();
}

// An image with only a 64-pixel-wide 2x bitmap reports 64 / 2 = 32.
int ImageSkia::width() const {
  return GetRepresentation(1.0f).GetWidth();
}

int ImageSkia::height() const {
  return GetRepresentation(1.0f).GetHeight();
}

const SkBitmap* ImageSkia::bitmap() const {
  return &GetRepresentation(1.0f).sk_bitmap();
}

// Two images that never had a representation both hold a null pointer and so match.
bool ImageSkia::BackedBySameObjectAs(const ImageSkia& other) const {
  return reps_ == other.reps_;
}

}  // namespace gfx
