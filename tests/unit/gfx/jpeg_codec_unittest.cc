// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/codec/jpeg_codec.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gtest/gtest.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {
namespace {

// Four solid quadrants: red, green, blue, white. Large enough blocks that
// JPEG's 8x8 transform keeps each colour close.
SkBitmap Quadrants(int width, int height) {
  // The colour is chosen by comparing x and y with half the size. At 64x48 the split falls at x =
  // 32 and y = 24, so 8,40 is green and 56,8 is blue.
  SkBitmap bitmap;
  EXPECT_TRUE(bitmap.allocN32Pixels(width, height, true));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      SkColor color = x < width / 2
                          ? (y < height / 2 ? SK_ColorRED : SK_ColorGREEN)
                          : (y < height / 2 ? SK_ColorBLUE : SK_ColorWHITE);
      *bitmap.getAddr32(x, y) = SkPreMultiplyColor(color);
    }
  }
  return bitmap;
}

// JPEG is lossy, so each channel may be off by up to 24. An expected 128 accepts 104 to 152. The
// bytes are read in red, green, blue order.
bool Near(const unsigned char* rgb, SkColor expected) {
  const int tolerance = 24;
  return std::abs(rgb[0] - SkColorGetR(expected)) <= tolerance &&
         std::abs(rgb[1] - SkColorGetG(expected)) <= tolerance &&
         std::abs(rgb[2] - SkColorGetB(expected)) <= tolerance;
}

TEST(JPEGCodecTest, BitmapRoundTripKeepsSizeAndColours) {
  const SkBitmap bitmap = Quadrants(64, 48);
  std::vector<unsigned char> jpeg;
  ASSERT_TRUE(JPEGCodec::Encode(bitmap, 90, &jpeg));
  // Start of image, and end of image at the end.
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(0xFF, jpeg[0]);
  EXPECT_EQ(0xD8, jpeg[1]);
  EXPECT_EQ(0xFF, jpeg[jpeg.size() - 2]);
  EXPECT_EQ(0xD9, jpeg[jpeg.size() - 1]);

  std::vector<unsigned char> rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(
      JPEGCodec::Decode(jpeg.data(), jpeg.size(), &rgb, &width, &height));
  EXPECT_EQ(64, width);
  EXPECT_EQ(48, height);
  // The decoder returns three bytes per pixel with no row padding, 9216 in all. This is an ASSERT
  // because the lookups below index the buffer without bounds checks.
  ASSERT_EQ(64u * 48 * 3, rgb.size());
  // Pixel 56,40 starts at byte (40 * 64 + 56) * 3 = 7848.
  auto at = [&](int x, int y) { return rgb.data() + (y * 64 + x) * 3; };
  // The four sample points lie at least 16 pixels from the colour borders, where compression blurs
  // most.
  EXPECT_TRUE(Near(at(8, 8), SK_ColorRED));
  EXPECT_TRUE(Near(at(8, 40), SK_ColorGREEN));
  EXPECT_TRUE(Near(at(56, 8), SK_ColorBLUE));
  EXPECT_TRUE(Near(at(56, 40), SK_ColorWHITE));
}

// Encodes the same orange from three byte layouts and expects the same decoded colour, so a
// swapped red and blue would fail.
TEST(JPEGCodecTest, ChannelOrdersAndRowPadding) {
  // One orange pixel per format, rows padded to 16 bytes.
  const unsigned char rgb[] = {255, 128, 0};
  const unsigned char rgba[] = {255, 128, 0, 255};
  const unsigned char bgra[] = {0, 128, 255, 255};
  struct Case {
    JPEGCodec::ColorFormat format;
    const unsigned char* pixel;
    int bytes;
  } cases[] = {{JPEGCodec::FORMAT_RGB, rgb, 3},
               {JPEGCodec::FORMAT_RGBA, rgba, 4},
               {JPEGCodec::FORMAT_BGRA, bgra, 4}};
  for (const Case& c : cases) {
    const int width = 3, height = 16, stride = 16;
    // The filler is unlike the orange, so reading padding as pixels would shift the colour. Three
    // RGB pixels use 9 of the 16 bytes in a row, the four-byte formats 12.
    std::vector<unsigned char> input(stride * height, 0xEE);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        memcpy(&input[y * stride + x * c.bytes], c.pixel, c.bytes);
    }
    std::vector<unsigned char> jpeg, out;
    ASSERT_TRUE(JPEGCodec::Encode(input.data(), c.format, width, height, stride,
                                  95, &jpeg))
        << c.format;
    int w = 0, h = 0;
    ASSERT_TRUE(JPEGCodec::Decode(jpeg.data(), jpeg.size(), &out, &w, &h));
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    // Samples row 8, column 1, away from the top and bottom. The output has no padding, so the
    // offset uses the width and not the input stride: (8 * 3 + 1) * 3 = 75.
    EXPECT_TRUE(
        Near(out.data() + (8 * width + 1) * 3, SkColorSetRGB(255, 128, 0)))
        << "format " << c.format;
  }
}

TEST(JPEGCodecTest, QualityChangesTheSize) {
  // Noise compresses worse at higher quality.
  SkBitmap bitmap;
  ASSERT_TRUE(bitmap.allocN32Pixels(64, 64, true));
  // A fixed seed gives the same noise on every run. Unsigned arithmetic wraps by definition, so
  // the multiplication may overflow.
  unsigned state = 1;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Shifting by 8 leaves 24 bits for the colour channels, and the mask sets alpha to opaque.
      state = state * 1103515245 + 12345;
      *bitmap.getAddr32(x, y) = 0xFF000000 | (state >> 8);
    }
  }
  std::vector<unsigned char> low, high;
  ASSERT_TRUE(JPEGCodec::Encode(bitmap, 10, &low));
  ASSERT_TRUE(JPEGCodec::Encode(bitmap, 90, &high));
  EXPECT_LT(low.size(), high.size());
}

TEST(JPEGCodecTest, RefusesWhatItCannotEncode) {
  std::vector<unsigned char> out;
  // Exactly 4x4 pixels of four bytes, so a correct stride is 16.
  unsigned char pixels[4 * 4 * 4] = {};
  EXPECT_FALSE(JPEGCodec::Encode(SkBitmap(), 90, &out));
  // Unlike the null bitmap above, this one was allocated successfully, but with a width of 0.
  SkBitmap empty;
  ASSERT_TRUE(empty.allocN32Pixels(0, 5));
  EXPECT_FALSE(JPEGCodec::Encode(empty, 90, &out));
  // Size, stride and quality are all acceptable here, since 4 * 3 = 12, so only the null pixels
  // can cause the refusal.
  EXPECT_FALSE(
      JPEGCodec::Encode(nullptr, JPEGCodec::FORMAT_RGB, 4, 4, 12, 90, &out));
  EXPECT_FALSE(
      JPEGCodec::Encode(pixels, JPEGCodec::FORMAT_RGBA, 4, 4, 12, 90, &out))
      << "rows shorter than the pixels";
  // Quality 0 and 101 lie just outside the accepted range; the stride is right this time, so
  // quality alone decides.
  EXPECT_FALSE(
      JPEGCodec::Encode(pixels, JPEGCodec::FORMAT_RGBA, 4, 4, 16, 0, &out));
  EXPECT_FALSE(
      JPEGCodec::Encode(pixels, JPEGCodec::FORMAT_RGBA, 4, 4, 16, 101, &out));
  // No refusal may leave partial output in the vector, which all the calls share.
  EXPECT_TRUE(out.empty());
}

TEST(JPEGCodecTest, DecodeRefusesBrokenData) {
  std::vector<unsigned char> jpeg, out;
  // Starts from a complete JPEG, so the later 20-byte read fails because of the cut and not
  // because of the content.
  ASSERT_TRUE(JPEGCodec::Encode(Quadrants(32, 32), 90, &jpeg));
  int w = 0, h = 0;
  const unsigned char garbage[] = "not a jpeg at all";
  EXPECT_FALSE(JPEGCodec::Decode(garbage, sizeof(garbage), &out, &w, &h));
  // Cut inside the header.
  EXPECT_FALSE(JPEGCodec::Decode(jpeg.data(), 20, &out, &w, &h));
  // No data at all must be refused like broken data.
  EXPECT_FALSE(JPEGCodec::Decode(nullptr, 0, &out, &w, &h));
}

}  // namespace
}  // namespace gfx
