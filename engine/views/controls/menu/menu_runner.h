// Runs a MenuModel as a pop-up menu: the desktop shows it (menu.popup in the
// journal) and RunMenuAt waits in a nested loop until the user picks an item
// or dismisses it. A picked item's command runs before RunMenuAt returns.
// Deleting the runner while it waits ends the wait with MENU_DELETED; the
// caller must then touch nothing the runner's owner owned.

#ifndef VIEWS_CONTROLS_MENU_MENU_RUNNER_H_
#define VIEWS_CONTROLS_MENU_MENU_RUNNER_H_

#include <cstdint>
#include <memory>

#include "ui/desktop/desktop.h"
#include "ui/gfx/geometry/rect.h"

namespace base {
class RunLoop;
}

namespace ui {
class MenuModel;

enum MenuSourceType {
  MENU_SOURCE_NONE = 0,
  MENU_SOURCE_MOUSE = 1,
  MENU_SOURCE_KEYBOARD = 2,
};
}  // namespace ui

namespace views {

class MenuButton;
class NativeMenuWin;
class Widget;

enum MenuAnchorPosition {
  MENU_ANCHOR_TOPLEFT = 0,
  MENU_ANCHOR_TOPRIGHT = 1,
  MENU_ANCHOR_BOTTOMCENTER = 2,
};

class MenuRunner : public ui::Desktop::PopupMenuClient {
 public:
  enum RunTypes {
    NO_FLAGS = 0,
    HAS_MNEMONICS = 1 << 0,
    IS_NESTED = 1 << 1,
    FOR_DROP = 1 << 2,
    CONTEXT_MENU = 1 << 3,
  };

  enum RunResult {
    NORMAL_EXIT,
    MENU_DELETED,
  };

  MenuRunner(ui::MenuModel* model, int32_t run_types);
  ~MenuRunner() override;

  MenuRunner(const MenuRunner&) = delete;
  MenuRunner& operator=(const MenuRunner&) = delete;

  // Shows the menu at |bounds| (screen coordinates) over |parent| and waits
  // for the user. A runner that is already running returns at once.
  RunResult RunMenuAt(Widget* parent,
                      MenuButton* button,
                      const gfx::Rect& bounds,
                      MenuAnchorPosition anchor,
                      ui::MenuSourceType source_type);

  bool IsRunning() const { return run_loop_ != nullptr; }
  // Closes a running menu as if dismissed.
  void Cancel();
  int32_t run_types() const { return run_types_; }

  // ui::Desktop::PopupMenuClient:
  void OnPopupMenuCommand(int command_id) override;
  void OnPopupMenuDismissed() override;

 private:
  ui::MenuModel* model_;
  const int32_t run_types_;
  std::unique_ptr<NativeMenuWin> native_menu_;
  base::RunLoop* run_loop_ = nullptr;
  int chosen_command_ = 0;
  // Set by the destructor while RunMenuAt waits.
  bool* deleted_ = nullptr;
};

}  // namespace views

#endif  // VIEWS_CONTROLS_MENU_MENU_RUNNER_H_
