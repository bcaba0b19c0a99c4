// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_GFX_CODEC_PNG_CODEC_H_
#define UI_GFX_CODEC_PNG_CODEC_H_

#include <cstddef>
#include <string>
#include <vector>

class SkBitmap;

namespace gfx {

class Size;

// PNG encoding and decoding over libpng. Decoding refuses malformed or
// truncated data and images wider or taller than kMaxDimension; it never
// reads past the input.
class PNGCodec {
 public:
  enum ColorFormat {
    // 3 bytes per pixel, R G B.
    FORMAT_RGB,
    // 4 bytes per pixel, R G B A, unpremultiplied.
    FORMAT_RGBA,
    // 4 bytes per pixel, B G R A, unpremultiplied.
    FORMAT_BGRA,
    // The bitmap layout: premultiplied 32-bit ARGB in native byte order.
    FORMAT_SkBitmap,
  };

  // A tEXt chunk written by Encode.
  struct Comment {
    Comment(const std::string& k, const std::string& t) : key(k), text(t) {}
    std::string key;
    std::string text;
  };

  static constexpr int kMaxDimension = 16384;

  PNGCodec() = delete;

  // Encodes |size| pixels read from |input| in |format|, |row_byte_width|
  // bytes per row. With |discard_transparency| the PNG has no alpha channel.
  static bool Encode(const unsigned char* input,
                     ColorFormat format,
                     const Size& size,
                     int row_byte_width,
                     bool discard_transparency,
                     const std::vector<Comment>& comments,
                     std::vector<unsigned char>* output);

  static bool EncodeBGRASkBitmap(const SkBitmap& input,
                                 bool discard_transparency,
                                 std::vector<unsigned char>* output);

  // Decodes into |output| as tightly packed rows in |format|. On failure the
  // outputs are unspecified and false is returned.
  static bool Decode(const unsigned char* input,
                     size_t input_size,
                     ColorFormat format,
                     std::vector<unsigned char>* output,
                     int* width,
                     int* height);

  // Reads only the header's size: false when |input| does not start as a
  // PNG. Lets a caller refuse an image before paying for its pixels.
  static bool ReadSize(const unsigned char* input,
                       size_t input_size,
                       int* width,
                       int* height);

  // Decodes into a premultiplied bitmap. On failure |bitmap| is reset.
  static bool Decode(const unsigned char* input,
                     size_t input_size,
                     SkBitmap* bitmap);
};

}  // namespace gfx

#endif  // UI_GFX_CODEC_PNG_CODEC_H_
