// What a window does with a key its page did not handle: a key press is
// offered to the window's accelerators (its menu bar's shortcuts and the
// others registered with its focus manager). Key releases and typed
// characters do nothing.

#ifndef VIEWS_CONTROLS_WEBVIEW_UNHANDLED_KEYBOARD_EVENT_HANDLER_H_
#define VIEWS_CONTROLS_WEBVIEW_UNHANDLED_KEYBOARD_EVENT_HANDLER_H_

#include "content/public/browser/native_web_keyboard_event.h"

namespace views {

class FocusManager;

class UnhandledKeyboardEventHandler {
 public:
  // True when an accelerator took the key. |focus_manager| may be null.
  static bool HandleKeyboardEvent(const content::NativeWebKeyboardEvent& event,
                                  FocusManager* focus_manager);
};

}  // namespace views

#endif  // VIEWS_CONTROLS_WEBVIEW_UNHANDLED_KEYBOARD_EVENT_HANDLER_H_
