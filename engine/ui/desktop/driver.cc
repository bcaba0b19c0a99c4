/*
 * Plays back scripted reactions on a simulated desktop: JSON rules name an event and the actions
 * to perform when it occurs. Loading checks the whole rule list before a driver is built, so a bad
 * rule rejects the file. When an event arrives, the matching rules get their placeholders filled
 * in from its fields, and their actions go one at a time through the task poster to a single
 * dispatcher, which calls the desktop or one of its windows. Posted tasks hold only a weak handle
 * to the driver, since an action may destroy it. Actions that cannot be carried out are logged
 * once and skipped.
 */
#include "ui/desktop/driver.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "base/json/json_reader.h"
#include "base/logging.h"
#include "ui/desktop/desktop_event_names.h"
#include "ui/events/event_constants.h"

namespace ui {

namespace {

// 4 MiB, or 4194304 bytes. A file of exactly this size still loads, since the check in
// LoadFromFile() is "greater than".
constexpr size_t kMaxDriverFileSize = 4 * 1024 * 1024;

// Used to make key and modifier names case-insensitive. The cast to unsigned char matters:
// toupper() is undefined for negative values, which a plain char holds for non-ASCII bytes on many
// platforms.
std::string ToUpper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

// Booleans and numeric strings do not count, so "5" in quotes is treated as text throughout the
// driver.
bool IsNumber(const base::Value& value) {
  return value.IsType(base::Value::TYPE_INTEGER) ||
         value.IsType(base::Value::TYPE_DOUBLE);
}

// The integer a number holds; a double counts when it is integral (rule
// files may say 2.0, and the reader keeps numbers beyond 32 bits as
// doubles). |fallback| for anything else.
int64_t IntegerOf(const base::Value& value, int64_t fallback = 0) {
  int integer = 0;
  if (value.GetAsInteger(&integer))
    return integer;
  double real = 0;
  // The tests protect the cast below: isfinite() drops NaN and infinities, floor() drops
  // fractions, and 9.2e18 stays just under 2^63 (about 9.223e18), beyond which the conversion
  // would be undefined. So 2.0 gives 2, while 2.5 gives the fallback.
  if (value.IsType(base::Value::TYPE_DOUBLE) && value.GetAsDouble(&real) &&
      std::isfinite(real) && real == std::floor(real) &&
      std::fabs(real) < 9.2e18) {
    return static_cast<int64_t>(real);
  }
  return fallback;
}

// "" unless |value| is a string.
std::string StringOf(const base::Value* value) {
  std::string text;
  if (value && value->IsType(base::Value::TYPE_STRING))
    value->GetAsString(&text);
  return text;
}

// Looks the key up literally, so a dot in it is not taken as a path into nested dictionaries. The
// result still belongs to |dict| and must not outlive it; null means the key is absent, whereas a
// JSON null comes back as a real value.
const base::Value* Find(const base::DictionaryValue& dict,
                        const std::string& key) {
  const base::Value* value = nullptr;
  return dict.GetWithoutPathExpansion(key, &value) ? value : nullptr;
}

// Like Value::Equals(), except that numbers compare by value whether they
// are integers or doubles (a rule's 1 matches an event's 1.0).
bool SameValue(const base::Value& a, const base::Value& b) {
  if (IsNumber(a) && IsNumber(b)) {
    int x = 0, y = 0;
    // Two integers are compared as integers. If either is a double, both are compared as doubles,
    // exactly and without a tolerance.
    if (a.GetAsInteger(&x) && b.GetAsInteger(&y))
      return x == y;
    double dx = 0, dy = 0;
    a.GetAsDouble(&dx);
    b.GetAsDouble(&dy);
    return dx == dy;
  }
  if (a.GetType() != b.GetType())
    return false;
  const base::ListValue* list_a = nullptr;
  const base::ListValue* list_b = nullptr;
  // Lists must agree in length and order, and the elements go through SameValue() again so that
  // the loose number comparison also holds inside nested values: [1, [2]] equals [1.0, [2.0]].
  if (a.GetAsList(&list_a) && b.GetAsList(&list_b)) {
    if (list_a->GetSize() != list_b->GetSize())
      return false;
    for (size_t i = 0; i < list_a->GetSize(); ++i) {
      const base::Value* x = nullptr;
      const base::Value* y = nullptr;
      list_a->Get(i, &x);
      list_b->Get(i, &y);
      if (!SameValue(*x, *y))
        return false;
    }
    return true;
  }
  const base::DictionaryValue* dict_a = nullptr;
  const base::DictionaryValue* dict_b = nullptr;
  if (a.GetAsDictionary(&dict_a) && b.GetAsDictionary(&dict_b)) {
    // Equal sizes plus finding each key of |a| in |b| prove that the key sets are the same, so
    // there is no need for a second pass over |b|.
    if (dict_a->size() != dict_b->size())
      return false;
    for (base::DictionaryValue::Iterator it(*dict_a); !it.IsAtEnd();
         it.Advance()) {
      const base::Value* theirs = Find(*dict_b, it.key());
      if (!theirs || !SameValue(it.value(), *theirs))
        return false;
    }
    return true;
  }
  return a.Equals(&b);
}

// A key given as a virtual-key number or a name ("A", "F4", "ESC", ...);
// 0 when unknown.
int KeyCodeFrom(const base::Value& value) {
  if (IsNumber(value))
    return static_cast<int>(IntegerOf(value));
  std::string name = ToUpper(StringOf(&value));
  // For letters and digits the virtual-key code equals the upper-case ASCII code, so "a" gives
  // 0x41. Returning here also makes a lone "F" the letter key rather than an unfinished function
  // key.
  if (name.size() == 1) {
    char c = name[0];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      return c;
    return 0;
  }
  static const struct {
    const char* name;
    int code;
  } kNames[] = {
      {"BACKSPACE", 0x08}, {"TAB", 0x09},    {"ENTER", 0x0D}, {"RETURN", 0x0D},
      {"ESC", 0x1B},       {"ESCAPE", 0x1B}, {"SPACE", 0x20}, {"PAGEUP", 0x21},
      {"PAGEDOWN", 0x22},  {"END", 0x23},    {"HOME", 0x24},  {"LEFT", 0x25},
      {"UP", 0x26},        {"RIGHT", 0x27},  {"DOWN", 0x28},  {"INSERT", 0x2D},
      {"DELETE", 0x2E},    {"LWIN", 0x5B},   {"APPS", 0x5D},
  };
  for (const auto& entry : kNames) {
    if (name == entry.name)
      return entry.code;
  }
  // Function keys F1 to F24 are consecutive from 0x70: "F4" gives 0x70 + 4 - 1 = 0x73. "F0" falls
  // through to 0, and "F25" is refused inside the loop.
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!isdigit(static_cast<unsigned char>(name[i])))
        return 0;
      n = n * 10 + (name[i] - '0');
      // Checked after each digit, so a long run of digits ends here before |n| can overflow.
      if (n > 24)
        return 0;
    }
    if (n >= 1)
      return 0x70 + n - 1;
  }
  return 0;
}

// Modifier names from a list or a "ctrl+shift" string.
std::vector<std::string> ModifierNames(const base::Value& value) {
  std::vector<std::string> names;
  const base::ListValue* list = nullptr;
  if (value.GetAsList(&list)) {
    // An item that is not a string becomes an empty name, which the callers match to no modifier
    // and so ignore.
    for (const auto& item : *list)
      names.push_back(ToUpper(StringOf(item.get())));
  } else if (value.IsType(base::Value::TYPE_STRING)) {
    std::stringstream stream(StringOf(&value));
    std::string piece;
    // Pieces are not trimmed, so "ctrl+shift" gives CTRL and SHIFT, but names with spaces around
    // the plus sign are not recognized.
    while (std::getline(stream, piece, '+'))
      names.push_back(ToUpper(piece));
  }
  return names;
}

// Modifiers for Desktop::PressHotKey(), which uses the Desktop::kMod bits and not the event flags
// of EventFlagsFrom(). A number is taken as a ready-made mask, so the same number can mean
// different keys in "press_hotkey" and "press_key". Unknown names are skipped without a report.
int HotKeyModifiers(const base::Value& value) {
  if (IsNumber(value))
    return static_cast<int>(IntegerOf(value));
  int modifiers = 0;
  for (const std::string& name : ModifierNames(value)) {
    if (name == "ALT")
      modifiers |= Desktop::kModAlt;
    else if (name == "CTRL" || name == "CONTROL")
      modifiers |= Desktop::kModControl;
    else if (name == "SHIFT")
      modifiers |= Desktop::kModShift;
    else if (name == "WIN" || name == "SUPER")
      modifiers |= Desktop::kModWin;
  }
  return modifiers;
}

// The counterpart of HotKeyModifiers() for keys and mouse events sent to a window. It yields
// ui::EventFlags bits and also accepts COMMAND as a name for the Windows key.
int EventFlagsFrom(const base::Value& value) {
  if (IsNumber(value))
    return static_cast<int>(IntegerOf(value));
  int flags = 0;
  for (const std::string& name : ModifierNames(value)) {
    if (name == "ALT")
      flags |= EF_ALT_DOWN;
    else if (name == "CTRL" || name == "CONTROL")
      flags |= EF_CONTROL_DOWN;
    else if (name == "SHIFT")
      flags |= EF_SHIFT_DOWN;
    else if (name == "WIN" || name == "SUPER" || name == "COMMAND")
      flags |= EF_COMMAND_DOWN;
  }
  return flags;
}

// Reads [x, y, width, height]. |rect| is written only after all four items have proved to be
// numbers, so on failure it keeps its old value; Perform() relies on this to leave out optional
// rectangles.
bool RectFrom(const base::Value* value, gfx::Rect* rect) {
  const base::ListValue* list = nullptr;
  if (!value || !value->GetAsList(&list) || list->GetSize() != 4)
    return false;
  int v[4];
  for (size_t i = 0; i < 4; ++i) {
    const base::Value* item = nullptr;
    list->Get(i, &item);
    if (!IsNumber(*item))
      return false;
    v[i] = static_cast<int>(IntegerOf(*item));
  }
  *rect = gfx::Rect(v[0], v[1], v[2], v[3]);
  return true;
}

// The fallback covers a missing key and a value that is not a number, including the null that
// Resolve() stores for an unknown event field. A number with a fraction is still a number: it
// yields 0 from IntegerOf(), not |fallback|.
int IntField(const base::DictionaryValue& action,
             const char* key,
             int fallback) {
  const base::Value* value = Find(action, key);
  return value && IsNumber(*value) ? static_cast<int>(IntegerOf(*value))
                                   : fallback;
}

}  // namespace

// static
std::unique_ptr<Driver> Driver::LoadFromFile(const std::string& path,
                                             Desktop* desktop,
                                             Desktop::TaskPoster poster) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    LOG(ERROR) << "Cannot read the desktop driver file " << path;
    return nullptr;
  }
  std::string text;
  char buffer[8192];
  // The last read usually comes up short and reports failure, yet its bytes count, hence the
  // gcount() test. For 10000 bytes, the first pass appends 8192, the second fails but appends
  // 1808, and the third has gcount() 0 and ends the loop.
  while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
    // Tested per chunk so that an oversized file is given up at most one buffer past the limit
    // instead of being read whole into memory.
    if (text.size() > kMaxDriverFileSize) {
      LOG(ERROR) << "The desktop driver file " << path << " is too large";
      return nullptr;
    }
  }
  std::string error;
  std::unique_ptr<Driver> driver =
      Create(text, desktop, std::move(poster), &error);
  if (!driver)
    LOG(ERROR) << "Ignoring the desktop driver file " << path << ": " << error;
  return driver;
}

// static
std::unique_ptr<Driver> Driver::Create(const std::string& json,
                                       Desktop* desktop,
                                       Desktop::TaskPoster poster,
                                       std::string* error) {
  // Comments are always allowed; hand-written rule files like them.
  std::unique_ptr<base::Value> root = base::JSONReader::ReadAndReturnError(
      json, base::JSON_PARSE_RFC, nullptr, error);
  // The reader has already filled in |error| here. ParseRules() writes to |error| without a null
  // test, so callers of Create() must pass a valid pointer.
  if (!root)
    return nullptr;
  // Rules are gathered in a local list and moved into the driver only when all of them parse, so a
  // driver with half its rules never exists.
  std::vector<std::unique_ptr<Rule>> rules;
  if (!ParseRules(*root, &rules, error))
    return nullptr;
  std::unique_ptr<Driver> driver(new Driver(desktop, std::move(poster)));
  driver->rules_ = std::move(rules);
  return driver;
}

// |self_| is a shared cell holding the driver's address. Tasks keep weak references to the cell,
// which lets them find out that the driver is gone without keeping it alive.
Driver::Driver(Desktop* desktop, Desktop::TaskPoster poster)
    : desktop_(desktop),
      poster_(std::move(poster)),
      self_(std::make_shared<Driver*>(this)) {}

// Clearing the cell is needed besides releasing it: a task that is running right now holds its own
// strong reference, so for that task the cell survives and only the null tells it that the driver
// has been destroyed.
Driver::~Driver() {
  *self_ = nullptr;
}

// static
bool Driver::ParseRules(const base::Value& root,
                        std::vector<std::unique_ptr<Rule>>* rules,
                        std::string* error) {
  const base::ListValue* list = nullptr;
  const base::DictionaryValue* root_dict = nullptr;
  // Both forms are accepted, a bare list or an object with a "rules" list. |list| stays null when
  // neither fits, and that is the one case reported below.
  if (root.GetAsDictionary(&root_dict))
    root_dict->GetListWithoutPathExpansion("rules", &list);
  else
    root.GetAsList(&list);
  if (!list) {
    *error = "expected a list of rules or {\"rules\": [...]}";
    return false;
  }
  for (size_t i = 0; i < list->GetSize(); ++i) {
    std::string where = "rule " + std::to_string(i) + ": ";
    const base::DictionaryValue* item = nullptr;
    if (!list->GetDictionary(i, &item)) {
      *error = where + "not an object";
      return false;
    }
    const base::DictionaryValue* on = nullptr;
    item->GetDictionaryWithoutPathExpansion("on", &on);
    const base::Value* event = on ? Find(*on, "event") : nullptr;
    if (!event || StringOf(event).empty()) {
      *error = where + "\"on\" needs an \"event\" name";
      return false;
    }
    std::unique_ptr<Rule> rule(new Rule());
    rule->event = StringOf(event);
    // The other members of "on" become conditions for Matches(). They are deep copies because the
    // parsed JSON tree is freed when Create() returns; "event" is left out since it is compared on
    // its own.
    for (base::DictionaryValue::Iterator it(*on); !it.IsAtEnd(); it.Advance()) {
      if (it.key() != "event")
        rule->match.SetWithoutPathExpansion(it.key(), it.value().DeepCopy());
    }
    const base::Value* actions = Find(*item, "do");
    const base::DictionaryValue* one_action = nullptr;
    const base::ListValue* action_list = nullptr;
    // Items that are not objects never reach |rule->actions|, so the name check below could not
    // notice them. This flag carries the failure there, and both mistakes give the same message.
    bool all_objects = true;
    if (actions && actions->GetAsDictionary(&one_action)) {
      rule->actions.push_back(one_action->DeepCopy());
    } else if (actions && actions->GetAsList(&action_list)) {
      for (size_t j = 0; j < action_list->GetSize(); ++j) {
        const base::DictionaryValue* action = nullptr;
        if (action_list->GetDictionary(j, &action))
          rule->actions.push_back(action->DeepCopy());
        else
          all_objects = false;
      }
    } else {
      *error = where + "\"do\" must be an action or a list of actions";
      return false;
    }
    bool all_named = all_objects;
    // Only the presence of a string name is checked, not whether Perform() knows it. An empty "do"
    // list passes too: such a rule matches and counts as fired but posts nothing.
    for (const auto& action : rule->actions) {
      const base::Value* name = Find(*action, "action");
      all_named &= name && name->IsType(base::Value::TYPE_STRING);
    }
    if (!all_named) {
      *error = where + "every action needs an \"action\" name";
      return false;
    }
    // Stays false when "once" is absent or is not a boolean.
    bool once = false;
    item->GetBooleanWithoutPathExpansion("once", &once);
    rule->once = once;
    rules->push_back(std::move(rule));
  }
  return true;
}

// static
bool Driver::Matches(const Rule& rule,
                     const std::string& event,
                     const base::DictionaryValue& fields) {
  // A rule matches when the name is equal and each of its conditions is present in |fields| with
  // the same value. Extra event fields are ignored, so a rule with no conditions matches any event
  // of that name.
  if (rule.event != event)
    return false;
  for (base::DictionaryValue::Iterator it(rule.match); !it.IsAtEnd();
       it.Advance()) {
    const base::Value* value = Find(fields, it.key());
    if (!value || !SameValue(*value, it.value()))
      return false;
  }
  return true;
}

// static
std::unique_ptr<base::DictionaryValue> Driver::Resolve(
    const base::DictionaryValue& action,
    const base::DictionaryValue& fields) {
  std::unique_ptr<base::DictionaryValue> resolved(new base::DictionaryValue());
  for (base::DictionaryValue::Iterator it(action); !it.IsAtEnd();
       it.Advance()) {
    // Two placeholders are filled in. "$match" takes the event field with the same key as the
    // action's own, so "window": "$match" copies the event's "window". "$event.id" takes the field
    // "id", 7 being the length of "$event.". Only top-level strings are looked at; nested ones are
    // copied as they stand.
    const std::string text = StringOf(&it.value());
    const base::Value* source = &it.value();
    if (text == "$match")
      source = Find(fields, it.key());
    else if (text.rfind("$event.", 0) == 0)
      source = Find(fields, text.substr(7));
    // A placeholder without a matching field becomes an explicit null, not an absent key. The
    // difference matters in FindWindow(), where an absent "window" means the active window but a
    // null one finds no window.
    resolved->SetWithoutPathExpansion(
        it.key(), source ? source->DeepCopy() : base::Value::CreateNullValue());
  }
  return resolved;
}

// |index| is the rule's position in the file, from 0. An index past the end gives 0 rather than an
// error.
int Driver::fire_count(size_t index) const {
  return index < rules_.size() ? rules_[index]->fired : 0;
}

// Every matching rule fires, in file order, not just the first. Each starts its own chain of
// actions, so the chains of two rules can interleave according to their delays.
void Driver::OnEvent(const std::string& event,
                     const base::DictionaryValue& fields) {
  for (const std::unique_ptr<Rule>& rule : rules_) {
    if (rule->once && rule->fired)
      continue;
    if (!Matches(*rule, event, fields))
      continue;
    // Counted before anything is posted, so a "once" rule is already spent if the same event
    // arrives while its actions are still waiting.
    ++rule->fired;
    auto actions = std::make_shared<ActionList>();
    // Resolved now, while |fields| is valid: the actions run later from tasks, which own these
    // copies through the shared list.
    for (const auto& action : rule->actions)
      actions->push_back(Resolve(*action, fields));
    PostAction(std::move(actions), 0);
  }
}

// Posts the action at |index|; the task performs it and then posts the next one. A delay therefore
// counts from the end of the previous action, not from the event: with delays of 100 and 50, the
// second action runs about 150 ms after the event.
void Driver::PostAction(std::shared_ptr<ActionList> actions, size_t index) {
  if (index >= actions->size())
    return;
  int delay = IntField(*(*actions)[index], "delay_ms", 0);
  std::weak_ptr<Driver*> weak = self_;
  auto task = [weak, actions, index]() {
    // The strong reference is held across Perform() so that the cell can still be read afterwards,
    // even if the driver was deleted in between.
    std::shared_ptr<Driver*> self = weak.lock();
    if (!self || !*self)
      return;
    Driver* driver = *self;
    driver->Perform(*(*actions)[index]);
    // Performing may have torn the desktop (and this driver) down.
    if (*self)
      driver->PostAction(actions, index + 1);
  };
  // Without a poster the whole list is dropped. Actions are not run directly from here, which
  // would put them inside the code that raised the event.
  if (!poster_) {
    ReportOnce("no message loop to run driver actions");
    return;
  }
  poster_(std::move(task), delay < 0 ? 0 : delay);
}

// The full text is the key, so a rule that fails on each event logs a single line per driver,
// while a different action name or missing part is logged separately.
void Driver::ReportOnce(const std::string& message) {
  if (!reported_.insert(message).second)
    return;
  LOG(ERROR) << "Desktop driver: " << message;
}

// An absent key or "active" selects the active window, which may be null when there is none. A
// number is a window id; anything else finds nothing, so callers must test the result.
DesktopWindow* Driver::FindWindow(const base::DictionaryValue& action,
                                  const char* key) {
  const base::Value* value = Find(action, key);
  if (!value || StringOf(value) == "active")
    return desktop_->active_window();
  if (!IsNumber(*value))
    return nullptr;
  return desktop_->GetWindow(static_cast<int>(IntegerOf(*value)));
}

// Expects an action already passed through Resolve(). Each group of names below ends in a return,
// so only a name that none of them knows reaches the report at the end.
void Driver::Perform(const base::DictionaryValue& action) {
  const std::string name = StringOf(Find(action, "action"));
  auto missing = [&](const char* what) {
    ReportOnce("action \"" + name + "\" without " + what + " ignored");
  };

  // These actions share one window lookup. A name added to the chain below must be added to this
  // list too, or it will never get there.
  if (name == "close_window" || name == "activate_window" ||
      name == "deactivate_window" || name == "minimize" || name == "maximize" ||
      name == "restore" || name == "resize" || name == "move" ||
      name == "set_bounds" || name == "click_menu_item" ||
      name == "press_key" || name == "click_button" || name == "type_text") {
    DesktopWindow* window = FindWindow(action, "window");
    if (!window) {
      missing("an existing window");
      return;
    }
    if (name == "close_window") {
      window->UserClose();
    } else if (name == "activate_window") {
      window->UserActivate();
    } else if (name == "deactivate_window") {
      window->Deactivate();
    } else if (name == "minimize") {
      window->UserMinimize();
    } else if (name == "maximize") {
      window->UserMaximize();
    } else if (name == "restore") {
      window->UserRestore();
    } else if (name == "resize") {
      // Starting from the current bounds lets a rule give only one dimension. A window at 10,20
      // sized 300x200 with "width": 400 becomes 400x200 in the same place; "move" works alike for
      // the position.
      gfx::Rect bounds = window->bounds();
      bounds.set_width(IntField(action, "width", bounds.width()));
      bounds.set_height(IntField(action, "height", bounds.height()));
      window->UserSetBounds(bounds);
    } else if (name == "move") {
      gfx::Rect bounds = window->bounds();
      bounds.set_x(IntField(action, "x", bounds.x()));
      bounds.set_y(IntField(action, "y", bounds.y()));
      window->UserSetBounds(bounds);
    } else if (name == "set_bounds") {
      gfx::Rect bounds;
      if (!RectFrom(Find(action, "bounds"), &bounds)) {
        missing("\"bounds\": [x, y, width, height]");
        return;
      }
      window->UserSetBounds(bounds);
    } else if (name == "click_menu_item") {
      int command = IntField(action, "command", 0);
      const base::Value* label = Find(action, "label");
      // An explicit "command" wins over "label". 0 stands for "none given", and the label is
      // searched only when the window has a menu.
      if (!command && label && label->IsType(base::Value::TYPE_STRING) &&
          window->menu_handle()) {
        command =
            desktop_->FindMenuCommand(window->menu_handle(), StringOf(label));
      }
      if (!command) {
        missing("a \"command\" or a \"label\" of the window's menu");
        return;
      }
      window->UserMenuCommand(command);
    } else if (name == "press_key") {
      const base::Value* key = Find(action, "key");
      int code = key ? KeyCodeFrom(*key) : 0;
      if (!code) {
        missing("a known \"key\"");
        return;
      }
      const base::Value* modifiers = Find(action, "modifiers");
      window->UserKeyPress(code, modifiers ? EventFlagsFrom(*modifiers) : 0);
    } else if (name == "click_button") {
      const base::Value* button = Find(action, "button");
      if (!button || !button->IsType(base::Value::TYPE_STRING) ||
          !window->UserClickButton(StringOf(button))) {
        missing("a shown \"button\" of the window");
      }
    } else if (name == "type_text") {
      const base::Value* text = Find(action, "text");
      const base::Value* key = Find(action, "key");
      int code = key ? KeyCodeFrom(*key) : 0;
      // An unknown "key" rejects the action before any text is typed, so the window is not left
      // with the text entered but the key press missing.
      if (!text || !text->IsType(base::Value::TYPE_STRING) || (key && !code)) {
        missing("a \"text\" (and a known \"key\", when given)");
        return;
      }
      if (!window->UserTypeText(StringOf(Find(action, "field")),
                                StringOf(text))) {
        missing("a shown text \"field\" of the window");
        return;
      }
      // The optional key follows the text and has no modifiers, for example ENTER to finish an
      // entry.
      if (code)
        window->UserKeyPress(code, 0);
    }
    return;
  }

  if (name == "click_popup_item") {
    const base::Value* label = Find(action, "label");
    if (!desktop_->ChoosePopupMenuItem(
            IntField(action, "command", 0),
            label && label->IsType(base::Value::TYPE_STRING) ? StringOf(label)
                                                             : "")) {
      missing("an open pop-up menu with that \"command\" or \"label\"");
    }
    return;
  }
  if (name == "dismiss_popup") {
    if (!desktop_->DismissPopupMenu())
      missing("an open pop-up menu");
    return;
  }
  if (name == "key_down" || name == "key_up") {
    const base::Value* key = Find(action, "key");
    int code = key ? KeyCodeFrom(*key) : 0;
    if (!code) {
      missing("a known \"key\"");
      return;
    }
    // With a window, the key also reaches it (a page sees keydown/keyup).
    DesktopWindow* window = nullptr;
    // Unlike most window actions, an absent "window" here does not mean the active one: only the
    // desktop's key state changes. A window that is named but not found stops the action before
    // that state is touched.
    if (Find(action, "window")) {
      window = FindWindow(action, "window");
      if (!window) {
        missing("an existing window");
        return;
      }
    }
    // The key state is set first, so it is already up to date when the window handles the key
    // event.
    desktop_->SetKeyDown(code, name == "key_down");
    if (window) {
      const base::Value* modifiers = Find(action, "modifiers");
      window->UserKeyEvent(name == "key_down", code,
                           modifiers ? EventFlagsFrom(*modifiers) : 0);
    }
    return;
  }
  if (name == "mouse_move" || name == "mouse_down" || name == "mouse_up" ||
      name == "click" || name == "double_click" || name == "scroll") {
    DesktopWindow* window = FindWindow(action, "window");
    if (!window) {
      missing("an existing window");
      return;
    }
    // A missing coordinate becomes -1, a point outside the client area, so it ends in the report
    // below rather than in a click at 0,0.
    const gfx::Point point(IntField(action, "x", -1),
                           IntField(action, "y", -1));
    const std::string button_name = StringOf(Find(action, "button"));
    // A missing or unknown button name counts as 0, the same as "left".
    const int button = button_name == "right"    ? 2
                       : button_name == "middle" ? 1
                                                 : 0;
    const base::Value* modifiers = Find(action, "modifiers");
    const int flags = modifiers ? EventFlagsFrom(*modifiers) : 0;
    using Mouse = DesktopWindow::MouseAction;
    bool ok = true;
    if (name == "mouse_move") {
      ok = window->UserMouse(Mouse::kMove, point, -1, 0, flags);
    } else if (name == "mouse_down" || name == "mouse_up") {
      ok = window->UserMouse(
          name == "mouse_down" ? Mouse::kPress : Mouse::kRelease, point, button,
          IntField(action, "count", 1), flags);
    } else if (name == "scroll") {
      ok = window->UserMouse(Mouse::kWheel, point, -1, 0, flags,
                             IntField(action, "dx", 0),
                             IntField(action, "dy", 0));
    } else {
      const int count = name == "double_click" ? 2 : 1;
      // A click first moves the mouse to the point, as a real one would. A double click gives
      // move, press 1, release 1, press 2, release 2, and the first refused step ends the
      // sequence.
      ok = window->UserMouse(Mouse::kMove, point, -1, 0, flags);
      // Each press of a double click counts up (1, then 2).
      for (int i = 1; ok && i <= count; ++i) {
        ok = window->UserMouse(Mouse::kPress, point, button, i, flags) &&
             window->UserMouse(Mouse::kRelease, point, button, i, flags);
      }
    }
    if (!ok)
      missing("an \"x\" and \"y\" inside the window's client area");
    return;
  }
  if (name == "press_hotkey") {
    const base::Value* key = Find(action, "key");
    int code = key ? KeyCodeFrom(*key) : 0;
    if (!code) {
      missing("a known \"key\"");
      return;
    }
    const base::Value* modifiers = Find(action, "modifiers");
    desktop_->PressHotKey(modifiers ? HotKeyModifiers(*modifiers) : 0, code);
    return;
  }
  if (name == "answer_dialog") {
    int dialog = IntField(action, "dialog", 0);
    // Without an id, the last entry of the open dialogs is answered. With none open the id stays
    // 0.
    if (!dialog) {
      std::vector<int> open = desktop_->open_dialog_ids();
      if (!open.empty())
        dialog = open.back();
    }
    std::unique_ptr<base::Value> answer;
    if (const base::Value* given = Find(action, "answer")) {
      answer = given->DeepCopy();
    } else {
      // Without an "answer" value, the action's remaining fields form the answer and the driver's
      // own keys are left out. So an action with "dialog": 3, "delay_ms": 100 and "accept": true
      // answers dialog 3 with {"accept": true}.
      std::unique_ptr<base::DictionaryValue> fields(
          new base::DictionaryValue());
      for (base::DictionaryValue::Iterator it(action); !it.IsAtEnd();
           it.Advance()) {
        if (it.key() != "action" && it.key() != "dialog" &&
            it.key() != "delay_ms") {
          fields->SetWithoutPathExpansion(it.key(), it.value().DeepCopy());
        }
      }
      answer = std::move(fields);
    }
    if (!desktop_->AnswerDialog(dialog, *answer))
      missing("an open dialog");
    return;
  }
  if (name == "click_tray_icon" || name == "click_balloon") {
    int icon = IntField(action, "icon", 0);
    // An absent "icon" means the first tray icon listed, which suits a desktop with a single one.
    // The other tray actions choose in the same way.
    if (!icon) {
      std::vector<int> icons = desktop_->tray_icon_ids();
      if (!icons.empty())
        icon = icons.front();
    }
    bool ok;
    if (name == "click_balloon") {
      ok = desktop_->ClickBalloon(icon);
    } else {
      ok = desktop_->ClickTrayIcon(icon,
                                   StringOf(Find(action, "button")) == "right");
    }
    if (!ok)
      missing("an existing tray icon");
    return;
  }
  if (name == "click_tray_menu_item") {
    int icon = IntField(action, "icon", 0);
    if (!icon) {
      std::vector<int> icons = desktop_->tray_icon_ids();
      if (!icons.empty())
        icon = icons.front();
    }
    int menu = desktop_->GetTrayIconMenu(icon);
    int command = IntField(action, "command", 0);
    const base::Value* label = Find(action, "label");
    // The label is searched in the menu of the chosen icon, and only when no command was given. A
    // command still 0 after this stops the click below.
    if (!command && menu && label && label->IsType(base::Value::TYPE_STRING)) {
      command = desktop_->FindMenuCommand(menu, StringOf(label));
    }
    if (!command || !desktop_->ClickTrayMenuItem(icon, command))
      missing("a tray icon with a context menu holding the item");
    return;
  }
  if (name == "close_balloon" || name == "time_out_balloon") {
    int icon = IntField(action, "icon", 0);
    if (!icon) {
      std::vector<int> icons = desktop_->tray_icon_ids();
      if (!icons.empty())
        icon = icons.front();
    }
    if (!desktop_->CloseBalloon(icon, name == "time_out_balloon"))
      missing("a tray icon showing a balloon");
    return;
  }
  if (name == "fail_toast") {
    // An error code above 2147483647 reaches the rule as a double, and narrowing it keeps the low
    // 32 bits: 4294967295 becomes -1.
    if (!desktop_->FailToast(IntField(action, "toast", 0),
                             static_cast<int32_t>(static_cast<uint32_t>(
                                 IntField(action, "error", 0)))))
      missing("an open toast");
    return;
  }
  if (name == "click_toast" || name == "dismiss_toast") {
    int toast = IntField(action, "toast", 0);
    bool ok = name == "click_toast" ? desktop_->ClickToast(toast)
                                    : desktop_->DismissToast(toast);
    if (!ok)
      missing("an open toast");
    return;
  }
  if (name == "add_display" || name == "change_display") {
    DesktopDisplay display;
    // A change starts from a copy of the existing display, so fields the rule omits keep their
    // values, and the desktop sees the edits only through UpdateDisplay().
    if (name == "change_display") {
      const DesktopDisplay* existing =
          desktop_->GetDisplay(IntField(action, "display", 0));
      if (!existing) {
        missing("an existing \"display\"");
        return;
      }
      display = *existing;
    } else {
      display.id = IntField(action, "display", 0);
    }
    gfx::Rect rect;
    if (RectFrom(Find(action, "bounds"), &rect))
      display.bounds = rect;
    // A new display without a work area gets its full bounds. A changed one keeps its former work
    // area, even when "bounds" is given.
    if (RectFrom(Find(action, "work_area"), &rect))
      display.work_area = rect;
    else if (name == "add_display")
      display.work_area = display.bounds;
    double scale = display.device_scale_factor;
    if (const base::Value* value = Find(action, "scale")) {
      // |scale| was preset to the current factor, so a value that is not a number leaves it as it
      // was.
      value->GetAsDouble(&scale);
      display.device_scale_factor = static_cast<float>(scale);
    }
    display.rotation = IntField(action, "rotation", display.rotation);
    bool ok = name == "add_display" ? desktop_->AddDisplay(display) != 0
                                    : desktop_->UpdateDisplay(display);
    if (!ok)
      missing("usable \"bounds\" and a free \"display\" id");
    return;
  }
  if (name == "remove_display") {
    if (!desktop_->RemoveDisplay(IntField(action, "display", 0)))
      missing("a removable \"display\"");
    return;
  }
  if (name == "move_cursor") {
    // A missing coordinate keeps the cursor's current one, so a rule can move it along one axis.
    desktop_->SetCursorPosition(
        gfx::Point(IntField(action, "x", desktop_->cursor_position().x()),
                   IntField(action, "y", desktop_->cursor_position().y())));
    return;
  }
  if (name == "add_media_device") {
    Desktop::MediaDevice device;
    device.id = StringOf(Find(action, "id"));
    device.name = StringOf(Find(action, "name"));
    // Any "kind" other than exactly "video", including none, makes a device that is not video.
    device.video = StringOf(Find(action, "kind")) == "video";
    if (device.id.empty()) {
      ReportOnce("add_media_device needs an id");
      return;
    }
    desktop_->AddMediaDevice(device);
    return;
  }
  if (name == "remove_media_device") {
    if (!desktop_->RemoveMediaDevice(StringOf(Find(action, "id"))))
      ReportOnce("remove_media_device: no such device");
    return;
  }
  if (name == "set_geoposition") {
    Desktop::Geoposition position;
    const base::Value* latitude = Find(action, "latitude");
    const base::Value* longitude = Find(action, "longitude");
    const base::Value* accuracy = Find(action, "accuracy");
    // Without two numeric coordinates the position is still sent, marked invalid, so a rule can
    // also use this action to take the position away. Accuracy is read only for a valid position
    // and defaults to 50.
    position.valid =
        latitude && longitude && IsNumber(*latitude) && IsNumber(*longitude);
    if (position.valid) {
      latitude->GetAsDouble(&position.latitude);
      longitude->GetAsDouble(&position.longitude);
      position.accuracy = 50;
      if (accuracy && IsNumber(*accuracy))
        accuracy->GetAsDouble(&position.accuracy);
    }
    desktop_->SetGeoposition(position);
    return;
  }
  if (name == "say") {
    double confidence = 0.9;
    const base::Value* value = Find(action, "confidence");
    if (value && IsNumber(*value))
      value->GetAsDouble(&confidence);
    desktop_->Say(StringOf(Find(action, "transcript")), confidence);
    return;
  }
  if (name == "set_clipboard") {
    desktop_->WriteClipboardText(StringOf(Find(action, "text")));
    return;
  }
  // Loading does not check names against the known actions, so a misspelled one shows up only
  // here, when its rule fires. The rest of the rule's actions still run.
  ReportOnce("unknown action \"" + name + "\" ignored");
}

}  // namespace ui
