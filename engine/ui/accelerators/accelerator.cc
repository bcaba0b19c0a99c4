/*
 * Builds display text for a shortcut and defines how shortcuts compare. Ordering and equality use
 * the same three fields, so two accelerators that are equal never sort before one another.
 */
#include "ui/accelerators/accelerator.h"

#include <cstdio>
#include <tuple>

namespace ui {

std::string Accelerator::GetShortcutText() const {
  std::string text;
  if (IsCtrlDown())
    text += "Ctrl+";
  if (IsAltDown())
    text += "Alt+";
  if (IsShiftDown())
    text += "Shift+";
  if (IsCmdDown())
    text += "Win+";
  int code = key_code_;
  // Codes in these ranges are used directly as their ASCII character.
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
    text.push_back(static_cast<char>(code));
  else if (code >= VKEY_F1 && code <= VKEY_F24)
    text += "F" + std::to_string(code - VKEY_F1 + 1);
  else {
    char hex[16];
    // Any other key appears as hex, so code 9 gives "0x09".
    snprintf(hex, sizeof(hex), "0x%02X", code);
    text += hex;
  }
  return text;
}

bool Accelerator::operator<(const Accelerator& rhs) const {
  return std::tie(key_code_, type_, modifiers_) <
         std::tie(rhs.key_code_, rhs.type_, rhs.modifiers_);
}

bool Accelerator::operator==(const Accelerator& rhs) const {
  return key_code_ == rhs.key_code_ && type_ == rhs.type_ &&
         modifiers_ == rhs.modifiers_;
}

}  // namespace ui
