// Copyright (c) The qv authors.
// Image bytes (PNG, JPEG, GIF: its first frame) decoded into a cairo
// surface, for the painters. Sizes are read from the headers first: images
// over kMaxImageDimension on a side or kMaxImagePixels in all are refused
// before anything is decoded.

#ifndef BLINK_CORE_PAINT_IMAGE_SURFACE_H_
#define BLINK_CORE_PAINT_IMAGE_SURFACE_H_

#include <cairo.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "blink/core/paint/png_surface.h"

namespace blink {

// 64 M pixels: 256 MB decoded.
constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

// Null for bytes that are none of the formats, do not decode, or are too
// large.
std::shared_ptr<cairo_surface_t> DecodeImageSurface(const std::string& data);

}  // namespace blink

#endif  // BLINK_CORE_PAINT_IMAGE_SURFACE_H_
