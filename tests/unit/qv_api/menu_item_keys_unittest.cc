/*
 * Checks how the text of a menu item's shortcut is turned into a key code and modifier flags. The
 * two functions are independent: one takes the key name, the other the modifier text, and each is
 * run over a table of inputs.
 */
#include "src/api/menu/menu_item_keys.h"

#include "gtest/gtest.h"
#include "ui/events/event_constants.h"

namespace qvapi {
namespace {

// Names match whole and in either case: "a" and "A" share a code, and F1 to F12 run from 112 to
// 123. An unknown name gives 0, so "ESCAPE" fails although "ESC" is known.
TEST(MenuItemKeysTest, KeyNamesGiveTheirKeyCodes) {
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"a", 'A'},
      {"Z", 'Z'},
      {"0", '0'},
      {"9", '9'},
      {"'", 222},
      {",", 188},
      {"-", 189},
      {".", 190},
      {"/", 191},
      {";", 186},
      {"=", 187},
      {"[", 219},
      {"\\", 220},
      {"]", 221},
      {"`", 192},
      {"ESC", 27},
      {"esc", 27},
      {"BACKSPACE", 8},
      {"F1", 112},
      {"f12", 123},
      {"INSERT", 45},
      {"HOME", 36},
      {"DELETE", 46},
      {"END", 35},
      {"PAGEUP", 33},
      {"PAGEDOWN", 34},
      {"UP", 38},
      {"LEFT", 37},
      {"DOWN", 40},
      {"RIGHT", 39},
      // No shortcut key for these.
      {"F13", 0},
      {"F0", 0},
      {"!", 0},
      {"", 0},
      {"SPACE", 0},
      {"ESCAPE", 0},
      {"AB", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.code, KeyCodeFromMenuKeyName(c.name)) << c.name;
}

// Matching is by substring, so separators don't matter and "xctrlx" still counts as ctrl.
TEST(MenuItemKeysTest, ModifiersAreFoundAnywhereInTheText) {
  const struct {
    const char* text;
    int flags;
    bool super_key;
    bool meta_key;
  } cases[] = {
      {"ctrl-shift", ui::EF_CONTROL_DOWN | ui::EF_SHIFT_DOWN, false, false},
      {"alt+ctrl", ui::EF_ALT_DOWN | ui::EF_CONTROL_DOWN, false, false},
      {"xctrlx", ui::EF_CONTROL_DOWN, false, false},
      {"super", 0, true, false},
      {"meta-shift", ui::EF_SHIFT_DOWN, false, true},
      // Tests are case-sensitive.
      {"CTRL", 0, false, false},
      {"", 0, false, false},
  };
  for (const auto& c : cases) {
    MenuItemModifiers parsed = ParseMenuItemModifiers(c.text);
    EXPECT_EQ(c.flags, parsed.event_flags) << c.text;
    // Super and meta come back as separate booleans and add nothing to the event flags.
    EXPECT_EQ(c.super_key, parsed.requires_super) << c.text;
    EXPECT_EQ(c.meta_key, parsed.requires_meta) << c.text;
  }
}

}  // namespace
}  // namespace qvapi
