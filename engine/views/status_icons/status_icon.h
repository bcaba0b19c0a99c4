// One icon in the notification area, shown through the desktop model's
// tray. Made and removed by StatusTray. A left click tells the observers; a
// right click shows the context menu, whose picked item runs the model's
// command.

#ifndef VIEWS_STATUS_ICONS_STATUS_ICON_H_
#define VIEWS_STATUS_ICONS_STATUS_ICON_H_

#include <cstdint>
#include <memory>

#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "base/strings/string16.h"
#include "ui/desktop/desktop.h"

namespace gfx {
class ImageSkia;
}

namespace ui {
class MenuModel;
}

namespace views {

class NativeMenuWin;

class StatusIconObserver {
 public:
  virtual void OnStatusIconClicked() = 0;
  virtual void OnBalloonClicked() {}
  // The shell's notify-icon codes about the icon's balloon (ui::kBalloon*).
  virtual void OnBalloonEvent(int code) {}

 protected:
  virtual ~StatusIconObserver() = default;
};

class StatusIcon : public ui::Desktop::TrayIconClient {
 public:
  ~StatusIcon() override;

  StatusIcon(const StatusIcon&) = delete;
  StatusIcon& operator=(const StatusIcon&) = delete;

  void SetImage(const gfx::ImageSkia& image);
  void SetToolTip(const base::string16& tool_tip);
  // False when the icon is not shown.
  bool DisplayBalloon(const base::string16& title,
                      const base::string16& contents);
  bool DisplayBalloon(const gfx::ImageSkia& image,
                      const base::string16& title,
                      const base::string16& contents);
  // |menu| is not owned and must stay alive until it is replaced (null
  // removes the context menu) or the icon goes.
  void SetContextMenu(ui::MenuModel* menu);
  ui::MenuModel* context_menu() const { return context_menu_; }

  void AddObserver(StatusIconObserver* observer);
  void RemoveObserver(StatusIconObserver* observer);
  bool HasObservers() const;

  // The desktop's id of the icon; 0 once the desktop that showed it is
  // gone.
  int icon_id() const;

  // Lets an observer that does not own the icon learn that it was removed.
  base::WeakPtr<StatusIcon> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }

 private:
  friend class StatusTray;

  StatusIcon(const gfx::ImageSkia& image, const base::string16& tool_tip);

  bool IsShown() const;
  void UpdateDesktop();
  void ShowContextMenu();

  // ui::Desktop::TrayIconClient:
  void OnTrayIconClicked(const gfx::Point& cursor) override;
  void OnTrayIconRightClicked(const gfx::Point& cursor) override;
  void OnBalloonClicked() override;
  void OnBalloonEvent(int code) override;
  void OnTrayMenuCommand(int command_id) override;

  int icon_id_ = 0;
  uint64_t desktop_generation_ = 0;
  bool has_image_ = false;
  base::string16 tool_tip_;
  ui::MenuModel* context_menu_ = nullptr;
  std::unique_ptr<NativeMenuWin> native_menu_;
  base::ObserverList<StatusIconObserver> observers_;
  base::WeakPtrFactory<StatusIcon> weak_factory_{this};
};

}  // namespace views

#endif  // VIEWS_STATUS_ICONS_STATUS_ICON_H_
