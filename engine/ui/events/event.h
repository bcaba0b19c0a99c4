// Input events handed to views: a type and modifier flags, and for key
// events the virtual-key code.

#ifndef UI_EVENTS_EVENT_H_
#define UI_EVENTS_EVENT_H_

#include "ui/events/event_constants.h"
#include "ui/events/keycodes/keyboard_codes.h"
#include "ui/gfx/geometry/point.h"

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
    return (type_ >= ET_MOUSE_PRESSED && type_ <= ET_MOUSE_MOVED) ||
           type_ == ET_MOUSEWHEEL;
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

// A mouse event at |location| (in the coordinates of whoever receives it).
// |changed_button_flags| is the button pressed or released
// (EF_*_MOUSE_BUTTON); |click_count| counts quick presses (2: a double
// click). Wheel events carry the pixels to scroll (positive: right, down).
class MouseEvent : public Event {
 public:
  MouseEvent(EventType type,
             const gfx::Point& location,
             int flags,
             int changed_button_flags,
             int click_count = 0,
             int x_offset = 0,
             int y_offset = 0)
      : Event(type, flags),
        location_(location),
        changed_button_flags_(changed_button_flags),
        click_count_(click_count),
        x_offset_(x_offset),
        y_offset_(y_offset) {}

  const gfx::Point& location() const { return location_; }
  void set_location(const gfx::Point& location) { location_ = location; }
  int changed_button_flags() const { return changed_button_flags_; }
  int click_count() const { return click_count_; }
  int x_offset() const { return x_offset_; }
  int y_offset() const { return y_offset_; }

 private:
  gfx::Point location_;
  int changed_button_flags_;
  int click_count_;
  int x_offset_;
  int y_offset_;
};

}  // namespace ui

#endif  // UI_EVENTS_EVENT_H_
