// Input events handed to views: a type and modifier flags, and for key
// events the virtual-key code.

#ifndef UI_EVENTS_EVENT_H_
#define UI_EVENTS_EVENT_H_

#include "ui/events/event_constants.h"
#include "ui/events/keycodes/keyboard_codes.h"

namespace ui {

class Event {
 public:
  Event(EventType type, int flags) : type_(type), flags_(flags) {}
  virtual ~Event() = default;

  EventType type() const { return type_; }
  int flags() const { return flags_; }
  bool IsKeyEvent() const {
    return type_ == ET_KEY_PRESSED || type_ == ET_KEY_RELEASED;
  }
  bool IsMouseEvent() const {
    return type_ >= ET_MOUSE_PRESSED && type_ <= ET_MOUSE_MOVED;
  }

 private:
  EventType type_;
  int flags_;
};

class KeyEvent : public Event {
 public:
  KeyEvent(EventType type, KeyboardCode key_code, int flags)
      : Event(type, flags), key_code_(key_code) {}

  KeyboardCode key_code() const { return key_code_; }

 private:
  KeyboardCode key_code_;
};

}  // namespace ui

#endif  // UI_EVENTS_EVENT_H_
