#include "views/win/hwnd_message_handler.h"

#include <map>

#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "win/hwnd_util.h"
#include "win/window_services.h"
#include "win/windows_version.h"

namespace views {

namespace {

bool g_transparency_allowed = true;
bool g_force_cpu_draw = false;

// SetWindowPos flags of a frame change that moves nothing (0x0737).
constexpr UINT kFrameChangeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
    SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
// The hide and the show that make the system repaint a native frame.
constexpr UINT kRepaintHideFlags =
    SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;  // 0x0087
constexpr UINT kRepaintShowFlags =
    SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;  // 0x0047

std::map<HWND, HWNDMessageHandler*>& Handlers() {
  static auto* handlers = new std::map<HWND, HWNDMessageHandler*>();
  return *handlers;
}

// A region made of |rects| (window coordinates); null for none.
HRGN RegionFromRects(const std::vector<gfx::Rect>& rects) {
  if (rects.empty())
    return nullptr;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const gfx::Rect& rect : rects) {
    HRGN part = CreateRectRgn(rect.x(), rect.y(), rect.right(), rect.bottom());
    CombineRgn(region, region, part, RGN_OR);
    DeleteObject(part);
  }
  return region;
}

}  // namespace

void SetTransparencyAllowed(bool allowed) {
  g_transparency_allowed = allowed;
}

bool IsTransparencyAllowed() {
  return g_transparency_allowed;
}

void SetForceCpuDraw(bool force) {
  g_force_cpu_draw = force;
}

bool IsForceCpuDraw() {
  return g_force_cpu_draw;
}

HWNDMessageHandler::HWNDMessageHandler(HWNDMessageHandlerDelegate* delegate,
                                       bool frameless,
                                       bool popup_or_child,
                                       uint32_t style,
                                       uint32_t ex_style)
    : delegate_(delegate),
      frameless_(frameless),
      popup_or_child_(popup_or_child),
      cached_style_(style),
      cached_ex_style_(ex_style) {}

HWNDMessageHandler::~HWNDMessageHandler() {
  OnWindowGone();
}

// static
HWNDMessageHandler* HWNDMessageHandler::ForHWND(HWND hwnd) {
  auto it = Handlers().find(hwnd);
  return it == Handlers().end() ? nullptr : it->second;
}

// static
uint32_t HWNDMessageHandler::CreationStyle(uint32_t base_style,
                                           uint32_t ex_style,
                                           bool frameless,
                                           bool can_resize,
                                           bool can_maximize,
                                           bool can_minimize) {
  uint32_t style = base_style | WS_OVERLAPPEDWINDOW;
  if (!can_maximize)
    style &= ~WS_MAXIMIZEBOX;
  if (!can_minimize)
    style &= ~WS_MINIMIZEBOX;
  if (!can_resize)
    style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  // A frameless window carries every overlapped-window bit whatever the
  // answers were; its caption goes below or at WM_CREATE.
  if (frameless)
    style |= WS_OVERLAPPEDWINDOW;
  const bool composited = (ex_style & WS_EX_COMPOSITED) != 0;
  if (composited && !g_transparency_allowed)
    style &= ~(WS_CAPTION | WS_THICKFRAME);
  // With transparency allowed a composited frameless window keeps its
  // thick frame (the resizable border); one with a frame keeps both.
  if (composited && g_transparency_allowed && frameless)
    style &= ~WS_CAPTION;
  return style;
}

bool HWNDMessageHandler::IsComposited() const {
  return (cached_ex_style_ & WS_EX_COMPOSITED) != 0;
}

void HWNDMessageHandler::OnCreate(HWND hwnd) {
  hwnd_ = hwnd;
  Handlers()[hwnd] = this;
  // A composited window's frame covers its whole client area (glass), so
  // its transparent pixels show what is behind.
  if (IsComposited() && base::win::GetVersion() >= base::win::VERSION_VISTA) {
    MARGINS whole = {-1, -1, -1, -1};
    DwmExtendFrameIntoClientArea(hwnd_, &whole);
  }
  // A composited frameless window keeps the style it was made with when
  // transparency is allowed; other frameless windows lose the caption.
  if (frameless_ && (!g_transparency_allowed || !IsComposited())) {
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    SetWindowLongW(hwnd_, GWL_STYLE, style & ~static_cast<LONG>(WS_CAPTION));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kFrameChangeFlags);
  }
}

bool HWNDMessageHandler::OnNCCalcSize(bool wparam, gfx::Insets* insets) {
  if (!hwnd_)
    return false;
  if (first_nccalcsize_) {
    first_nccalcsize_ = false;
    if (GetWindowLongW(hwnd_, GWL_STYLE) & static_cast<LONG>(WS_CAPTION))
      return false;
  }
  gfx::Insets client_insets;
  const bool has_insets = delegate_->GetClientAreaInsets(&client_insets);
  const bool compute = has_insets || fullscreen_ || (wparam && frameless_) ||
                       (g_transparency_allowed && IsComposited() && frameless_);
  if (!compute)
    return false;
  // Without insets the whole window is client area.
  *insets = has_insets ? client_insets : gfx::Insets();
  return true;
}

void HWNDMessageHandler::OnStyleChanging(int index, const STYLESTRUCT& change) {
  if (!g_transparency_allowed)
    return;
  if (index == GWL_STYLE)
    cached_style_ = change.styleNew;
  else if (index == GWL_EXSTYLE)
    cached_ex_style_ = change.styleNew;
}

void HWNDMessageHandler::OnPaint(const gfx::Rect& invalid) {
  if (delegate_->HandlePaintAccelerated(invalid))
    return;
  // The software paint asks the compositor for a redraw with no damage of
  // its own.
  delegate_->HandlePaint(gfx::Rect());
}

void HWNDMessageHandler::ResetWindowRegion(bool force, bool redraw) {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd_);
  if (!window)
    return;
  if (!IsComposited() && !custom_region_ &&
      (!delegate_->IsUsingCustomFrame() || !delegate_->IsWidgetWindow())) {
    if (force)
      SetWindowRgn(hwnd_, nullptr, redraw);
    return;
  }
  const gfx::Size size = window->bounds().size();
  HRGN new_region = nullptr;
  if (custom_region_) {
    new_region = RegionFromRects(*custom_region_);
  } else if (g_transparency_allowed && IsComposited()) {
    new_region = CreateRectRgn(0, 0, size.width(), size.height());
  } else if (window->IsMaximized()) {
    gfx::Rect work_area =
        ui::Desktop::Get()->GetDisplayMatching(window->bounds()).work_area;
    work_area.Offset(-window->bounds().x(), -window->bounds().y());
    new_region = CreateRectRgn(work_area.x(), work_area.y(), work_area.right(),
                               work_area.bottom());
  } else {
    new_region = RegionFromRects(delegate_->GetWindowMask(size));
  }
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool has_current = GetWindowRgn(hwnd_, current) != 0;
  const bool differs = has_current != (new_region != nullptr) ||
                       (new_region && !EqualRgn(current, new_region));
  DeleteObject(current);
  if (differs)
    SetWindowRgn(hwnd_, new_region, redraw);  // Takes the region.
  else if (new_region)
    DeleteObject(new_region);
}

void HWNDMessageHandler::FrameTypeChanged() {
  ui::DesktopWindow* window = win::TopLevelWindowForHWND(hwnd_);
  if (!window)
    return;
  if (base::win::GetVersion() >= base::win::VERSION_VISTA && !fullscreen_) {
    const int policy = (custom_region_ || delegate_->IsUsingCustomFrame())
                           ? DWMNCRP_DISABLED
                           : DWMNCRP_ENABLED;
    DwmSetWindowAttribute(hwnd_, DWMWA_NCRENDERING_POLICY, &policy,
                          sizeof(policy));
  }
  ResetWindowRegion(true, false);
  delegate_->HandleFrameChanged();
  window = win::TopLevelWindowForHWND(hwnd_);
  // A native frame repaints only after a hide and show; CPU drawing does
  // without it.
  if (!g_force_cpu_draw && window && window->visible() &&
      !delegate_->IsUsingCustomFrame()) {
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kRepaintHideFlags);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kRepaintShowFlags);
  }
  // Child windows of the model have no window procedures to tell that
  // composition changed.
}

void HWNDMessageHandler::SizeConstraintsChanged() {
  if (popup_or_child_ || !hwnd_)
    return;
  uint32_t style = static_cast<uint32_t>(GetWindowLongW(hwnd_, GWL_STYLE));
  const uint32_t ex_style =
      static_cast<uint32_t>(GetWindowLongW(hwnd_, GWL_EXSTYLE));
  if (delegate_->CanResize() && !(ex_style & WS_EX_COMPOSITED)) {
    style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    if (!delegate_->CanMaximize())
      style &= ~WS_MAXIMIZEBOX;
  } else if (!g_transparency_allowed) {
    style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  }
  if (delegate_->CanMinimize())
    style |= WS_MINIMIZEBOX;
  else
    style &= ~WS_MINIMIZEBOX;
  SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style));
}

void HWNDMessageHandler::SetRegion(const std::vector<gfx::Rect>* region) {
  if (region)
    custom_region_ = *region;
  else
    custom_region_.reset();
  // Taking the shape away must remove it even where a reset would not.
  ResetWindowRegion(!region, true);
}

void HWNDMessageHandler::OnWindowGone() {
  if (hwnd_) {
    auto it = Handlers().find(hwnd_);
    if (it != Handlers().end() && it->second == this)
      Handlers().erase(it);
  }
  hwnd_ = nullptr;
}

}  // namespace views
