#include "views/controls/menu/native_menu_win.h"

#include <map>

#include "base/strings/utf_string_conversions.h"
#include "ui/desktop/desktop.h"
#include "ui/menus/menu_model.h"

namespace views {

namespace {

// Menus may (wrongly) contain themselves; stop building there.
constexpr int kMaxDepth = 16;

std::map<int, NativeMenuWin*>& Handles() {
  static auto* handles = new std::map<int, NativeMenuWin*>();
  return *handles;
}

}  // namespace

NativeMenuWin::NativeMenuWin(ui::MenuModel* model, HWND system_menu_for)
    : NativeMenuWin(model, nullptr, 0) {}

NativeMenuWin::NativeMenuWin(ui::MenuModel* model,
                             NativeMenuWin* root,
                             int depth)
    : model_(model), root_(root ? root : this), depth_(depth) {}

NativeMenuWin::~NativeMenuWin() {
  DestroySubmenus();
  if (handle_) {
    Handles().erase(handle_);
    if (ui::Desktop::HasInstance())
      ui::Desktop::Get()->DestroyMenu(handle_);
  }
}

// static
NativeMenuWin* NativeMenuWin::FromHandle(int handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : it->second->root_;
}

void NativeMenuWin::EnsureMenu() {
  ui::Desktop* desktop = ui::Desktop::Get();
  if (handle_ && desktop->GetMenu(handle_))
    return;
  if (handle_)
    Handles().erase(handle_);
  handle_ = desktop->CreateMenu();
  Handles()[handle_] = this;
}

void NativeMenuWin::DestroySubmenus() {
  submenus_.clear();
}

void NativeMenuWin::Rebuild() {
  EnsureMenu();
  DestroySubmenus();
  ui::DesktopMenu* menu = ui::Desktop::Get()->GetMenu(handle_);
  menu->items.clear();
  if (!model_)
    return;
  for (int i = 0; i < model_->GetItemCount(); ++i) {
    if (!model_->IsVisibleAt(i))
      continue;
    ui::DesktopMenuItem item;
    switch (model_->GetTypeAt(i)) {
      case ui::MenuModel::TYPE_SEPARATOR:
        item.type = ui::DesktopMenuItem::Type::kSeparator;
        break;
      case ui::MenuModel::TYPE_CHECK:
        item.type = ui::DesktopMenuItem::Type::kCheck;
        break;
      case ui::MenuModel::TYPE_RADIO:
        item.type = ui::DesktopMenuItem::Type::kRadio;
        break;
      case ui::MenuModel::TYPE_SUBMENU:
        item.type = ui::DesktopMenuItem::Type::kSubmenu;
        break;
      default:
        item.type = ui::DesktopMenuItem::Type::kCommand;
    }
    if (item.type != ui::DesktopMenuItem::Type::kSeparator) {
      item.command_id = model_->GetCommandIdAt(i);
      item.label = base::UTF16ToUTF8(model_->GetLabelAt(i));
      item.enabled = model_->IsEnabledAt(i);
      item.checked = model_->IsItemCheckedAt(i);
      gfx::Image icon;
      item.has_icon = model_->GetIconAt(i, &icon) && !icon.IsEmpty();
    }
    if (item.type == ui::DesktopMenuItem::Type::kSubmenu) {
      ui::MenuModel* sub = model_->GetSubmenuModelAt(i);
      if (!sub || depth_ + 1 > kMaxDepth)
        continue;
      auto submenu = std::unique_ptr<NativeMenuWin>(
          new NativeMenuWin(sub, root_, depth_ + 1));
      submenu->Rebuild();
      item.submenu = submenu->handle_;
      submenus_.push_back(std::move(submenu));
    }
    // Rebuilding submenus may not move |menu|: menus live in a map.
    menu = ui::Desktop::Get()->GetMenu(handle_);
    menu->items.push_back(item);
  }
}

void NativeMenuWin::UpdateStates() {
  ui::DesktopMenu* menu =
      handle_ ? ui::Desktop::Get()->GetMenu(handle_) : nullptr;
  if (!menu || !model_)
    return;
  size_t slot = 0;
  size_t submenu_index = 0;
  for (int i = 0; i < model_->GetItemCount() && slot < menu->items.size();
       ++i) {
    if (!model_->IsVisibleAt(i))
      continue;
    ui::DesktopMenuItem& item = menu->items[slot++];
    if (item.type == ui::DesktopMenuItem::Type::kSeparator)
      continue;
    item.enabled = model_->IsEnabledAt(i);
    item.checked = model_->IsItemCheckedAt(i);
    if (model_->IsItemDynamicAt(i))
      item.label = base::UTF16ToUTF8(model_->GetLabelAt(i));
    if (item.type == ui::DesktopMenuItem::Type::kSubmenu &&
        submenu_index < submenus_.size()) {
      submenus_[submenu_index++]->UpdateStates();
    }
  }
}

HMENU NativeMenuWin::GetNativeMenu() const {
  return reinterpret_cast<HMENU>(static_cast<intptr_t>(handle_));
}

bool NativeMenuWin::ActivateCommand(int command_id) {
  ui::MenuModel* model = model_;
  int index = -1;
  if (!ui::MenuModel::GetModelAndIndexForCommandId(command_id, &model, &index))
    return false;
  if (!model->IsEnabledAt(index))
    return false;
  model->ActivatedAt(index, 0);
  return true;
}

}  // namespace views
