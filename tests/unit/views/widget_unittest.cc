/*
 * Drives widgets through a simulated desktop and checks geometry, state changes, closing order,
 * hit testing, accelerators and native focus. A delegate that is also an observer writes each
 * notification into the fixture's log, so tests compare whole sequences and not just end states.
 * CreateWidget() builds and centres a window, clears the log of creation noise and remembers the
 * widget for TearDown(). Actions come either from widget calls or from the desktop window's
 * User... methods, which play the user. Without a message loop Close() finishes at once; with one,
 * destruction waits for the loop.
 */
#include "views/widget/widget.h"

#include <stdlib.h>

#include <string>
#include <vector>

#include "base/message_loop/message_loop.h"
#include "base/message_loop/run_loop.h"
#include "gtest/gtest.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "views/focus/focus_manager.h"
#include "views/focus/widget_focus_manager.h"
#include "views/widget/widget_delegate.h"
#include "views/widget/widget_observer.h"
#include "views/window/client_view.h"
#include "views/window/hit_test.h"
#include "views/window/non_client_view.h"
#include "win/window_services.h"

namespace views {
namespace {

using Log = std::vector<std::string>;

// A delegate view that logs what the widget tells it, and whose size limits
// and abilities tests set.
class TestDelegate : public WidgetDelegateView, public WidgetObserver {
 public:
  // The log is borrowed and must outlive the delegate, whose destructor still writes to it.
  explicit TestDelegate(Log* log) : log_(log) {}
  ~TestDelegate() override { log_->push_back("delegate deleted"); }

  bool CanResize() const override { return resizable; }
  bool CanMaximize() const override { return resizable; }
  bool CanMinimize() const override { return true; }
  // The question is logged before it is answered, so a refused close leaves a trace as well.
  bool CanClose() override {
    log_->push_back("can close?");
    return can_close;
  }
  std::u16string GetWindowTitle() const override { return title; }
  gfx::Size GetMinimumSize() const override { return min_size; }
  gfx::Size GetMaximumSize() const override { return max_size; }

  void WindowClosing() override { log_->push_back("window closing"); }
  // The delegate owns itself and ends here; the log entry has to come first, as no member may be
  // touched after the delete.
  void DeleteDelegate() override {
    log_->push_back("delete delegate");
    delete this;
  }
  void OnWidgetMove() override { log_->push_back("move"); }
  void OnWindowSystemCommand(int command) override {
    log_->push_back("syscommand " + std::to_string(command));
  }
  void OnWindowSizeNotification(int type) override {
    log_->push_back("size " + std::to_string(type));
  }
  void OnWindowStateChanged() override { log_->push_back("state"); }

  // WidgetObserver:
  void OnWidgetClosing(Widget*) override { log_->push_back("closing"); }
  void OnWidgetDestroying(Widget*) override { log_->push_back("destroying"); }
  void OnWidgetDestroyed(Widget*) override { log_->push_back("destroyed"); }
  void OnWidgetActivationChanged(Widget*, bool active) override {
    log_->push_back(active ? "active" : "inactive");
  }
  void OnWidgetBoundsChanged(Widget*, const gfx::Rect& bounds) override {
    log_->push_back("bounds " + bounds.ToString());
  }
  void OnWidgetVisibilityChanged(Widget*, bool visible) override {
    log_->push_back(visible ? "visible" : "invisible");
  }

  // Tests change these between calls and then tell the widget through OnSizeConstraintsChanged()
  // or UpdateWindowTitle().
  bool resizable = true;
  bool can_close = true;
  std::u16string title = u"Title";
  gfx::Size min_size;
  gfx::Size max_size;

 private:
  Log* log_;
};

class WidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QV_JOURNAL");
    unsetenv("QV_DRIVER");
    ui::Desktop::ResetForTesting();
    win::ResetWindowServicesForTesting();
  }
  void TearDown() override {
    for (Widget* widget : open_) {
      // Many widgets delete themselves when closed, so the stored pointer may be stale. It is only
      // compared here, and CloseNow() is reached just when the native window still maps to that
      // widget.
      if (Widget::GetWidgetForNativeWindow(native_[widget]) == widget)
        widget->CloseNow();
    }
    ui::Desktop::ResetForTesting();
  }

  // A native-frame (or frameless) window whose content area is
  // |content|, centred as a native window would be.
  Widget* CreateWidget(bool frameless,
                       gfx::Size content = gfx::Size(400, 300)) {
    // Points at the delegate of the latest widget only; a test with two widgets must use it before
    // creating the second.
    delegate_ = new TestDelegate(&log_);
    Widget* widget = new Widget();
    Widget::InitParams params(Widget::InitParams::TYPE_WINDOW);
    params.delegate = delegate_;
    params.remove_standard_frame = frameless;
    widget->Init(params);
    // Added after Init(), so observer events from creation are not seen; what the delegate itself
    // was told is dropped by the clear below.
    widget->AddObserver(delegate_);
    // Converts a content size to a window size. With the native frame 400x300 becomes 416x339: 8
    // pixels at the left, right and bottom and 31 at the top. A frameless window keeps its size.
    gfx::Rect window =
        widget->non_client_view()->GetWindowBoundsForClientBounds(
            gfx::Rect(content));
    widget->CenterWindow(window.size());
    open_.push_back(widget);
    // Stored now because the widget cannot be asked for its handle once it has deleted itself.
    native_[widget] = widget->GetNativeWindow();
    log_.clear();
    return widget;
  }

  Log log_;
  // Not owned: the delegate deletes itself when its widget goes away.
  TestDelegate* delegate_ = nullptr;
  std::vector<Widget*> open_;
  // Keyed by pointer value, so a lookup stays valid for a widget that no longer exists.
  std::map<Widget*, gfx::NativeWindow> native_;
};

TEST_F(WidgetTest, ContentSizeIsNotWindowSize) {
  Widget* framed = CreateWidget(false);
  // Centred in an area of 1920x1040: (1920 - 416) / 2 = 752 and (1040 - 339) / 2 = 350, rounded
  // down. The content then starts at 752 + 8 = 760 and 350 + 31 = 381.
  EXPECT_EQ(gfx::Rect(752, 350, 416, 339), framed->GetWindowBoundsInScreen());
  EXPECT_EQ(gfx::Rect(760, 381, 400, 300),
            framed->GetClientAreaBoundsInScreen());
  EXPECT_EQ(gfx::Rect(760, 381, 400, 300), delegate_->GetBoundsInScreen());
  EXPECT_EQ(
      "NativeFrameView",
      std::string(framed->non_client_view()->frame_view()->GetClassName()));

  Widget* frameless = CreateWidget(true);
  EXPECT_EQ(gfx::Size(400, 300), frameless->GetWindowBoundsInScreen().size());
  EXPECT_EQ(frameless->GetWindowBoundsInScreen(),
            frameless->GetClientAreaBoundsInScreen());
  EXPECT_EQ(0u, frameless->desktop_window()->style() & WS_CAPTION);
  EXPECT_NE(0u, framed->desktop_window()->style() & WS_CAPTION);
}

TEST_F(WidgetTest, MaximizeAndRestoreReachObserversInOrder) {
  Widget* widget = CreateWidget(false);
  widget->Show();
  EXPECT_EQ((Log{"visible", "active"}), log_);
  log_.clear();

  // A call from the program logs no system command, unlike the user's restore below. The bounds
  // notification is expected twice, so a handler of it must cope with repeats.
  widget->Maximize();
  EXPECT_EQ((Log{"move", "bounds 0,0 1920x1040", "bounds 0,0 1920x1040",
                 "size 2", "state"}),
            log_);
  EXPECT_TRUE(widget->IsMaximized());
  EXPECT_EQ(gfx::Rect(752, 350, 416, 339), widget->GetRestoredBounds());
  log_.clear();

  // The user restores with the caption button: the system command first.
  widget->desktop_window()->UserRestore();
  EXPECT_EQ((Log{"syscommand 61728", "move", "bounds 752,350 416x339",
                 "bounds 752,350 416x339", "size 0", "state"}),
            log_);
  log_.clear();

  widget->desktop_window()->UserMinimize();
  // Minimizing reports no move and no new bounds, and the loss of activation comes last, after the
  // state change.
  EXPECT_EQ((Log{"syscommand 61472", "size 1", "state", "inactive"}), log_);
}

TEST_F(WidgetTest, FullscreenAndShowStates) {
  Widget* widget = CreateWidget(false);
  widget->Show();
  widget->SetFullscreen(true);
  EXPECT_TRUE(widget->IsFullscreen());
  // The client area covers the full 1080 rows, not the 1040 a maximized window gets, and has no
  // frame insets. Leaving full screen must bring the frame and the earlier position back.
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1080), widget->GetClientAreaBoundsInScreen());
  EXPECT_EQ(gfx::Rect(0, 0, 1920, 1080), delegate_->bounds());
  widget->SetFullscreen(false);
  EXPECT_EQ(gfx::Rect(760, 381, 400, 300),
            widget->GetClientAreaBoundsInScreen());

  // A full-screen initial state shown inactive stays full screen without
  // taking activation.
  TestDelegate* delegate = new TestDelegate(&log_);
  Widget* inactive = new Widget();
  Widget::InitParams params;
  params.delegate = delegate;
  params.show_state = ui::SHOW_STATE_FULLSCREEN;
  inactive->Init(params);
  open_.push_back(inactive);
  native_[inactive] = inactive->GetNativeWindow();
  inactive->ShowInactive();
  EXPECT_TRUE(inactive->IsFullscreen());
  EXPECT_FALSE(inactive->IsActive());
  EXPECT_TRUE(widget->IsActive());
}

TEST_F(WidgetTest, CloseAsksThenTearsDownInOrder) {
  Widget* widget = CreateWidget(false);
  widget->Show();
  delegate_->can_close = false;
  log_.clear();
  widget->Close();
  // A refusal must stop everything: no other notification is logged and the window stays visible.
  EXPECT_EQ((Log{"can close?"}), log_);
  EXPECT_TRUE(widget->IsVisible());

  delegate_->can_close = true;
  log_.clear();
  // The id is read beforehand, since the widget and its window are gone when UserClose() returns.
  int id = widget->desktop_window()->id();
  // The user's close button asks the same way.
  widget->desktop_window()->UserClose();
  // The order is a contract. Observers hear of the closing before the window hides, and of the
  // destroying before the delegate's WindowClosing(). The delegate is deleted last, so it can
  // receive all of the earlier calls.
  EXPECT_EQ((Log{"can close?", "closing", "invisible", "inactive", "destroying",
                 "window closing", "destroyed", "delete delegate",
                 "delegate deleted"}),
            log_);
  EXPECT_EQ(nullptr, ui::Desktop::Get()->GetWindow(id));
  // The widget deleted itself (NATIVE_WIDGET_OWNS_WIDGET).
  EXPECT_EQ(nullptr, Widget::GetWidgetForNativeWindow(native_[widget]));
}

TEST_F(WidgetTest, ContentsSizeLimitsBecomeWindowLimits) {
  Widget* widget = CreateWidget(false);
  widget->Show();
  // Limits are given for the contents and the frame is added on top: 200x100 becomes a window
  // minimum of 216x139, and a width of 800 becomes 816. A height of 0 means unlimited, so it must
  // not turn into 39.
  delegate_->min_size = gfx::Size(200, 100);
  delegate_->max_size = gfx::Size(800, 0);
  widget->OnSizeConstraintsChanged();
  const struct {
    gfx::Size requested;
    gfx::Size expected;
  } kCases[] = {
      {{10, 10}, {216, 139}}, {{5000, 3000}, {816, 3000}},  // No height limit.
  };
  for (const auto& c : kCases) {
    widget->SetSize(c.requested);
    EXPECT_EQ(c.expected, widget->GetWindowBoundsInScreen().size());
  }
  // The user cannot drag past them either.
  widget->desktop_window()->UserSetBounds(gfx::Rect(0, 0, 1, 1));
  EXPECT_EQ(gfx::Size(216, 139), widget->GetWindowBoundsInScreen().size());

  // Without transparency allowed the resize bits go with resizing.
  Widget::SetTransparencyAllowed(false);
  delegate_->resizable = false;
  widget->OnSizeConstraintsChanged();
  Widget::SetTransparencyAllowed(true);
  EXPECT_EQ(0u, widget->desktop_window()->style() & WS_THICKFRAME);
  widget->desktop_window()->UserSetBounds(gfx::Rect(5, 5, 500, 500));
  // For a window that cannot be resized the user's change is split: the move to 5,5 is accepted,
  // while the size stays 216x139 and not 500x500.
  EXPECT_EQ(gfx::Rect(5, 5, 216, 139), widget->GetWindowBoundsInScreen());
}

TEST_F(WidgetTest, TitleIconAndShape) {
  Widget* widget = CreateWidget(true);
  delegate_->title = u"Caf\u00e9";
  widget->UpdateWindowTitle();
  // The title goes in as UTF-16 and the desktop stores UTF-8, where U+00E9 takes the two bytes C3
  // A9.
  EXPECT_EQ("Caf\xC3\xA9", widget->desktop_window()->title());
  std::vector<gfx::Rect> shape = {gfx::Rect(0, 0, 10, 10)};
  // The shape is a local passed by address, so the caller keeps ownership. A null pointer removes
  // the region altogether instead of setting an empty one.
  widget->SetShape(&shape);
  ASSERT_TRUE(widget->desktop_window()->region());
  EXPECT_EQ(shape, *widget->desktop_window()->region());
  widget->SetShape(nullptr);
  EXPECT_FALSE(widget->desktop_window()->region());
  widget->SetAlwaysOnTop(true);
  EXPECT_TRUE(widget->IsAlwaysOnTop());
  EXPECT_NE(0u, widget->desktop_window()->ex_style() & WS_EX_TOPMOST);
}

TEST_F(WidgetTest, FrameHitTest) {
  Widget* widget = CreateWidget(false, gfx::Size(800, 600));
  NonClientFrameView* frame = widget->non_client_view()->frame_view();
  // Points count from the window's top left corner, and 800x600 of content makes a window of
  // 816x639. So x = 813 lies in the right border, which starts at 808, y = 636 lies in the bottom
  // one, which starts at 631, and y = 15 is in the caption above 31.
  const struct {
    gfx::Point point;
    int expected;
  } kCases[] = {
      {{100, 100}, HTCLIENT},      {{100, 15}, HTCAPTION},
      {{2, 300}, HTLEFT},          {{2, 2}, HTTOPLEFT},
      {{813, 300}, HTRIGHT},       {{400, 636}, HTBOTTOM},
      {{813, 636}, HTBOTTOMRIGHT}, {{100, 2}, HTTOP},
      {{-1, 5}, HTNOWHERE},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.expected, frame->NonClientHitTest(c.point))
        << c.point.ToString();
  delegate_->resizable = false;
  // The same point gave HTLEFT while resizing was allowed. A fixed-size window still has a border
  // there, but one that offers no resizing.
  EXPECT_EQ(HTBORDER, frame->NonClientHitTest(gfx::Point(2, 300)));
}

TEST_F(WidgetTest, GetHTComponentForFrameTable) {
  Widget* widget = CreateWidget(true, gfx::Size(800, 600));
  NonClientFrameView* frame = widget->non_client_view()->frame_view();
  // The border is 5 thick and corners reach 16 along an edge: at y = 2, x = 10 still counts as the
  // corner while x = 20 is plain top edge. The frameless window is exactly 800x600, so 797,599 is
  // in the bottom right corner.
  const struct {
    gfx::Point point;
    int border;
    int expected;
  } kCases[] = {
      {{2, 300}, 5, HTLEFT},          {{2, 2}, 5, HTTOPLEFT},
      {{10, 2}, 5, HTTOPLEFT},        {{20, 2}, 5, HTTOP},
      {{797, 599}, 5, HTBOTTOMRIGHT}, {{400, 300}, 5, HTNOWHERE},
      {{2, 300}, 0, HTNOWHERE},  // Maximized windows have no border.
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected, frame->GetHTComponentForFrame(c.point, c.border,
                                                        c.border, 16, 16, true))
        << c.point.ToString();
  }
}

TEST_F(WidgetTest, CloseWaitsForTheLoopWhenThereIsOne) {
  // With a loop present Close() must not destroy the widget inside the call, as callers further up
  // the stack may still be using it.
  base::MessageLoop loop(base::MessageLoop::TYPE_UI);
  Widget* widget = CreateWidget(false);
  widget->Show();
  log_.clear();
  int id = widget->desktop_window()->id();
  widget->Close();
  // Closing started; the window is hidden but not gone inside Close().
  EXPECT_EQ((Log{"can close?", "closing", "invisible", "inactive"}), log_);
  EXPECT_TRUE(widget->IsClosed());
  // Checked by id through the desktop, which still works after the loop has run and the widget
  // pointer is dead.
  ASSERT_NE(nullptr, ui::Desktop::Get()->GetWindow(id));
  widget->Close();  // A second Close() while closing does nothing.
  base::RunLoop().RunUntilIdle();
  EXPECT_EQ(nullptr, ui::Desktop::Get()->GetWindow(id));
  EXPECT_EQ("delegate deleted", log_.back());
}

TEST_F(WidgetTest, OwnerDeletingTheWidgetTakesTheWindowDown) {
  // Not entered into open_, because this test owns the widget and deletes it itself.
  Widget* widget = new Widget();
  Widget::InitParams params(Widget::InitParams::TYPE_WINDOW_FRAMELESS);
  params.ownership = Widget::InitParams::WIDGET_OWNS_NATIVE_WIDGET;
  params.bounds = gfx::Rect(1, 2, 30, 40);
  widget->Init(params);  // No delegate: the widget makes its own.
  EXPECT_EQ(gfx::Rect(1, 2, 30, 40), widget->GetClientAreaBoundsInScreen());
  widget->ShowWithWindowState(ui::SHOW_STATE_MAXIMIZED);
  EXPECT_TRUE(widget->IsMaximized());
  int id = widget->desktop_window()->id();
  // Closing keeps an owned widget alive; deleting it is the owner's job.
  widget->CloseNow();
  EXPECT_EQ(nullptr, ui::Desktop::Get()->GetWindow(id));
  EXPECT_FALSE(widget->IsVisible());
  delete widget;

  Widget* second = new Widget();
  params.bounds = gfx::Rect();
  second->Init(params);
  // Without bounds a window gets a default size, centred.
  EXPECT_EQ(gfx::Rect(760, 370, 400, 300), second->GetWindowBoundsInScreen());
  id = second->desktop_window()->id();
  // Deleted without closing first: the destructor alone must take the native window down.
  delete second;
  EXPECT_EQ(nullptr, ui::Desktop::Get()->GetWindow(id));
}

// Logs its name whenever it is asked, and its return value decides whether the search goes on to
// the next target.
class Target : public ui::AcceleratorTarget {
 public:
  Target(Log* log, const char* name, bool handles)
      : log_(log), name_(name), handles_(handles) {}
  bool AcceleratorPressed(const ui::Accelerator&) override {
    log_->push_back(name_);
    return handles_;
  }
  bool CanHandleAccelerators() const override { return true; }

 private:
  Log* log_;
  const char* name_;
  bool handles_;
};

TEST_F(WidgetTest, AcceleratorsByPriorityAndKeyPresses) {
  Widget* widget = CreateWidget(false);
  widget->Show();
  FocusManager* focus = widget->GetFocusManager();
  // A separate log keeps the widget's own notifications out of the sequences compared here.
  Log log;
  Target normal_old(&log, "old", false), normal_new(&log, "new", false),
      high(&log, "high", true);
  ui::Accelerator ctrl_s(ui::VKEY_A, ui::EF_CONTROL_DOWN);
  focus->RegisterAccelerator(ctrl_s, FocusManager::kNormalPriority,
                             &normal_old);
  focus->RegisterAccelerator(ctrl_s, FocusManager::kNormalPriority,
                             &normal_new);
  // Among targets of equal priority the latest registered is asked first. Both decline, so both
  // are logged and the result is false.
  EXPECT_FALSE(focus->ProcessAccelerator(ctrl_s));
  EXPECT_EQ((Log{"new", "old"}), log);

  focus->RegisterAccelerator(ctrl_s, FocusManager::kHighPriority, &high);
  log.clear();
  // The key arrives through the desktop, as a key press in the window.
  EXPECT_TRUE(
      widget->desktop_window()->UserKeyPress(ui::VKEY_A, ui::EF_CONTROL_DOWN));
  // The high priority target is asked before the others and handles the key, so neither normal
  // target appears.
  EXPECT_EQ((Log{"high"}), log);
  EXPECT_TRUE(focus->HasPriorityHandler(ctrl_s));

  // The first call drops all registrations of a target, the second just one accelerator; what
  // remains is the oldest target.
  focus->UnregisterAccelerators(&high);
  focus->UnregisterAccelerator(ctrl_s, &normal_new);
  log.clear();
  focus->ProcessAccelerator(ctrl_s);
  EXPECT_EQ((Log{"old"}), log);
  // Modifiers are part of the match: the same key without Control finds no target.
  EXPECT_FALSE(focus->ProcessAccelerator(ui::Accelerator(ui::VKEY_A, 0)));
}

class FocusListener : public WidgetFocusChangeListener {
 public:
  void OnNativeFocusChange(gfx::NativeView before,
                           gfx::NativeView now) override {
    changes.push_back({before, now});
  }
  // Pairs of the view that had focus and the view that has it now, in order of arrival.
  std::vector<std::pair<gfx::NativeView, gfx::NativeView>> changes;
};

TEST_F(WidgetTest, NativeFocusFollowsActivationAndChildViews) {
  FocusListener listener;
  // The manager is a singleton that outlives this test, so the local listener must be removed
  // again before it goes out of scope.
  WidgetFocusManager::GetInstance()->AddFocusChangeListener(&listener);
  Widget* first = CreateWidget(false);
  Widget* second = CreateWidget(false);
  // A view inside the second window but with no widget of its own, standing for embedded content
  // that can take native focus.
  ui::DesktopNativeView child("web view", second->GetNativeView());
  first->Show();
  second->Show();
  WidgetFocusManager::GetInstance()->OnNativeFocusChanged(&child);
  // One change for each of the two Show() calls and one for the child; creating the hidden windows
  // adds none.
  ASSERT_EQ(3u, listener.changes.size());
  EXPECT_EQ(first->GetNativeView(), listener.changes[0].second);
  EXPECT_EQ(second->GetNativeView(), listener.changes[1].second);
  EXPECT_EQ(&child, listener.changes[2].second);
  EXPECT_TRUE(second->GetNativeView()->Contains(listener.changes[2].second));
  WidgetFocusManager::GetInstance()->RemoveFocusChangeListener(&listener);
}

}  // namespace
}  // namespace views
