// A native menu of the desktop model (what an HMENU holds): the menu bar
// of a window or a pop-up. Items keep the command id the OS reports back.

#ifndef UI_DESKTOP_DESKTOP_MENU_H_
#define UI_DESKTOP_DESKTOP_MENU_H_

#include <string>
#include <vector>

namespace ui {

struct DesktopMenuItem {
  enum class Type { kCommand, kCheck, kRadio, kSeparator, kSubmenu };
  Type type = Type::kCommand;
  int command_id = 0;
  std::string label;  // UTF-8.
  bool enabled = true;
  bool checked = false;
  bool has_icon = false;
  int submenu = 0;  // Desktop menu handle for kSubmenu.
};

struct DesktopMenu {
  int handle = 0;
  std::vector<DesktopMenuItem> items;
};

}  // namespace ui

#endif  // UI_DESKTOP_DESKTOP_MENU_H_
