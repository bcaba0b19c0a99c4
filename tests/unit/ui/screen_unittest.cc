#include "ui/display/screen.h"

#include <stdlib.h>

#include "gtest/gtest.h"
#include "tests/unit/ui/desktop_test_util.h"
#include "ui/display/display_observer.h"
#include "ui/shell/platform_util.h"

namespace gfx {
namespace {

class RecordingDisplayObserver : public DisplayObserver {
 public:
  void OnDisplayAdded(const Display& display) override {
    log.push_back("added " + std::to_string(display.id()));
  }
  void OnDisplayRemoved(const Display& display) override {
    log.push_back("removed " + std::to_string(display.id()));
  }
  void OnDisplayMetricsChanged(const Display& display,
                               uint32_t changed) override {
    log.push_back("changed " + std::to_string(display.id()) + " " +
                  std::to_string(changed));
  }
  std::vector<std::string> log;
};

using ScreenTest = ui::DesktopTest;

TEST_F(ScreenTest, DefaultPrimaryDisplay) {
  Screen* screen = Screen::GetNativeScreen();
  Display primary = screen->GetPrimaryDisplay();
  EXPECT_EQ(Rect(0, 0, 1920, 1080), primary.bounds());
  EXPECT_EQ(Rect(0, 0, 1920, 1040), primary.work_area());
  EXPECT_EQ(Insets(0, 0, 40, 0), primary.GetWorkAreaInsets());
  EXPECT_EQ(1.0f, primary.device_scale_factor());
  EXPECT_EQ(0, primary.RotationAsDegree());
  EXPECT_EQ(1, screen->GetNumDisplays());
  EXPECT_EQ(Point(960, 540), screen->GetCursorScreenPoint());
}

TEST_F(ScreenTest, ObserversHearDisplayChanges) {
  Screen* screen = Screen::GetNativeScreen();
  RecordingDisplayObserver observer;
  screen->AddObserver(&observer);
  ui::Desktop* desktop = ui::Desktop::Get();

  ui::DesktopDisplay left;
  left.bounds = Rect(-1280, -200, 1280, 1024);
  left.device_scale_factor = 1.5f;
  int64_t id = desktop->AddDisplay(left);
  ASSERT_EQ(2, screen->GetNumDisplays());

  ui::DesktopDisplay changed = *desktop->GetDisplay(id);
  changed.rotation = 90;
  changed.work_area = Rect(-1280, -200, 1280, 984);
  EXPECT_TRUE(desktop->UpdateDisplay(changed));
  EXPECT_TRUE(desktop->UpdateDisplay(changed));  // No change: no call.
  EXPECT_TRUE(desktop->RemoveDisplay(id));
  EXPECT_FALSE(desktop->RemoveDisplay(id));

  std::string sid = std::to_string(id);
  EXPECT_EQ((std::vector<std::string>{
                "added " + sid,
                "changed " + sid + " " +
                    std::to_string(DisplayObserver::DISPLAY_METRIC_WORK_AREA |
                                   DisplayObserver::DISPLAY_METRIC_ROTATION),
                "removed " + sid}),
            observer.log);
  screen->RemoveObserver(&observer);
  desktop->AddDisplay(left);
  EXPECT_EQ(3u, observer.log.size());
}

TEST_F(ScreenTest, NearestAndMatchingDisplays) {
  ui::Desktop* desktop = ui::Desktop::Get();
  ui::DesktopDisplay right;
  right.bounds = Rect(1920, 0, 1000, 800);
  int64_t right_id = desktop->AddDisplay(right);
  Screen* screen = Screen::GetNativeScreen();

  const struct {
    Point point;
    int64_t expected;
  } kPoints[] = {
      {{10, 10}, ui::kPrimaryDisplayId}, {{2000, 10}, right_id},
      {{5000, 100}, right_id},           {{-50, 500}, ui::kPrimaryDisplayId},
      {{2500, 1000}, right_id},  // Below the right screen.
  };
  for (const auto& c : kPoints) {
    EXPECT_EQ(c.expected, screen->GetDisplayNearestPoint(c.point).id())
        << c.point.ToString();
  }
  EXPECT_EQ(right_id, screen->GetDisplayMatching(Rect(1800, 0, 400, 100)).id());
  EXPECT_EQ(ui::kPrimaryDisplayId,
            screen->GetDisplayMatching(Rect(1700, 0, 400, 100)).id());

  ui::DesktopWindowParams params;
  params.bounds = Rect(2000, 100, 300, 300);
  ui::DesktopWindow* window = desktop->CreateWindow(params, nullptr);
  EXPECT_EQ(right_id,
            screen->GetDisplayNearestWindow(window->native_view()).id());
  EXPECT_EQ(ui::kPrimaryDisplayId,
            screen->GetDisplayNearestWindow(nullptr).id());

  window->Show(ui::DesktopWindow::ShowCommand::kNormal);
  EXPECT_EQ(window->native_view(),
            screen->GetWindowAtScreenPoint(Point(2100, 200)));
  EXPECT_EQ(nullptr, screen->GetWindowAtScreenPoint(Point(10, 10)));
}

TEST_F(ScreenTest, ShellRequestsAreRecordedNotLaunchedUnderAJournal) {
  setenv("QV_JOURNAL", "/dev/null", 1);
  ui::Desktop::ResetForTesting();
  EXPECT_FALSE(platform_util::ShouldLaunchShellCommands());
  platform_util::OpenExternal(std::string("https://example.com/a b"));
  platform_util::OpenItem(base::FilePath("/tmp/some file.txt"));
  platform_util::ShowItemInFolder(base::FilePath("/tmp/dir/f"));
  platform_util::OpenExternal(std::string());  // Refused.
  const auto& requests = ui::Desktop::Get()->shell_requests();
  ASSERT_EQ(3u, requests.size());
  EXPECT_EQ("open_external", requests[0].kind);
  EXPECT_EQ("https://example.com/a b", requests[0].target);
  EXPECT_EQ("open_item", requests[1].kind);
  EXPECT_EQ("/tmp/some file.txt", requests[1].target);
  EXPECT_EQ("show_item_in_folder", requests[2].kind);

  // Only a graphical session without a journal launches anything.
  unsetenv("QV_JOURNAL");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(platform_util::ShouldLaunchShellCommands());
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_TRUE(platform_util::ShouldLaunchShellCommands());
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace gfx
