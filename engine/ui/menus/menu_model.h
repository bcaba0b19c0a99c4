// A menu as a list of items that the toolkit's menus (a window's menu bar,
// context menus, tray menus) read from. Labels are UTF-16.

#ifndef UI_MENUS_MENU_MODEL_H_
#define UI_MENUS_MENU_MODEL_H_

#include <string>

#include "ui/accelerators/accelerator.h"
#include "ui/gfx/image/image.h"

namespace ui {

enum MenuSeparatorType { NORMAL_SEPARATOR, UPPER_SEPARATOR, LOWER_SEPARATOR };

class MenuModel {
 public:
  enum ItemType {
    TYPE_COMMAND,
    TYPE_CHECK,
    TYPE_RADIO,
    TYPE_SEPARATOR,
    TYPE_BUTTON_ITEM,
    TYPE_SUBMENU,
  };

  virtual ~MenuModel() = default;

  virtual int GetItemCount() const = 0;
  virtual ItemType GetTypeAt(int index) const = 0;
  virtual int GetCommandIdAt(int index) const = 0;
  virtual std::u16string GetLabelAt(int index) const = 0;
  // Dynamic items are asked for their label every time the menu shows.
  virtual bool IsItemDynamicAt(int index) const = 0;
  virtual bool GetAcceleratorAt(int index, Accelerator* accelerator) const = 0;
  virtual bool IsItemCheckedAt(int index) const = 0;
  virtual bool GetIconAt(int index, gfx::Image* icon) = 0;
  virtual bool IsEnabledAt(int index) const = 0;
  virtual bool IsVisibleAt(int index) const = 0;
  virtual MenuModel* GetSubmenuModelAt(int index) const = 0;
  virtual void HighlightChangedTo(int index) {}
  virtual void ActivatedAt(int index) = 0;
  virtual void ActivatedAt(int index, int event_flags) { ActivatedAt(index); }
  virtual void MenuWillShow() {}
  virtual void MenuClosed() {}

  // Finds the model and index of |command_id| in |*model| or its
  // submenus; false when absent.
  static bool GetModelAndIndexForCommandId(int command_id,
                                           MenuModel** model,
                                           int* index);
};

}  // namespace ui

#endif  // UI_MENUS_MENU_MODEL_H_
