// A keyboard shortcut: a key code and modifier flags (ui::EventFlags).

#ifndef UI_ACCELERATORS_ACCELERATOR_H_
#define UI_ACCELERATORS_ACCELERATOR_H_

#include <string>

#include "ui/events/event_constants.h"
#include "ui/events/keycodes/keyboard_codes.h"

namespace ui {

// Value type whose identity is key code, event type and modifiers together. The same keys with a
// different event type make a different accelerator, both in sorted containers and under ==.
class Accelerator {
 public:
  Accelerator() = default;
  // Drops flags outside kModifierMask. Otherwise an unrelated event flag would make two presses of
  // the same shortcut compare unequal.
  Accelerator(KeyboardCode key_code, int modifiers)
      : key_code_(key_code), modifiers_(modifiers & kModifierMask) {}

  KeyboardCode key_code() const { return key_code_; }
  int modifiers() const { return modifiers_; }
  EventType type() const { return type_; }
  // Changes how the object sorts, so set the type before using it as a key in an ordered
  // container.
  void set_type(EventType type) { type_ = type; }

  bool IsShiftDown() const { return (modifiers_ & EF_SHIFT_DOWN) != 0; }
  bool IsCtrlDown() const { return (modifiers_ & EF_CONTROL_DOWN) != 0; }
  bool IsAltDown() const { return (modifiers_ & EF_ALT_DOWN) != 0; }
  bool IsCmdDown() const { return (modifiers_ & EF_COMMAND_DOWN) != 0; }

  // "Ctrl+Shift+S" style text.
  std::string GetShortcutText() const;

  bool operator<(const Accelerator& rhs) const;
  bool operator==(const Accelerator& rhs) const;
  bool operator!=(const Accelerator& rhs) const { return !(*this == rhs); }

 private:
  static constexpr int kModifierMask =
      EF_SHIFT_DOWN | EF_CONTROL_DOWN | EF_ALT_DOWN | EF_COMMAND_DOWN;

  KeyboardCode key_code_ = VKEY_UNKNOWN;
  int modifiers_ = 0;
  EventType type_ = ET_KEY_PRESSED;
};

// Receives accelerators registered with a focus manager.
class AcceleratorTarget {
 public:
  // True when the accelerator was handled.
  virtual bool AcceleratorPressed(const Accelerator& accelerator) = 0;
  virtual bool CanHandleAccelerators() const = 0;

 protected:
  // Protected, so code holding only an AcceleratorTarget pointer cannot delete the target;
  // ownership stays with the implementer's side.
  virtual ~AcceleratorTarget() = default;
};

}  // namespace ui

#endif  // UI_ACCELERATORS_ACCELERATOR_H_
