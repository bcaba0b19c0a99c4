#include "content/public/browser/native_web_keyboard_event.h"

#include <cstring>

namespace content {

namespace {

// Virtual-key codes of the US layout's punctuation keys, with their
// characters unshifted and shifted.
struct Punctuation {
  int key_code;
  char16_t plain;
  char16_t shifted;
};
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";
constexpr int kVkeyPacket = 0xE7;

}  // namespace

// static
char16_t NativeWebKeyboardEvent::CharacterFor(int key_code, int modifiers) {
  if (modifiers & (ControlKey | AltKey | MetaKey))
    return 0;
  const bool shift = modifiers & ShiftKey;
  if (key_code >= 'A' && key_code <= 'Z')
    return static_cast<char16_t>(shift ? key_code : key_code - 'A' + 'a');
  if (key_code >= '0' && key_code <= '9')
    return shift ? kShiftedDigits[key_code - '0'] : key_code;
  if (key_code == 0x20)
    return ' ';
  if (key_code == 0x0D)
    return '\r';
  for (const Punctuation& entry : kPunctuation) {
    if (entry.key_code == key_code)
      return shift ? entry.shifted : entry.plain;
  }
  return 0;
}

// static
int NativeWebKeyboardEvent::KeyCodeFor(char16_t character, bool* needs_shift) {
  *needs_shift = false;
  if (character >= 'a' && character <= 'z')
    return character - 'a' + 'A';
  if (character >= 'A' && character <= 'Z') {
    *needs_shift = true;
    return character;
  }
  if (character >= '0' && character <= '9')
    return character;
  if (character == ' ')
    return 0x20;
  if (character == '\r' || character == '\n')
    return 0x0D;
  if (character < 0x80) {
    if (const char* at =
            std::strchr(kShiftedDigits, static_cast<char>(character))) {
      if (character) {
        *needs_shift = true;
        return '0' + static_cast<int>(at - kShiftedDigits);
      }
    }
  }
  for (const Punctuation& entry : kPunctuation) {
    if (entry.plain == character)
      return entry.key_code;
    if (entry.shifted == character) {
      *needs_shift = true;
      return entry.key_code;
    }
  }
  return kVkeyPacket;
}

}  // namespace content
