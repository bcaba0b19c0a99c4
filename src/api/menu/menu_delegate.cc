#include "src/api/menu/menu_delegate.h"

#include "src/api/menu/menu_item.h"
#include "src/api/object_registry.h"

namespace qvapi {

// static
MenuItem* MenuDelegate::GetItem(int command_id) {
  if (command_id < 0)
    return nullptr;
  // Command ids are the browser's own (entered by Append), not a page's.
  return dynamic_cast<MenuItem*>(ObjectRegistry::Get()->Lookup(command_id));
}

bool MenuDelegate::IsCommandIdChecked(int command_id) const {
  MenuItem* item = GetItem(command_id);
  return item && item->is_checked();
}

bool MenuDelegate::IsCommandIdEnabled(int command_id) const {
  MenuItem* item = GetItem(command_id);
  return item && item->is_enabled();
}

bool MenuDelegate::IsCommandIdVisible(int command_id) const {
  return true;
}

bool MenuDelegate::GetAcceleratorForCommandId(int command_id,
                                              ui::Accelerator* accelerator) {
  return false;
}

bool MenuDelegate::IsItemForCommandIdDynamic(int command_id) const {
  MenuItem* item = GetItem(command_id);
  return item && item->is_modified();
}

std::u16string MenuDelegate::GetLabelForCommandId(int command_id) const {
  MenuItem* item = GetItem(command_id);
  return item ? item->label() : std::u16string();
}

bool MenuDelegate::GetIconForCommandId(int command_id, gfx::Image* icon) const {
  MenuItem* item = GetItem(command_id);
  if (!item || item->icon().IsEmpty())
    return false;
  *icon = item->icon();
  return true;
}

void MenuDelegate::ExecuteCommand(int command_id, int event_flags) {
  if (MenuItem* item = GetItem(command_id))
    item->OnClick();
}

}  // namespace qvapi
