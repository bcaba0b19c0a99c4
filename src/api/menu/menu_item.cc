#include "src/api/menu/menu_item.h"

#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "src/api/dispatcher_host.h"
#include "src/api/menu/menu.h"
#include "src/api/menu/menu_item_keys.h"
#include "src/browser/native_window_aura.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "views/focus/focus_manager.h"
#include "win/window_services.h"

namespace qvapi {

namespace {

bool IsKeyDown(int key_code) {
  return (GetKeyState(key_code) & 0x8000) != 0;
}

}  // namespace

constexpr char MenuItem::kTypeName[];

MenuItem::MenuItem(int id,
                   const base::WeakPtr<DispatcherHost>& dispatcher_host,
                   const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option), weak_ptr_factory_(this) {
  option.GetString("type", &type_);
  std::string text;
  if (option.GetString("label", &text))
    label_ = base::UTF8ToUTF16(text);
  if (option.GetString("tooltip", &text))
    tooltip_ = base::UTF8ToUTF16(text);
  option.GetBoolean("checked", &is_checked_);
  option.GetBoolean("enabled", &is_enabled_);

  std::string key;
  if (option.GetString("key", &key) && !key.empty()) {
    std::string modifiers;
    option.GetString("modifiers", &modifiers);
    MenuItemModifiers parsed = ParseMenuItemModifiers(modifiers);
    enable_shortcut_ = true;
    accelerator_ =
        ui::Accelerator(KeyCodeFromMenuKeyName(key), parsed.event_flags);
    requires_super_ = parsed.requires_super;
    requires_meta_ = parsed.requires_meta;
  }

  std::string icon;
  if (option.GetString("icon", &icon) && !icon.empty())
    SetIcon(icon);

  int submenu_id = 0;
  if (option.GetInteger("submenu", &submenu_id) && dispatcher_host) {
    if (Menu* submenu = dispatcher_host->GetTypedApiObject<Menu>(submenu_id))
      submenu_ = submenu->GetWeakPtr();
  }
}

MenuItem::~MenuItem() {
  UnregisterKeys();
}

const char* MenuItem::GetTypeName() const {
  return kTypeName;
}

void MenuItem::Call(const std::string& method,
                    const base::ListValue& arguments) {
  if (method == "SetLabel") {
    std::string label;
    if (!arguments.GetString(0, &label))
      return;
    label_ = base::UTF8ToUTF16(label);
    is_modified_ = true;
    UpdateMenuBar();
  } else if (method == "SetIcon") {
    std::string path;
    if (!arguments.GetString(0, &path))
      return;
    SetIcon(path);
    UpdateMenuBar();
  } else if (method == "SetIconIsTemplate") {
    // Template icons are a macOS notion.
  } else if (method == "SetTooltip") {
    std::string tooltip;
    if (!arguments.GetString(0, &tooltip))
      return;
    tooltip_ = base::UTF8ToUTF16(tooltip);
    UpdateMenuBar();
  } else if (method == "SetEnabled") {
    bool enabled = true;
    arguments.GetBoolean(0, &enabled);
    is_enabled_ = enabled;
    UpdateMenuBar();
  } else if (method == "SetChecked") {
    bool checked = false;
    arguments.GetBoolean(0, &checked);
    is_checked_ = checked;
    UpdateMenuBar();
  } else if (method == "SetSubmenu") {
    int submenu_id = 0;
    DispatcherHost* host = dispatcher_host();
    if (!arguments.GetInteger(0, &submenu_id) || !host)
      return;
    if (Menu* submenu = host->GetTypedApiObject<Menu>(submenu_id))
      submenu_ = submenu->GetWeakPtr();
  }
  // "SetKey" and "SetModifiers" take effect only at creation.
}

void MenuItem::SetIcon(const std::string& path) {
  is_modified_ = true;
  if (path.empty()) {
    icon_ = gfx::Image();
    return;
  }
  gfx::Image image;
  qv::Package* package = content::Shell::GetPackage();
  if (package &&
      package->GetImage(base::FilePath::FromUTF8Unsafe(path), &image))
    icon_ = image;
  else
    LOG(WARNING) << "Menu item icon not loaded: " << path;
}

void MenuItem::UpdateMenuBar() {
  if (Menu* menu = menu_.get())
    menu->UpdateStates();
}

void MenuItem::set_menu(Menu* menu) {
  menu_ = menu ? menu->GetWeakPtr() : base::WeakPtr<Menu>();
}

void MenuItem::OnClick() {
  if (type_ == "checkbox")
    is_checked_ = !is_checked_;
  // The click can come while the page's view is being replaced.
  if (DispatcherHost* host = dispatcher_host())
    host->SendEvent(this, "click", base::ListValue());
}

void MenuItem::RegisterKeys(qv::NativeWindowAura* window) {
  if (enable_shortcut_ && window) {
    if (key_window_.get() != window)
      UnregisterKeys();
    if (views::FocusManager* focus_manager = window->GetFocusManager()) {
      focus_manager->RegisterAccelerator(
          accelerator_, views::FocusManager::kHighPriority, this);
      key_window_ = window->GetWeakPtr();
    }
  }
  if (Menu* submenu = submenu_.get())
    submenu->UpdateKeys(window);
}

void MenuItem::UnregisterKeys() {
  if (qv::NativeWindowAura* window = key_window_.get()) {
    if (views::FocusManager* focus_manager = window->GetFocusManager())
      focus_manager->UnregisterAccelerators(this);
  }
  key_window_.reset();
}

bool MenuItem::AcceleratorPressed(const ui::Accelerator& accelerator) {
  if (requires_super_ && !IsKeyDown(ui::VKEY_LWIN))
    return true;
  if (requires_meta_ && !IsKeyDown(ui::VKEY_APPS))
    return true;
  OnClick();
  return true;
}

bool MenuItem::CanHandleAccelerators() const {
  return true;
}

}  // namespace qvapi
