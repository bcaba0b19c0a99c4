#include "src/api/menu/menu_item_keys.h"

#include <cctype>

#include "ui/events/event_constants.h"

namespace qvapi {

namespace {

struct NamedKey {
  const char* name;
  int code;
};

const NamedKey kPunctuation[] = {
    {"'", 222}, {",", 188}, {"-", 189},  {".", 190}, {"/", 191}, {";", 186},
    {"=", 187}, {"[", 219}, {"\\", 220}, {"]", 221}, {"`", 192},
};

const NamedKey kNamedKeys[] = {
    {"ESC", 27},    {"BACKSPACE", 8}, {"F1", 112},    {"F2", 113},
    {"F3", 114},    {"F4", 115},      {"F5", 116},    {"F6", 117},
    {"F7", 118},    {"F8", 119},      {"F9", 120},    {"F10", 121},
    {"F11", 122},   {"F12", 123},     {"INSERT", 45}, {"HOME", 36},
    {"DELETE", 46}, {"END", 35},      {"PAGEUP", 33}, {"PAGEDOWN", 34},
    {"UP", 38},     {"LEFT", 37},     {"DOWN", 40},   {"RIGHT", 39},
};

}  // namespace

ui::KeyboardCode KeyCodeFromMenuKeyName(const std::string& name) {
  std::string upper(name);
  for (char& c : upper)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));

  if (upper.size() == 1) {
    char c = upper[0];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      return static_cast<ui::KeyboardCode>(c);
    for (const NamedKey& key : kPunctuation) {
      if (upper == key.name)
        return static_cast<ui::KeyboardCode>(key.code);
    }
    return ui::VKEY_UNKNOWN;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (upper == key.name)
      return static_cast<ui::KeyboardCode>(key.code);
  }
  return ui::VKEY_UNKNOWN;
}

MenuItemModifiers ParseMenuItemModifiers(const std::string& modifiers) {
  MenuItemModifiers parsed;
  auto has = [&](const char* word) {
    return modifiers.find(word) != std::string::npos;
  };
  if (has("ctrl"))
    parsed.event_flags |= ui::EF_CONTROL_DOWN;
  if (has("shift"))
    parsed.event_flags |= ui::EF_SHIFT_DOWN;
  if (has("alt"))
    parsed.event_flags |= ui::EF_ALT_DOWN;
  parsed.requires_super = has("super");
  parsed.requires_meta = has("meta");
  return parsed;
}

}  // namespace qvapi
