/*
 * Drives a real shell window through the calls a page would make and checks the result on the
 * native window behind it. The fixture opens one window per test, binds an API object to it, and
 * throws away the events recorded so far. Each test then sends methods by name with JSON
 * arguments, addressed by the window and the object's id, and reads back native state, a
 * synchronous JSON answer, or the recorded events.
 */
#include "src/api/window/window.h"

#include <functional>
#include <string>

#include "src/browser/native_window.h"
#include "tests/unit/qv_api/api_test_support.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;

class WindowTest : public ApiTest {
 public:
  void SetUp() override {
    shell_ = NewWindow(R"({"width": 400, "height": 300})");
    id_ = BindWindow(shell_);
    // Opening the window may already have recorded events. They are dropped here so that a test
    // sees what its own calls caused.
    TakeEvents();
  }
  ui::DesktopWindow* desktop() { return DesktopWindowOf(shell_); }

  Shell* shell_ = nullptr;
  int id_ = 0;
};

// The rows share one window and run in order, so many depend on the row before: "Unmaximize"
// proves something because "Maximize" has just run, and the unreadable "ResizeTo" must leave the
// 640x480 set by the previous row. Keep such pairs together when adding or moving rows.
TEST_F(WindowTest, MethodsDriveTheNativeWindow) {
  const struct {
    const char* method;
    const char* arguments;
    std::function<bool(WindowTest*)> holds;
  } cases[] = {
      {"Maximize", "[]",
       [](WindowTest* t) { return t->desktop()->IsMaximized(); }},
      {"Unmaximize", "[]",
       [](WindowTest* t) { return !t->desktop()->IsMaximized(); }},
      {"Minimize", "[]",
       [](WindowTest* t) { return t->desktop()->IsMinimized(); }},
      {"Restore", "[]",
       [](WindowTest* t) { return !t->desktop()->IsMinimized(); }},
      {"Hide", "[]", [](WindowTest* t) { return !t->desktop()->visible(); }},
      {"Show", "[]", [](WindowTest* t) { return t->desktop()->visible(); }},
      {"MoveTo", "[30, 40]",
       [](WindowTest* t) {
         return t->shell_->window()->GetPosition() == gfx::Point(30, 40);
       }},
      {"ResizeTo", "[640, 480]",
       [](WindowTest* t) {
         return t->shell_->window()->GetSize() == gfx::Size(640, 480);
       }},
      // Unreadable arguments do nothing.
      {"ResizeTo", "[\"wide\", 10]",
       [](WindowTest* t) {
         return t->shell_->window()->GetSize() == gfx::Size(640, 480);
       }},
      {"SetAlwaysOnTop", "[true]",
       [](WindowTest* t) { return t->desktop()->always_on_top(); }},
      {"SetResizable", "[false]",
       [](WindowTest* t) { return !t->desktop()->resizable(); }},
      {"SetShowInTaskbar", "[false]",
       [](WindowTest* t) { return !t->desktop()->in_taskbar(); }},
      {"SetVisibleOnAllWorkspaces", "[true]",
       [](WindowTest* t) { return t->desktop()->visible_on_all_workspaces(); }},
      {"RequestAttention", "[3]",
       [](WindowTest* t) { return t->desktop()->flashing(); }},
      {"RequestAttention", "[0]",
       [](WindowTest* t) { return !t->desktop()->flashing(); }},
      {"SetBadgeLabel", "[\"7\"]",
       [](WindowTest* t) { return t->desktop()->has_overlay(); }},
      {"SetBadgeLabel", "[\"\"]",
       [](WindowTest* t) { return !t->desktop()->has_overlay(); }},
      {"EnterFullscreen", "[]",
       [](WindowTest* t) { return t->desktop()->IsFullscreen(); }},
      {"ToggleFullscreen", "[]",
       [](WindowTest* t) { return !t->desktop()->IsFullscreen(); }},
      {"EnterKioskMode", "[]",
       [](WindowTest* t) { return t->shell_->window()->IsKiosk(); }},
      {"ToggleKioskMode", "[]",
       [](WindowTest* t) { return !t->shell_->window()->IsKiosk(); }},
      {"setCacheDisabled", "[true]",
       [](WindowTest* t) { return Shell::windows().size() == 1u; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.arguments);
    CallMethod(shell_, id_, c.method, c.arguments);
    EXPECT_TRUE(c.holds(this));
  }
}

TEST_F(WindowTest, ResizeToClampsNegativeSizes) {
  // With the minimum at zero, a minimum size cannot be what keeps the width from going negative.
  CallMethod(shell_, id_, "SetMinimumSize", "[0, 0]");
  CallMethod(shell_, id_, "ResizeTo", "[-5, 300]");
  gfx::Size size = shell_->window()->GetSize();
  EXPECT_GE(size.width(), 0);
  // The window starts 400 wide, so a width below 400 shows that the call was carried out with a
  // clamped width, not ignored.
  EXPECT_LT(size.width(), 400);
  EXPECT_EQ(300, size.height());
}

TEST_F(WindowTest, SyncQueriesAnswerTheWindowState) {
  CallMethod(shell_, id_, "MoveTo", "[11, 22]");
  CallMethod(shell_, id_, "ResizeTo", "[500, 350]");
  EXPECT_EQ("[11,22]", CallMethodSync(shell_, id_, "GetPosition"));
  EXPECT_EQ("[500,350]", CallMethodSync(shell_, id_, "GetSize"));
  EXPECT_EQ("[false]", CallMethodSync(shell_, id_, "IsFullscreen"));
  CallMethod(shell_, id_, "EnterKioskMode");
  EXPECT_EQ("[true]", CallMethodSync(shell_, id_, "IsKioskMode"));
  EXPECT_EQ("[false]", CallMethodSync(shell_, id_, "IsTransparent"));
  EXPECT_EQ("[false]", CallMethodSync(shell_, id_, "IsDevToolsOpen"));
  // A query with an unknown name still gets an answer, an empty list, so the synchronous caller is
  // not left waiting.
  EXPECT_EQ("[]", CallMethodSync(shell_, id_, "NoSuchQuery"));
}

TEST_F(WindowTest, CloseAsksThePageUnlessForced) {
  CallMethod(shell_, id_, "Close", "[]");
  // Fatal on failure, because the next line uses shell_, which is gone if the window closed.
  ASSERT_EQ(1u, Shell::windows().size());
  EXPECT_FALSE(shell_->force_close());
  std::vector<std::string> events = TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "close"), events.end());

  CallMethod(shell_, id_, "Close", "[true]");
  // A forced close finishes later, so the loop has to run until the window list is empty. After
  // that, shell_ must not be used; the check below needs just the id.
  env_.RunUntil([] { return Shell::windows().empty(); });
  EXPECT_TRUE(Shell::windows().empty());
  // The window's objects went with it.
  EXPECT_FALSE(DispatcherHost::GetApiObject(id_));
}

TEST_F(WindowTest, EventsOfTheNativeWindowReachTheBoundObject) {
  CallMethod(shell_, id_, "Maximize");
  // Without this flag the test would pass when no "maximize" event came at all, since the checks
  // inside the loop would not run.
  bool maximize = false;
  for (const content::test::SentEvent& event : recorded()) {
    if (event.text == "maximize") {
      maximize = true;
      EXPECT_EQ(id_, event.object_id);
      EXPECT_EQ(RoutingOf(shell_), event.routing_id);
    }
  }
  EXPECT_TRUE(maximize);
}

}  // namespace
}  // namespace test
}  // namespace qvapi
