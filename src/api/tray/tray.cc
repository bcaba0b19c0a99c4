#include "src/api/tray/tray.h"

#include <memory>
#include <utility>

#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "src/api/dispatcher_host.h"
#include "src/api/object_registry.h"
#include "src/qv_package.h"
#include "src/qv_shell.h"
#include "ui/display/screen.h"
#include "ui/gfx/image/image.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/menus/simple_menu_model.h"
#include "views/status_icons/status_tray.h"

namespace qvapi {

namespace {

// Creation options, applied in this order as the calls of the same name.
const struct {
  const char* option;
  const char* method;
} kOptionCalls[] = {
    {"title", "SetTitle"},     {"iconsAreTemplates", "SetIconsAreTemplates"},
    {"icon", "SetIcon"},       {"alticon", "SetAltIcon"},
    {"tooltip", "SetTooltip"}, {"menu", "SetMenu"},
};

}  // namespace

constexpr char Tray::kTypeName[];

// static
views::StatusTray* Tray::GetStatusTray() {
  static views::StatusTray* status_tray = views::StatusTray::Create().release();
  return status_tray;
}

Tray::Tray(int id,
           const base::WeakPtr<DispatcherHost>& dispatcher_host,
           const base::DictionaryValue& option)
    : Base(id, dispatcher_host, option) {
  status_icon_ = GetStatusTray()->CreateStatusIcon(
      views::StatusTray::NOTIFICATION_TRAY_ICON, gfx::ImageSkia(),
      base::string16());
  status_icon_->AddObserver(this);

  for (const auto& entry : kOptionCalls) {
    const base::Value* value = nullptr;
    if (!option.GetWithoutPathExpansion(entry.option, &value))
      continue;
    std::string icon;
    if (std::string(entry.option) == "icon" &&
        (!value->GetAsString(&icon) || icon.empty())) {
      continue;
    }
    base::ListValue arguments;
    arguments.Append(value->DeepCopy());
    Call(entry.method, arguments);
  }
}

Tray::~Tray() {
  Remove();
}

void Tray::OnMenuModelGoing(Menu* menu) {
  if (menu_.get() != menu)
    return;
  DropMenu();
  if (status_icon_)
    status_icon_->SetContextMenu(nullptr);
}

void Tray::DropMenu() {
  if (Menu* menu = menu_.get())
    menu->RemoveModelUser(this);
  menu_.reset();
}

const char* Tray::GetTypeName() const {
  return kTypeName;
}

void Tray::Call(const std::string& method, const base::ListValue& arguments) {
  if (!status_icon_)
    return;
  if (method == "SetTitle" || method == "SetAltIcon" ||
      method == "SetIconsAreTemplates") {
    // Windows tray icons have no title, alternate icon or template images.
  } else if (method == "SetIcon") {
    std::string path;
    if (arguments.GetString(0, &path))
      SetIcon(path);
  } else if (method == "SetTooltip") {
    std::string tooltip;
    if (arguments.GetString(0, &tooltip))
      status_icon_->SetToolTip(base::UTF8ToUTF16(tooltip));
  } else if (method == "SetMenu") {
    int menu_id = 0;
    if (arguments.GetInteger(0, &menu_id))
      SetMenu(menu_id);
  } else if (method == "Remove") {
    Remove();
  }
}

void Tray::SetIcon(const std::string& path) {
  if (path.empty())
    return;
  qv::Package* package = content::Shell::GetPackage();
  gfx::Image image;
  // A missing or broken file keeps the icon as it was.
  if (!package ||
      !package->GetImage(base::FilePath::FromUTF8Unsafe(path), &image) ||
      image.IsEmpty()) {
    return;
  }
  status_icon_->SetImage(image.AsImageSkia());
}

void Tray::SetMenu(int menu_id) {
  Menu* menu = LookUpMenu(menu_id);
  if (!menu)
    return;
  DropMenu();
  menu_ = menu->GetWeakPtr();
  menu->AddModelUser(this);
  status_icon_->SetContextMenu(menu->model());
}

Menu* Tray::LookUpMenu(int menu_id) const {
  DispatcherHost* host = dispatcher_host();
  return host ? host->GetTypedApiObject<Menu>(menu_id) : nullptr;
}

void Tray::Remove() {
  DropMenu();
  if (!status_icon_)
    return;
  views::StatusIcon* status_icon = status_icon_;
  status_icon_ = nullptr;
  status_icon->RemoveObserver(this);
  GetStatusTray()->RemoveStatusIcon(status_icon);
}

void Tray::OnStatusIconClicked() {
  DispatcherHost* host = dispatcher_host();
  if (!host)
    return;
  gfx::Point cursor = gfx::Screen::GetNativeScreen()->GetCursorScreenPoint();
  std::unique_ptr<base::DictionaryValue> position(new base::DictionaryValue());
  position->SetInteger("x", cursor.x());
  position->SetInteger("y", cursor.y());
  base::ListValue arguments;
  arguments.Append(std::move(position));
  host->SendEvent(this, "click", arguments);
}

}  // namespace qvapi
