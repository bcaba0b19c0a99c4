/*
 * Keeps a menu as a flat vector of items and answers the toolkit's questions about them by index.
 * Type, command id and submenu come from the stored item, while checked, enabled, visible and
 * accelerator state is asked of the delegate by command id on each call, so nothing here caches
 * it. The Add and Insert methods all end in InsertAt(), and activation runs the other way, turning
 * an index into a command id for the delegate. Bad indexes and a null delegate get fixed answers
 * instead of a crash. The search for a command id works on any MenuModel through its virtual
 * methods.
 */
#include "ui/menus/simple_menu_model.h"

namespace ui {

// static
bool MenuModel::GetModelAndIndexForCommandId(int command_id,
                                             MenuModel** model,
                                             int* index) {
  // Bounded depth guards against menus that contain themselves.
  struct Search {
    // Depth-first in item order: an item is tested before its own submenu is entered, so the first
    // match wins when an id occurs twice. |*model| and |*index| are written only on success.
    static bool Run(int command_id, MenuModel** model, int* index, int depth) {
      // The top menu is depth 0, so at most 17 levels are searched. A submenu item whose model is
      // null also ends here and counts as not found.
      if (!*model || depth > 16)
        return false;
      MenuModel* current = *model;
      for (int i = 0; i < current->GetItemCount(); ++i) {
        // SimpleMenuModel gives separators the id -1, so without the type test a search for -1
        // would stop at one.
        if (current->GetTypeAt(i) != TYPE_SEPARATOR &&
            current->GetCommandIdAt(i) == command_id) {
          *index = i;
          return true;
        }
        if (current->GetTypeAt(i) == TYPE_SUBMENU) {
          // The recursive call repoints this local at whichever deeper model holds the match, and
          // the assignment below passes that up one level at a time.
          MenuModel* sub = current->GetSubmenuModelAt(i);
          if (Run(command_id, &sub, index, depth + 1)) {
            *model = sub;
            return true;
          }
        }
      }
      return false;
    }
  };
  return Search::Run(command_id, model, index, 0);
}

SimpleMenuModel::SimpleMenuModel(Delegate* delegate) : delegate_(delegate) {}

SimpleMenuModel::~SimpleMenuModel() = default;

// An index equal to the item count is valid and appends, which is how the Add methods use it.
void SimpleMenuModel::InsertAt(int index, Item item) {
  if (index < 0 || index > static_cast<int>(items_.size()))
    return;
  items_.insert(items_.begin() + index, std::move(item));
}

void SimpleMenuModel::AddItem(int command_id, const std::u16string& label) {
  InsertItemAt(GetItemCount(), command_id, label);
}

void SimpleMenuModel::AddCheckItem(int command_id,
                                   const std::u16string& label) {
  InsertCheckItemAt(GetItemCount(), command_id, label);
}

void SimpleMenuModel::AddRadioItem(int command_id,
                                   const std::u16string& label,
                                   int group) {
  // Radio items have no Insert counterpart, so the item is built here. The other kinds store a
  // group of -1.
  InsertAt(GetItemCount(), Item{command_id, label, gfx::Image(), TYPE_RADIO,
                                group, nullptr, NORMAL_SEPARATOR});
}

void SimpleMenuModel::AddSeparator(MenuSeparatorType type) {
  InsertSeparatorAt(GetItemCount(), type);
}

void SimpleMenuModel::AddSubMenu(int command_id,
                                 const std::u16string& label,
                                 MenuModel* model) {
  InsertSubMenuAt(GetItemCount(), command_id, label, model);
}

void SimpleMenuModel::InsertItemAt(int index,
                                   int command_id,
                                   const std::u16string& label) {
  InsertAt(index, Item{command_id, label, gfx::Image(), TYPE_COMMAND, -1,
                       nullptr, NORMAL_SEPARATOR});
}

void SimpleMenuModel::InsertCheckItemAt(int index,
                                        int command_id,
                                        const std::u16string& label) {
  InsertAt(index, Item{command_id, label, gfx::Image(), TYPE_CHECK, -1, nullptr,
                       NORMAL_SEPARATOR});
}

// The -1 is a placeholder id; lookups by command id skip separators by type.
void SimpleMenuModel::InsertSeparatorAt(int index, MenuSeparatorType type) {
  InsertAt(index, Item{-1, std::u16string(), gfx::Image(), TYPE_SEPARATOR, -1,
                       nullptr, type});
}

void SimpleMenuModel::InsertSubMenuAt(int index,
                                      int command_id,
                                      const std::u16string& label,
                                      MenuModel* model) {
  InsertAt(index, Item{command_id, label, gfx::Image(), TYPE_SUBMENU, -1, model,
                       NORMAL_SEPARATOR});
}

// Later items move down by one, so indexes held by a caller go stale.
void SimpleMenuModel::RemoveItemAt(int index) {
  if (ValidIndex(index))
    items_.erase(items_.begin() + index);
}

// For a dynamic item this is only the fallback, since GetIconAt() asks the delegate first.
void SimpleMenuModel::SetIcon(int index, const gfx::Image& icon) {
  if (ValidIndex(index))
    items_[index].icon = icon;
}

void SimpleMenuModel::Clear() {
  items_.clear();
}

// Looks at this menu only, not its submenus, and returns the first of any duplicates.
// GetModelAndIndexForCommandId() is the one that descends.
int SimpleMenuModel::GetIndexOfCommandId(int command_id) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].type != TYPE_SEPARATOR &&
        items_[i].command_id == command_id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int SimpleMenuModel::GetItemCount() const {
  return static_cast<int>(items_.size());
}

MenuModel::ItemType SimpleMenuModel::GetTypeAt(int index) const {
  // A bad index reads as a separator, which has no command to look up or run.
  return ValidIndex(index) ? items_[index].type : TYPE_SEPARATOR;
}

int SimpleMenuModel::GetCommandIdAt(int index) const {
  return ValidIndex(index) ? items_[index].command_id : -1;
}

std::u16string SimpleMenuModel::GetLabelAt(int index) const {
  if (!ValidIndex(index))
    return std::u16string();
  // IsItemDynamicAt() is true only with a valid index and a delegate, so delegate_ needs no test
  // of its own here.
  if (IsItemDynamicAt(index))
    return delegate_->GetLabelForCommandId(items_[index].command_id);
  return items_[index].label;
}

bool SimpleMenuModel::IsItemDynamicAt(int index) const {
  return ValidIndex(index) && delegate_ &&
         items_[index].type != TYPE_SEPARATOR &&
         delegate_->IsItemForCommandIdDynamic(items_[index].command_id);
}

bool SimpleMenuModel::GetAcceleratorAt(int index,
                                       Accelerator* accelerator) const {
  return ValidIndex(index) && delegate_ &&
         delegate_->GetAcceleratorForCommandId(items_[index].command_id,
                                               accelerator);
}

bool SimpleMenuModel::IsItemCheckedAt(int index) const {
  if (!ValidIndex(index) || !delegate_)
    return false;
  ItemType type = items_[index].type;
  // The delegate is not asked about other types, so a plain command never shows as checked even if
  // the delegate would say so.
  return (type == TYPE_CHECK || type == TYPE_RADIO) &&
         delegate_->IsCommandIdChecked(items_[index].command_id);
}

bool SimpleMenuModel::GetIconAt(int index, gfx::Image* icon) {
  if (!ValidIndex(index))
    return false;
  // A dynamic item's icon comes from the delegate; if it has none, the icon set with SetIcon() is
  // used, and if that is empty too the result is false.
  if (IsItemDynamicAt(index) &&
      delegate_->GetIconForCommandId(items_[index].command_id, icon)) {
    return true;
  }
  if (items_[index].icon.IsEmpty())
    return false;
  *icon = items_[index].icon;
  return true;
}

bool SimpleMenuModel::IsEnabledAt(int index) const {
  if (!ValidIndex(index))
    return false;
  // Without a delegate each valid item counts as enabled, and separators are never put to the
  // delegate. IsVisibleAt() follows the same rule.
  if (!delegate_ || items_[index].type == TYPE_SEPARATOR)
    return true;
  return delegate_->IsCommandIdEnabled(items_[index].command_id);
}

bool SimpleMenuModel::IsVisibleAt(int index) const {
  if (!ValidIndex(index))
    return false;
  if (!delegate_ || items_[index].type == TYPE_SEPARATOR)
    return true;
  return delegate_->IsCommandIdVisible(items_[index].command_id);
}

MenuModel* SimpleMenuModel::GetSubmenuModelAt(int index) const {
  return ValidIndex(index) ? items_[index].submenu : nullptr;
}

// An index such as -1 is dropped, so the delegate gets no call when no item is highlighted.
void SimpleMenuModel::HighlightChangedTo(int index) {
  if (ValidIndex(index) && delegate_)
    delegate_->CommandIdHighlighted(items_[index].command_id);
}

// The base class forwards from the two-argument form to this one; here the direction is reversed.
// Both overrides must stay together: without the other one, the base version would call back into
// this and recurse without end.
void SimpleMenuModel::ActivatedAt(int index) {
  ActivatedAt(index, 0);
}

// IsEnabledAt() is not consulted here; a caller that wants disabled items skipped has to ask
// first.
void SimpleMenuModel::ActivatedAt(int index, int event_flags) {
  if (ValidIndex(index) && delegate_)
    delegate_->ExecuteCommand(items_[index].command_id, event_flags);
}

// Passing |this| lets a delegate that serves several menus tell which one is opening.
void SimpleMenuModel::MenuWillShow() {
  if (delegate_)
    delegate_->MenuWillShow(this);
}

void SimpleMenuModel::MenuClosed() {
  if (delegate_)
    delegate_->MenuClosed(this);
}

}  // namespace ui
