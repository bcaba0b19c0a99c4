#include "src/api/menu/menu.h"

#include <cstring>

#include "base/logging.h"
#include "base/values.h"
#include "src/api/dispatcher_host.h"
#include "src/api/menu/menu_delegate.h"
#include "src/api/menu/menu_item.h"
#include "src/browser/native_window_aura.h"
#include "src/browser/shell_web_view.h"
#include "src/qv_shell.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "ui/menus/simple_menu_model.h"
#include "views/controls/menu/menu_runner.h"
#include "views/controls/menu/native_menu_win.h"
#include "win/window_services.h"

namespace qvapi {

namespace {

constexpr UINT kMenuByCommand = 0x0;  // MF_BYCOMMAND

// Marks a menu as being walked for the current scope.
class WalkScope {
 public:
  explicit WalkScope(bool* walking) : walking_(walking) { *walking_ = true; }
  ~WalkScope() { *walking_ = false; }

 private:
  bool* walking_;
};

// |icon| scaled (nearest pixel) into a new 32-bit top-down DIB section.
HBITMAP CreateIconBitmap(const gfx::Image& icon, int size) {
  SkBitmap source = icon.AsBitmap();
  if (source.drawsNothing())
    return nullptr;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(size, size, &bits);
  if (!bitmap)
    return nullptr;
  uint32_t* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      out[y * size + x] = *source.getAddr32(x * source.width() / size,
                                            y * source.height() / size);
    }
  }
  return bitmap;
}

}  // namespace

constexpr char Menu::kTypeName[];

Menu::Menu(int id,
           const base::WeakPtr<DispatcherHost>& dispatcher_host,
           const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option),
      delegate_(new MenuDelegate()),
      model_(new ui::SimpleMenuModel(delegate_.get())),
      native_menu_(new views::NativeMenuWin(model_.get(), nullptr)),
      weak_ptr_factory_(this) {
  option.GetString("type", &type_);
  // A menu bar's native menu is the window's, not a pop-up's.
  if (type_ == "menubar")
    native_menu_->set_is_menu_bar(true);
}

Menu::~Menu() {
  // A running pop-up ends (its run reports the menu deleted).
  menu_runner_.reset();
  FOR_EACH_OBSERVER(ModelUser, model_users_, OnMenuModelGoing(this));
  RemoveKeys();
  if (qv::NativeWindowAura* window = window_.get())
    window->OnMenuDestroyed(this);
  for (const base::WeakPtr<MenuItem>& item : items_) {
    if (item && item->menu() == this)
      item->set_menu(nullptr);
  }
  // Menus showing this one as a submenu must not keep its model.
  for (const base::WeakPtr<Menu>& parent : parents_) {
    if (parent && parent.get() != this)
      parent->DropSubmenu(model_.get());
  }
  DeleteIconBitmaps();
  native_menu_.reset();
  model_.reset();
  delegate_.reset();
}

void Menu::DropSubmenu(ui::SimpleMenuModel* submenu_model) {
  bool dropped = false;
  for (int i = model_->GetItemCount() - 1; i >= 0; --i) {
    if (model_->GetTypeAt(i) == ui::MenuModel::TYPE_SUBMENU &&
        model_->GetSubmenuModelAt(i) == submenu_model) {
      model_->RemoveItemAt(i);
      dropped = true;
    }
  }
  if (!dropped)
    return;
  is_menu_modified_ = true;
  RebuildBuiltNativeMenus();
}

void Menu::RebuildBuiltNativeMenus() {
  if (walking_)
    return;
  WalkScope scope(&walking_);
  // Built native menus hold the models of every submenu below them.
  if (native_menu_->GetNativeMenu()) {
    native_menu_->Rebuild();
    qv::NativeWindowAura* window = window_.get();
    if (window && window->menu() == this)
      window->UpdateMenuBarStates();
  }
  for (const base::WeakPtr<Menu>& parent : parents_) {
    if (parent)
      parent->RebuildBuiltNativeMenus();
  }
}

const char* Menu::GetTypeName() const {
  return kTypeName;
}

void Menu::Call(const std::string& method, const base::ListValue& arguments) {
  DispatcherHost* host = dispatcher_host();
  if (method == "Append" || method == "Insert" || method == "Remove") {
    int item_id = 0;
    if (!host || !arguments.GetInteger(0, &item_id))
      return;
    MenuItem* item = host->GetTypedApiObject<MenuItem>(item_id);
    if (!item)
      return;
    int index = 0;
    if (method == "Append") {
      Append(item);
    } else if (!arguments.GetInteger(1, &index)) {
      return;
    } else if (method == "Insert" ? !Insert(item, index)
                                  : !Remove(item, index)) {
      LOG(ERROR) << "Menu." << method << ": no entry " << index << " for item "
                 << item_id << " in menu " << id();
    }
  } else if (method == "Popup") {
    int x = 0, y = 0;
    if (arguments.GetInteger(0, &x) && arguments.GetInteger(1, &y))
      Popup(x, y);  // May delete this menu.
  } else if (method == "EnableShowEvent") {
    arguments.GetBoolean(0, &enable_show_event_);
  }
}

void Menu::AddToModel(MenuItem* item, int index) {
  const int command = item->id();
  const std::u16string& label = item->label();
  if (Menu* submenu = item->submenu()) {
    model_->InsertSubMenuAt(index, command, label, submenu->model());
    submenu->parents_.push_back(GetWeakPtr());
  } else if (item->type() == "normal") {
    model_->InsertItemAt(index, command, label);
  } else if (item->type() == "checkbox") {
    model_->InsertCheckItemAt(index, command, label);
  } else if (item->type() == "separator") {
    model_->InsertSeparatorAt(index, ui::NORMAL_SEPARATOR);
  }
  is_menu_modified_ = true;
  item->set_menu(this);
}

void Menu::Append(MenuItem* item) {
  AddToModel(item, model_->GetItemCount());
  items_.push_back(item->GetWeakPtr());
}

bool Menu::Insert(MenuItem* item, int index) {
  if (index < 0 || index > model_->GetItemCount())
    return false;
  AddToModel(item, index);
  return true;
}

bool Menu::Remove(MenuItem* item, int index) {
  if (index < 0 || index >= model_->GetItemCount())
    return false;
  // Separators have no command id; any other entry must be the item's.
  if (model_->GetTypeAt(index) != ui::MenuModel::TYPE_SEPARATOR &&
      model_->GetCommandIdAt(index) != item->id()) {
    return false;
  }
  model_->RemoveItemAt(index);
  is_menu_modified_ = true;
  if (item->menu() == this)
    item->set_menu(nullptr);
  // Its key stays only while the item is listed at least once more.
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() == item) {
      items_.erase(it);
      break;
    }
  }
  return true;
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> alive;
  for (const base::WeakPtr<MenuItem>& item : items_) {
    if (item)
      alive.push_back(item.get());
  }
  return alive;
}

void Menu::Popup(int x, int y) {
  if (menu_runner_ && menu_runner_->IsRunning())
    return;
  DispatcherHost* host = dispatcher_host();
  content::Shell* shell = host ? host->GetShell() : nullptr;
  auto* window =
      shell ? static_cast<qv::NativeWindowAura*>(shell->window()) : nullptr;
  if (!window || !window->window()) {
    LOG(ERROR) << "Menu.popup: the page has no window to show menu " << id()
               << " over";
    return;
  }
  // The point is the page's; the menu opens at that point of the screen.
  gfx::Point point(x, y);
  views::View::ConvertPointToScreen(window->web_view(), &point);

  menu_runner_.reset(
      new views::MenuRunner(model_.get(), views::MenuRunner::CONTEXT_MENU));
  // Waits for the user. The page may delete this menu meanwhile (the run
  // then reports MENU_DELETED): nothing of it is touched after the run.
  menu_runner_->RunMenuAt(window->window(), nullptr,
                          gfx::Rect(point, gfx::Size()),
                          views::MENU_ANCHOR_TOPRIGHT, ui::MENU_SOURCE_NONE);
}

void Menu::Rebuild(HMENU parent_menu) {
  if (walking_)
    return;
  WalkScope scope(&walking_);
  HMENU menu = parent_menu;
  if (!parent_menu) {
    if (!is_menu_modified_)
      return;
    native_menu_->Rebuild();
    native_menu_->UpdateStates();
    menu = native_menu_->GetNativeMenu();
  }
  DeleteIconBitmaps();
  for (int i = 0; i < model_->GetItemCount(); ++i) {
    ui::MenuModel::ItemType type = model_->GetTypeAt(i);
    if (type != ui::MenuModel::TYPE_COMMAND &&
        type != ui::MenuModel::TYPE_CHECK &&
        type != ui::MenuModel::TYPE_SUBMENU) {
      continue;
    }
    gfx::Image icon;
    if (model_->GetIconAt(i, &icon) && !icon.IsEmpty()) {
      if (HBITMAP bitmap = CreateIconBitmap(icon, kIconSize)) {
        SetMenuItemBitmaps(menu, model_->GetCommandIdAt(i), kMenuByCommand,
                           bitmap, bitmap);
        icon_bitmaps_.push_back(bitmap);
      }
    }
    if (type == ui::MenuModel::TYPE_SUBMENU) {
      MenuItem* item = dynamic_cast<MenuItem*>(
          ObjectRegistry::Get()->Lookup(model_->GetCommandIdAt(i)));
      if (Menu* submenu = item ? item->submenu() : nullptr)
        submenu->Rebuild(menu);
    }
  }
  if (!parent_menu)
    is_menu_modified_ = false;
}

void Menu::SetWindow(qv::NativeWindowAura* window) {
  if (walking_)
    return;
  WalkScope scope(&walking_);
  window_ =
      window ? window->GetWeakPtr() : base::WeakPtr<qv::NativeWindowAura>();
  // Every submenu entry, inserted ones too: their items refresh the bar.
  for (int i = 0; i < model_->GetItemCount(); ++i) {
    if (model_->GetTypeAt(i) != ui::MenuModel::TYPE_SUBMENU)
      continue;
    MenuItem* item = dynamic_cast<MenuItem*>(
        ObjectRegistry::Get()->Lookup(model_->GetCommandIdAt(i)));
    if (Menu* submenu = item ? item->submenu() : nullptr)
      submenu->SetWindow(window);
  }
}

HMENU Menu::GetNativeMenu() const {
  return native_menu_->GetNativeMenu();
}

void Menu::UpdateKeys(qv::NativeWindowAura* window) {
  if (walking_)
    return;
  WalkScope scope(&walking_);
  for (MenuItem* item : items())
    item->RegisterKeys(window);
}

void Menu::RemoveKeys() {
  if (walking_)
    return;
  WalkScope scope(&walking_);
  for (MenuItem* item : items()) {
    item->UnregisterKeys();
    if (Menu* submenu = item->submenu())
      submenu->RemoveKeys();
  }
}

void Menu::UpdateStates() {
  if (qv::NativeWindowAura* window = window_.get())
    window->UpdateMenuBarStates();
}

void Menu::DeleteIconBitmaps() {
  for (HBITMAP bitmap : icon_bitmaps_)
    DeleteObject(bitmap);
  icon_bitmaps_.clear();
}

}  // namespace qvapi
