// Copyright (c) The qv authors.

#include "blink/core/html/canvas/canvas_surface.h"

#include <cstring>
#include <map>

#include "blink/core/paint/png_surface.h"
#include "ui/gfx/codec/jpeg_codec.h"

namespace blink {

namespace {

// Creates, decodes and copies canvas pixels on cairo surfaces, and keeps the surfaces in a map by
// id. Decode turns JPEG or PNG bytes into a surface made by Create, so both pass the same size
// limits and end in the same pixel format. Add moves a surface into the map, FromId lends a
// pointer to it, and Remove destroys it. The map is allocated once and not freed at exit, and
// nothing here locks it.
std::map<int, std::unique_ptr<CanvasSurface>>& Registry() {
  static auto* registry = new std::map<int, std::unique_ptr<CanvasSurface>>();
  return *registry;
}

int g_next_id = 0;

// The size a JPEG's frame header gives, read before anything is decoded;
// false when there is none.
bool JpegSize(const std::string& bytes, int* width, int* height) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Skips the two bytes that open the file; the loop then steps from segment to segment.
  size_t i = 2;
  while (i + 4 <= bytes.size()) {
    if (p[i] != 0xFF) {
      ++i;
      continue;
    }
    const unsigned char marker = p[i + 1];
    // Repeated 0xFF bytes are padding before a marker, so move on by one.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // Big-endian, counting its own two bytes but not the marker's. A length of 16 at offset 2
    // leads to offset 20.
    const size_t length = (p[i + 2] << 8) | p[i + 3];
    // The three codes left out lie in the same range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                       marker != 0xC8 && marker != 0xCC;
    // Nine bytes are needed to read the height and then the width. Bytes 02 58 03 20 give a height
    // of 600 and a width of 800.
    if (frame && i + 9 <= bytes.size()) {
      *height = (p[i + 5] << 8) | p[i + 6];
      *width = (p[i + 7] << 8) | p[i + 8];
      return true;
    }
    // Too short to cover the length field itself, so the segment is malformed.
    if (length < 2)
      return false;
    i += 2 + length;
  }
  return false;
}

bool IsJpeg(const std::string& bytes) {
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 &&
         static_cast<unsigned char>(bytes[2]) == 0xFF;
}

}  // namespace

// static
bool CanvasSurface::SizeAllowed(int width, int height) {
  // The sides can pass while the area fails: 16384 x 16384 is exactly the limit, 32767 x 32767 is
  // over it.
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<long long>(width) * height <= kMaxArea;
}

// static
std::unique_ptr<CanvasSurface> CanvasSurface::Create(int width, int height) {
  if (!SizeAllowed(width, height))
    return nullptr;
  cairo_surface_t* surface = nullptr;
  // With a zero side the object has neither surface nor context, so users must test for null.
  if (width > 0 && height > 0) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface rather than null, and that too has to be
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return nullptr;
    }
  }
  return std::unique_ptr<CanvasSurface>(
      new CanvasSurface(width, height, surface));
}

// static
std::unique_ptr<CanvasSurface> CanvasSurface::Decode(const std::string& bytes) {
  if (IsJpeg(bytes)) {
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    // Images as large as the painters take, checked before decoding.
    if (!JpegSize(bytes, &width, &height) ||
        static_cast<uint32_t>(width) > kMaxImageDimension ||
        static_cast<uint32_t>(height) > kMaxImageDimension) {
      return nullptr;
    }
    if (!gfx::JPEGCodec::Decode(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
            &rgb, &width, &height)) {
      return nullptr;
    }
    std::unique_ptr<CanvasSurface> result = Create(width, height);
    if (!result || !result->surface_)
      return nullptr;
    // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or it
    // may use stale contents.
    cairo_surface_flush(result->surface_);
    unsigned char* data = cairo_image_surface_get_data(result->surface_);
    const int stride = cairo_image_surface_get_stride(result->surface_);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      const unsigned char* in = &rgb[static_cast<size_t>(y) * width * 3];
      // Full alpha makes premultiplied and plain colour equal: red 0x10, green 0x20, blue 0x30
      // become 0xFF102030.
      for (int x = 0; x < width; ++x, in += 3)
        row[x] = 0xFF000000u | (in[0] << 16) | (in[1] << 8) | in[2];
    }
    cairo_surface_mark_dirty(result->surface_);
    return result;
  }
  std::shared_ptr<cairo_surface_t> png = DecodePngSurface(bytes);
  if (!png)
    return nullptr;
  const int width = cairo_image_surface_get_width(png.get());
  const int height = cairo_image_surface_get_height(png.get());
  std::unique_ptr<CanvasSurface> result = Create(width, height);
  if (!result || !result->surface_)
    return nullptr;
  cairo_set_source_surface(result->cr_, png.get(), 0, 0);
  // SOURCE copies the pixels with their alpha instead of blending; OVER, cairo's default, is put
  // back for later drawing.
  cairo_set_operator(result->cr_, CAIRO_OPERATOR_SOURCE);
  cairo_paint(result->cr_);
  cairo_set_operator(result->cr_, CAIRO_OPERATOR_OVER);
  return result;
}

// static
int CanvasSurface::Add(std::unique_ptr<CanvasSurface> surface) {
  // Incremented first, so the first id is 1.
  const int id = ++g_next_id;
  Registry()[id] = std::move(surface);
  return id;
}

// static
CanvasSurface* CanvasSurface::FromId(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second.get();
}

// static
void CanvasSurface::Remove(int id) {
  // Destroys the surface, so pointers from FromId end here. An unknown id does nothing.
  Registry().erase(id);
}

CanvasSurface::CanvasSurface(int width, int height, cairo_surface_t* surface)
    : width_(width),
      height_(height),
      surface_(surface),
      cr_(surface ? cairo_create(surface) : nullptr) {}

CanvasSurface::~CanvasSurface() {
  SetPattern(false, nullptr);
  SetPattern(true, nullptr);
  // The context holds its own reference to the surface, so both are released.
  if (cr_)
    cairo_destroy(cr_);
  if (surface_)
    cairo_surface_destroy(surface_);
}

// Takes over the caller's reference and releases the one held before.
void CanvasSurface::SetPattern(bool stroke, cairo_pattern_t* pattern) {
  cairo_pattern_t*& slot = stroke ? state_.stroke_pattern : state_.fill_pattern;
  if (slot)
    cairo_pattern_destroy(slot);
  slot = pattern;
}

cairo_surface_t* CanvasSurface::CopySurface() const {
  if (!surface_)
    return nullptr;
  cairo_surface_flush(surface_);
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_surface_flush(copy);
  // Both surfaces share format and width, hence the stride, so one block copy covers the rows with
  // their padding.
  const int stride = cairo_image_surface_get_stride(surface_);
  std::memcpy(cairo_image_surface_get_data(copy),
              cairo_image_surface_get_data(surface_),
              static_cast<size_t>(stride) * height_);
  cairo_surface_mark_dirty(copy);
  return copy;
}

}  // namespace blink
