// The OS menu (a desktop menu handle, an HMENU) built from a MenuModel: a
// window's menu bar or a pop-up. Commands the OS reports for the menu (or
// its submenus) go back to the model.

#ifndef VIEWS_CONTROLS_MENU_NATIVE_MENU_WIN_H_
#define VIEWS_CONTROLS_MENU_NATIVE_MENU_WIN_H_

#include <memory>
#include <vector>

#include "win/win_types.h"

namespace ui {
class MenuModel;
}

namespace views {

class NativeMenuWin {
 public:
  // |system_menu_for| is accepted for the engine's shape; there are no
  // system menus on this desktop.
  NativeMenuWin(ui::MenuModel* model, HWND system_menu_for);
  ~NativeMenuWin();

  NativeMenuWin(const NativeMenuWin&) = delete;
  NativeMenuWin& operator=(const NativeMenuWin&) = delete;

  // The menu that owns |handle| (its own or one of its submenus'), or null.
  static NativeMenuWin* FromHandle(int handle);

  // Builds the OS menu again from the model (labels, states, submenus).
  void Rebuild();
  // Refreshes enabled and checked states and dynamic labels.
  void UpdateStates();
  HMENU GetNativeMenu() const;
  ui::MenuModel* model() const { return model_; }

  // Runs the model's item with |command_id| when it exists and is enabled.
  bool ActivateCommand(int command_id);

  // Whether the menu is the window's menu bar (not a pop-up).
  void set_is_menu_bar(bool is_menu_bar) { is_menu_bar_ = is_menu_bar; }
  bool is_menu_bar() const { return is_menu_bar_; }

 private:
  NativeMenuWin(ui::MenuModel* model, NativeMenuWin* root, int depth);
  void EnsureMenu();
  void DestroySubmenus();

  ui::MenuModel* model_;
  NativeMenuWin* root_;
  int depth_;
  int handle_ = 0;
  bool is_menu_bar_ = false;
  std::vector<std::unique_ptr<NativeMenuWin>> submenus_;
};

}  // namespace views

#endif  // VIEWS_CONTROLS_MENU_NATIVE_MENU_WIN_H_
