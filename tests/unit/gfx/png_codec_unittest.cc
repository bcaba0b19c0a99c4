// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/codec/png_codec.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "ui/gfx/geometry/size.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {
namespace {

// Builds PNG files chunk by chunk, so tests can make flavours the encoder
// never writes (palettes, grey, 16-bit) and broken files.
class PngBuilder {
 public:
  // The eight signature bytes contain no NUL, so assigning from a plain literal keeps them whole.
  PngBuilder() { bytes_ = "\x89PNG\r\n\x1a\n"; }

  // Nothing is range-checked here, which lets tests write headers such as height 0 or depth 7 and
  // still get a correct CRC. The data comes to 13 bytes: 4 + 4 + 1 + 1 + 3.
  PngBuilder& Header(uint32_t width,
                     uint32_t height,
                     uint8_t depth,
                     uint8_t color_type) {
    std::string data = U32(width) + U32(height);
    data += static_cast<char>(depth);
    data += static_cast<char>(color_type);
    data += std::string(3, '\0');  // compression, filter, interlace
    return Chunk("IHDR", data);
  }
  // The length field counts |data| alone, while the CRC covers the type and the data together. An
  // IEND chunk with no data is therefore 12 bytes: a zero length, four type bytes and the CRC.
  // Returning *this lets calls be chained in file order.
  PngBuilder& Chunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                         static_cast<uInt>(body.size()));
    bytes_ += U32(static_cast<uint32_t>(data.size())) + body + U32(crc);
    return *this;
  }
  // |rows| are raw scanlines without the filter byte.
  PngBuilder& ImageData(const std::vector<std::string>& rows) {
    // Each row gets a leading zero byte, filter type None, so the rows go in unfiltered. Two rows
    // of 8 bytes make 18 raw bytes.
    std::string raw;
    for (const std::string& row : rows)
      raw += '\0' + row;
    // compressBound() gives the worst-case size for the buffer. compress() then overwrites |size|
    // with the real length, and without the resize below the spare zero bytes would end up inside
    // the IDAT chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(&compressed[0]), &size,
             reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    compressed.resize(size);
    return Chunk("IDAT", compressed);
  }
  // Returns a copy of the bytes, so it works on a temporary builder. IEND is appended to the
  // builder itself, so a second call would add a second IEND.
  std::string End() { return Chunk("IEND", "").bytes_; }

 private:
  // PNG integers are big-endian: the shifts run 24, 16, 8, 0, so 2 becomes 00 00 00 02.
  static std::string U32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
      s[i] = static_cast<char>(v >> (24 - 8 * i));
    return s;
  }
  std::string bytes_;
};

// The pointer borrows from |s|, so the string must outlive its use.
const unsigned char* Data(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// A 2x2 RGBA image with opaque red, half-transparent green, fully transparent blue and an opaque
// dark colour. The explicit length 8 is needed because the rows contain NUL bytes, at which a
// plain literal would be cut off.
std::string ValidPng() {
  return PngBuilder()
      .Header(2, 2, 8, 6)
      .ImageData({std::string("\xff\x00\x00\xff\x00\xff\x00\x80", 8),
                  std::string("\x00\x00\xff\x00\x10\x20\x30\xff", 8)})
      .End();
}

// Encodes one buffer and decodes it into several pixel formats, reusing |decoded|, so each
// Decode() call has to replace the earlier contents and size.
TEST(PNGCodecTest, EncodeDecodeRoundTripRGBA) {
  const int w = 5, h = 3;
  std::vector<unsigned char> rgba(w * h * 4);
  // 37 is odd, so the values modulo 256 do not repeat within these 60 bytes, and a swapped channel
  // or shifted pixel shows up. The first pixel is 0, 37, 74, 111.
  for (size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = static_cast<unsigned char>(i * 37);
  std::vector<unsigned char> png;
  ASSERT_TRUE(PNGCodec::Encode(rgba.data(), PNGCodec::FORMAT_RGBA, Size(w, h),
                               w * 4, false,
                               {PNGCodec::Comment("Software", "qv")}, &png));
  // A tEXt chunk stores its keyword uncompressed straight after the chunk type, so the two can be
  // found as one run of text.
  std::string as_text(png.begin(), png.end());
  EXPECT_NE(std::string::npos, as_text.find("tEXtSoftware"));

  std::vector<unsigned char> decoded;
  int dw = 0, dh = 0;
  ASSERT_TRUE(PNGCodec::Decode(png.data(), png.size(), PNGCodec::FORMAT_RGBA,
                               &decoded, &dw, &dh));
  EXPECT_EQ(w, dw);
  EXPECT_EQ(h, dh);
  EXPECT_EQ(rgba, decoded);

  ASSERT_TRUE(PNGCodec::Decode(png.data(), png.size(), PNGCodec::FORMAT_BGRA,
                               &decoded, &dw, &dh));
  // BGRA swaps red and blue: 74 comes first and 0 third.
  EXPECT_EQ(rgba[2], decoded[0]);
  EXPECT_EQ(rgba[0], decoded[2]);
  ASSERT_TRUE(PNGCodec::Decode(png.data(), png.size(), PNGCodec::FORMAT_RGB,
                               &decoded, &dw, &dh));
  // Three bytes per pixel give 45 bytes, and the second pixel's red, 148, moves from index 4 to
  // index 3.
  ASSERT_EQ(static_cast<size_t>(w * h * 3), decoded.size());
  EXPECT_EQ(rgba[4], decoded[3]);

  // Discarding transparency writes RGB; decoding to RGBA makes it opaque.
  ASSERT_TRUE(PNGCodec::Encode(rgba.data(), PNGCodec::FORMAT_RGBA, Size(w, h),
                               w * 4, true, {}, &png));
  ASSERT_TRUE(PNGCodec::Decode(png.data(), png.size(), PNGCodec::FORMAT_RGBA,
                               &decoded, &dw, &dh));
  // The alpha of the first pixel was 111 before. The colour bytes must come through as they were,
  // not blended with a background.
  EXPECT_EQ(0xff, decoded[3]);
  EXPECT_EQ(rgba[4], decoded[4]);
}

TEST(PNGCodecTest, BitmapRoundTripKeepsColours) {
  SkBitmap bitmap;
  ASSERT_TRUE(bitmap.allocN32Pixels(3, 2));
  const SkColor colors[] = {SK_ColorRED,
                            SkColorSetARGB(0x80, 0x40, 0x80, 0xc0),
                            SK_ColorTRANSPARENT,
                            SkColorSetARGB(0xff, 1, 2, 3),
                            SkColorSetARGB(0x01, 0xff, 0xff, 0xff),
                            SK_ColorWHITE};
  // Maps i to column i % 3 and row i / 3, so i = 4 is (1, 1). White at alpha 0x01 is stored there
  // as four bytes of 0x01.
  for (int i = 0; i < 6; ++i)
    *bitmap.getAddr32(i % 3, i / 3) = SkPreMultiplyColor(colors[i]);

  std::vector<unsigned char> png;
  ASSERT_TRUE(PNGCodec::EncodeBGRASkBitmap(bitmap, false, &png));
  SkBitmap decoded;
  ASSERT_TRUE(PNGCodec::Decode(png.data(), png.size(), &decoded));
  ASSERT_EQ(3, decoded.width());
  ASSERT_EQ(2, decoded.height());
  // Some pixels have alpha below 0xff, so the result must not be marked opaque.
  EXPECT_FALSE(decoded.isOpaque());
  // Premultiplication loses precision at low alpha, so compare the stored
  // premultiplied pixels, which must survive exactly.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(*bitmap.getAddr32(i % 3, i / 3), *decoded.getAddr32(i % 3, i / 3))
        << i;
  }
  EXPECT_EQ(SK_ColorRED, decoded.getColor(0, 0));
  // Column 7 lies outside the 3-pixel row, and transparent is expected for it.
  EXPECT_EQ(SK_ColorTRANSPARENT, decoded.getColor(7, 0));
}

TEST(PNGCodecTest, DecodesEveryColourType) {
  // The 1-bit row 0x80 has its top bit set, so the first pixel is white and the next black. The
  // tRNS chunk has one entry, so palette index 0 is transparent and index 1 stays opaque. A 16-bit
  // sample of 0x8000 comes out as 0x80.
  struct {
    const char* name;
    std::string png;
    SkColor first, second;
  } cases[] = {
      {"grey 8-bit",
       PngBuilder().Header(2, 1, 8, 0).ImageData({"\x10\xf0"}).End(),
       SkColorSetRGB(0x10, 0x10, 0x10), SkColorSetRGB(0xf0, 0xf0, 0xf0)},
      {"grey 1-bit",
       PngBuilder()
           .Header(2, 1, 1, 0)
           .ImageData({std::string("\x80", 1)})
           .End(),
       SK_ColorWHITE, SK_ColorBLACK},
      {"palette with transparency",
       PngBuilder()
           .Header(2, 1, 8, 3)
           .Chunk("PLTE", std::string("\xff\x00\x00\x00\x00\xff", 6))
           .Chunk("tRNS", std::string("\x00", 1))
           .ImageData({std::string("\x00\x01", 2)})
           .End(),
       SK_ColorTRANSPARENT, SK_ColorBLUE},
      {"rgb 16-bit",
       PngBuilder()
           .Header(2, 1, 16, 2)
           .ImageData({std::string("\xff\xff\x00\x00\x00\x00"
                                   "\x00\x00\x80\x00\xff\xff",
                                   12)})
           .End(),
       SK_ColorRED, SkColorSetRGB(0, 0x80, 0xff)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkBitmap bitmap;
    ASSERT_TRUE(PNGCodec::Decode(Data(c.png), c.png.size(), &bitmap));
    EXPECT_EQ(2, bitmap.width());
    EXPECT_EQ(1, bitmap.height());
    EXPECT_EQ(c.first, bitmap.getColor(0, 0));
    EXPECT_EQ(c.second, bitmap.getColor(1, 0));
  }
}

TEST(PNGCodecTest, RefusesBrokenData) {
  const std::string valid = ValidPng();
  SkBitmap probe;
  // Shows that the base file decodes, so the refusals below come from the damage done to it.
  ASSERT_TRUE(PNGCodec::Decode(Data(valid), valid.size(), &probe));

  std::string bad_crc = valid;
  // Offset 19 is the low byte of the width: 2 becomes 3, still a plausible size, but the stored
  // CRC no longer matches.
  bad_crc[8 + 4 + 4 + 3] ^= 0x01;  // A byte inside IHDR's width.
  std::string garbage = valid.substr(0, 8) + std::string(64, '\x5a');

  // The builder computes correct CRCs, so its cases are not refused for a checksum. A 4x4 RGB
  // image needs 4 * (1 + 12) = 52 raw bytes, and the short one supplies 4.
  struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"not a png", "GIF89a............."},
      {"signature only", valid.substr(0, 8)},
      {"garbage after signature", garbage},
      {"bad header crc", bad_crc},
      {"too wide",
       PngBuilder().Header(PNGCodec::kMaxDimension + 1, 1, 8, 0).End()},
      {"zero height", PngBuilder().Header(1, 0, 8, 0).End()},
      {"bad bit depth", PngBuilder().Header(1, 1, 7, 2).End()},
      {"too little image data",
       PngBuilder().Header(4, 4, 8, 2).ImageData({"\x01\x02\x03"}).End()},
      {"palette index without palette",
       PngBuilder().Header(1, 1, 8, 3).ImageData({std::string(1, '\0')}).End()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkBitmap bitmap;
    // Pixels are allocated first so that isNull() afterwards proves a reset, not just an untouched
    // empty bitmap.
    ASSERT_TRUE(bitmap.allocN32Pixels(1, 1));
    EXPECT_FALSE(PNGCodec::Decode(Data(c.data), c.data.size(), &bitmap));
    EXPECT_TRUE(bitmap.isNull());  // Reset, not left with old pixels.
  }
  EXPECT_FALSE(PNGCodec::Decode(nullptr, 100, &probe));

  // Every proper prefix of a valid file is refused (the decoder reads only
  // what it was given, including the final IEND chunk).
  for (size_t length = 0; length < valid.size(); ++length) {
    // Lengths run from 0 to one byte short of the file, where just the last CRC byte of IEND is
    // cut.
    SkBitmap bitmap;
    EXPECT_FALSE(PNGCodec::Decode(Data(valid), length, &bitmap)) << length;
  }
}

TEST(PNGCodecTest, EncodeRefusesBadArguments) {
  // 64 bytes are exactly 4 * 4 pixels of 4 bytes, so the calls below each break one argument while
  // the rest fit.
  std::vector<unsigned char> pixels(64, 0x7f);
  std::vector<unsigned char> png;
  EXPECT_FALSE(PNGCodec::Encode(pixels.data(), PNGCodec::FORMAT_RGBA,
                                Size(0, 4), 16, false, {}, &png));
  // A row of 4 RGBA pixels takes 16 bytes, so a stride of 15 would make rows overlap.
  EXPECT_FALSE(PNGCodec::Encode(pixels.data(), PNGCodec::FORMAT_RGBA,
                                Size(4, 4), 15, false, {}, &png));
  EXPECT_FALSE(PNGCodec::Encode(nullptr, PNGCodec::FORMAT_RGBA, Size(4, 4), 16,
                                false, {}, &png));
  // PNG requires a text keyword of at least one character.
  EXPECT_FALSE(PNGCodec::Encode(pixels.data(), PNGCodec::FORMAT_RGBA,
                                Size(4, 4), 16, false,
                                {PNGCodec::Comment("", "x")}, &png));
  SkBitmap empty;
  EXPECT_FALSE(PNGCodec::EncodeBGRASkBitmap(empty, false, &png));
}

}  // namespace
}  // namespace gfx
