// A key event of the browser's window on its way to a page, and back to
// the browser when the page did not handle it
// (WebContentsDelegate::HandleKeyboardEvent).

#ifndef CONTENT_PUBLIC_BROWSER_NATIVE_WEB_KEYBOARD_EVENT_H_
#define CONTENT_PUBLIC_BROWSER_NATIVE_WEB_KEYBOARD_EVENT_H_

#include "blink/public/platform/web_input_event.h"

namespace content {

struct NativeWebKeyboardEvent : blink::WebInputEvent {
  NativeWebKeyboardEvent() = default;
  NativeWebKeyboardEvent(int event_type, int key_code, int event_modifiers) {
    type = event_type;
    windows_key_code = key_code;
    modifiers = event_modifiers;
  }
  // The character a key of the engine's virtual-key codes types with
  // |modifiers| (US layout: letters, digits, space, Enter, punctuation), or
  // 0 when it types none (Ctrl or Alt held, function and navigation keys).
  static char16_t CharacterFor(int key_code, int modifiers);
  // The key that types |character| (its virtual-key code, and whether Shift
  // is needed), or VKEY_PACKET (0xE7) for characters of no key.
  static int KeyCodeFor(char16_t character, bool* needs_shift);

  // Set on events that only the page should see (a Char: the browser's
  // accelerators act on the RawKeyDown of the same key).
  bool skip_in_browser = false;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NATIVE_WEB_KEYBOARD_EVENT_H_
