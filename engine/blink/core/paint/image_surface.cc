// Copyright (c) The qv authors.

#include "blink/core/paint/image_surface.h"

#include <setjmp.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <gif_lib.h>
#include <jpeglib.h>

namespace blink {

namespace {

using SurfacePtr = std::shared_ptr<cairo_surface_t>;

// Both sides are bounded before they are multiplied, and the arguments are 64 bits wide, so that
// sizes read straight from a file header can't overflow the product.
bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageDimension &&
         height <= kMaxImageDimension && width * height <= kMaxImagePixels;
}

SurfacePtr MakeSurface(int width, int height) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo reports failure through an error surface and not through null, so the status is what has
  // to be tested.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return SurfacePtr(surface, cairo_surface_destroy);
}

// libjpeg reports errors through longjmp back into DecodeJpeg.
struct JpegError {
  // Must stay the first member: JpegFail() turns libjpeg's pointer to the manager back into a
  // pointer to the whole struct.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return to it, hence the jump.
void JpegFail(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Keeps libjpeg's warnings and trace messages off stderr.
void JpegQuiet(j_common_ptr, int) {}

SurfacePtr DecodeJpeg(const std::string& data) {
  jpeg_decompress_struct info;
  JpegError error;
  // Set before jpeg_create_decompress(), which may itself report an error.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  // Everything the jump may skip lives outside this frame's locals that
  // change after setjmp.
  SurfacePtr surface;
  std::unique_ptr<unsigned char[]> row;
  // Zero on the direct call; JpegFail() comes back here with 1, and the image is given up whole,
  // with no partly decoded surface returned.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  // libjpeg reads from this buffer without copying it, so |data| has to stay alive until decoding
  // ends.
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
               data.size());
  // The size is checked on the header alone, before the decompressor starts and the surface is
  // allocated.
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !SizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // Belongs between these two calls: reading the header sets the default colour space, and
  // starting the decompressor uses the chosen one.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  surface = MakeSurface(info.output_width, info.output_height);
  // The row buffer and the loop below count on three bytes to a pixel.
  if (!surface || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  row.reset(new unsigned char[info.output_width * 3]);
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {row.get()};
    // Read before jpeg_read_scanlines(), which advances output_scanline.
    const unsigned y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1)
      break;
    // Rows are stepped by cairo's stride in bytes, which may be more than width * 4. A pixel is
    // one native 32-bit word with alpha on top: red 255, green 128, blue 0 gives 0xFFFF8000.
    auto* out = reinterpret_cast<uint32_t*>(pixels + y * stride);
    for (unsigned x = 0; x < info.output_width; ++x) {
      const unsigned char* p = row.get() + x * 3;
      out[x] =
          0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // cairo has to be told that the pixels were written behind its back.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

struct GifReader {
  const std::string* data;
  size_t position = 0;
};

// Hands giflib at most what is left and returns the count, which falls short at the end of the
// data. The position never passes the size, so |left| can't wrap around.
int ReadGif(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<GifReader*>(gif->UserData);
  const size_t left = reader->data->size() - reader->position;
  const size_t n = std::min(left, static_cast<size_t>(std::max(0, length)));
  memcpy(out, reader->data->data() + reader->position, n);
  reader->position += n;
  return static_cast<int>(n);
}

SurfacePtr DecodeGif(const std::string& data) {
  // The logical screen size sits right after the signature.
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // Both sides are little-endian 16-bit values: the bytes 0x40 0x01 mean 320. Checking them here
  // refuses an oversized screen before DGifSlurp() decodes the frames into memory.
  if (data.size() < 13 ||
      !SizeAllowed(bytes[6] | (bytes[7] << 8), bytes[8] | (bytes[9] << 8))) {
    return nullptr;
  }
  GifReader reader{&data};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadGif, &error);
  if (!gif)
    return nullptr;
  SurfacePtr surface;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 &&
      SizeAllowed(gif->SWidth, gif->SHeight)) {
    surface = MakeSurface(gif->SWidth, gif->SHeight);
  }
  if (surface) {
    // Only the first frame is drawn, so an animation shows as a still picture.
    const SavedImage& image = gif->SavedImages[0];
    // The frame's own colour table wins over the global one. With neither, the loop below does not
    // run and the surface stays transparent.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock control;
    // Set beforehand because the call below leaves |control| alone when the frame has no graphics
    // control block.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Pixels that the frame doesn't cover or marks transparent keep this zero, which is fully
    // transparent.
    memset(pixels, 0, static_cast<size_t>(stride) * gif->SHeight);
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; map && y < desc.Height; ++y) {
      // A frame may sit anywhere on the screen, even partly outside it: with Top 10, its row 5
      // lands on row 15. What falls outside is skipped, here and by column below.
      const int sy = desc.Top + y;
      if (sy < 0 || sy >= gif->SHeight)
        continue;
      auto* out = reinterpret_cast<uint32_t*>(pixels + sy * stride);
      for (int x = 0; x < desc.Width; ++x) {
        const int sx = desc.Left + x;
        const int index = image.RasterBits[y * desc.Width + x];
        // The index is also held against the table's size, since a frame can carry indices its
        // colour table doesn't have.
        if (sx < 0 || sx >= gif->SWidth || index == control.TransparentColor ||
            index >= map->ColorCount) {
          continue;
        }
        const GifColorType& c = map->Colors[index];
        out[sx] = 0xFF000000u | (uint32_t{c.Red} << 16) |
                  (uint32_t{c.Green} << 8) | c.Blue;
      }
    }
    cairo_surface_mark_dirty(surface.get());
  }
  DGifCloseFile(gif, &error);
  return surface;
}

}  // namespace

SurfacePtr DecodeImageSurface(const std::string& data) {
  // The format is told from the leading bytes alone; data that matches none of the three gives
  // null.
  if (data.size() >= 8 && memcmp(data.data(), "\x89PNG", 4) == 0) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The width follows 8 bytes of signature and 8 of chunk length and type, the height comes 4
    // bytes later, both big-endian: 00 00 02 80 is 640. An oversized picture is refused before it
    // is decoded.
    if (data.size() >= 24) {
      auto be32 = [](const unsigned char* p) {
        return (uint64_t{p[0]} << 24) | (uint64_t{p[1]} << 16) |
               (uint64_t{p[2]} << 8) | p[3];
      };
      const uint64_t w = be32(bytes + 16);
      const uint64_t h = be32(bytes + 20);
      if (!SizeAllowed(w, h))
        return nullptr;
    }
    return DecodePngSurface(data);
  }
  if (data.size() >= 3 && memcmp(data.data(), "\xFF\xD8\xFF", 3) == 0)
    return DecodeJpeg(data);
  if (data.size() >= 6 && (memcmp(data.data(), "GIF87a", 6) == 0 ||
                           memcmp(data.data(), "GIF89a", 6) == 0)) {
    return DecodeGif(data);
  }
  return nullptr;
}

}  // namespace blink
