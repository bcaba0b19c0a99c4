// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/image/image.h"

#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {

namespace {

// Built on first use and never deleted, so the address that ToImageSkia() hands out for empty
// images stays valid until the process ends, even during static destruction.
const ImageSkia& EmptyImageSkia() {
  static const ImageSkia* image = new ImageSkia();
  return *image;
}

}  // namespace

Image::Image() = default;

// A null input leaves storage_ unset, so an Image with storage holds at least one representation
// and IsEmpty() needs only a pointer test.
Image::Image(const ImageSkia& image) {
  if (!image.isNull())
    storage_ = std::make_shared<const ImageSkia>(image);
}

Image::Image(const Image& other) = default;
Image& Image::operator=(const Image& other) = default;
Image::~Image() = default;

// static
Image Image::CreateFrom1xBitmap(const SkBitmap& bitmap) {
  return Image(ImageSkia::CreateFrom1xBitmap(bitmap));
}

// static
Image Image::CreateFrom1xPNGBytes(const unsigned char* input,
                                  size_t input_size) {
  SkBitmap bitmap;
  if (!PNGCodec::Decode(input, input_size, &bitmap))
    return Image();
  return CreateFrom1xBitmap(bitmap);
}

// The pointer stays valid only while some Image still shares this storage; use AsImageSkia() for a
// copy that outlives it.
const ImageSkia* Image::ToImageSkia() const {
  return storage_ ? storage_.get() : &EmptyImageSkia();
}

const SkBitmap* Image::ToSkBitmap() const {
  return ToImageSkia()->bitmap();
}

SkBitmap Image::AsBitmap() const {
  return *ToSkBitmap();
}

ImageSkia Image::AsImageSkia() const {
  return *ToImageSkia();
}

std::vector<unsigned char> Image::As1xPNGBytes() const {
  std::vector<unsigned char> png;
  // Clearing after a failed encode drops any partial output, so failure looks the same as an empty
  // image.
  if (!IsEmpty() && !PNGCodec::EncodeBGRASkBitmap(*ToSkBitmap(), false, &png))
    png.clear();
  return png;
}

bool Image::IsEmpty() const {
  return !storage_;
}

int Image::Width() const {
  return ToImageSkia()->width();
}

int Image::Height() const {
  return ToImageSkia()->height();
}

gfx::Size Image::Size() const {
  return gfx::Size(Width(), Height());
}

// Compares pointers, not pixels: two Images built separately from one non-null ImageSkia do not
// match.
bool Image::SharesStorageWith(const Image& other) const {
  return storage_ == other.storage_;
}

}  // namespace gfx
