/*
 * Runs whole shells built from JSON manifests and checks that settings, program calls and user
 * actions reach the desktop window, the views and the page. NewShell makes the window; AuraOf,
 * WidgetOf and DesktopWindowOf then give its layers, where calls go in at the top and state is
 * read at the bottom. The desktop window's User methods imitate a person at the window, so changes
 * also travel upwards and arrive as page events. TakeEvents hands over the recorded events and
 * empties the record, so tests call it before the action they measure. Win32 services are made to
 * fail through win::ServiceConfig, which holds its values until they are reset.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "content/public/browser/render_view_host.h"
#include "src/browser/native_window_frame_view.h"
#include "src/browser/native_window_taskbar.h"
#include "src/browser/native_window_toolbar.h"
#include "src/browser/shell_web_view.h"
#include "tests/unit/qv/shell_test_support.h"
#include "ui/desktop/desktop_native_view.h"
#include "views/win/hwnd_util.h"
#include "views/window/hit_test.h"
#include "views/window/non_client_view.h"
#include "win/taskbar_list.h"
#include "win/window_services.h"

namespace content {
namespace test {
namespace {

using Events = std::vector<std::string>;

class NativeWindowAuraTest : public ShellTest {};

TEST_F(NativeWindowAuraTest, ContentSizeBecomesWindowSizeCentred) {
  Shell* framed = NewShell(R"({"width": 400, "height": 300})");
  ui::DesktopWindow* window = DesktopWindowOf(framed);
  // The native frame adds a 31-pixel caption and 8-pixel borders.
  EXPECT_EQ(gfx::Size(400, 300), window->client_bounds().size());
  // The caption stands in for the top border: 400 + 8 + 8 = 416 wide and 300 + 31 + 8 = 339 high.
  EXPECT_EQ(gfx::Size(416, 339), window->bounds().size());
  // Centred on the work area (1920 by 1040).
  EXPECT_EQ(gfx::Point((1920 - 416) / 2, (1040 - 339) / 2),
            window->bounds().origin());
  EXPECT_TRUE(window->has_native_frame());
  EXPECT_TRUE(WidgetOf(framed)->ShouldUseNativeFrame());

  Shell* frameless = NewShell(R"({"width": 400, "height": 300,
                                  "frame": false})");
  window = DesktopWindowOf(frameless);
  EXPECT_EQ(gfx::Size(400, 300), window->bounds().size());
  // Without a native frame nothing is added, so the manifest size is the window size as well as
  // the page area.
  EXPECT_EQ(window->bounds(), window->client_bounds());
  EXPECT_FALSE(AuraOf(frameless)->has_frame());
  EXPECT_STREQ(
      qv::NativeWindowFrameView::kViewClassName,
      WidgetOf(frameless)->non_client_view()->frame_view()->GetClassName());
  EXPECT_TRUE(DesktopWindowOf(framed)->style() & WS_CAPTION);
  // A frameless window keeps the caption style too, for the system's
  // animations and snapping.
  EXPECT_TRUE(DesktopWindowOf(frameless)->style() & WS_CAPTION);
}

void UseSwitches(const std::vector<std::string>& switches) {
  std::vector<const char*> argv = {"qv"};
  for (const std::string& s : switches)
    argv.push_back(s.c_str());
  // Reset has to come before Init, so that the switches are parsed into a new command line and not
  // added to the one already there.
  base::CommandLine::Reset();
  base::CommandLine::Init(static_cast<int>(argv.size()), argv.data());
}

TEST_F(NativeWindowAuraTest, StylesFollowFrameResizeAndTransparency) {
  // These are the two style bits that resizing controls. The others are masked out, so a case does
  // not depend on them.
  constexpr uint32_t kResizeBits = WS_THICKFRAME | WS_MAXIMIZEBOX;
  struct Case {
    std::vector<std::string> switches;
    const char* manifest;
    uint32_t created;        // Of kResizeBits, once made and moved.
    uint32_t not_resizable;  // After setResizable(false).
  } cases[] = {
      {{}, R"({"resizable": false})", 0, 0},
      // With transparency allowed, taking resizing away later leaves the
      // bits as they are; without, they go.
      {{}, "{}", kResizeBits, kResizeBits},
      {{"--disable-transparency"}, "{}", kResizeBits, 0},
      // A frameless window is made with every overlapped-window bit.
      {{}, R"({"frame": false, "resizable": false})", kResizeBits,
       kResizeBits},
      {{}, R"({"frame": false})", kResizeBits, kResizeBits},
      {{}, R"({"frame": false, "transparent": true})", kResizeBits,
       kResizeBits},
      {{"--disable-transparency"}, R"({"frame": false})", kResizeBits, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest);
    // The switches must be in place before the shell is made, as the window's first style already
    // depends on them.
    UseSwitches(c.switches);
    Shell* shell = NewShell(c.manifest);
    ui::DesktopWindow* window = DesktopWindowOf(shell);
    // The window is moved before the styles are read, so the test also catches a move that
    // rewrites them.
    AuraOf(shell)->SetBounds(gfx::Rect(10, 20, 300, 200));
    EXPECT_TRUE(window->style() & WS_CAPTION);
    EXPECT_EQ(c.created, window->style() & kResizeBits);
    AuraOf(shell)->SetResizable(false);
    EXPECT_EQ(c.not_resizable, window->style() & kResizeBits);
    EXPECT_TRUE(window->style() & WS_CAPTION);
  }
  // The plain command line comes back, so the transparency switch does not leak into later tests.
  UseSwitches({});
}

TEST_F(NativeWindowAuraTest, DefaultSizeAndWrongTypes) {
  // Missing or wrong-typed sizes get the defaults, 700 by 450.
  for (const char* manifest : {"{}", R"({"width": "800", "height": 800.5})"}) {
    // A number in quotes and a fraction are both wrong types here. They are ignored, not
    // converted, so each falls back to its default.
    Shell* shell = NewShell(manifest);
    EXPECT_EQ(gfx::Size(700, 450),
              DesktopWindowOf(shell)->client_bounds().size())
        << manifest;
  }
  // Negative sizes count as 0.
  Shell* shell = NewShell(R"({"width": -5, "height": 10, "frame": false})");
  // The window has no frame, so its bounds show the clamped values directly: -5 becomes 0 and 10
  // stays.
  EXPECT_EQ(gfx::Size(0, 10), DesktopWindowOf(shell)->bounds().size());
  // Sizes at the edge of the integer range do not wrap around.
  shell = NewShell(R"({"width": 2147483647, "height": 2147483647,
                       "min_width": 2147483647, "x": 2147483647,
                       "y": -2147483648})");
  // This window has a frame, and adding its 16 pixels to 2147483647 in plain int arithmetic would
  // overflow. The size must therefore be limited or saturated.
  EXPECT_GE(DesktopWindowOf(shell)->bounds().width(), 0);
  EXPECT_GE(DesktopWindowOf(shell)->bounds().height(), 0);
}

TEST_F(NativeWindowAuraTest, ShowPaths) {
  Shell* hidden = NewShell(R"({"show": false})");
  // With "show" false the window exists but stays hidden until Show, which also activates it.
  EXPECT_FALSE(DesktopWindowOf(hidden)->visible());
  AuraOf(hidden)->Show();
  EXPECT_TRUE(DesktopWindowOf(hidden)->visible());
  EXPECT_TRUE(DesktopWindowOf(hidden)->IsActive());

  Shell* inactive = NewShell(R"({"focus": false})");
  // With "focus" false the window appears without taking activation from whatever the user is
  // working in.
  EXPECT_TRUE(DesktopWindowOf(inactive)->visible());
  EXPECT_FALSE(DesktopWindowOf(inactive)->IsActive());
  EXPECT_FALSE(AuraOf(inactive)->InitialFocus());

  Shell* fullscreen = NewShell(R"({"fullscreen": true})");
  EXPECT_TRUE(DesktopWindowOf(fullscreen)->visible());
  EXPECT_TRUE(DesktopWindowOf(fullscreen)->IsFullscreen());
  EXPECT_TRUE(AuraOf(fullscreen)->IsFullscreen());
}

TEST_F(NativeWindowAuraTest, TitleIconAndToolbar) {
  Shell* shell = NewShell(R"({"title": "Hello"})");
  EXPECT_EQ("Hello", DesktopWindowOf(shell)->title());
  AuraOf(shell)->SetTitle("Other");
  EXPECT_EQ("Other", DesktopWindowOf(shell)->title());

  // The toolbar takes the top strip; the page fills the rest.
  qv::NativeWindowAura* aura = AuraOf(shell);
  ASSERT_TRUE(aura->toolbar());
  ASSERT_TRUE(aura->web_view());
  // The toolbar is the first child view and the page view starts right below it, so the two
  // heights add up to the height of the whole view.
  EXPECT_EQ(0, aura->GetIndexOf(aura->toolbar()));
  EXPECT_EQ(qv::NativeWindowAura::kToolbarHeight,
            aura->web_view()->bounds().y());
  EXPECT_EQ(aura->height() - qv::NativeWindowAura::kToolbarHeight,
            aura->web_view()->height());
  EXPECT_EQ(shell->web_contents(), aura->web_view()->web_contents());
  // The page has its own native view inside the window.
  ASSERT_TRUE(aura->web_view()->native_view());
  // Both share one root, which shows that the page's view is attached inside this window and does
  // not float on its own.
  EXPECT_EQ(aura->GetHostView(), aura->web_view()->native_view()->GetRoot());

  Shell* bare = NewShell(R"({"toolbar": false})");
  EXPECT_FALSE(AuraOf(bare)->toolbar());
  // Without a toolbar no strip is kept free, so the page starts at the very top.
  EXPECT_EQ(0, AuraOf(bare)->web_view()->bounds().y());
}

TEST_F(NativeWindowAuraTest, UserMinimizeAndRestore) {
  Shell* shell = NewShell();
  // Creating and showing the window sends events too. They are dropped here, so the comparison
  // below holds only the user's actions.
  TakeEvents();
  DesktopWindowOf(shell)->UserMinimize();
  DesktopWindowOf(shell)->UserRestore();
  // The window loses activation when it is minimized and gets it back on restore, so each state
  // event comes before its focus event.
  EXPECT_EQ((Events{"minimize", "blur", "restore", "focus"}), TakeEvents());
}

TEST_F(NativeWindowAuraTest, MaximizeAndUnmaximizeOnceEach) {
  Shell* shell = NewShell(R"({"width": 400, "height": 300})");
  TakeEvents();
  DesktopWindowOf(shell)->UserMaximize();
  DesktopWindowOf(shell)->UserRestore();
  Events events = TakeEvents();
  // The lambda holds a reference to events, so it counts in the new list each time that variable
  // is assigned again.
  auto count = [&](const std::string& name) {
    return std::count(events.begin(), events.end(), name);
  };
  EXPECT_EQ(1, count("maximize"));
  EXPECT_EQ(1, count("unmaximize"));
  // Both events are known to be present, so comparing the positions checks their order.
  EXPECT_LT(std::find(events.begin(), events.end(), "maximize"),
            std::find(events.begin(), events.end(), "unmaximize"));

  // The program's operations send the same.
  AuraOf(shell)->Maximize();
  // The second call finds the window already maximized and must not send the event again.
  AuraOf(shell)->Maximize();
  AuraOf(shell)->Unmaximize();
  events = TakeEvents();
  EXPECT_EQ(1, count("maximize"));
  EXPECT_EQ(1, count("unmaximize"));

  // A restore of a normal window changes nothing.
  DesktopWindowOf(shell)->UserRestore();
  events = TakeEvents();
  // The window is already normal after Unmaximize, so a restore has no state to leave and neither
  // event may be sent.
  EXPECT_EQ(0, count("unmaximize"));
  EXPECT_EQ(0, count("restore"));
}

TEST_F(NativeWindowAuraTest, MoveAndResizeEvents) {
  Shell* shell = NewShell(R"({"width": 400, "height": 300, "frame": false})");
  TakeEvents();
  // Only the origin differs from the old bounds, so a move is sent without a resize. The next call
  // keeps the origin and changes the size, for the opposite result.
  DesktopWindowOf(shell)->UserSetBounds(gfx::Rect(10, 20, 400, 300));
  EXPECT_EQ((Events{"move [10,20]"}), TakeEvents());
  DesktopWindowOf(shell)->UserSetBounds(gfx::Rect(10, 20, 500, 350));
  EXPECT_EQ((Events{"resize [500,350]"}), TakeEvents());
  // Same size again: no resize.
  AuraOf(shell)->SetSize(gfx::Size(500, 350));
  // Events are sent on a change of size and not on each call, so a page that sets its size from
  // its own resize handler does not loop.
  EXPECT_EQ(Events(), TakeEvents());
  EXPECT_EQ(gfx::Size(500, 350), AuraOf(shell)->GetSize());
  EXPECT_EQ(gfx::Point(10, 20), AuraOf(shell)->GetPosition());
}

TEST_F(NativeWindowAuraTest, FocusAndBlur) {
  Shell* first = NewShell();
  Shell* second = NewShell();
  // The newest window is the active one, so focusing the first has to take activation away from
  // the second.
  ASSERT_TRUE(DesktopWindowOf(second)->IsActive());
  // The record is cleared directly and read through recorded(), because the texts from TakeEvents
  // do not tell which window an event belongs to. The routing id does.
  recorded_.clear();
  AuraOf(first)->Focus(true);
  // One "blur" for the window that lost activation, one "focus" for the
  // other, with no repeats from the native focus move.
  std::vector<std::string> first_events;
  std::vector<std::string> second_events;
  for (const SentEvent& event : recorded()) {
    (event.routing_id ==
             first->web_contents()->GetRenderViewHost()->GetRoutingID()
         ? first_events
         : second_events)
        .push_back(event.text);
  }
  EXPECT_EQ((Events{"focus"}), first_events);
  EXPECT_EQ((Events{"blur"}), second_events);
  recorded_.clear();

  // Focus moving into the window's own page view is not a window change.
  views::WidgetFocusManager::GetInstance()->OnNativeFocusChanged(
      AuraOf(first)->web_view()->native_view());
  // The page view belongs to the window, so clicking into the page must not look like the window
  // losing focus.
  EXPECT_EQ(Events(), TakeEvents());

  // False gives up activation, which the page sees as a blur.
  AuraOf(first)->Focus(false);
  EXPECT_EQ((Events{"blur"}), TakeEvents());
}

TEST_F(NativeWindowAuraTest, FullscreenAndKiosk) {
  Shell* shell = NewShell();
  TakeEvents();
  qv::NativeWindowAura* aura = AuraOf(shell);
  aura->SetFullscreen(true);
  EXPECT_TRUE(DesktopWindowOf(shell)->IsFullscreen());
  Events events = TakeEvents();
  ASSERT_FALSE(events.empty());
  // Going full screen may also send events such as a resize, so only the last one is fixed: the
  // page hears of the new state after the rest.
  EXPECT_EQ("enter-fullscreen", events.back());
  aura->SetFullscreen(false);
  events = TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ("leave-fullscreen", events.back());
  EXPECT_FALSE(DesktopWindowOf(shell)->IsFullscreen());

  aura->SetKiosk(true);
  EXPECT_TRUE(aura->IsKiosk());
  // Kiosk mode is reported through the same state as full screen, so the two answers must agree.
  EXPECT_EQ(aura->IsKiosk(), aura->IsFullscreen());
  EXPECT_TRUE(DesktopWindowOf(shell)->IsFullscreen());

  Shell* kiosk = NewShell(R"({"kiosk": true})");
  EXPECT_TRUE(AuraOf(kiosk)->IsKiosk());
  EXPECT_TRUE(DesktopWindowOf(kiosk)->IsFullscreen());
}

TEST_F(NativeWindowAuraTest, SizeLimitsClampTheWindow) {
  Shell* shell = NewShell(R"({"width": 600, "height": 500,
                              "min_width": 400, "min_height": 300,
                              "max_width": 800})");
  ui::DesktopWindow* window = DesktopWindowOf(shell);
  // Limits are content sizes; the desktop keeps window sizes.
  EXPECT_EQ(gfx::Size(416, 339), window->min_size());
  // A limit of 0 means no limit. The manifest gives no maximum height, so it must stay 0 and not
  // become 39, which would squash the window.
  EXPECT_EQ(gfx::Size(816, 0), window->max_size());

  window->UserSetBounds(gfx::Rect(0, 0, 100, 100));
  EXPECT_EQ(gfx::Size(416, 339), window->bounds().size());
  window->UserSetBounds(gfx::Rect(0, 0, 2000, 1000));
  // The width is cut from 2000 to 816, while the height of 1000 passes because it has no maximum.
  EXPECT_EQ(gfx::Size(816, 1000), window->bounds().size());

  // Negative values count as 0.
  AuraOf(shell)->SetMinimumSize(-1, 200);
  // The -1 is raised to 0 before the frame is added, giving 0 + 16 = 16 wide and 200 + 39 = 239
  // high.
  EXPECT_EQ(gfx::Size(16, 239), window->min_size());

  AuraOf(shell)->SetResizable(false);
  EXPECT_FALSE(window->resizable());
  EXPECT_FALSE(window->maximizable());
  window->UserSetBounds(gfx::Rect(0, 0, 500, 500));
  // Once resizing is off, the user's new bounds are refused and the last size stays.
  EXPECT_EQ(gfx::Size(816, 1000), window->bounds().size());
}

TEST_F(NativeWindowAuraTest, PositionFromManifest) {
  Shell* placed = NewShell(R"({"x": 30, "y": 40, "position": "mouse"})");
  // Given together, "x" and "y" win over "position".
  EXPECT_EQ(gfx::Point(30, 40), DesktopWindowOf(placed)->bounds().origin());

  // "x" without "y" falls back to "position".
  ui::Desktop::Get()->SetCursorPosition(gfx::Point(1000, 800));
  Shell* mouse = NewShell(
      R"({"x": 30, "position": "mouse", "width": 300, "height": 200,
          "frame": false})");
  // The window is centred on the cursor: 1000 - 300 / 2 = 850 and 800 - 200 / 2 = 700.
  EXPECT_EQ(gfx::Point(850, 700), DesktopWindowOf(mouse)->bounds().origin());
}

TEST_F(NativeWindowAuraTest, SetPosition) {
  Shell* shell = NewShell(R"({"width": 300, "height": 200, "frame": false})");
  qv::NativeWindowAura* aura = AuraOf(shell);
  // Move uses only the origin of its rectangle. The size of 1 by 1 is ignored, and the window
  // stays 300 by 200.
  aura->Move(gfx::Rect(500, 400, 1, 1));
  EXPECT_EQ(gfx::Rect(500, 400, 300, 200), DesktopWindowOf(shell)->bounds());

  // The wanted origin is the cursor less half the window, 150 and 100. A cursor at (100, 100)
  // gives (-50, 0), neither above 0, so both old values stay. At (100, 900) x would be -50 and
  // stays 500, while y becomes 800.
  struct Case {
    gfx::Point cursor;
    gfx::Point expected;
  } cases[] = {
      {{1000, 800}, {850, 700}},
      // Each coordinate changes only to a value above 0.
      {{100, 100}, {500, 400}},
      {{100, 900}, {500, 800}},
      {{900, 50}, {750, 400}},
  };
  for (const Case& c : cases) {
    // Each case starts from the same origin, so a coordinate that should not change can be told
    // from one that was set.
    aura->Move(gfx::Rect(500, 400, 0, 0));
    ui::Desktop::Get()->SetCursorPosition(c.cursor);
    aura->SetPosition("mouse");
    EXPECT_EQ(c.expected, DesktopWindowOf(shell)->bounds().origin())
        << c.cursor.ToString();
  }

  aura->SetPosition("center");
  EXPECT_EQ(gfx::Rect((1920 - 300) / 2, (1040 - 200) / 2, 300, 200),
            DesktopWindowOf(shell)->bounds());
  aura->Move(gfx::Rect(7, 8, 0, 0));
  // The names are matched exactly, so the capital letter makes this an unknown position that moves
  // nothing.
  aura->SetPosition("Center");
  EXPECT_EQ(gfx::Point(7, 8), DesktopWindowOf(shell)->bounds().origin());
}

TEST_F(NativeWindowAuraTest, DialogPosition) {
  Shell* shell = NewShell(R"({"width": 301, "height": 201, "frame": false})");
  qv::NativeWindowAura* aura = AuraOf(shell);
  // Each half is rounded down before the subtraction, 301 / 2 = 150 and 101 / 2 = 50, so the
  // dialog starts at (100, 50) relative to the window.
  EXPECT_EQ(gfx::Point(150 - 50, 100 - 50),
            aura->GetDialogPosition(gfx::Size(101, 101)));
  // A dialog may grow to the size of its window and no further.
  EXPECT_EQ(gfx::Size(301, 201), aura->GetMaximumDialogSize());
}

TEST_F(NativeWindowAuraTest, AlwaysOnTopWorkspacesTaskbar) {
  Shell* shell = NewShell(R"({"always-on-top": true,
                              "visible-on-all-workspaces": true,
                              "show_in_taskbar": false})");
  ui::DesktopWindow* window = DesktopWindowOf(shell);
  EXPECT_TRUE(window->always_on_top());
  EXPECT_TRUE(window->visible_on_all_workspaces());
  EXPECT_FALSE(window->in_taskbar());
  AuraOf(shell)->SetShowInTaskbar(true);
  EXPECT_TRUE(window->in_taskbar());
  AuraOf(shell)->SetAlwaysOnTop(false);
  EXPECT_FALSE(window->always_on_top());
  // The taskbar objects made for the calls above have all been released again, so no COM reference
  // is left over.
  EXPECT_EQ(0, win::LiveTaskbarObjectCount());

  // A failing taskbar changes nothing and says why.
  LogCapture log;
  // The three failures are added without a reset in between. That works because each one strikes
  // earlier than the last: removing the tab, then initialising the object, then creating it.
  win::ServiceConfig::Get().taskbar_delete_tab = E_ACCESSDENIED;
  AuraOf(shell)->SetShowInTaskbar(false);
  EXPECT_TRUE(window->in_taskbar());
  EXPECT_TRUE(log.Contains("Failed to change the show in taskbar attribute"));
  win::ServiceConfig::Get().taskbar_hr_init = E_FAIL;
  AuraOf(shell)->SetShowInTaskbar(false);
  EXPECT_TRUE(log.Contains("Failed initializing an ITaskbarList interface."));
  win::ServiceConfig::Get().create_taskbar_list = E_FAIL;
  AuraOf(shell)->SetShowInTaskbar(false);
  EXPECT_TRUE(window->in_taskbar());
  EXPECT_EQ(0, win::LiveTaskbarObjectCount());
}

TEST_F(NativeWindowAuraTest, TaskbarBadgeAndProgress) {
  Shell* shell = NewShell();
  ui::DesktopWindow* window = DesktopWindowOf(shell);
  qv::NativeWindowAura* aura = AuraOf(shell);

  // The label is drawn as a bitmap, turned into an icon and handed to the taskbar as an overlay.
  aura->SetBadgeLabel("3");
  EXPECT_TRUE(window->has_overlay());
  EXPECT_EQ("Status", window->overlay_description());
  // The icon is destroyed after it is handed over. Skipping that would leak a GDI handle with each
  // change of the badge.
  EXPECT_EQ(0, win::LiveIconCount());
  aura->SetBadgeLabel("");
  // An empty label removes the overlay, so the page uses the same call to set and clear a badge.
  EXPECT_FALSE(window->has_overlay());

  // Values from 0 to 1 become a share of 100, so 0.5 gives 50. Above 1 the bar is indeterminate,
  // and below 0 it goes away. NaN is false in any ordered comparison, so it must not slip into the
  // normal branch, where it would be converted to an integer.
  struct Case {
    double progress;
    int state;
    uint64_t completed;
  } cases[] = {
      {2, TBPF_INDETERMINATE, 0},
      {0.5, TBPF_NORMAL, 50},
      {1, TBPF_NORMAL, 100},
      {0, TBPF_NORMAL, 0},
      {-1, TBPF_NOPROGRESS, 0},
      {std::numeric_limits<double>::quiet_NaN(), TBPF_NOPROGRESS, 0},
  };
  for (const Case& c : cases) {
    // Starting each case from a normal bar at 25 means that a call that does nothing is noticed.
    aura->SetProgressBar(0.25);
    aura->SetProgressBar(c.progress);
    EXPECT_EQ(c.state, window->progress_state()) << c.progress;
    // Only the normal state carries an amount, so the completed and total values are left
    // unchecked for the others.
    if (c.state == TBPF_NORMAL) {
      EXPECT_EQ(c.completed, window->progress_completed()) << c.progress;
      EXPECT_EQ(100u, window->progress_total());
    }
  }

  // A taskbar that cannot be made or initialised leaves the overlay alone.
  win::ServiceConfig::Get().create_taskbar_list3 = E_FAIL;
  aura->SetBadgeLabel("9");
  EXPECT_FALSE(window->has_overlay());
  // The creation failure is cleared first, so the next attempt gets as far as initialising the
  // object and fails there.
  win::ServiceConfig::Reset();
  win::ServiceConfig::Get().taskbar_hr_init = E_FAIL;
  LogCapture log;
  aura->SetBadgeLabel("9");
  EXPECT_FALSE(window->has_overlay());
  EXPECT_TRUE(log.Contains("Failed initializing an ITaskbarList3 interface."));
  EXPECT_EQ(0, win::LiveTaskbarObjectCount());
}

TEST_F(NativeWindowAuraTest, BadgeBitmap) {
  SkBitmap badge = qv::DrawBadgeBitmap("7");
  ASSERT_EQ(32, badge.width());
  ASSERT_EQ(32, badge.height());
  // The top byte of the colour is its alpha, and 0 there means fully transparent.
  EXPECT_EQ(0u, badge.getColor(0, 0) >> 24) << "corners stay transparent";
  // A point near the middle of the top edge lies inside the badge, clear of the text, and is
  // opaque red.
  EXPECT_EQ(0xFFFF0000u, badge.getColor(16, 2));
  // The text is white, but how many pixels it covers depends on the font, so the test asks only
  // that some are there.
  int white = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      white += badge.getColor(x, y) == 0xFFFFFFFFu;
  }
  EXPECT_GT(white, 0);
}

TEST_F(NativeWindowAuraTest, RequestAttention) {
  Shell* shell = NewShell();
  ui::DesktopWindow* window = DesktopWindowOf(shell);
  // A negative count asks for attention without giving a number and becomes 4 flashes. A positive
  // count is used as it is, and 0 stops the flashing.
  struct Case {
    int count;
    uint32_t flags;
    uint32_t flashes;
  } cases[] = {{-1, FLASHW_ALL, 4}, {5, FLASHW_ALL, 5}, {0, FLASHW_STOP, 0}};
  for (const Case& c : cases) {
    AuraOf(shell)->RequestAttention(c.count);
    EXPECT_EQ(c.flags, window->flash_flags()) << c.count;
    // FLASHW_STOP has the value 0, so the flash count is not compared for the stopping case.
    if (c.flags) {
      EXPECT_EQ(c.flashes, window->flash_count()) << c.count;
    }
  }
  // The last case was the stop, so nothing may still be flashing.
  EXPECT_FALSE(window->flashing());
}

TEST_F(NativeWindowAuraTest, DraggableRegionsOfAFramelessWindow) {
  Shell* shell = NewShell(R"({"width": 800, "height": 600, "frame": false,
                              "toolbar": false})");
  qv::NativeWindowAura* aura = AuraOf(shell);
  std::vector<qv::DraggableRegion> regions(2);
  regions[0].draggable = true;
  regions[0].bounds = gfx::Rect(0, 0, 800, 30);
  // The second region cuts a hole in the draggable strip, for example for buttons at its right end
  // that must still get clicks.
  regions[1].draggable = false;
  regions[1].bounds = gfx::Rect(700, 0, 100, 30);
  aura->UpdateDraggableRegions(regions);

  views::NonClientView* frame = WidgetOf(shell)->non_client_view();
  // The resize border is tested before the draggable strip: (2, 2) lies in both and gives
  // HTTOPLEFT. The point (750, 10) falls in the hole and goes to the page, and (797, 597) is 3
  // pixels from both far edges and gives the corner.
  struct Case {
    gfx::Point point;
    int expected;
  } cases[] = {
      {{10, 10}, HTCAPTION}, {{750, 10}, HTCLIENT}, {{400, 300}, HTCLIENT},
      {{2, 300}, HTLEFT},    {{2, 2}, HTTOPLEFT},   {{797, 597}, HTBOTTOMRIGHT},
      {{400, 2}, HTTOP},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, frame->NonClientHitTest(c.point))
        << c.point.ToString();
  }
  // Over a draggable spot the event must not go down to the page's child view, or the page would
  // swallow the press and the window could not be dragged. In the hole the answer is the reverse.
  EXPECT_FALSE(aura->ShouldDescendIntoChildForEventHandling(
      nullptr, gfx::Point(10, 10)));
  EXPECT_TRUE(aura->ShouldDescendIntoChildForEventHandling(
      nullptr, gfx::Point(750, 10)));
  // The page's native view takes a region of its own size.
  ASSERT_TRUE(aura->web_view()->native_view()->region());
  EXPECT_EQ((std::vector<gfx::Rect>{gfx::Rect(0, 0, 800, 600)}),
            *aura->web_view()->native_view()->region());

  // Maximized: no resize border; full screen: all client.
  aura->Maximize();
  // A maximized window cannot be resized at its edges, so the left border must not answer as one.
  EXPECT_NE(HTLEFT, frame->NonClientHitTest(gfx::Point(2, 300)));
  // The window goes back to normal first, so the full-screen checks do not depend on the maximized
  // state.
  aura->Restore();
  aura->SetFullscreen(true);
  // In full screen even the draggable strip counts as page, so the window cannot be dragged out of
  // place.
  EXPECT_EQ(HTCLIENT, frame->NonClientHitTest(gfx::Point(10, 10)));
  EXPECT_EQ(HTCLIENT, frame->NonClientHitTest(gfx::Point(2, 2)));
  aura->SetFullscreen(false);

  // A new list replaces the old region.
  regions.resize(1);
  regions[0].bounds = gfx::Rect(0, 500, 100, 100);
  aura->UpdateDraggableRegions(regions);
  // The point in the old strip is plain page again, so the regions are rebuilt from the new list
  // and not added to the earlier ones.
  EXPECT_EQ(HTCLIENT, frame->NonClientHitTest(gfx::Point(10, 10)));
  EXPECT_EQ(HTCAPTION, frame->NonClientHitTest(gfx::Point(50, 550)));
}

TEST_F(NativeWindowAuraTest, DraggableRegionsBelowAToolbarAndOnFrames) {
  Shell* shell = NewShell(R"({"width": 800, "height": 600, "frame": false})");
  std::vector<qv::DraggableRegion> regions(1);
  regions[0].draggable = true;
  regions[0].bounds = gfx::Rect(0, 0, 800, 30);
  AuraOf(shell)->UpdateDraggableRegions(regions);
  views::NonClientView* frame = WidgetOf(shell)->non_client_view();
  // The page starts below the 25-pixel toolbar.
  EXPECT_EQ(HTCLIENT, frame->NonClientHitTest(gfx::Point(100, 10)));
  // Regions are given in page coordinates and shifted by the toolbar's height, so the 30-pixel
  // strip covers window rows 25 to 54. Row 40 is inside it, while row 10 belongs to the toolbar.
  EXPECT_EQ(HTCAPTION, frame->NonClientHitTest(gfx::Point(100, 40)));

  // A framed window has its own caption and ignores the page's regions.
  Shell* framed = NewShell();
  AuraOf(framed)->UpdateDraggableRegions(regions);
  EXPECT_FALSE(AuraOf(framed)->has_draggable_region());
}

TEST_F(NativeWindowAuraTest, Transparency) {
  Shell* shell = NewShell(R"({"frame": false, "transparent": true})");
  qv::NativeWindowAura* aura = AuraOf(shell);
  // The manifest alone makes the window transparent. The explicit call below repeats the request
  // and must leave it so.
  EXPECT_TRUE(aura->IsTransparent());
  EXPECT_TRUE(WidgetOf(shell)->IsTranslucent());
  ui::DesktopWindow* window = DesktopWindowOf(shell);

  aura->SetTransparent(true);
  EXPECT_TRUE(aura->IsTransparent());
  EXPECT_TRUE(window->frame_extended());
  EXPECT_TRUE(window->ex_style() & WS_EX_COMPOSITED);
  // The count is taken after the transparent calls, so the comparison below measures only the
  // switch back to opaque.
  int frame_changes = WidgetOf(shell)->frame_type_changed_count();

  aura->SetTransparent(false);
  EXPECT_FALSE(aura->IsTransparent());
  EXPECT_FALSE(window->frame_extended());
  EXPECT_FALSE(window->ex_style() & WS_EX_COMPOSITED);
  // Leaving transparency undoes the extended frame and the style bit and tells the widget once
  // that its frame type changed.
  EXPECT_EQ(frame_changes + 1, WidgetOf(shell)->frame_type_changed_count());

  // Without composition, or when the frame cannot be extended, the window
  // stays opaque.
  win::ServiceConfig::Get().composition_enabled = false;
  aura->SetTransparent(true);
  EXPECT_FALSE(aura->IsTransparent());
  // Each failure is cleared before the next is set, so every attempt is stopped by its own cause
  // and not by one left over.
  win::ServiceConfig::Reset();
  win::ServiceConfig::Get().dwm_extend_frame = E_FAIL;
  aura->SetTransparent(true);
  EXPECT_FALSE(aura->IsTransparent());
  win::ServiceConfig::Reset();
  // Desktop composition came with Windows Vista, so on XP the request must be turned down.
  base::win::SetVersionForTesting(base::win::VERSION_XP);
  aura->SetTransparent(true);
  EXPECT_FALSE(aura->IsTransparent());
}

// The native window carries a property with the address of its NativeWindowAura, so code that has
// only the window handle can find the object. The property holds a bare void pointer, so a reader
// must cast it back to exactly this type.
TEST_F(NativeWindowAuraTest, BrowserViewProperty) {
  Shell* shell = NewShell();
  HWND hwnd = views::HWNDForWidget(WidgetOf(shell));
  EXPECT_EQ(static_cast<void*>(AuraOf(shell)),
            GetPropW(hwnd, L"__BROWSER_VIEW__"));
}

}  // namespace
}  // namespace test
}  // namespace content
