#include "ui/desktop/desktop_window.h"

#include <thread>

#include "gtest/gtest.h"
#include "tests/unit/ui/desktop_test_util.h"
#include "ui/desktop/desktop.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

class DesktopWindowTest : public DesktopTest {
 protected:
  DesktopWindow* Create(bool frame = true,
                        gfx::Rect bounds = gfx::Rect(100, 100, 416, 339)) {
    DesktopWindowParams params;
    params.bounds = bounds;
    params.has_native_frame = frame;
    DesktopWindow* window = Desktop::Get()->CreateWindow(params, &client_);
    client_.window = window;
    return window;
  }

  RecordingClient client_;
};

TEST_F(DesktopWindowTest, DefaultScreenAndCursor) {
  Desktop* desktop = Desktop::Get();
  ASSERT_EQ(1u, desktop->displays().size());
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1080), desktop->primary_display().bounds);
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1040), desktop->primary_display().work_area);
  EXPECT_EQ(gfx::Point(960, 540), desktop->cursor_position());
}

TEST_F(DesktopWindowTest, DragsMoveTheWindowFromItsCaptionOnly) {
  DesktopWindow* window = Create(false, gfx::Rect(100, 100, 300, 200));
  window->Show(DesktopWindow::ShowCommand::kNormal);
  client_.caption_height = 30;
  EventLog events(Desktop::Get());
  EXPECT_EQ(kHitClient,
            window->UserDrag(gfx::Point(50, 40), gfx::Vector2d(20, 10)));
  EXPECT_EQ(gfx::Rect(100, 100, 300, 200), window->bounds());
  EXPECT_EQ(kHitCaption,
            window->UserDrag(gfx::Point(50, 10), gfx::Vector2d(20, 10)));
  EXPECT_EQ(gfx::Rect(120, 110, 300, 200), window->bounds());
  // Each drag is recorded with where it began and what was hit there.
  std::vector<std::string> drags;
  for (size_t i = 0; i < events.names.size(); ++i) {
    if (events.names[i] == "window.drag") {
      drags.push_back(FieldJson(*events.all[i], "y") + ":" +
                      FieldJson(*events.all[i], "hit"));
    }
  }
  EXPECT_EQ((Log{"40:1", "10:2"}), drags);
}

TEST_F(DesktopWindowTest, NativeFrameHasFixedInsetsFramelessNone) {
  DesktopWindow* framed = Create(true);
  EXPECT_EQ(gfx::Rect(108, 131, 400, 300), framed->client_bounds());
  DesktopWindow* frameless = Create(false);
  EXPECT_EQ(frameless->bounds(), frameless->client_bounds());
  // Full screen drops the frame.
  framed->Show(DesktopWindow::ShowCommand::kNormal);
  framed->SetFullscreen(true);
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1080), framed->bounds());
  EXPECT_EQ(framed->bounds(), framed->client_bounds());
}

TEST_F(DesktopWindowTest, MaximizeThenRestoreNotifiesInOrder) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  EXPECT_EQ((Log{"shown", "activated"}), client_.log);
  client_.log.clear();

  window->Maximize();
  EXPECT_EQ((Log{"bounds 0,0 1920x1040", "size 2", "state"}), client_.log);
  EXPECT_TRUE(window->IsMaximized());
  EXPECT_EQ(gfx::Rect(100, 100, 416, 339), window->restored_bounds());
  client_.log.clear();

  window->Maximize();  // Already maximized: nothing.
  EXPECT_TRUE(client_.log.empty());

  window->Restore();
  EXPECT_EQ((Log{"bounds 100,100 416x339", "size 0", "state"}), client_.log);
  EXPECT_EQ(DesktopShowState::kNormal, window->state());
}

TEST_F(DesktopWindowTest, UserMinimizeAndRestoreStartWithSystemCommand) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->Maximize();
  client_.log.clear();

  window->UserMinimize();
  EXPECT_EQ((Log{"syscommand 61472", "size 1", "state", "deactivated"}),
            client_.log);
  EXPECT_FALSE(window->IsActive());
  client_.log.clear();

  // A window minimized from maximized comes back maximized.
  window->UserRestore();
  EXPECT_EQ((Log{"syscommand 61728", "size 2", "state", "activated"}),
            client_.log);
  EXPECT_TRUE(window->IsMaximized());
}

TEST_F(DesktopWindowTest, FullscreenRemembersPreviousState) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->Maximize();
  window->SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen());
  window->SetFullscreen(false);
  EXPECT_TRUE(window->IsMaximized());
  window->Restore();
  EXPECT_EQ(gfx::Rect(100, 100, 416, 339), window->bounds());
}

TEST_F(DesktopWindowTest, ShowStatesAndActivation) {
  DesktopWindow* first = Create();
  first->Show(DesktopWindow::ShowCommand::kNormal);
  RecordingClient other;
  DesktopWindowParams params;
  params.bounds = gfx::Rect(0, 0, 200, 200);
  DesktopWindow* second = Desktop::Get()->CreateWindow(params, &other);
  other.window = second;

  second->Show(DesktopWindow::ShowCommand::kInactive);
  EXPECT_TRUE(second->visible());
  EXPECT_TRUE(first->IsActive());

  second->Activate();
  EXPECT_TRUE(second->IsActive());
  EXPECT_EQ("deactivated", client_.log.back());

  // A hidden window cannot be activated; hiding the active one deactivates.
  second->Hide();
  EXPECT_EQ(nullptr, Desktop::Get()->active_window());
  second->Activate();
  EXPECT_FALSE(second->IsActive());

  // Maximize shows a hidden window, as ShowWindow(SW_MAXIMIZE) does.
  second->Maximize();
  EXPECT_TRUE(second->visible());
  EXPECT_TRUE(second->IsActive());
}

TEST_F(DesktopWindowTest, SizeLimitsClamp) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->SetSizeLimits(gfx::Size(300, 200), gfx::Size(800, 0));
  const struct {
    gfx::Size requested;
    gfx::Size expected;
  } kCases[] = {
      {{100, 100}, {300, 200}},
      {{1000, 5000}, {800, 5000}},  // A 0 maximum means no limit.
      {{500, 400}, {500, 400}},
  };
  for (const auto& c : kCases) {
    window->SetBounds(gfx::Rect(gfx::Point(10, 10), c.requested));
    EXPECT_EQ(c.expected, window->bounds().size()) << c.requested.ToString();
  }
  // Tightening the limits pulls the window in at once.
  window->SetSizeLimits(gfx::Size(), gfx::Size(450, 350));
  EXPECT_EQ(gfx::Size(450, 350), window->bounds().size());
}

TEST_F(DesktopWindowTest, UserResizeRespectsResizable) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->SetResizable(false, false, true);
  window->UserSetBounds(gfx::Rect(5, 6, 999, 999));
  EXPECT_EQ(gfx::Rect(5, 6, 416, 339), window->bounds());
  window->UserMaximize();
  EXPECT_FALSE(window->IsMaximized());
}

TEST_F(DesktopWindowTest, SetBoundsWhileMaximizedChangesRestoredBounds) {
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->Maximize();
  window->SetBounds(gfx::Rect(1, 2, 300, 200));
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1040), window->bounds());
  window->Restore();
  EXPECT_EQ(gfx::Rect(1, 2, 300, 200), window->bounds());
}

TEST_F(DesktopWindowTest, RecordsEventsWithFields) {
  EventLog events(Desktop::Get());
  DesktopWindow* window = Create();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->SetBounds(gfx::Rect(100, 100, 500, 339));
  window->SetTitle("T");
  window->SetTitle("T");  // Unchanged: not recorded.
  window->Flash(3, 4, 0);
  window->SetOverlay(true, "Status");
  window->UserClose();
  int id = window->id();
  Desktop::Get()->DestroyWindow(id);
  EXPECT_EQ(
      (Log{"window.create", "window.show", "window.activate", "window.resize",
           "window.title", "window.flash", "taskbar.overlay",
           "window.close_request", "window.deactivate", "window.destroy"}),
      events.names);
  EXPECT_EQ("[100,100,416,339]", FieldJson(*events.all[0], "bounds"));
  EXPECT_EQ("[108,131,400,300]", FieldJson(*events.all[0], "client"));
  EXPECT_EQ("[484,300]", FieldJson(*events.all[3], "client"));
  EXPECT_EQ("4", FieldJson(*events.all[5], "count"));
  EXPECT_EQ("\"Status\"", FieldJson(*events.all[6], "description"));
  EXPECT_EQ(nullptr, Desktop::Get()->GetWindow(id));
}

TEST_F(DesktopWindowTest, RemovingADisplayMovesItsWindows) {
  Desktop* desktop = Desktop::Get();
  DesktopDisplay second;
  second.bounds = gfx::Rect(-1280, 0, 1280, 1024);
  int64_t id = desktop->AddDisplay(second);
  ASSERT_NE(0, id);
  DesktopWindow* window = Create(true, gfx::Rect(-1000, 100, 400, 300));
  EXPECT_EQ(id, desktop->GetDisplayMatching(window->bounds()).id);
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->Maximize();
  EXPECT_EQ(gfx::Rect(-1280, 0, 1280, 1024), window->bounds());
  window->Restore();
  EXPECT_TRUE(desktop->RemoveDisplay(id));
  EXPECT_TRUE(desktop->primary_display().work_area.Contains(window->bounds()));
  EXPECT_FALSE(desktop->RemoveDisplay(kPrimaryDisplayId));
}

TEST_F(DesktopWindowTest, HotKeysMenusDialogsAndTray) {
  Desktop* desktop = Desktop::Get();
  struct HotKeys : Desktop::HotKeyClient {
    std::vector<int> pressed;
    void OnHotKey(int id, int, int) override { pressed.push_back(id); }
  } hot_keys;
  EXPECT_TRUE(desktop->RegisterHotKey(&hot_keys, 1, Desktop::kModControl, 'A'));
  EXPECT_FALSE(
      desktop->RegisterHotKey(&hot_keys, 2, Desktop::kModControl, 'A'));
  EXPECT_TRUE(desktop->PressHotKey(Desktop::kModControl, 'A'));
  EXPECT_FALSE(desktop->PressHotKey(0, 'A'));
  EXPECT_EQ(std::vector<int>{1}, hot_keys.pressed);
  EXPECT_TRUE(desktop->UnregisterHotKey(&hot_keys, 1));
  EXPECT_FALSE(desktop->PressHotKey(Desktop::kModControl, 'A'));

  int menu = desktop->CreateMenu();
  int sub = desktop->CreateMenu();
  desktop->GetMenu(sub)->items.push_back(
      {DesktopMenuItem::Type::kCommand, 7, "&Open", true, false, false, 0});
  desktop->GetMenu(menu)->items.push_back(
      {DesktopMenuItem::Type::kSubmenu, 6, "&File", true, false, false, sub});
  EXPECT_EQ(7, desktop->FindMenuCommand(menu, "Open"));
  EXPECT_EQ(0, desktop->FindMenuCommand(menu, "Close"));
  EXPECT_EQ(
      "[{\"command\":6,\"enabled\":true,\"items\":[{\"command\":7,"
      "\"enabled\":true,\"label\":\"&Open\",\"type\":\"command\"}],"
      "\"label\":\"&File\",\"type\":\"submenu\"}]",
      DesktopValueToJson(*desktop->DescribeMenu(menu)));

  std::vector<std::string> answers;
  auto collect = [&](const base::Value& answer) {
    answers.push_back(DesktopValueToJson(answer));
  };
  int dialog = desktop->OpenDialog("alert", 0, nullptr, collect);
  int closed = desktop->OpenDialog("prompt", 0, nullptr, collect);
  base::DictionaryValue ok;
  ok.SetInteger("button", 0);
  EXPECT_TRUE(desktop->AnswerDialog(dialog, ok));
  EXPECT_FALSE(desktop->AnswerDialog(dialog, ok));
  desktop->CloseDialog(closed);
  EXPECT_EQ((std::vector<std::string>{"{\"button\":0}", "null"}), answers);

  struct Tray : Desktop::TrayIconClient {
    std::vector<gfx::Point> clicks;
    void OnTrayIconClicked(const gfx::Point& p) override {
      clicks.push_back(p);
    }
  } tray;
  int icon = desktop->AddTrayIcon(&tray, "tip");
  desktop->SetCursorPosition(gfx::Point(1900, 1060));
  EXPECT_TRUE(desktop->ClickTrayIcon(icon, false));
  EXPECT_EQ((std::vector<gfx::Point>{gfx::Point(1900, 1060)}), tray.clicks);
  EXPECT_FALSE(desktop->ClickBalloon(icon));  // No balloon shown.
  EXPECT_TRUE(desktop->RemoveTrayIcon(icon));
  EXPECT_FALSE(desktop->ClickTrayIcon(icon, false));
}

TEST_F(DesktopWindowTest, ClipboardAndShellRecords) {
  EventLog events(Desktop::Get());
  Desktop* desktop = Desktop::Get();
  EXPECT_FALSE(desktop->clipboard_has_text());
  desktop->WriteClipboardText("hello");
  EXPECT_EQ("hello", desktop->clipboard_text());
  desktop->ClearClipboard();
  EXPECT_EQ("", desktop->clipboard_text());
  EXPECT_EQ(2u, desktop->clipboard_sequence());
  desktop->RecordShellRequest("open_external", "https://example.com/");
  ASSERT_EQ(3u, events.names.size());
  EXPECT_EQ("clipboard.write", events.names[0]);
  EXPECT_EQ("\"hello\"", FieldJson(*events.all[0], "text"));
  EXPECT_EQ("shell.open_external", events.names[2]);
  EXPECT_EQ("\"https://example.com/\"", FieldJson(*events.all[2], "url"));
}

TEST_F(DesktopWindowTest, UseFromAnotherThreadFailsACheck) {
  Desktop::Get();
  EXPECT_DEATH(
      {
        std::thread other([] { Desktop::Get(); });
        other.join();
      },
      "thread that created it");
}

}  // namespace
}  // namespace ui
