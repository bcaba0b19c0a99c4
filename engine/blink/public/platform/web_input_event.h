// Copyright (c) The qv authors.
// WebInputEvent: one user input event for a page (a key, a typed character,
// a mouse button, a move or a wheel turn), as the embedder hands it to
// WebView::handleInputEvent. Plain data: the browser builds it and sends it
// to the renderer as it is.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_INPUT_EVENT_H_
#define BLINK_PUBLIC_PLATFORM_WEB_INPUT_EVENT_H_

#include <string>

namespace blink {

struct WebInputEvent {
  enum Type {
    Undefined = 0,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    // A key went down; its character, if any, follows as Char.
    RawKeyDown,
    KeyUp,
    // The character a key (or typed text) produced.
    Char,
    TypeLast = Char,
  };
  enum Modifiers {
    ShiftKey = 1 << 0,
    ControlKey = 1 << 1,
    AltKey = 1 << 2,
    MetaKey = 1 << 3,
    IsAutoRepeat = 1 << 4,
    LeftButtonDown = 1 << 5,
    MiddleButtonDown = 1 << 6,
    RightButtonDown = 1 << 7,
  };
  enum Button { ButtonNone = -1, ButtonLeft = 0, ButtonMiddle, ButtonRight };

  static bool IsKeyboardEventType(int type) {
    return type == RawKeyDown || type == KeyUp || type == Char;
  }
  static bool IsMouseEventType(int type) {
    return type >= MouseDown && type <= MouseWheel;
  }

  int type = Undefined;
  int modifiers = 0;
  // Mouse: the point in the view's pixels (its top left is 0, 0).
  int x = 0;
  int y = 0;
  int button = ButtonNone;
  int click_count = 0;
  // Wheel: pixels to scroll (positive: right and down).
  float delta_x = 0;
  float delta_y = 0;
  // Keyboard: the Windows virtual-key code, and for Char the text typed
  // (one character, UTF-16).
  int windows_key_code = 0;
  std::u16string text;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_INPUT_EVENT_H_
