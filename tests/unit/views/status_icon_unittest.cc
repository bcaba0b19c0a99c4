// Status icons on the desktop model's tray: image and tool tip, clicks,
// balloons and the context menu (also picked by the driver).

#include "views/status_icons/status_icon.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/unit/ui/desktop_test_util.h"
#include "ui/gfx/image/image.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "ui/menus/simple_menu_model.h"
#include "views/status_icons/status_tray.h"

namespace views {
namespace {

// Command 3 is the disabled one, which lets the menu test tell a refused pick from an executed
// one.
class Delegate : public ui::SimpleMenuModel::Delegate {
 public:
  bool IsCommandIdChecked(int id) const override { return false; }
  bool IsCommandIdEnabled(int id) const override { return id != 3; }
  bool GetAcceleratorForCommandId(int, ui::Accelerator*) override {
    return false;
  }
  void ExecuteCommand(int id, int) override { executed.push_back(id); }

  // Commands in the order they ran; a disabled pick must leave no entry.
  std::vector<int> executed;
};

class Observer : public StatusIconObserver {
 public:
  void OnStatusIconClicked() override { ++clicks; }
  void OnBalloonClicked() override { ++balloon_clicks; }
  int clicks = 0;
  int balloon_clicks = 0;
};

// The pixels are never filled in, since the tests ask only whether an image is present.
gfx::ImageSkia SomeImage() {
  SkBitmap bitmap;
  bitmap.allocN32Pixels(16, 16);
  return gfx::Image::CreateFrom1xBitmap(bitmap).AsImageSkia();
}

class StatusIconTest : public ui::DesktopTest {
 protected:
  void SetUp() override {
    ui::DesktopTest::SetUp();
    tray_ = StatusTray::Create();
  }
  void TearDown() override {
    // The tray goes first, while the desktop that shows its icons is still there.
    tray_.reset();
    if (!rules_.empty())
      unlink(rules_.c_str());
    ui::DesktopTest::TearDown();
  }

  // A fresh desktop that plays |rules|.
  ui::Desktop* StartWithRules(const std::string& rules) {
    // The process id keeps test processes running side by side from overwriting each other's
    // rules.
    rules_ = "/tmp/qv_status_icon_" + std::to_string(getpid()) + ".json";
    // The temporary stream is closed at the end of this statement, so the rules are fully on disk
    // before the new desktop reads them.
    std::ofstream(rules_) << rules;
    // Must precede the reset, as the variable is read when the next desktop starts. The tray made
    // in SetUp() is kept, and icons it creates from here on appear on the new desktop.
    setenv("QV_DRIVER", rules_.c_str(), 1);
    ui::Desktop::ResetForTesting();
    return ui::Desktop::Get();
  }

  StatusIcon* NewIcon(const gfx::ImageSkia& image = gfx::ImageSkia()) {
    return tray_->CreateStatusIcon(StatusTray::NOTIFICATION_TRAY_ICON, image,
                                   u"tip");
  }

  std::unique_ptr<StatusTray> tray_;
  std::string rules_;
};

TEST_F(StatusIconTest, ImageToolTipClicksAndRemoval) {
  ui::Desktop* desktop = ui::Desktop::Get();
  ui::EventLog log(desktop);
  StatusIcon* icon = NewIcon();
  const int id = icon->icon_id();
  ASSERT_EQ(std::vector<int>{id}, desktop->tray_icon_ids());

  icon->SetImage(SomeImage());
  icon->SetToolTip(u"caf\u00e9");
  // One event each for the creation, the image and the tip. The last update carries the whole
  // state, so it still reports the image set one step earlier.
  ASSERT_EQ(3u, log.names.size());
  EXPECT_EQ("tray.update", log.names[2]);
  EXPECT_EQ("true", ui::FieldJson(*log.all[2], "has_image"));
  EXPECT_EQ("\"caf\u00e9\"", ui::FieldJson(*log.all[2], "tooltip"));

  Observer observer;
  icon->AddObserver(&observer);
  // The second argument tells a right click from a left one. The observer hears of the left click
  // alone, which is why the count below is 1 after two clicks.
  desktop->ClickTrayIcon(id, false);
  // A right click without a context menu tells nobody.
  desktop->ClickTrayIcon(id, true);
  icon->DisplayBalloon(u"Title", u"Text");
  EXPECT_TRUE(desktop->ClickBalloon(id));
  EXPECT_EQ(1, observer.clicks);
  EXPECT_EQ(1, observer.balloon_clicks);

  icon->RemoveObserver(&observer);
  tray_->RemoveStatusIcon(icon);
  EXPECT_TRUE(desktop->tray_icon_ids().empty());
  EXPECT_EQ(0u, tray_->status_icon_count());
  // Removing it again, or an icon of no tray, does nothing.
  tray_->RemoveStatusIcon(icon);
  EXPECT_EQ("tray.remove", log.names.back());
}

// An image passed at creation is not part of the add event; it follows as an update of its own.
TEST_F(StatusIconTest, ImageGivenAtCreation) {
  ui::EventLog log(ui::Desktop::Get());
  NewIcon(SomeImage());
  ASSERT_EQ((std::vector<std::string>{"tray.add", "tray.update"}), log.names);
  EXPECT_EQ("true", ui::FieldJson(*log.all[1], "has_image"));
}

TEST_F(StatusIconTest, ContextMenuIsBuiltShownAndPicked) {
  // The rule fires on tray.add, before the icon has a menu, yet both picks work on the finished
  // one because the driver's actions wait until RunTasks() below.
  ui::Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "tray.add"}, "once": true,
     "do": [{"action": "click_tray_menu_item", "icon": "$match",
             "label": "Quit"},
            {"action": "click_tray_menu_item", "icon": "$match",
             "command": 3}]}])");
  // Attached after StartWithRules(), because that call replaces the desktop and a log on the
  // earlier one would miss these events.
  ui::EventLog log(desktop);
  Delegate delegate;
  ui::SimpleMenuModel model(&delegate);
  model.AddItem(1, u"&Show");
  model.AddSeparator(ui::NORMAL_SEPARATOR);
  model.AddItem(2, u"Quit");
  model.AddItem(3, u"Disabled");

  StatusIcon* icon = NewIcon();
  const int id = icon->icon_id();
  icon->SetContextMenu(&model);
  EXPECT_EQ(&model, icon->context_menu());
  // Zero means the icon has no menu, as the end of this test shows. The id is kept to check later
  // that this first menu is gone too.
  const int menu = desktop->GetTrayIconMenu(id);
  ASSERT_NE(0, menu);
  ASSERT_EQ("tray.menu", log.names.back());
  // The enabled flags come from the delegate, so command 3 is false. Labels keep their ampersand,
  // and a separator carries no command.
  EXPECT_EQ(
      "[{\"command\":1,\"enabled\":true,\"label\":\"&Show\",\"type\":"
      "\"command\"},{\"type\":\"separator\"},{\"command\":2,\"enabled\":"
      "true,\"label\":\"Quit\",\"type\":\"command\"},{\"command\":3,"
      "\"enabled\":false,\"label\":\"Disabled\",\"type\":\"command\"}]",
      ui::FieldJson(*log.all.back(), "items"));

  // The driver picks by label and by command; disabled items do nothing,
  // and commands the menu lacks are refused.
  RunTasks();
  // Picking "Quit" by label runs command 2; picking command 3 directly adds nothing because it is
  // disabled.
  EXPECT_EQ(std::vector<int>{2}, delegate.executed);
  EXPECT_FALSE(desktop->ClickTrayMenuItem(id, 99));

  // A right click shows the menu as the model is now.
  model.AddItem(4, u"Later");
  desktop->ClickTrayIcon(id, true);
  ASSERT_EQ("tray.menu", log.names.back());
  EXPECT_EQ(4, desktop->FindMenuCommand(desktop->GetTrayIconMenu(id), "Later"));

  // Taking the menu away must clear both the icon's link to it and the menus the desktop built, so
  // the id from the start no longer resolves.
  icon->SetContextMenu(nullptr);
  EXPECT_EQ(0, desktop->GetTrayIconMenu(id));
  EXPECT_FALSE(desktop->ClickTrayMenuItem(id, 2));
  EXPECT_EQ(nullptr, desktop->GetMenu(menu));
}

TEST_F(StatusIconTest, IconOutlivingItsDesktopIsHarmless) {
  StatusIcon* icon = NewIcon();
  ui::Desktop::ResetForTesting();
  // The log watches the replacement desktop. An icon made on the old one reports id 0, and its
  // later calls must not leak events into the new desktop.
  ui::EventLog log(ui::Desktop::Get());
  EXPECT_EQ(0, icon->icon_id());
  icon->SetToolTip(u"later");
  icon->SetImage(SomeImage());
  tray_->RemoveStatusIcon(icon);
  EXPECT_TRUE(log.names.empty());
}

}  // namespace
}  // namespace views
