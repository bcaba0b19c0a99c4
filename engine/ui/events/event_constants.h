// Event types and modifier flags of the engine's UI events.

#ifndef UI_EVENTS_EVENT_CONSTANTS_H_
#define UI_EVENTS_EVENT_CONSTANTS_H_

namespace ui {

enum EventType {
  ET_UNKNOWN = 0,
  ET_MOUSE_PRESSED,
  ET_MOUSE_DRAGGED,
  ET_MOUSE_RELEASED,
  ET_MOUSE_MOVED,
  ET_KEY_PRESSED,
  ET_KEY_RELEASED,
  ET_MOUSEWHEEL,
};

enum EventFlags {
  EF_NONE = 0,
  EF_CAPS_LOCK_DOWN = 1 << 0,
  EF_SHIFT_DOWN = 1 << 1,
  EF_CONTROL_DOWN = 1 << 2,
  EF_ALT_DOWN = 1 << 3,
  EF_LEFT_MOUSE_BUTTON = 1 << 4,
  EF_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EF_RIGHT_MOUSE_BUTTON = 1 << 6,
  EF_COMMAND_DOWN = 1 << 7,
};

}  // namespace ui

#endif  // UI_EVENTS_EVENT_CONSTANTS_H_
