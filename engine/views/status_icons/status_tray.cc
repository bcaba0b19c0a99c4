#include "views/status_icons/status_tray.h"

#include <algorithm>

#include "views/status_icons/status_icon.h"

namespace views {

// static
std::unique_ptr<StatusTray> StatusTray::Create() {
  return std::unique_ptr<StatusTray>(new StatusTray());
}

StatusTray::StatusTray() = default;
StatusTray::~StatusTray() = default;

StatusIcon* StatusTray::CreateStatusIcon(StatusIconType type,
                                         const gfx::ImageSkia& image,
                                         const base::string16& tool_tip) {
  status_icons_.push_back(
      std::unique_ptr<StatusIcon>(new StatusIcon(image, tool_tip)));
  return status_icons_.back().get();
}

void StatusTray::RemoveStatusIcon(StatusIcon* icon) {
  auto it = std::find_if(status_icons_.begin(), status_icons_.end(),
                         [icon](const std::unique_ptr<StatusIcon>& own) {
                           return own.get() == icon;
                         });
  if (it == status_icons_.end())
    return;
  // Out of the list first: observers may look at the tray while it goes.
  std::unique_ptr<StatusIcon> removed = std::move(*it);
  status_icons_.erase(it);
}

}  // namespace views
