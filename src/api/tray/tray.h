// The browser-side API object of a page's Tray: one icon in the
// notification area (the process shares one status tray). Clicks on the
// icon go back to the page as "click" events with the cursor position.

#ifndef QV_SRC_API_TRAY_TRAY_H_
#define QV_SRC_API_TRAY_TRAY_H_

#include <string>

#include "src/api/base/base.h"
#include "src/api/menu/menu.h"
#include "views/status_icons/status_icon.h"

namespace ui {
class MenuModel;
}

namespace views {
class StatusTray;
}

namespace qvapi {

class Tray : public Base,
             public views::StatusIconObserver,
             public Menu::ModelUser {
 public:
  static constexpr char kTypeName[] = "Tray";

  Tray(int id,
       const base::WeakPtr<DispatcherHost>& dispatcher_host,
       const base::DictionaryValue& option);
  ~Tray() override;

  // Base:
  // Arguments that do not read as the method expects make it do nothing;
  // after "Remove" every call does nothing.
  void Call(const std::string& method,
            const base::ListValue& arguments) override;
  const char* GetTypeName() const override;

  // views::StatusIconObserver:
  void OnStatusIconClicked() override;

  // Menu::ModelUser: the context menu's Menu is going.
  void OnMenuModelGoing(Menu* menu) override;

  // Null once removed.
  views::StatusIcon* status_icon() const { return status_icon_; }

  // The process's status tray; made on first use.
  static views::StatusTray* GetStatusTray();

 private:
  void SetIcon(const std::string& path);
  void SetMenu(int menu_id);
  void Remove();

  // The Menu object |menu_id| when this tray's page may use it; null,
  // logged, otherwise.
  Menu* LookUpMenu(int menu_id) const;
  // Stops listening to the context menu's Menu (the icon keeps showing
  // it until it is given another or goes).
  void DropMenu();

  views::StatusIcon* status_icon_ = nullptr;
  // The Menu shown as context menu; it tells this tray before it goes.
  base::WeakPtr<Menu> menu_;
};

}  // namespace qvapi

#endif  // QV_SRC_API_TRAY_TRAY_H_
