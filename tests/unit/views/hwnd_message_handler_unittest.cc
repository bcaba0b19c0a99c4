/*
 * Builds widgets on a simulated desktop and checks what the window handler behind them does to the
 * window: style bits, region, client area, and the route by which frames are painted. The
 * fixture's Make() closes the previous widget and builds the next, so a test can walk a table of
 * cases with one window at a time. Two process-wide switches, for transparency and for CPU
 * drawing, decide many of the answers; tests set them before Make(), and TearDown() puts them back
 * for the next test.
 */
#include "views/win/hwnd_message_handler.h"

#include <stdlib.h>

#include <string>

#include "gtest/gtest.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "views/widget/widget.h"
#include "views/widget/widget_delegate.h"
#include "views/win/hwnd_util.h"
#include "win/window_services.h"

namespace views {
namespace {

// One flag answers both the resize and the maximize question, so clearing it concerns both bits of
// kResize at once, while minimizing stays allowed.
class Delegate : public WidgetDelegateView {
 public:
  bool CanResize() const override { return resizable; }
  bool CanMaximize() const override { return resizable; }
  bool CanMinimize() const override { return true; }
  bool resizable = true;
};

constexpr uint32_t kResize = WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr uint32_t kAll = WS_OVERLAPPEDWINDOW;
constexpr uint32_t kNoCaption = kAll & ~WS_CAPTION;
constexpr uint32_t kNoCaptionNoThick = kAll & ~(WS_CAPTION | WS_THICKFRAME);

class HWNDMessageHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The variables are cleared before the reset because the next desktop picks up its driver
    // rules from the environment; values inherited from the shell would otherwise steer the test.
    unsetenv("QV_JOURNAL");
    unsetenv("QV_DRIVER");
    ui::Desktop::ResetForTesting();
    win::ResetWindowServicesForTesting();
  }
  void TearDown() override {
    // The widget has to close while the desktop its window lives on still exists, so this comes
    // before the reset.
    if (widget_)
      widget_->CloseNow();
    SetTransparencyAllowed(true);
    SetForceCpuDraw(false);
    ui::Desktop::ResetForTesting();
  }

  Widget* Make(bool frameless, bool translucent, bool resizable) {
    // The pointer is about to be overwritten and TearDown() closes just the last widget, so an
    // earlier one must be closed here.
    if (widget_)
      widget_->CloseNow();
    delegate_ = new Delegate();
    // Set before Init(), because the window's first style already depends on the answer: a framed
    // window with transparency allowed starts without kResize when this is false.
    delegate_->resizable = resizable;
    widget_ = new Widget();
    Widget::InitParams params(Widget::InitParams::TYPE_WINDOW);
    params.delegate = delegate_;
    params.remove_standard_frame = frameless;
    params.bounds = gfx::Rect(10, 20, 300, 200);
    if (translucent)
      params.opacity = Widget::InitParams::TRANSLUCENT_WINDOW;
    widget_->Init(params);
    return widget_;
  }
  ui::DesktopWindow* window() { return widget_->desktop_window(); }

  Widget* widget_ = nullptr;
  Delegate* delegate_ = nullptr;
};

TEST_F(HWNDMessageHandlerTest, StylesRegionsAndClientAreaByCombination) {
  // The last columns show how the switch matters later on: with transparency allowed, a window
  // created resizable keeps kResize after resizing is taken away; without it, both bits go.
  const struct Case {
    bool allowed, frameless, translucent, resizable;
    uint32_t created;          // Of WS_OVERLAPPEDWINDOW.
    int create_frame_changes;  // WM_CREATE's frame change.
    uint32_t not_resizable;    // Of kResize after resizing is taken away.
    bool full_region;          // The region is the whole window.
  } kCases[] = {
      {true, false, false, true, kAll, 0, kResize, false},
      {true, false, false, false, kAll & ~kResize, 0, 0, false},
      {true, true, false, true, kNoCaption, 1, kResize, false},
      // Frameless: every bit whatever the answers, less the caption.
      {true, true, false, false, kNoCaption, 1, kResize, false},
      {true, false, true, true, kAll, 0, kResize, true},
      {true, true, true, true, kNoCaption, 0, kResize, true},
      {true, true, true, false, kNoCaption, 0, kResize, true},
      {false, false, false, true, kAll, 0, 0, false},
      {false, true, false, true, kNoCaption, 1, 0, false},
      // Without transparency a composited window loses caption and thick
      // frame at creation.
      {false, false, true, true, kNoCaptionNoThick, 0, 0, false},
      {false, true, true, true, kNoCaptionNoThick, 1, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "allowed " << c.allowed << " frameless " << c.frameless
                 << " translucent " << c.translucent << " resizable "
                 << c.resizable);
    SetTransparencyAllowed(c.allowed);
    Make(c.frameless, c.translucent, c.resizable);
    EXPECT_EQ(c.created, window()->style() & kAll);
    // The composited bit and the extended frame follow the request for translucency even in the
    // rows where transparency is not allowed; those rows differ in caption, thick frame and region
    // instead.
    EXPECT_EQ(c.translucent, (window()->ex_style() & WS_EX_COMPOSITED) != 0);
    EXPECT_EQ(c.translucent, window()->frame_extended());
    // Read before the resizing and maximizing below, so that creation alone accounts for the
    // count.
    EXPECT_EQ(c.create_frame_changes, window()->frame_change_count());
    // WM_NCCALCSIZE: a frameless window is all client area.
    if (c.frameless)
      EXPECT_EQ(window()->bounds(), window()->client_bounds());
    else
      EXPECT_NE(window()->bounds(), window()->client_bounds());

    // A size other than the 300x200 given at creation shows that the region follows the window. It
    // is in window coordinates, hence the origin 0,0 although the window sits at 10,20.
    widget_->SetSize(gfx::Size(320, 240));
    if (c.full_region) {
      ASSERT_TRUE(window()->region());
      EXPECT_EQ(std::vector<gfx::Rect>{gfx::Rect(0, 0, 320, 240)},
                *window()->region());
      widget_->Maximize();
      ASSERT_TRUE(window()->region());
      EXPECT_EQ(window()->bounds().size(), window()->region()->front().size());
      widget_->Restore();
    } else {
      EXPECT_FALSE(window()->region());
    }

    delegate_->resizable = false;
    widget_->OnSizeConstraintsChanged();
    EXPECT_EQ(c.not_resizable, window()->style() & kResize);
    // Only the bits the size answers govern moved.
    EXPECT_EQ(c.created & ~kResize, window()->style() & kAll & ~kResize);
  }
}

// For wParam TRUE the handler computes the area itself for a frameless window; for FALSE it does
// so only if the window is also translucent and transparency is allowed.
TEST_F(HWNDMessageHandlerTest, NCCalcSizeForBothForms) {
  const struct {
    bool allowed, frameless, translucent;
    bool with_params, plain_rect;  // Computed here for wParam TRUE / FALSE.
  } kCases[] = {
      {true, true, true, true, true},
      {true, true, false, true, false},
      {false, true, true, true, false},
      {true, false, true, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.allowed << c.frameless << c.translucent);
    SetTransparencyAllowed(c.allowed);
    Make(c.frameless, c.translucent, true);
    window()->client_bounds();  // The first WM_NCCALCSIZE has been.
    // The insets start at 1 on each side so that the handler clearing them can be seen.
    gfx::Insets insets(1, 1, 1, 1);
    EXPECT_EQ(c.with_params,
              widget_->message_handler()->OnNCCalcSize(true, &insets));
    if (c.with_params)
      EXPECT_TRUE(insets.IsEmpty());
    EXPECT_EQ(c.plain_rect,
              widget_->message_handler()->OnNCCalcSize(false, &insets));
  }
}

TEST_F(HWNDMessageHandlerTest, StyleChangesAreRecordedOnlyWithTransparency) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    SetTransparencyAllowed(allowed);
    Make(true, true, true);
    HWNDMessageHandler* handler = widget_->message_handler();
    HWND hwnd = HWNDForWidget(widget_);
    ASSERT_EQ(handler, HWNDMessageHandler::ForHWND(hwnd));
    // The bit is taken off through the window API, not through the widget, so the handler learns
    // of it only from the style change message. With transparency allowed its cached copy follows;
    // otherwise the copy still holds the bit.
    SetWindowLongW(hwnd, GWL_EXSTYLE,
                   GetWindowLongW(hwnd, GWL_EXSTYLE) & ~WS_EX_COMPOSITED);
    EXPECT_EQ(allowed ? 0u : static_cast<uint32_t>(WS_EX_COMPOSITED),
              handler->cached_ex_style() & WS_EX_COMPOSITED);
  }
}

TEST_F(HWNDMessageHandlerTest, FrameTypeChangesAndPaintPaths) {
  const struct Case {
    bool force_cpu, frameless, translucent;
    int policy;        // DWMWA_NCRENDERING_POLICY after the change.
    int repaint_pair;  // Frame changes a frame-type change adds.
    bool layered;      // Frames go out through UpdateLayeredWindow.
    bool dc;           // Frames go out through the window's DC.
  } kCases[] = {
      {false, false, false, DWMNCRP_ENABLED, 2, false, false},
      {false, true, true, DWMNCRP_DISABLED, 0, false, false},
      {true, false, false, DWMNCRP_ENABLED, 0, false, true},
      {true, false, true, DWMNCRP_ENABLED, 0, false, true},
      {true, true, true, DWMNCRP_DISABLED, 0, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "cpu " << c.force_cpu << " frameless " << c.frameless
                 << " translucent " << c.translucent);
    SetForceCpuDraw(c.force_cpu);
    Make(c.frameless, c.translucent, true);
    widget_->Show();
    // Taken after Show(), so the comparison below measures just what FrameTypeChanged() adds: two
    // frame changes for the framed, opaque, accelerated window and none in the other rows.
    const int changes = window()->frame_change_count();
    widget_->FrameTypeChanged();
    EXPECT_EQ(c.policy, window()->nc_rendering_policy());
    EXPECT_EQ(changes + c.repaint_pair, window()->frame_change_count());
    EXPECT_TRUE(window()->visible());

    // Resizing causes a fresh paint at a known size, which is where the 200 * 100 = 20000
    // transparent pixels expected below come from.
    widget_->SetSize(gfx::Size(200, 100));
    // WM_PAINT takes the accelerated path unless the CPU draws.
    EXPECT_EQ(!c.force_cpu, window()->paint_count("accelerated") > 0);
    EXPECT_EQ(c.dc, window()->paint_count("dc") > 0);
    EXPECT_EQ(c.layered, window()->layered_count() > 0);
    if (c.layered) {
      const ui::DesktopWindow::LayeredUpdate& push = window()->last_layered();
      EXPECT_EQ(window()->bounds(), push.bounds);
      EXPECT_EQ(RGB(255, 255, 255), push.color_key);
      EXPECT_EQ(255, push.constant_alpha);
      EXPECT_TRUE(push.per_pixel_alpha);
      EXPECT_EQ(ULW_ALPHA, push.flags);
      // The transparent window's clear background keeps its alpha.
      EXPECT_EQ(200 * 100, push.transparent_pixels);
      // Masking both bits and expecting one proves a swap: the window was created composited and
      // must have lost that bit on becoming layered.
      EXPECT_EQ(WS_EX_LAYERED,
                window()->ex_style() & (WS_EX_LAYERED | WS_EX_COMPOSITED));
    }
  }
}

TEST_F(HWNDMessageHandlerTest, FramelessWindowTurnedTransparentGoesLayered) {
  SetForceCpuDraw(true);
  Make(true, false, true);
  widget_->Show();
  EXPECT_EQ(0, window()->layered_count());
  HWND hwnd = HWNDForWidget(widget_);
  // Turning the composited bit on after creation must be enough to move the next CPU-drawn frame
  // from the window's DC to a layered update.
  SetWindowLongW(hwnd, GWL_EXSTYLE,
                 GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_COMPOSITED);
  widget_->PaintFrame(gfx::Rect(0, 0, 10, 10));
  EXPECT_EQ(1, window()->layered_count());
  // Damage outside the viewport draws nothing.
  widget_->PaintFrame(gfx::Rect(5000, 5000, 10, 10));
  EXPECT_EQ(1, window()->layered_count());
}

}  // namespace
}  // namespace views
