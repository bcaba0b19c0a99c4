#include "views/controls/menu/menu_runner.h"

#include "base/message_loop/message_loop.h"
#include "base/run_loop.h"
#include "ui/desktop/desktop_window.h"
#include "ui/menus/menu_model.h"
#include "views/controls/menu/native_menu_win.h"
#include "views/widget/widget.h"

namespace views {

MenuRunner::MenuRunner(ui::MenuModel* model, int32_t run_types)
    : model_(model), run_types_(run_types) {}

MenuRunner::~MenuRunner() {
  if (deleted_)
    *deleted_ = true;
  if (run_loop_) {
    run_loop_->Quit();
    if (ui::Desktop::HasInstance())
      ui::Desktop::Get()->ClosePopupMenu(this);
  }
}

MenuRunner::RunResult MenuRunner::RunMenuAt(Widget* parent,
                                            MenuButton* button,
                                            const gfx::Rect& bounds,
                                            MenuAnchorPosition anchor,
                                            ui::MenuSourceType source_type) {
  if (run_loop_ || !model_)
    return NORMAL_EXIT;

  model_->MenuWillShow();
  native_menu_.reset(new NativeMenuWin(model_, nullptr));
  native_menu_->Rebuild();
  int handle = static_cast<int>(
      reinterpret_cast<intptr_t>(native_menu_->GetNativeMenu()));
  int window_id =
      parent && parent->desktop_window() ? parent->desktop_window()->id() : 0;

  bool deleted = false;
  deleted_ = &deleted;
  chosen_command_ = 0;
  base::RunLoop run_loop;
  run_loop_ = &run_loop;
  ui::Desktop::Get()->ShowPopupMenu(handle, window_id, bounds.origin(), this);
  {
    // The user's input (and the page's messages) are tasks of this loop.
    base::MessageLoop::ScopedNestableTaskAllower allow(
        base::MessageLoop::current());
    run_loop.Run();
  }
  if (deleted)
    return MENU_DELETED;
  deleted_ = nullptr;
  run_loop_ = nullptr;

  model_->MenuClosed();
  int command = chosen_command_;
  chosen_command_ = 0;
  // The command may delete this runner's owner; nothing of it is used after.
  std::unique_ptr<NativeMenuWin> native_menu = std::move(native_menu_);
  if (command)
    native_menu->ActivateCommand(command);
  return NORMAL_EXIT;
}

void MenuRunner::Cancel() {
  if (!run_loop_)
    return;
  ui::Desktop::Get()->ClosePopupMenu(this);
  run_loop_->Quit();
}

void MenuRunner::OnPopupMenuCommand(int command_id) {
  chosen_command_ = command_id;
  if (run_loop_)
    run_loop_->Quit();
}

void MenuRunner::OnPopupMenuDismissed() {
  if (run_loop_)
    run_loop_->Quit();
}

}  // namespace views
