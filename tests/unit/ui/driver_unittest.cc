#include "ui/desktop/driver.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "gtest/gtest.h"
#include "tests/unit/ui/desktop_test_util.h"

namespace ui {
namespace {

class DriverTest : public DesktopTest {
 protected:
  // Loads |rules| through QV_DRIVER, as a process would.
  Desktop* StartWithRules(const std::string& rules) {
    path_ = std::string("/tmp/qv_driver_") + std::to_string(getpid()) + ".json";
    std::ofstream(path_) << rules;
    setenv("QV_DRIVER", path_.c_str(), 1);
    Desktop::ResetForTesting();
    return Desktop::Get();
  }
  void TearDown() override {
    if (!path_.empty())
      unlink(path_.c_str());
    DesktopTest::TearDown();
  }

  DesktopWindow* CreateWindow(RecordingClient* client) {
    DesktopWindowParams params;
    params.bounds = gfx::Rect(0, 0, 300, 200);
    DesktopWindow* window = Desktop::Get()->CreateWindow(params, client);
    client->window = window;
    return window;
  }

  std::string path_;
};

TEST_F(DriverTest, ClosesTheShownWindowLaterNotInsideTheCall) {
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "window.show"},
     "do": [{"action": "close_window", "window": "$match"}],
     "once": true}])");
  ASSERT_TRUE(desktop->driver());
  RecordingClient client;
  client.close_on_request = true;
  DesktopWindow* window = CreateWindow(&client);
  int id = window->id();
  window->Show(DesktopWindow::ShowCommand::kNormal);
  // Nothing happened inside Show(); the action waits on the loop.
  EXPECT_EQ((std::vector<std::string>{"shown", "activated"}), client.log);
  EXPECT_EQ(1u, pending_tasks());
  RunTasks();
  EXPECT_EQ((std::vector<std::string>{"shown", "activated", "close requested",
                                      "deactivated"}),
            client.log);
  EXPECT_EQ(nullptr, desktop->GetWindow(id));
  EXPECT_EQ(1, desktop->driver()->fire_count(0));
}

TEST_F(DriverTest, MatchesFieldsAndRespectsOnce) {
  Desktop* desktop = StartWithRules(R"({"rules": [
    {"on": {"event": "window.title", "title": "Ready"},
     "do": {"action": "minimize", "window": "$event.window"}},
    {"on": {"event": "window.state", "state": "minimized"},
     "do": [{"action": "restore", "window": "$match", "delay_ms": 50}],
     "once": true}]})");
  RecordingClient client;
  DesktopWindow* window = CreateWindow(&client);
  window->Show(DesktopWindow::ShowCommand::kNormal);
  window->SetTitle("Loading");
  RunTasks();
  EXPECT_EQ(DesktopShowState::kNormal, window->state());

  window->SetTitle("Ready");
  EXPECT_EQ(1u, pending_tasks());
  RunTasks(1);  // The minimize; it posts the delayed restore.
  EXPECT_TRUE(window->IsMinimized());
  EXPECT_EQ(std::vector<int>{50}, pending_delays());
  RunTasks();
  EXPECT_EQ(DesktopShowState::kNormal, window->state());

  // The second rule fired once; the first fires on every match.
  window->SetTitle("x");
  window->SetTitle("Ready");
  RunTasks();
  EXPECT_TRUE(window->IsMinimized());
  EXPECT_EQ(2, desktop->driver()->fire_count(0));
  EXPECT_EQ(1, desktop->driver()->fire_count(1));
}

TEST_F(DriverTest, ActionsRunInOrderWithTheirDelays) {
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "desktop.start"},
     "do": [{"action": "add_display", "bounds": [1920, 0, 1280, 1024],
             "delay_ms": 10},
            {"action": "move_cursor", "x": 2000, "y": 10},
            {"action": "set_clipboard", "text": "copied"}]}])");
  struct Observer : Desktop::DisplayObserver {
    int added = 0;
    void OnDisplayAdded(const DesktopDisplay&) override { ++added; }
  } observer;
  desktop->AddDisplayObserver(&observer);
  EXPECT_EQ(std::vector<int>{10}, pending_delays());
  EXPECT_EQ(3, RunTasks());
  EXPECT_EQ(1, observer.added);
  ASSERT_EQ(2u, desktop->displays().size());
  EXPECT_EQ(gfx::Rect(1920, 0, 1280, 1024), desktop->displays()[1].bounds);
  EXPECT_EQ(gfx::Point(2000, 10), desktop->cursor_position());
  EXPECT_EQ("copied", desktop->clipboard_text());
  desktop->RemoveDisplayObserver(&observer);
}

TEST_F(DriverTest, UserInputActions) {
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "window.menu"},
     "do": [{"action": "click_menu_item", "window": "$match",
             "label": "Open"},
            {"action": "press_key", "window": "active", "key": "s",
             "modifiers": "ctrl+shift"},
            {"action": "resize", "window": "$match", "width": 640,
             "height": 480}]},
    {"on": {"event": "hotkey.register"},
     "do": [{"action": "press_hotkey", "key": "F5",
             "modifiers": ["ctrl"]}]},
    {"on": {"event": "dialog.open", "kind": "prompt"},
     "do": [{"action": "answer_dialog", "dialog": "$match", "ok": true,
             "text": "typed"}]}])");
  RecordingClient client;
  DesktopWindow* window = CreateWindow(&client);
  window->Show(DesktopWindow::ShowCommand::kNormal);
  int menu = desktop->CreateMenu();
  desktop->GetMenu(menu)->items.push_back(
      {DesktopMenuItem::Type::kCommand, 41, "&Open", true, false, false, 0});
  window->SetMenu(menu);
  RunTasks();
  EXPECT_NE(client.log.end(),
            std::find(client.log.begin(), client.log.end(), "menu 41"));
  EXPECT_NE(client.log.end(),
            std::find(client.log.begin(), client.log.end(), "key 83 6"));
  EXPECT_EQ(gfx::Size(640, 480), window->bounds().size());

  struct HotKeys : Desktop::HotKeyClient {
    int pressed = 0;
    void OnHotKey(int, int modifiers, int key) override {
      EXPECT_EQ(Desktop::kModControl, modifiers);
      EXPECT_EQ(0x74, key);
      ++pressed;
    }
  } hot_keys;
  desktop->RegisterHotKey(&hot_keys, 3, Desktop::kModControl, 0x74);
  RunTasks();
  EXPECT_EQ(1, hot_keys.pressed);

  std::string answer;
  desktop->OpenDialog(
      "prompt", window->id(), nullptr,
      [&](const base::Value& value) { answer = DesktopValueToJson(value); });
  RunTasks();
  EXPECT_EQ("{\"ok\":true,\"text\":\"typed\"}", answer);
}

TEST_F(DriverTest, PopupMenusAndHeldKeys) {
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "menu.popup", "x": 1},
     "do": {"action": "click_popup_item", "label": "Deep"}},
    {"on": {"event": "menu.popup", "x": 2},
     "do": [{"action": "key_down", "key": "LWIN"},
            {"action": "dismiss_popup"}]},
    {"on": {"event": "menu.popup", "x": 3},
     "do": {"action": "click_popup_item", "command": 99}}])");
  struct Popup : Desktop::PopupMenuClient {
    void OnPopupMenuCommand(int command_id) override {
      log.push_back("command " + std::to_string(command_id));
    }
    void OnPopupMenuDismissed() override { log.push_back("dismissed"); }
    std::vector<std::string> log;
  } popup;
  int sub = desktop->CreateMenu();
  desktop->GetMenu(sub)->items.push_back(
      {DesktopMenuItem::Type::kCommand, 7, "&Deep", true, false, false, 0});
  int menu = desktop->CreateMenu();
  desktop->GetMenu(menu)->items.push_back(
      {DesktopMenuItem::Type::kSubmenu, 8, "More", true, false, false, sub});

  desktop->ShowPopupMenu(menu, 0, gfx::Point(1, 0), &popup);
  RunTasks();
  desktop->ShowPopupMenu(menu, 0, gfx::Point(2, 0), &popup);
  RunTasks();
  EXPECT_TRUE(desktop->IsKeyDown(0x5B));
  // An unknown command leaves the menu open; a second pop-up dismisses it.
  desktop->ShowPopupMenu(menu, 0, gfx::Point(3, 0), &popup);
  RunTasks();
  EXPECT_EQ(menu, desktop->popup_menu_handle());
  desktop->ShowPopupMenu(menu, 0, gfx::Point(4, 0), &popup);
  EXPECT_EQ((std::vector<std::string>{"command 7", "dismissed", "dismissed"}),
            popup.log);
  // The program closing its menu tells nobody.
  desktop->ClosePopupMenu(&popup);
  EXPECT_EQ(0, desktop->popup_menu_handle());
  EXPECT_FALSE(desktop->DismissPopupMenu());
  EXPECT_EQ(3u, popup.log.size());
}

TEST_F(DriverTest, RuleFilesTakeCommentsAndMatchNumbersByValue) {
  Desktop* desktop = StartWithRules(R"(// Hand-written rules.
    [ /* 0: integral doubles match integers, also inside lists */
     {"on": {"event": "window.create", "window": 1.0,
             "bounds": [0, 0, 300.0, 200]},
      "do": {"action": "set_clipboard", "text": "created"}},
     // 1: a number never matches a string.
     {"on": {"event": "window.create", "window": "1"},
      "do": {"action": "set_clipboard", "text": "wrong"}},
     // 2: list lengths must agree.
     {"on": {"event": "window.create", "bounds": [0, 0, 300]},
      "do": {"action": "set_clipboard", "text": "wrong"}},
     // 3: answer fields are taken literally, dots included.
     {"on": {"event": "dialog.open"},
      "do": {"action": "answer_dialog", "a.b": 2.5, "n": 3000000000}}])");
  ASSERT_TRUE(desktop->driver());
  RecordingClient client;
  CreateWindow(&client);
  std::string answer;
  desktop->OpenDialog("prompt", 0, nullptr, [&](const base::Value& value) {
    answer = DesktopValueToJson(value);
  });
  RunTasks();
  EXPECT_EQ(1, desktop->driver()->fire_count(0));
  EXPECT_EQ(0, desktop->driver()->fire_count(1));
  EXPECT_EQ(0, desktop->driver()->fire_count(2));
  EXPECT_EQ("created", desktop->clipboard_text());
  EXPECT_EQ("{\"a.b\":2.5,\"n\":3000000000}", answer);
}

TEST_F(DriverTest, BadRulesAreRefused) {
  const char* kBad[] = {
      "not json",
      "{\"rules\": 3}",
      "[{\"do\": []}]",
      "[{\"on\": {\"event\": \"window.show\"}}]",
      "[{\"on\": {\"event\": \"window.show\"}, \"do\": [{\"window\": 1}]}]",
  };
  for (const char* text : kBad) {
    std::string error;
    EXPECT_EQ(nullptr, Driver::Create(text, Desktop::Get(),
                                      Desktop::TaskPoster(), &error))
        << text;
    EXPECT_FALSE(error.empty());
  }
  // Broken JSON is reported with its place.
  std::string error;
  EXPECT_EQ(nullptr, Driver::Create("[\n  {\"on\": tru}]", Desktop::Get(),
                                    Desktop::TaskPoster(), &error));
  EXPECT_NE(std::string::npos, error.find("Line: 2, column: 10")) << error;
  // Through the environment, a bad file leaves the desktop undriven.
  Desktop* desktop = StartWithRules("[{\"on\": 1}]");
  EXPECT_EQ(nullptr, desktop->driver());
  setenv("QV_DRIVER", "/nonexistent/driver.json", 1);
  Desktop::ResetForTesting();
  EXPECT_EQ(nullptr, Desktop::Get()->driver());
}

TEST_F(DriverTest, UnknownActionsAndMissingTargetsAreIgnored) {
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "clipboard.write"},
     "do": [{"action": "dance"},
            {"action": "close_window", "window": 999},
            {"action": "answer_dialog", "dialog": 5},
            {"action": "set_clipboard", "text": "after"}],
     "once": true}])");
  desktop->WriteClipboardText("before");
  EXPECT_EQ(4, RunTasks());
  // The later action still ran.
  EXPECT_EQ("after", desktop->clipboard_text());
}

TEST_F(DriverTest, PendingActionsDieWithTheDesktop) {
  StartWithRules(R"([{"on": {"event": "desktop.start"},
                      "do": [{"action": "set_clipboard", "text": "x"}]}])");
  EXPECT_EQ(1u, pending_tasks());
  Desktop::ResetForTesting();
  EXPECT_EQ(1, RunTasks());  // Runs, but finds its driver gone.
  unsetenv("QV_DRIVER");
  Desktop::ResetForTesting();
  EXPECT_FALSE(Desktop::Get()->clipboard_has_text());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// With the engine's loop on the thread, the driver posts to it by default,
// and a closing widget-like client sees the request from a task.
TEST_F(DriverTest, RunsOnTheThreadsMessageLoop) {
  base::MessageLoop loop(base::MessageLoop::TYPE_UI);
  Desktop::SetTaskPosterForTesting(Desktop::TaskPoster());
  Desktop* desktop = StartWithRules(R"([
    {"on": {"event": "clipboard.write", "text": "go"},
     "do": [{"action": "set_clipboard", "text": "first", "delay_ms": 30},
            {"action": "set_clipboard", "text": "second"}]}])");
  desktop->WriteClipboardText("go");
  EXPECT_EQ("go", desktop->clipboard_text());
  base::RunLoop run_loop;
  loop.PostDelayedTask(FROM_HERE, run_loop.QuitClosure(),
                       base::TimeDelta::FromMilliseconds(500));
  run_loop.Run();
  EXPECT_EQ("second", desktop->clipboard_text());
  EXPECT_EQ(3u, desktop->clipboard_sequence());
  EXPECT_EQ(0u, pending_tasks());  // Nothing went to the fake poster.
}

}  // namespace
}  // namespace ui
