// Copyright (c) The qv authors.

#include "blink/core/paint/png_surface.h"

#include <string.h>

namespace blink {

namespace {

// Turns PNG bytes held in memory into a cairo image surface. The size is checked from the header
// first; only then does cairo decode, pulling its input through ReadPng(), which advances a
// position in the caller's string. That string is not copied, so it must outlive the decoding
// call.
struct PngReader {
  const std::string* data;
  size_t position = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // position never passes the size, so this subtraction cannot wrap, as adding length to position
  // might.
  if (length > reader->data->size() - reader->position)
    return CAIRO_STATUS_READ_ERROR;
  memcpy(out, reader->data->data() + reader->position, length);
  reader->position += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t ReadBigEndian32(const unsigned char* p) {
  // The bytes 00 00 01 00 give 256.
  return (static_cast<uint32_t>(p[0]) << 24) |
         (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

std::shared_ptr<cairo_surface_t> DecodePngSurface(const std::string& data) {
  static const unsigned char kSignature[] = {0x89, 'P',  'N',  'G',
                                             '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length, type, width, height.
  if (data.size() < 24 || memcmp(data.data(), kSignature, 8) != 0 ||
      memcmp(data.data() + 12, "IHDR", 4) != 0) {
    return nullptr;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const uint32_t width = ReadBigEndian32(bytes + 16);
  const uint32_t height = ReadBigEndian32(bytes + 20);
  if (width == 0 || height == 0 || width > kMaxImageDimension ||
      height > kMaxImageDimension) {
    return nullptr;
  }
  PngReader reader{&data};
  cairo_surface_t* surface =
      cairo_image_surface_create_from_png_stream(ReadPng, &reader);
  // On failure cairo returns a surface in an error state, not null, and it still has to be
  // destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

}  // namespace blink
