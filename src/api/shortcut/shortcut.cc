#include "src/api/shortcut/shortcut.h"

#include <vector>

#include "base/logging.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "base/values.h"
#include "src/api/dispatcher_host.h"

namespace qvapi {

namespace {

const char kRegisterFailed[] =
    "Register global desktop keyboard shortcut failed.";

struct NamedKey {
  const char* name;
  ui::KeyboardCode code;
};

const NamedKey kNamedKeys[] = {
    {"comma", ui::VKEY_OEM_COMMA},
    {"period", ui::VKEY_OEM_PERIOD},
    {"up", ui::VKEY_UP},
    {"down", ui::VKEY_DOWN},
    {"left", ui::VKEY_LEFT},
    {"right", ui::VKEY_RIGHT},
    {"insert", ui::VKEY_INSERT},
    {"delete", ui::VKEY_DELETE},
    {"home", ui::VKEY_HOME},
    {"end", ui::VKEY_END},
    {"pageup", ui::VKEY_PRIOR},
    {"pagedown", ui::VKEY_NEXT},
    {"tab", ui::VKEY_TAB},
    {"medianexttrack", ui::VKEY_MEDIA_NEXT_TRACK},
    {"mediaplaypause", ui::VKEY_MEDIA_PLAY_PAUSE},
    {"mediaprevtrack", ui::VKEY_MEDIA_PREV_TRACK},
    {"mediastop", ui::VKEY_MEDIA_STOP},
};

// The code of a key piece of several characters; VKEY_UNKNOWN when the
// piece names no key.
ui::KeyboardCode NamedKeyCode(const std::string& piece) {
  for (const NamedKey& key : kNamedKeys) {
    if (piece == key.name)
      return key.code;
  }
  // "f1" ... "f24".
  if (piece.size() >= 2 && piece.size() <= 3 && piece[0] == 'f' &&
      piece[1] >= '1' && piece[1] <= '9') {
    int number = piece[1] - '0';
    if (piece.size() == 3) {
      if (piece[2] < '0' || piece[2] > '9')
        return ui::VKEY_UNKNOWN;
      number = number * 10 + (piece[2] - '0');
    }
    if (number <= 24)
      return static_cast<ui::KeyboardCode>(ui::VKEY_F1 + number - 1);
  }
  return ui::VKEY_UNKNOWN;
}

}  // namespace

constexpr char Shortcut::kTypeName[];

Shortcut::Shortcut(int id,
                   const base::WeakPtr<DispatcherHost>& dispatcher_host,
                   const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option) {
  std::string key;
  option.GetString("key", &key);
  accelerator_ = ParseKey(key);
  if (accelerator_.key_code() == ui::VKEY_UNKNOWN)
    SendFailed("Can not parse shortcut: " + key + ".");
}

Shortcut::~Shortcut() {
  Unregister();
}

namespace {

// UTF-8 characters, not bytes: "é" is one character, a key of its own.
size_t CountCharacters(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

// static
ui::Accelerator Shortcut::ParseKey(const std::string& key) {
  const ui::Accelerator no_key;
  std::vector<std::string> pieces =
      base::SplitString(base::ToLowerASCII(key), "+", base::TRIM_WHITESPACE,
                        base::SPLIT_WANT_ALL);
  int modifiers = ui::EF_NONE;
  ui::KeyboardCode code = ui::VKEY_UNKNOWN;
  for (const std::string& piece : pieces) {
    if (piece == "ctrl") {
      modifiers |= ui::EF_CONTROL_DOWN;
      continue;
    }
    if (piece == "alt") {
      modifiers |= ui::EF_ALT_DOWN;
      continue;
    }
    if (piece == "shift") {
      modifiers |= ui::EF_SHIFT_DOWN;
      continue;
    }
    ui::KeyboardCode piece_code = ui::VKEY_UNKNOWN;
    if (CountCharacters(piece) == 1) {
      const char c = piece[0];
      if (c >= 'a' && c <= 'z')
        piece_code = static_cast<ui::KeyboardCode>(ui::VKEY_A + (c - 'a'));
      else if (c >= '0' && c <= '9')
        piece_code = static_cast<ui::KeyboardCode>(ui::VKEY_0 + (c - '0'));
      else
        return no_key;
    } else {
      piece_code = NamedKeyCode(piece);
      if (piece_code == ui::VKEY_UNKNOWN)
        continue;  // An unknown word ("cmd") does not count.
    }
    if (code != ui::VKEY_UNKNOWN)
      return no_key;  // A second key.
    code = piece_code;
  }
  if (code == ui::VKEY_UNKNOWN)
    return no_key;
  return ui::Accelerator(code, modifiers);
}

bool Shortcut::Register() {
  if (!registered_ && accelerator_.key_code() != ui::VKEY_UNKNOWN &&
      GlobalShortcutListener::GetInstance()->RegisterAccelerator(accelerator_,
                                                                 this)) {
    registered_ = true;
    return true;
  }
  SendFailed(kRegisterFailed);
  return false;
}

void Shortcut::Unregister() {
  if (!registered_)
    return;
  registered_ = false;
  GlobalShortcutListener::GetInstance()->UnregisterAccelerator(accelerator_,
                                                               this);
}

const char* Shortcut::GetTypeName() const {
  return kTypeName;
}

void Shortcut::OnKeyPressed(const ui::Accelerator& accelerator) {
  if (accelerator != accelerator_)
    return;
  if (DispatcherHost* host = dispatcher_host())
    host->SendEvent(this, "active", base::ListValue());
}

void Shortcut::SendFailed(const std::string& message) {
  DispatcherHost* host = dispatcher_host();
  if (!host)
    return;
  base::ListValue arguments;
  arguments.AppendString(message);
  host->SendEvent(this, "failed", arguments);
}

}  // namespace qvapi
