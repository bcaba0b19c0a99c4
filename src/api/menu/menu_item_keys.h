// A menu item's shortcut as pages write it: a key name ("s", "F5", "ESC")
// and a modifier text in which "ctrl", "shift", "alt", "super" (the left
// Windows key) and "meta" (the Applications key) are looked for anywhere.

#ifndef QV_SRC_API_MENU_MENU_ITEM_KEYS_H_
#define QV_SRC_API_MENU_MENU_ITEM_KEYS_H_

#include <string>

#include "ui/events/keycodes/keyboard_codes.h"

namespace qvapi {

struct MenuItemModifiers {
  int event_flags = 0;  // ui::EventFlags for Ctrl, Shift and Alt.
  bool requires_super = false;
  bool requires_meta = false;
};

// The key code of |name| (case does not matter); VKEY_UNKNOWN for names
// without one.
ui::KeyboardCode KeyCodeFromMenuKeyName(const std::string& name);

MenuItemModifiers ParseMenuItemModifiers(const std::string& modifiers);

}  // namespace qvapi

#endif  // QV_SRC_API_MENU_MENU_ITEM_KEYS_H_
