// A MenuModel that stores its items and asks a delegate for their state.

#ifndef UI_MENUS_SIMPLE_MENU_MODEL_H_
#define UI_MENUS_SIMPLE_MENU_MODEL_H_

#include <string>
#include <vector>

#include "ui/menus/menu_model.h"

namespace ui {

// Owns its items but neither the delegate nor the submenu models, which are plain pointers and
// must stay alive as long as this model may use them.
class SimpleMenuModel : public MenuModel {
 public:
  // Works with command ids rather than indexes, so inserting or removing items does not disturb
  // it. Two items with the same id get the same state.
  class Delegate {
   public:
    // Asked only for check and radio items.
    virtual bool IsCommandIdChecked(int command_id) const = 0;
    virtual bool IsCommandIdEnabled(int command_id) const = 0;
    virtual bool IsCommandIdVisible(int command_id) const { return true; }
    // The result is passed straight back by GetAcceleratorAt(), so return true only after filling
    // |accelerator|.
    virtual bool GetAcceleratorForCommandId(int command_id,
                                            Accelerator* accelerator) = 0;
    // Returning true makes the stored label unused, so override GetLabelForCommandId() as well or
    // the item shows the default empty text.
    virtual bool IsItemForCommandIdDynamic(int command_id) const {
      return false;
    }
    virtual std::u16string GetLabelForCommandId(int command_id) const {
      return std::u16string();
    }
    // Returning false falls back to the icon stored in the item.
    virtual bool GetIconForCommandId(int command_id, gfx::Image* icon) const {
      return false;
    }
    virtual void CommandIdHighlighted(int command_id) {}
    // |event_flags| is 0 when the activation came through the one-argument ActivatedAt().
    virtual void ExecuteCommand(int command_id, int event_flags) = 0;
    virtual void MenuWillShow(SimpleMenuModel* source) {}
    virtual void MenuClosed(SimpleMenuModel* source) {}

   protected:
    // Protected so that a delegate cannot be deleted through this interface.
    virtual ~Delegate() = default;
  };

  // |delegate| may be null: items are then enabled, visible and unchecked, and activating them
  // does nothing.
  explicit SimpleMenuModel(Delegate* delegate);
  ~SimpleMenuModel() override;

  void AddItem(int command_id, const std::u16string& label);
  void AddCheckItem(int command_id, const std::u16string& label);
  // The model does not make a group exclusive; which radio item is checked is the delegate's
  // answer alone.
  void AddRadioItem(int command_id, const std::u16string& label, int group);
  void AddSeparator(MenuSeparatorType type);
  void AddSubMenu(int command_id,
                  const std::u16string& label,
                  MenuModel* model);
  // Out-of-range indexes are ignored.
  void InsertItemAt(int index, int command_id, const std::u16string& label);
  void InsertCheckItemAt(int index,
                         int command_id,
                         const std::u16string& label);
  void InsertSeparatorAt(int index, MenuSeparatorType type);
  void InsertSubMenuAt(int index,
                       int command_id,
                       const std::u16string& label,
                       MenuModel* model);
  void RemoveItemAt(int index);
  void SetIcon(int index, const gfx::Image& icon);
  // Submenu models are left alone, as they are not owned.
  void Clear();
  // -1 when absent.
  int GetIndexOfCommandId(int command_id) const;

  // MenuModel:
  int GetItemCount() const override;
  ItemType GetTypeAt(int index) const override;
  int GetCommandIdAt(int index) const override;
  std::u16string GetLabelAt(int index) const override;
  bool IsItemDynamicAt(int index) const override;
  bool GetAcceleratorAt(int index, Accelerator* accelerator) const override;
  bool IsItemCheckedAt(int index) const override;
  bool GetIconAt(int index, gfx::Image* icon) override;
  bool IsEnabledAt(int index) const override;
  bool IsVisibleAt(int index) const override;
  MenuModel* GetSubmenuModelAt(int index) const override;
  void HighlightChangedTo(int index) override;
  void ActivatedAt(int index) override;
  void ActivatedAt(int index, int event_flags) override;
  void MenuWillShow() override;
  void MenuClosed() override;

  Delegate* delegate() const { return delegate_; }

 private:
  // The .cc file fills this by position, so a new or moved field means changing each place that
  // builds an Item.
  struct Item {
    int command_id;
    std::u16string label;
    gfx::Image icon;
    ItemType type;
    // -1 for items other than radio items.
    int group;
    // Null for items not added as a submenu.
    MenuModel* submenu;
    // Has meaning for separators only; other items store NORMAL_SEPARATOR.
    MenuSeparatorType separator_type;
  };

  bool ValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size());
  }
  void InsertAt(int index, Item item);

  Delegate* delegate_;
  std::vector<Item> items_;
};

}  // namespace ui

#endif  // UI_MENUS_SIMPLE_MENU_MODEL_H_
