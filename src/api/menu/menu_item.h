// The browser half of a page's MenuItem: the entry's state that the menu's
// delegate answers from (label, checked, enabled, icon), its submenu, and
// its shortcut key in a window's menu bar. The user picking the item (in a
// pop-up, the menu bar or by its key) sends "click" to the page.

#ifndef QV_SRC_API_MENU_MENU_ITEM_H_
#define QV_SRC_API_MENU_MENU_ITEM_H_

#include <string>

#include "base/memory/weak_ptr.h"
#include "src/api/base/base.h"
#include "ui/accelerators/accelerator.h"
#include "ui/gfx/image/image.h"

namespace qv {
class NativeWindowAura;
}

namespace qvapi {

class Menu;

class MenuItem : public Base, public ui::AcceleratorTarget {
 public:
  static constexpr char kTypeName[] = "MenuItem";

  MenuItem(int id,
           const base::WeakPtr<DispatcherHost>& dispatcher_host,
           const base::DictionaryValue& option);
  ~MenuItem() override;

  // Base:
  void Call(const std::string& method,
            const base::ListValue& arguments) override;
  const char* GetTypeName() const override;

  // The user picked the item: a checkbox flips, then the page hears
  // "click".
  void OnClick();

  // Registers the item's shortcut with |window|'s focus manager (once per
  // window), and its submenu's items' shortcuts.
  void RegisterKeys(qv::NativeWindowAura* window);
  // Takes the item's own shortcut off the window it was registered with.
  void UnregisterKeys();

  // ui::AcceleratorTarget:
  bool AcceleratorPressed(const ui::Accelerator& accelerator) override;
  bool CanHandleAccelerators() const override;

  const std::string& type() const { return type_; }
  const std::u16string& label() const { return label_; }
  const std::u16string& tooltip() const { return tooltip_; }
  const gfx::Image& icon() const { return icon_; }
  bool is_checked() const { return is_checked_; }
  bool is_enabled() const { return is_enabled_; }
  // A label or icon changed since creation: menus read them again.
  bool is_modified() const { return is_modified_; }
  bool enable_shortcut() const { return enable_shortcut_; }
  const ui::Accelerator& accelerator() const { return accelerator_; }
  bool requires_super() const { return requires_super_; }
  bool requires_meta() const { return requires_meta_; }

  Menu* submenu() const { return submenu_.get(); }
  // The menu the item was last added to, or null.
  Menu* menu() const { return menu_.get(); }
  void set_menu(Menu* menu);

  base::WeakPtr<MenuItem> GetWeakPtr() {
    return weak_ptr_factory_.GetWeakPtr();
  }

 private:
  void SetIcon(const std::string& path);
  // Asks the menu holding the item to refresh the menu bar showing it.
  void UpdateMenuBar();

  bool is_modified_ = false;
  bool is_checked_ = false;
  bool is_enabled_ = true;
  std::string type_ = "normal";
  std::u16string label_;
  std::u16string tooltip_;
  gfx::Image icon_;
  ui::Accelerator accelerator_;
  bool enable_shortcut_ = false;
  bool requires_super_ = false;
  bool requires_meta_ = false;
  base::WeakPtr<Menu> submenu_;
  base::WeakPtr<Menu> menu_;
  // The window whose focus manager holds the item's shortcut.
  base::WeakPtr<qv::NativeWindowAura> key_window_;

  base::WeakPtrFactory<MenuItem> weak_ptr_factory_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_MENU_MENU_ITEM_H_
