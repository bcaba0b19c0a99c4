// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/resource/resource_bundle.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "ui/base/resource/data_pack.h"
#include "ui/base/resource/data_pack_writer.h"
#include "ui/gfx/codec/png_codec.h"
#include "ui/gfx/skia/sk_bitmap.h"

namespace ui {
namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

std::string MakePng(int w, int h) {
  SkBitmap bitmap;
  EXPECT_TRUE(bitmap.allocN32Pixels(w, h));
  bitmap.eraseColor(SK_ColorBLUE);
  std::vector<unsigned char> png;
  EXPECT_TRUE(gfx::PNGCodec::EncodeBGRASkBitmap(bitmap, false, &png));
  return std::string(png.begin(), png.end());
}

class ResourceBundleTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/resource_bundle_unittest_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override {
    ResourceBundle::CleanupSharedInstance();
    nftw(dir_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
  base::FilePath WritePack(
      const std::string& name,
      const std::map<uint16_t, std::string>& resources,
      PackTextEncoding encoding = PackTextEncoding::kUtf8) {
    std::string error;
    EXPECT_TRUE(WriteDataPack(dir_ + "/" + name, resources, encoding, &error))
        << error;
    return base::FilePath(dir_ + "/" + name);
  }

  std::string dir_;
};

TEST_F(ResourceBundleTest, SharedInstanceServesResources) {
  EXPECT_FALSE(ResourceBundle::HasSharedInstance());
  ResourceBundle::InitSharedInstanceWithPakPath(
      WritePack("qv.pak", {{10, ""},
                           {100, "h\xc3\xa9llo \xe2\x82\xac"},
                           {57502, "<h1>$1</h1>"},
                           {58000, MakePng(32, 16)},
                           {58001, "not a png"}}));
  ASSERT_TRUE(ResourceBundle::HasSharedInstance());
  ResourceBundle& bundle = ResourceBundle::GetSharedInstance();

  EXPECT_EQ("<h1>$1</h1>", bundle.GetRawDataResource(57502));
  EXPECT_EQ("<h1>$1</h1>",
            bundle.GetRawDataResourceForScale(57502, SCALE_FACTOR_100P));
  for (int absent : {11, 57503, -1, 70000})
    EXPECT_TRUE(bundle.GetRawDataResource(absent).empty()) << absent;

  // Absent and empty differ only through LoadDataResourceBytes.
  scoped_refptr<base::RefCountedStaticMemory> bytes =
      bundle.LoadDataResourceBytes(10);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(0u, bytes->size());
  EXPECT_FALSE(bundle.LoadDataResourceBytes(11));
  scoped_refptr<base::RefCountedMemory> page =
      bundle.LoadDataResourceBytes(57502);
  ASSERT_TRUE(page);
  EXPECT_EQ("<h1>$1</h1>", std::string(page->front_as<char>(), page->size()));

  EXPECT_EQ(u"h\u00e9llo \u20ac", bundle.GetLocalizedString(100));
  EXPECT_EQ(u"", bundle.GetLocalizedString(12345));

  gfx::Image& icon = bundle.GetNativeImageNamed(58000);
  ASSERT_FALSE(icon.IsEmpty());
  EXPECT_EQ(32, icon.Width());
  EXPECT_EQ(16, icon.Height());
  EXPECT_EQ(SK_ColorBLUE, icon.ToSkBitmap()->getColor(31, 15));
  EXPECT_EQ(&icon, &bundle.GetImageNamed(58000));  // Decoded once, kept.
  ASSERT_NE(nullptr, bundle.GetImageSkiaNamed(58000));
  EXPECT_EQ(32, bundle.GetImageSkiaNamed(58000)->width());

  EXPECT_TRUE(bundle.GetImageNamed(58001).IsEmpty());
  EXPECT_TRUE(bundle.GetImageNamed(4242).IsEmpty());
  EXPECT_EQ(nullptr, bundle.GetImageSkiaNamed(4242));

  ResourceBundle::CleanupSharedInstance();
  EXPECT_FALSE(ResourceBundle::HasSharedInstance());
}

TEST_F(ResourceBundleTest, UnloadablePackLeavesBundleEmpty) {
  ResourceBundle::InitSharedInstanceWithPakPath(
      base::FilePath(dir_ + "/missing.pak"));
  ASSERT_TRUE(ResourceBundle::HasSharedInstance());
  EXPECT_TRUE(
      ResourceBundle::GetSharedInstance().GetRawDataResource(57502).empty());
  EXPECT_TRUE(
      ResourceBundle::GetSharedInstance().GetImageNamed(58000).IsEmpty());
}

TEST_F(ResourceBundleTest, ScaleAndEncodingSelectPacks) {
  ResourceBundle bundle;
  ASSERT_TRUE(bundle.AddDataPackFromPath(WritePack("2x.pak", {{1, "2x"}}),
                                         SCALE_FACTOR_200P));
  ASSERT_TRUE(bundle.AddDataPackFromPath(
      WritePack("1x.pak", {{1, "1x"}, {2, std::string("h\0i\0", 4)}},
                PackTextEncoding::kUtf16),
      SCALE_FACTOR_100P));
  EXPECT_FALSE(bundle.AddDataPackFromPath(base::FilePath(dir_ + "/none.pak"),
                                          SCALE_FACTOR_100P));

  EXPECT_EQ("2x", bundle.GetRawDataResourceForScale(1, SCALE_FACTOR_200P));
  EXPECT_EQ("1x", bundle.GetRawDataResourceForScale(1, SCALE_FACTOR_100P));
  EXPECT_EQ("2x", bundle.GetRawDataResource(1));  // First pack that has it.
  EXPECT_TRUE(bundle.GetRawDataResourceForScale(2, SCALE_FACTOR_200P).empty());
  EXPECT_EQ(u"hi", bundle.GetLocalizedString(2));
}

// The resources that ship in qv.pak.
TEST_F(ResourceBundleTest, ShippedResources) {
  std::string source = __FILE__;
  source = source.substr(0, source.rfind("/tests/unit/"));
  const std::string list = source + "/src/resources/resources.list";
  std::string error;
  ASSERT_TRUE(BuildDataPackFromList(list, dir_ + "/qv.pak", &error)) << error;
  ResourceBundle bundle;
  ASSERT_TRUE(bundle.AddDataPackFromPath(base::FilePath(dir_ + "/qv.pak"),
                                         SCALE_FACTOR_100P));

  const std::string page(bundle.GetRawDataResource(57502));
  EXPECT_NE(std::string::npos, page.find("<title>Cannot run package</title>"));
  const size_t heading = page.find("<h1>$1</h1>");
  const size_t paragraph = page.find("<p>$2</p>");
  EXPECT_NE(std::string::npos, heading);
  EXPECT_NE(std::string::npos, paragraph);
  EXPECT_LT(heading, paragraph);
  EXPECT_EQ(std::string::npos, page.find("src="));  // Nothing loaded from out.
  EXPECT_EQ(std::string::npos, page.find("href="));

  gfx::Image& icon = bundle.GetImageNamed(58000);
  ASSERT_FALSE(icon.IsEmpty());
  EXPECT_EQ(32, icon.Width());
  EXPECT_EQ(32, icon.Height());
}

}  // namespace
}  // namespace ui
