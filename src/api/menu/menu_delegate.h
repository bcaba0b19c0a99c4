// Answers a menu model's questions about its entries from the MenuItem
// objects: an entry's command id is its item's object id. Entries whose
// item is gone read as disabled, unchecked and without a label, and do
// nothing when picked.

#ifndef QV_SRC_API_MENU_MENU_DELEGATE_H_
#define QV_SRC_API_MENU_MENU_DELEGATE_H_

#include "ui/menus/simple_menu_model.h"

namespace qvapi {

class MenuItem;

class MenuDelegate : public ui::SimpleMenuModel::Delegate {
 public:
  MenuDelegate() = default;
  ~MenuDelegate() override = default;

  MenuDelegate(const MenuDelegate&) = delete;
  MenuDelegate& operator=(const MenuDelegate&) = delete;

  // ui::SimpleMenuModel::Delegate:
  bool IsCommandIdChecked(int command_id) const override;
  bool IsCommandIdEnabled(int command_id) const override;
  bool IsCommandIdVisible(int command_id) const override;
  bool GetAcceleratorForCommandId(int command_id,
                                  ui::Accelerator* accelerator) override;
  bool IsItemForCommandIdDynamic(int command_id) const override;
  std::u16string GetLabelForCommandId(int command_id) const override;
  bool GetIconForCommandId(int command_id, gfx::Image* icon) const override;
  void ExecuteCommand(int command_id, int event_flags) override;

 private:
  static MenuItem* GetItem(int command_id);
};

}  // namespace qvapi

#endif  // QV_SRC_API_MENU_MENU_DELEGATE_H_
