#include "ui/desktop/driver.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "base/logging.h"
#include "ui/desktop/desktop_event_names.h"
#include "ui/events/event_constants.h"

namespace ui {

namespace {

constexpr size_t kMaxDriverFileSize = 4 * 1024 * 1024;

std::string ToUpper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

// A key given as a virtual-key number or a name ("A", "F4", "ESC", ...);
// 0 when unknown.
int KeyCodeFrom(const DesktopValue& value) {
  if (value.is_number())
    return static_cast<int>(value.GetInt());
  std::string name = ToUpper(value.GetString());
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
      {"DELETE", 0x2E},
  };
  for (const auto& entry : kNames) {
    if (name == entry.name)
      return entry.code;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!isdigit(static_cast<unsigned char>(name[i])))
        return 0;
      n = n * 10 + (name[i] - '0');
      if (n > 24)
        return 0;
    }
    if (n >= 1)
      return 0x70 + n - 1;
  }
  return 0;
}

// Modifier names from a list or a "ctrl+shift" string.
std::vector<std::string> ModifierNames(const DesktopValue& value) {
  std::vector<std::string> names;
  if (value.is_list()) {
    for (const DesktopValue& item : value.items())
      names.push_back(ToUpper(item.GetString()));
  } else if (value.is_string()) {
    std::stringstream stream(value.GetString());
    std::string piece;
    while (std::getline(stream, piece, '+'))
      names.push_back(ToUpper(piece));
  }
  return names;
}

int HotKeyModifiers(const DesktopValue& value) {
  if (value.is_number())
    return static_cast<int>(value.GetInt());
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

int EventFlagsFrom(const DesktopValue& value) {
  if (value.is_number())
    return static_cast<int>(value.GetInt());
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

bool RectFrom(const DesktopValue* value, gfx::Rect* rect) {
  if (!value || !value->is_list() || value->items().size() != 4)
    return false;
  for (const DesktopValue& item : value->items()) {
    if (!item.is_number())
      return false;
  }
  const auto& v = value->items();
  *rect = gfx::Rect(
      static_cast<int>(v[0].GetInt()), static_cast<int>(v[1].GetInt()),
      static_cast<int>(v[2].GetInt()), static_cast<int>(v[3].GetInt()));
  return true;
}

int IntField(const DesktopValue& action, const char* key, int fallback) {
  const DesktopValue* value = action.Find(key);
  return value && value->is_number() ? static_cast<int>(value->GetInt())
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
  while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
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
  DesktopValue root;
  if (!ParseDesktopJson(json, &root, error))
    return nullptr;
  std::vector<Rule> rules;
  if (!ParseRules(root, &rules, error))
    return nullptr;
  std::unique_ptr<Driver> driver(new Driver(desktop, std::move(poster)));
  driver->rules_ = std::move(rules);
  return driver;
}

Driver::Driver(Desktop* desktop, Desktop::TaskPoster poster)
    : desktop_(desktop),
      poster_(std::move(poster)),
      self_(std::make_shared<Driver*>(this)) {}

Driver::~Driver() {
  *self_ = nullptr;
}

// static
bool Driver::ParseRules(const DesktopValue& root,
                        std::vector<Rule>* rules,
                        std::string* error) {
  const DesktopValue* list = &root;
  if (root.is_object())
    list = root.Find("rules");
  if (!list || !list->is_list()) {
    *error = "expected a list of rules or {\"rules\": [...]}";
    return false;
  }
  for (size_t i = 0; i < list->items().size(); ++i) {
    const DesktopValue& item = list->items()[i];
    std::string where = "rule " + std::to_string(i) + ": ";
    if (!item.is_object()) {
      *error = where + "not an object";
      return false;
    }
    const DesktopValue* on = item.Find("on");
    const DesktopValue* event = on ? on->Find("event") : nullptr;
    if (!event || !event->is_string() || event->GetString().empty()) {
      *error = where + "\"on\" needs an \"event\" name";
      return false;
    }
    Rule rule;
    rule.event = event->GetString();
    rule.match = DesktopValue::Object();
    for (const auto& member : on->members()) {
      if (member.first != "event")
        rule.match.Set(member.first, member.second);
    }
    const DesktopValue* actions = item.Find("do");
    if (actions && actions->is_object()) {
      rule.actions.push_back(*actions);
    } else if (actions && actions->is_list()) {
      rule.actions = actions->items();
    } else {
      *error = where + "\"do\" must be an action or a list of actions";
      return false;
    }
    for (const DesktopValue& action : rule.actions) {
      const DesktopValue* name = action.Find("action");
      if (!name || !name->is_string()) {
        *error = where + "every action needs an \"action\" name";
        return false;
      }
    }
    const DesktopValue* once = item.Find("once");
    rule.once = once && once->GetBool(false);
    rules->push_back(std::move(rule));
  }
  return true;
}

// static
bool Driver::Matches(const Rule& rule,
                     const std::string& event,
                     const DesktopValue& fields) {
  if (rule.event != event)
    return false;
  for (const auto& member : rule.match.members()) {
    const DesktopValue* value = fields.Find(member.first);
    if (!value || !value->Equals(member.second))
      return false;
  }
  return true;
}

// static
DesktopValue Driver::Resolve(const DesktopValue& action,
                             const DesktopValue& fields) {
  DesktopValue resolved = DesktopValue::Object();
  for (const auto& member : action.members()) {
    const std::string& text = member.second.GetString();
    if (member.second.is_string() && text == "$match") {
      const DesktopValue* value = fields.Find(member.first);
      resolved.Set(member.first, value ? *value : DesktopValue());
    } else if (member.second.is_string() && text.rfind("$event.", 0) == 0) {
      const DesktopValue* value = fields.Find(text.substr(7));
      resolved.Set(member.first, value ? *value : DesktopValue());
    } else {
      resolved.Set(member.first, member.second);
    }
  }
  return resolved;
}

int Driver::fire_count(size_t index) const {
  return index < rules_.size() ? rules_[index].fired : 0;
}

void Driver::OnEvent(const std::string& event, const DesktopValue& fields) {
  for (Rule& rule : rules_) {
    if (rule.once && rule.fired)
      continue;
    if (!Matches(rule, event, fields))
      continue;
    ++rule.fired;
    auto actions = std::make_shared<std::vector<DesktopValue>>();
    for (const DesktopValue& action : rule.actions)
      actions->push_back(Resolve(action, fields));
    PostAction(std::move(actions), 0);
  }
}

void Driver::PostAction(std::shared_ptr<std::vector<DesktopValue>> actions,
                        size_t index) {
  if (index >= actions->size())
    return;
  int delay = IntField((*actions)[index], "delay_ms", 0);
  std::weak_ptr<Driver*> weak = self_;
  auto task = [weak, actions, index]() {
    std::shared_ptr<Driver*> self = weak.lock();
    if (!self || !*self)
      return;
    Driver* driver = *self;
    driver->Perform((*actions)[index]);
    // Performing may have torn the desktop (and this driver) down.
    if (*self)
      driver->PostAction(actions, index + 1);
  };
  if (!poster_) {
    ReportOnce("no message loop to run driver actions");
    return;
  }
  poster_(std::move(task), delay < 0 ? 0 : delay);
}

void Driver::ReportOnce(const std::string& message) {
  if (!reported_.insert(message).second)
    return;
  LOG(ERROR) << "Desktop driver: " << message;
}

DesktopWindow* Driver::FindWindow(const DesktopValue& action, const char* key) {
  const DesktopValue* value = action.Find(key);
  if (!value || (value->is_string() && value->GetString() == "active"))
    return desktop_->active_window();
  if (!value->is_number())
    return nullptr;
  return desktop_->GetWindow(static_cast<int>(value->GetInt()));
}

void Driver::Perform(const DesktopValue& action) {
  const std::string& name = action.Find("action")->GetString();
  auto missing = [&](const char* what) {
    ReportOnce("action \"" + name + "\" without " + what + " ignored");
  };

  if (name == "close_window" || name == "activate_window" ||
      name == "deactivate_window" || name == "minimize" || name == "maximize" ||
      name == "restore" || name == "resize" || name == "move" ||
      name == "set_bounds" || name == "click_menu_item" ||
      name == "press_key") {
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
      if (!RectFrom(action.Find("bounds"), &bounds)) {
        missing("\"bounds\": [x, y, width, height]");
        return;
      }
      window->UserSetBounds(bounds);
    } else if (name == "click_menu_item") {
      int command = IntField(action, "command", 0);
      const DesktopValue* label = action.Find("label");
      if (!command && label && label->is_string() && window->menu_handle())
        command = desktop_->FindMenuCommand(window->menu_handle(),
                                            label->GetString());
      if (!command) {
        missing("a \"command\" or a \"label\" of the window's menu");
        return;
      }
      window->UserMenuCommand(command);
    } else if (name == "press_key") {
      const DesktopValue* key = action.Find("key");
      int code = key ? KeyCodeFrom(*key) : 0;
      if (!code) {
        missing("a known \"key\"");
        return;
      }
      const DesktopValue* modifiers = action.Find("modifiers");
      window->UserKeyPress(code, modifiers ? EventFlagsFrom(*modifiers) : 0);
    }
    return;
  }

  if (name == "press_hotkey") {
    const DesktopValue* key = action.Find("key");
    int code = key ? KeyCodeFrom(*key) : 0;
    if (!code) {
      missing("a known \"key\"");
      return;
    }
    const DesktopValue* modifiers = action.Find("modifiers");
    desktop_->PressHotKey(modifiers ? HotKeyModifiers(*modifiers) : 0, code);
    return;
  }
  if (name == "answer_dialog") {
    int dialog = IntField(action, "dialog", 0);
    if (!dialog) {
      std::vector<int> open = desktop_->open_dialog_ids();
      if (!open.empty())
        dialog = open.back();
    }
    DesktopValue answer = DesktopValue::Object();
    if (const DesktopValue* given = action.Find("answer")) {
      answer = *given;
    } else {
      for (const auto& member : action.members()) {
        if (member.first != "action" && member.first != "dialog" &&
            member.first != "delay_ms") {
          answer.Set(member.first, member.second);
        }
      }
    }
    if (!desktop_->AnswerDialog(dialog, answer))
      missing("an open dialog");
    return;
  }
  if (name == "click_tray_icon" || name == "click_balloon") {
    int icon = IntField(action, "icon", 0);
    if (!icon) {
      std::vector<int> icons = desktop_->tray_icon_ids();
      if (!icons.empty())
        icon = icons.front();
    }
    bool ok;
    if (name == "click_balloon") {
      ok = desktop_->ClickBalloon(icon);
    } else {
      const DesktopValue* button = action.Find("button");
      ok = desktop_->ClickTrayIcon(icon,
                                   button && button->GetString() == "right");
    }
    if (!ok)
      missing("an existing tray icon");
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
    if (RectFrom(action.Find("bounds"), &rect))
      display.bounds = rect;
    if (RectFrom(action.Find("work_area"), &rect))
      display.work_area = rect;
    else if (name == "add_display")
      display.work_area = display.bounds;
    if (const DesktopValue* scale = action.Find("scale"))
      display.device_scale_factor =
          static_cast<float>(scale->GetDouble(display.device_scale_factor));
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
    desktop_->SetCursorPosition(
        gfx::Point(IntField(action, "x", desktop_->cursor_position().x()),
                   IntField(action, "y", desktop_->cursor_position().y())));
    return;
  }
  if (name == "set_clipboard") {
    desktop_->WriteClipboardText(
        action.Find("text") ? action.Find("text")->GetString() : std::string());
    return;
  }
  ReportOnce("unknown action \"" + name + "\" ignored");
}

}  // namespace ui
