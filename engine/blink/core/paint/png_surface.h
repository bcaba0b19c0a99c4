// Copyright (c) The qv authors.
// PNG bytes decoded into a cairo surface, for the painters.

#ifndef BLINK_CORE_PAINT_PNG_SURFACE_H_
#define BLINK_CORE_PAINT_PNG_SURFACE_H_

#include <cairo.h>
#include <stdint.h>

#include <memory>
#include <string>

namespace blink {

// Images larger than this on a side are not decoded.
constexpr uint32_t kMaxImageDimension = 8192;

// Null when |data| is no PNG, or one wider or taller than
// kMaxImageDimension (read from its header before anything is decoded).
std::shared_ptr<cairo_surface_t> DecodePngSurface(const std::string& data);

}  // namespace blink

#endif  // BLINK_CORE_PAINT_PNG_SURFACE_H_
