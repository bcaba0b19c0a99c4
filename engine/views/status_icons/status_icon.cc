#include "views/status_icons/status_icon.h"

#include <cstdint>

#include "base/strings/utf_string_conversions.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/menus/menu_model.h"
#include "views/controls/menu/native_menu_win.h"

namespace views {

StatusIcon::StatusIcon(const gfx::ImageSkia& image,
                       const base::string16& tool_tip)
    : has_image_(!image.isNull()), tool_tip_(tool_tip) {
  ui::Desktop* desktop = ui::Desktop::Get();
  desktop_generation_ = desktop->generation();
  icon_id_ = desktop->AddTrayIcon(this, base::UTF16ToUTF8(tool_tip_));
  if (has_image_)
    UpdateDesktop();
}

StatusIcon::~StatusIcon() {
  native_menu_.reset();
  if (IsShown())
    ui::Desktop::Get()->RemoveTrayIcon(icon_id_);
}

bool StatusIcon::IsShown() const {
  return icon_id_ && ui::Desktop::HasInstance() &&
         ui::Desktop::Get()->generation() == desktop_generation_;
}

int StatusIcon::icon_id() const {
  return IsShown() ? icon_id_ : 0;
}

void StatusIcon::UpdateDesktop() {
  if (IsShown()) {
    ui::Desktop::Get()->UpdateTrayIcon(icon_id_, base::UTF16ToUTF8(tool_tip_),
                                       has_image_);
  }
}

void StatusIcon::SetImage(const gfx::ImageSkia& image) {
  has_image_ = !image.isNull();
  UpdateDesktop();
}

void StatusIcon::SetToolTip(const base::string16& tool_tip) {
  tool_tip_ = tool_tip;
  UpdateDesktop();
}

bool StatusIcon::DisplayBalloon(const base::string16& title,
                                const base::string16& contents) {
  return DisplayBalloon(gfx::ImageSkia(), title, contents);
}

bool StatusIcon::DisplayBalloon(const gfx::ImageSkia& image,
                                const base::string16& title,
                                const base::string16& contents) {
  return IsShown() && ui::Desktop::Get()->ShowBalloon(
                          icon_id_, base::UTF16ToUTF8(title),
                          base::UTF16ToUTF8(contents), !image.isNull());
}

void StatusIcon::SetContextMenu(ui::MenuModel* menu) {
  context_menu_ = menu;
  native_menu_.reset();
  if (menu)
    native_menu_ = std::make_unique<NativeMenuWin>(menu, nullptr);
  ShowContextMenu();
}

// Builds the native menu from the model as it is now and hands it to the
// desktop (recorded as tray.menu).
void StatusIcon::ShowContextMenu() {
  if (!IsShown())
    return;
  int handle = 0;
  if (native_menu_) {
    native_menu_->Rebuild();
    handle = static_cast<int>(
        reinterpret_cast<intptr_t>(native_menu_->GetNativeMenu()));
  }
  ui::Desktop::Get()->SetTrayIconMenu(icon_id_, handle);
}

void StatusIcon::AddObserver(StatusIconObserver* observer) {
  observers_.AddObserver(observer);
}

void StatusIcon::RemoveObserver(StatusIconObserver* observer) {
  observers_.RemoveObserver(observer);
}

bool StatusIcon::HasObservers() const {
  return observers_.might_have_observers();
}

void StatusIcon::OnTrayIconClicked(const gfx::Point& cursor) {
  FOR_EACH_OBSERVER(StatusIconObserver, observers_, OnStatusIconClicked());
}

void StatusIcon::OnTrayIconRightClicked(const gfx::Point& cursor) {
  if (!native_menu_)
    return;
  context_menu_->MenuWillShow();
  ShowContextMenu();
}

void StatusIcon::OnBalloonClicked() {
  FOR_EACH_OBSERVER(StatusIconObserver, observers_, OnBalloonClicked());
}

void StatusIcon::OnBalloonEvent(int code) {
  FOR_EACH_OBSERVER(StatusIconObserver, observers_, OnBalloonEvent(code));
}

void StatusIcon::OnTrayMenuCommand(int command_id) {
  if (native_menu_)
    native_menu_->ActivateCommand(command_id);
}

}  // namespace views
