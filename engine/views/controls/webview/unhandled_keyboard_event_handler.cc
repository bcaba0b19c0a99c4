#include "views/controls/webview/unhandled_keyboard_event_handler.h"

#include "ui/accelerators/accelerator.h"
#include "ui/events/event_constants.h"
#include "views/focus/focus_manager.h"

namespace views {

// static
bool UnhandledKeyboardEventHandler::HandleKeyboardEvent(
    const content::NativeWebKeyboardEvent& event,
    FocusManager* focus_manager) {
  if (!focus_manager || event.skip_in_browser ||
      event.type != content::NativeWebKeyboardEvent::RawKeyDown) {
    return false;
  }
  int flags = 0;
  if (event.modifiers & content::NativeWebKeyboardEvent::ShiftKey)
    flags |= ui::EF_SHIFT_DOWN;
  if (event.modifiers & content::NativeWebKeyboardEvent::ControlKey)
    flags |= ui::EF_CONTROL_DOWN;
  if (event.modifiers & content::NativeWebKeyboardEvent::AltKey)
    flags |= ui::EF_ALT_DOWN;
  if (event.modifiers & content::NativeWebKeyboardEvent::MetaKey)
    flags |= ui::EF_COMMAND_DOWN;
  return focus_manager->ProcessAccelerator(ui::Accelerator(
      static_cast<ui::KeyboardCode>(event.windows_key_code), flags));
}

}  // namespace views
