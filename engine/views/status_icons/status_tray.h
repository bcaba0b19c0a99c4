// The notification area: owns the status icons it made.

#ifndef VIEWS_STATUS_ICONS_STATUS_TRAY_H_
#define VIEWS_STATUS_ICONS_STATUS_TRAY_H_

#include <memory>
#include <vector>

#include "base/strings/string16.h"

namespace gfx {
class ImageSkia;
}

namespace views {

class StatusIcon;

class StatusTray {
 public:
  enum StatusIconType {
    NOTIFICATION_TRAY_ICON,
    MEDIA_STREAM_CAPTURE_ICON,
    OTHER_ICON,
  };

  static std::unique_ptr<StatusTray> Create();
  ~StatusTray();

  StatusTray(const StatusTray&) = delete;
  StatusTray& operator=(const StatusTray&) = delete;

  // The new icon, owned by the tray.
  StatusIcon* CreateStatusIcon(StatusIconType type,
                               const gfx::ImageSkia& image,
                               const base::string16& tool_tip);
  // Deletes |icon|; icons of another tray are ignored.
  void RemoveStatusIcon(StatusIcon* icon);

  size_t status_icon_count() const { return status_icons_.size(); }
  // The icons in the order they were made.
  const std::vector<std::unique_ptr<StatusIcon>>& status_icons() const {
    return status_icons_;
  }

 private:
  StatusTray();

  std::vector<std::unique_ptr<StatusIcon>> status_icons_;
};

}  // namespace views

#endif  // VIEWS_STATUS_ICONS_STATUS_TRAY_H_
