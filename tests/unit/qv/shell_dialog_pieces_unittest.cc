/*
 * Covers two small platform pieces that need no shell window: colour conversion between the
 * engine's format and the Windows one, and a display provider that refuses changes and leaves unit
 * data as it was.
 */
#include <string>

#include "base/values.h"
#include "gtest/gtest.h"
#include "src/browser/shell_color_chooser.h"
#include "src/browser/shell_display_info_provider.h"
#include "ui/display/display.h"

namespace {

TEST(ShellColorChooserTest, ColoursConvertBothWays) {
  using content::ShellColorChooser;
  // The engine's order is 0xAARRGGBB and the other is 0x00BBGGRR, so 0xFF123456 (red 0x12, blue
  // 0x56) becomes 0x00563412.
  struct {
    uint32_t engine;
    uint32_t color_ref;
  } cases[] = {{0xFFFF0000u, 0x000000FFu},
               {0xFF00FF00u, 0x0000FF00u},
               {0xFF0000FFu, 0x00FF0000u},
               {0xFF123456u, 0x00563412u}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.color_ref, ShellColorChooser::ToColorRef(c.engine));
    EXPECT_EQ(c.engine, ShellColorChooser::FromColorRef(c.color_ref));
  }
  // Alpha is dropped on the way out and comes back opaque.
  EXPECT_EQ(0xFF123456u, ShellColorChooser::FromColorRef(
                             ShellColorChooser::ToColorRef(0x40123456u)));
}

TEST(ShellDisplayInfoProviderTest, ChangesAreNotSupported) {
  ShellDisplayInfoProvider provider;
  std::string error;
  base::DictionaryValue info;
  EXPECT_FALSE(provider.SetInfo("1", info, &error));
  EXPECT_EQ("Not implemented", error);
  base::DictionaryValue unit;
  unit.SetString("name", "screen");
  provider.UpdateDisplayUnitInfoForPlatform(gfx::Display(), &unit);
  // The name set above is still the one entry, so the call added nothing.
  EXPECT_EQ(1u, unit.size());
}

}  // namespace
