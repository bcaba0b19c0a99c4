// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_CODEC_JPEG_CODEC_H_
#define UI_GFX_CODEC_JPEG_CODEC_H_

#include <cstddef>
#include <vector>

class SkBitmap;

namespace gfx {

// JPEG encoding and decoding over libjpeg (baseline, 8-bit, RGB). Alpha is
// dropped on encoding: JPEG has none. Decoding refuses malformed or
// truncated data and images beyond kMaxDimension in either direction.
class JPEGCodec {
 public:
  enum ColorFormat {
    // 3 bytes per pixel, R G B.
    FORMAT_RGB,
    // 4 bytes per pixel, R G B A; A is ignored.
    FORMAT_RGBA,
    // 4 bytes per pixel, B G R A; A is ignored.
    FORMAT_BGRA,
    // The bitmap layout: premultiplied 32-bit ARGB in native byte order.
    FORMAT_SkBitmap,
  };

  static constexpr int kMaxDimension = 16384;

  JPEGCodec() = delete;

  // Encodes |width| x |height| pixels read from |input| in |format|,
  // |row_byte_width| bytes per row, at |quality| (1 to 100).
  static bool Encode(const unsigned char* input,
                     ColorFormat format,
                     int width,
                     int height,
                     int row_byte_width,
                     int quality,
                     std::vector<unsigned char>* output);

  // Encodes a bitmap; false for one that draws nothing.
  static bool Encode(const SkBitmap& bitmap,
                     int quality,
                     std::vector<unsigned char>* output);

  // Decodes into tightly packed R G B rows.
  static bool Decode(const unsigned char* input,
                     size_t input_size,
                     std::vector<unsigned char>* output,
                     int* width,
                     int* height);
};

}  // namespace gfx

#endif  // UI_GFX_CODEC_JPEG_CODEC_H_
