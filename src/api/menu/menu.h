// The browser half of a page's Menu: a menu model of MenuItem entries that
// shows as a pop-up ("Popup"), as a window's menu bar (a "menubar" menu
// given to Window "SetMenu") or as a tray's context menu.

#ifndef QV_SRC_API_MENU_MENU_H_
#define QV_SRC_API_MENU_MENU_H_

#include <memory>
#include <string>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "src/api/base/base.h"
#include "win/win_types.h"

namespace qv {
class NativeWindowAura;
}

namespace ui {
class SimpleMenuModel;
}

namespace views {
class MenuRunner;
class NativeMenuWin;
}  // namespace views

namespace qvapi {

class MenuDelegate;
class MenuItem;

class Menu : public Base {
 public:
  static constexpr char kTypeName[] = "Menu";

  // Something that shows this menu's model (a tray icon's context menu)
  // and must stop before the model goes.
  class ModelUser {
   public:
    virtual void OnMenuModelGoing(Menu* menu) = 0;

   protected:
    virtual ~ModelUser() = default;
  };
  // Size of the bitmaps that show item icons in a menu bar.
  static constexpr int kIconSize = 16;

  Menu(int id,
       const base::WeakPtr<DispatcherHost>& dispatcher_host,
       const base::DictionaryValue& option);
  ~Menu() override;

  // Base:
  void Call(const std::string& method,
            const base::ListValue& arguments) override;
  const char* GetTypeName() const override;

  // Adds |item| at the end (Append) or at |index| (Insert; 0 to the entry
  // count). Insert does not list the item for shortcut keys. False when
  // the index is out of range.
  void Append(MenuItem* item);
  bool Insert(MenuItem* item, int index);
  // Removes the entry at |index| when it is |item|'s; false otherwise.
  bool Remove(MenuItem* item, int index);
  // Shows the menu at (x, y) of the page's view and waits until the user
  // picks an item or dismisses it.
  void Popup(int x, int y);

  // The menu-bar steps, in the order the window runs them: Rebuild (the
  // native menu again when the menu changed, and the icons), SetWindow
  // (also into submenus; null detaches), GetNativeMenu, UpdateKeys.
  void Rebuild(HMENU parent_menu = nullptr);
  void SetWindow(qv::NativeWindowAura* window);
  HMENU GetNativeMenu() const;
  void UpdateKeys(qv::NativeWindowAura* window);
  // Takes the menu's shortcut keys off the window again.
  void RemoveKeys();
  // Refreshes the enabled and checked states and dynamic labels of the
  // menu bar that shows this menu (or a menu that holds it).
  void UpdateStates();

  const std::string& type() const { return type_; }
  bool enable_show_event() const { return enable_show_event_; }
  bool is_menu_modified() const { return is_menu_modified_; }
  ui::SimpleMenuModel* model() const { return model_.get(); }
  views::NativeMenuWin* native_menu() const { return native_menu_.get(); }
  // The appended items that are still alive, in order.
  std::vector<MenuItem*> items() const;
  qv::NativeWindowAura* window() const { return window_.get(); }
  size_t icon_bitmap_count() const { return icon_bitmaps_.size(); }

  base::WeakPtr<Menu> GetWeakPtr() { return weak_ptr_factory_.GetWeakPtr(); }

  void AddModelUser(ModelUser* user) { model_users_.AddObserver(user); }
  void RemoveModelUser(ModelUser* user) { model_users_.RemoveObserver(user); }

 private:
  void AddToModel(MenuItem* item, int index);
  // |submenu_model| is going away: entries that show it go too.
  void DropSubmenu(ui::SimpleMenuModel* submenu_model);
  // Builds again the native menus of this menu and of the menus above it
  // that were built.
  void RebuildBuiltNativeMenus();
  void DeleteIconBitmaps();

  std::string type_ = "contextmenu";
  bool enable_show_event_ = false;
  std::vector<base::WeakPtr<MenuItem>> items_;
  // Menus whose entries show this menu's model as a submenu.
  std::vector<base::WeakPtr<Menu>> parents_;
  bool is_menu_modified_ = true;
  base::WeakPtr<qv::NativeWindowAura> window_;
  std::unique_ptr<MenuDelegate> delegate_;
  std::unique_ptr<ui::SimpleMenuModel> model_;
  std::unique_ptr<views::NativeMenuWin> native_menu_;
  std::unique_ptr<views::MenuRunner> menu_runner_;
  std::vector<HBITMAP> icon_bitmaps_;
  // Set while a walk of the menu tree is inside this menu, so that a menu
  // holding itself as a submenu ends the walk.
  bool walking_ = false;
  base::ObserverList<ModelUser> model_users_;

  base::WeakPtrFactory<Menu> weak_ptr_factory_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_MENU_MENU_H_
