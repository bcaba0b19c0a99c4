// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/gfx/image/image.h"

#include <vector>

#include "gtest/gtest.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace gfx {
namespace {

// Uses EXPECT because ASSERT returns without a value and works only in void functions.
SkBitmap MakeBitmap(int w, int h, SkColor color) {
  SkBitmap bitmap;
  EXPECT_TRUE(bitmap.allocN32Pixels(w, h));
  bitmap.eraseColor(color);
  return bitmap;
}

// The sides differ so that swapped dimensions would show, and the pixel read at 6,2 is the last
// one of the 7x3 image.
TEST(ImageTest, FromPNGBytes) {
  std::vector<unsigned char> png;
  ASSERT_TRUE(PNGCodec::EncodeBGRASkBitmap(MakeBitmap(7, 3, SK_ColorGREEN),
                                           false, &png));
  Image image = Image::CreateFrom1xPNGBytes(png.data(), png.size());
  ASSERT_FALSE(image.IsEmpty());
  EXPECT_EQ(7, image.Width());
  EXPECT_EQ(3, image.Height());
  EXPECT_EQ(SK_ColorGREEN, image.ToSkBitmap()->getColor(6, 2));

  // The PNG form decodes back to the same pixels.
  std::vector<unsigned char> again = image.As1xPNGBytes();
  Image reloaded = Image::CreateFrom1xPNGBytes(again.data(), again.size());
  EXPECT_EQ(SK_ColorGREEN, reloaded.ToSkBitmap()->getColor(0, 0));

  // Begins like a PNG signature and then goes wrong. Broken data and a null buffer of length 0
  // both give an empty image.
  const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_TRUE(Image::CreateFrom1xPNGBytes(junk, sizeof(junk)).IsEmpty());
  EXPECT_TRUE(Image::CreateFrom1xPNGBytes(nullptr, 0).IsEmpty());
}

TEST(ImageTest, EmptyImageIsSafeToQuery) {
  Image image;
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_EQ(0, image.Width());
  // An empty image still returns a pointer, to a null bitmap. ASSERT guards the dereference that
  // follows.
  ASSERT_NE(nullptr, image.ToSkBitmap());
  EXPECT_TRUE(image.ToSkBitmap()->isNull());
  EXPECT_TRUE(image.As1xPNGBytes().empty());
  EXPECT_TRUE(Image::CreateFrom1xBitmap(SkBitmap()).IsEmpty());
}

TEST(ImageTest, CopiesShareStorage) {
  Image image = Image::CreateFrom1xBitmap(MakeBitmap(2, 2, SK_ColorRED));
  Image copy = image;
  EXPECT_TRUE(copy.SharesStorageWith(image));
  // Equal pixels are not enough: an image made separately from the same colour has its own
  // storage.
  EXPECT_FALSE(copy.SharesStorageWith(
      Image::CreateFrom1xBitmap(MakeBitmap(2, 2, SK_ColorRED))));
}

// A scale between two representations takes the larger one, so 1.5 gives the 32 pixel bitmap. Past
// the largest, 3.0 falls back to that same one.
TEST(ImageSkiaTest, PicksRepresentationByScale) {
  ImageSkia image = ImageSkia::CreateFrom1xBitmap(MakeBitmap(16, 16, 0));
  ImageSkia shared = image;
  image.AddRepresentation(ImageSkiaRep(MakeBitmap(32, 32, 0), 2.0f));
  // Adding to one copy leaves the other as it was.
  EXPECT_FALSE(shared.HasRepresentation(2.0f));
  EXPECT_TRUE(image.HasRepresentation(2.0f));
  // The width stays in unscaled units after the 2x bitmap is added: 32 pixels at scale 2 are still
  // 16.
  EXPECT_EQ(16, image.width());
  EXPECT_EQ(32, image.GetRepresentation(1.5f).pixel_width());
  EXPECT_EQ(32, image.GetRepresentation(3.0f).pixel_width());
  EXPECT_EQ(16, image.GetRepresentation(1.0f).pixel_width());
  EXPECT_TRUE(ImageSkia().GetRepresentation(1.0f).is_null());
}

}  // namespace
}  // namespace gfx
