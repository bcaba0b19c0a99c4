#include "chrome/media/native_desktop_media_list.h"

#include "base/strings/string_number_conversions.h"
#include "ui/desktop/desktop.h"

NativeDesktopMediaList::NativeDesktopMediaList(bool screens, bool windows)
    : screens_(screens), windows_(windows) {}

NativeDesktopMediaList::~NativeDesktopMediaList() = default;

void NativeDesktopMediaList::Refresh() {
  sources_.clear();
  ui::Desktop* desktop = ui::Desktop::Get();
  if (screens_) {
    int index = 0;
    for (const ui::DesktopDisplay& display : desktop->displays()) {
      sources_.push_back({content::DesktopMediaID(
                              content::DesktopMediaID::TYPE_SCREEN, display.id),
                          "Screen " + base::IntToString(++index)});
    }
  }
  if (windows_) {
    for (ui::DesktopWindow* window : desktop->GetWindows()) {
      const std::string& type = window->type();
      if (!window->visible() ||
          (type != "window" && type != "panel" && type != "frameless")) {
        continue;
      }
      sources_.push_back(
          {content::DesktopMediaID(content::DesktopMediaID::TYPE_WINDOW,
                                   window->id()),
           window->title()});
    }
  }
}
