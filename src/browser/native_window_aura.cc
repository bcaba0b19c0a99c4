#include "src/browser/native_window_aura.h"

#include "src/api/menu/menu.h"

#include <algorithm>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/values.h"
#include "content/public/browser/native_web_keyboard_event.h"
#include "content/public/browser/web_contents.h"
#include "src/api/menu/menu.h"
#include "src/browser/native_window_frame_view.h"
#include "src/browser/native_window_taskbar.h"
#include "src/browser/native_window_toolbar.h"
#include "src/browser/shell_web_view.h"
#include "src/qv_shell.h"
#include "src/shell_switches.h"
#include "ui/desktop/desktop_window.h"
#include "ui/display/screen.h"
#include "ui/gfx/image/image_skia.h"
#include "ui/gfx/image/image_skia_rep.h"
#include "ui/gfx/skia/sk_bitmap.h"
#include "views/controls/menu/native_menu_win.h"
#include "views/controls/webview/unhandled_keyboard_event_handler.h"
#include "views/focus/focus_manager.h"
#include "views/widget/widget.h"
#include "views/win/hwnd_util.h"
#include "views/window/non_client_view.h"
#include "win/window_services.h"
#include "win/windows_version.h"

namespace qv {

namespace {

// Window key outside the shared table: whether showing activates.
constexpr char kmFocus[] = "focus";
constexpr wchar_t kBrowserViewProperty[] = L"__BROWSER_VIEW__";

// System commands and size notifications the window hooks see.
constexpr int kSysCommandMinimize = 0xF020;
constexpr int kSysCommandRestore = 0xF120;
constexpr int kSizeRestored = 0;
constexpr int kSizeMaximized = 2;

bool GetBool(const base::DictionaryValue* manifest,
             const char* key,
             bool default_value) {
  bool value = default_value;
  return manifest && manifest->GetBoolean(key, &value) ? value : default_value;
}

// Nearest-neighbour scaling of an icon to |size| by |size| pixels.
gfx::ImageSkia ResizeIcon(const gfx::ImageSkia& icon, int size) {
  const SkBitmap* source = icon.bitmap();
  if (!source || source->drawsNothing() || size <= 0)
    return icon;
  if (source->width() == size && source->height() == size)
    return icon;
  SkBitmap scaled;
  if (!scaled.allocN32Pixels(size, size))
    return icon;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      *scaled.getAddr32(x, y) = *source->getAddr32(x * source->width() / size,
                                                   y * source->height() / size);
    }
  }
  return gfx::ImageSkia::CreateFrom1xBitmap(scaled);
}

}  // namespace

NativeWindowAura::NativeWindowAura(const base::WeakPtr<content::Shell>& shell,
                                   base::DictionaryValue* manifest)
    : NativeWindow(shell, manifest), weak_ptr_factory_(this) {
  initial_focus_ = GetBool(manifest, kmFocus, true);
  fullscreen_ = GetBool(manifest, switches::kmFullscreen, false);
  resizable_ = GetBool(manifest, switches::kmResizable, true);
  visible_on_all_workspaces_ =
      GetBool(manifest, switches::kmVisibleOnAllWorkspaces, false);

  window_ = new views::Widget();
  views::Widget::InitParams params(views::Widget::InitParams::TYPE_WINDOW);
  params.delegate = this;
  params.remove_standard_frame = !has_frame_;
  if (g_transparency_allowed && transparent_)
    params.opacity = views::Widget::InitParams::TRANSLUCENT_WINDOW;
  if (fullscreen_)
    params.show_state = ui::SHOW_STATE_FULLSCREEN;
  params.visible_on_all_workspaces = visible_on_all_workspaces_;
  if (has_frame_)
    window_->set_frame_type(views::Widget::FRAME_TYPE_FORCE_NATIVE);
  window_->Init(params);

  // Both kinds of window keep the caption style, so that the system still
  // animates and snaps a frameless one.
  HWND hwnd = GetHWND();
  SetWindowLongW(
      hwnd, GWL_STYLE,
      GetWindowLongW(hwnd, GWL_STYLE) | static_cast<LONG>(WS_CAPTION));

  views::WidgetFocusManager::GetInstance()->AddFocusChangeListener(this);

  int width = 0;
  int height = 0;
  if (manifest) {
    manifest->GetInteger(switches::kmWidth, &width);
    manifest->GetInteger(switches::kmHeight, &height);
  }
  gfx::Size content_size(std::max(0, width), std::max(0, height));
  gfx::Size window_size = content_size;
  if (views::NonClientView* non_client = window_->non_client_view()) {
    window_size =
        non_client->GetWindowBoundsForClientBounds(gfx::Rect(content_size))
            .size();
  }
  window_->CenterWindow(window_size);
  last_width_ = width;
  last_height_ = height;

  window_->AddObserver(this);
  window_->UpdateWindowIcon();
  if (web_view_)
    web_view_->SetWebContents(web_contents());
  SetWebViewWindowRegion();
  SetInitialFocus(initial_focus_);
  SetPropW(hwnd, kBrowserViewProperty, this);
}

NativeWindowAura::~NativeWindowAura() {
  destroying_ = true;
  // Modal dialogs over this window let go of their host.
  for (size_t i = 0; i < observers_.size(); ++i) {
    if (web_modal::ModalDialogHostObserver* observer = observers_[i])
      observer->OnHostDestroying();
  }
  observers_.clear();
  views::WidgetFocusManager::GetInstance()->RemoveFocusChangeListener(this);
  if (draggable_region_) {
    DeleteObject(draggable_region_);
    draggable_region_ = nullptr;
  }
  if (window_ && !widget_gone_) {
    // The shell went first (Shell::CloseAll): take the widget down now.
    // DeleteDelegate sees |destroying_| and leaves the shell alone.
    window_->RemoveObserver(this);
    window_->CloseNow();
  }
  window_ = nullptr;
}

bool NativeWindowAura::IsInDraggableRegion(const gfx::Point& point) const {
  return draggable_region_ &&
         PtInRegion(draggable_region_, point.x(), point.y());
}

gfx::NativeView NativeWindowAura::GetHostView() const {
  return window_ && !widget_gone_ ? window_->GetNativeView() : nullptr;
}

gfx::Point NativeWindowAura::GetDialogPosition(const gfx::Size& size) {
  gfx::Size bounds = GetSize();
  return gfx::Point(bounds.width() / 2 - size.width() / 2,
                    bounds.height() / 2 - size.height() / 2);
}

void NativeWindowAura::AddObserver(
    web_modal::ModalDialogHostObserver* observer) {
  if (!observer || std::find(observers_.begin(), observers_.end(), observer) !=
                       observers_.end()) {
    return;
  }
  observers_.push_back(observer);
}

void NativeWindowAura::RemoveObserver(
    web_modal::ModalDialogHostObserver* observer) {
  // Only the slot is cleared, so a removal while observers are told keeps
  // the walk valid.
  std::replace(observers_.begin(), observers_.end(), observer,
               static_cast<web_modal::ModalDialogHostObserver*>(nullptr));
}

gfx::Size NativeWindowAura::GetMaximumDialogSize() {
  return GetSize();
}

void NativeWindowAura::Close() {
  if (window_ && !widget_gone_)
    window_->Close();
}

void NativeWindowAura::SetBounds(const gfx::Rect& bounds) {
  if (window_ && !widget_gone_)
    window_->SetBounds(bounds);
}

void NativeWindowAura::Focus(bool focus) {
  if (!window_ || widget_gone_)
    return;
  if (focus)
    window_->Activate();
  else
    window_->Deactivate();
}

void NativeWindowAura::Show() {
  VLOG(1) << "NativeWindowAura::Show(); initial_focus = " << initial_focus_;
  if (!window_ || widget_gone_)
    return;
  if (is_maximized_)
    window_->ShowWithWindowState(ui::SHOW_STATE_MAXIMIZED);
  else if (!initial_focus_)
    window_->ShowInactive();
  else if (!fullscreen_)
    window_->Show();
  else
    window_->ShowWithWindowState(ui::SHOW_STATE_FULLSCREEN);
}

void NativeWindowAura::Hide() {
  if (window_ && !widget_gone_)
    window_->Hide();
}

void NativeWindowAura::Maximize() {
  if (window_ && !widget_gone_)
    window_->Maximize();
}

void NativeWindowAura::Unmaximize() {
  if (window_ && !widget_gone_)
    window_->Restore();
}

void NativeWindowAura::Minimize() {
  if (window_ && !widget_gone_)
    window_->Minimize();
}

void NativeWindowAura::Restore() {
  if (window_ && !widget_gone_)
    window_->Restore();
}

void NativeWindowAura::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (window_ && !widget_gone_)
    window_->SetFullscreen(fullscreen);
  SendEvent(fullscreen ? "enter-fullscreen" : "leave-fullscreen");
  // A page that held the full screen hears that it is over.
  if (!fullscreen && web_contents())
    web_contents()->ExitFullscreen();
}

bool NativeWindowAura::IsFullscreen() {
  return fullscreen_;
}

void NativeWindowAura::SetTransparent(bool transparent) {
  if (!g_transparency_allowed) {
    transparent_ = false;
    return;
  }
  HWND hwnd = GetHWND();
  BOOL composition = FALSE;
  if (base::win::GetVersion() < base::win::VERSION_VISTA ||
      FAILED(DwmIsCompositionEnabled(&composition)) || !composition) {
    transparent_ = false;
    return;
  }
  // The whole client area becomes glass, or the frame goes back to normal.
  const int margin = transparent ? -1 : 0;
  MARGINS margins = {margin, margin, margin, margin};
  if (FAILED(DwmExtendFrameIntoClientArea(hwnd, &margins))) {
    transparent_ = false;
    return;
  }

  const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
  const LONG new_ex_style =
      transparent ? (ex_style | static_cast<LONG>(WS_EX_COMPOSITED))
                  : (ex_style & ~static_cast<LONG>(WS_EX_COMPOSITED));
  if (new_ex_style != ex_style) {
    SetWindowLongW(hwnd, GWL_EXSTYLE, new_ex_style);
    if (window_ && !widget_gone_)
      window_->FrameTypeChanged();
  }

  if (g_force_cpu_draw && transparent && window_ && !widget_gone_) {
    // Software drawing only repaints a layered window after a state change.
    window_->Minimize();
    window_->Restore();
  }

  if (toolbar_) {
    toolbar_->set_background(
        transparent ? views::Background::CreateSolidBackground(0x00000000)
                    : views::Background::CreateStandardPanelBackground());
    toolbar_->SchedulePaint();
  }

  if (window_ && !widget_gone_ && window_->desktop_window())
    window_->desktop_window()->set_transparent(transparent);
  transparent_ = transparent;
}

void NativeWindowAura::SetSize(const gfx::Size& size) {
  if (window_ && !widget_gone_)
    window_->SetSize(size);
}

gfx::Size NativeWindowAura::GetSize() {
  if (!window_ || widget_gone_)
    return gfx::Size();
  return window_->GetWindowBoundsInScreen().size();
}

void NativeWindowAura::SetMinimumSize(int width, int height) {
  minimum_size_ = gfx::Size(std::max(0, width), std::max(0, height));
  if (window_ && !widget_gone_)
    window_->OnSizeConstraintsChanged();
}

void NativeWindowAura::SetMaximumSize(int width, int height) {
  maximum_size_ = gfx::Size(std::max(0, width), std::max(0, height));
  if (window_ && !widget_gone_)
    window_->OnSizeConstraintsChanged();
}

void NativeWindowAura::SetResizable(bool resizable) {
  resizable_ = resizable;
  if (window_ && !widget_gone_)
    window_->OnSizeConstraintsChanged();
}

void NativeWindowAura::SetAlwaysOnTop(bool top) {
  if (window_ && !widget_gone_)
    window_->SetAlwaysOnTop(top);
}

void NativeWindowAura::SetShowInTaskbar(bool show) {
  // Windows before Vista needs an owner window to hide the tab; this
  // desktop is always newer.
  SetWindowShownInTaskbar(GetHWND(), show);
}

void NativeWindowAura::SetVisibleOnAllWorkspaces(bool all_workspaces) {
  visible_on_all_workspaces_ = all_workspaces;
  if (window_ && !widget_gone_)
    window_->SetVisibleOnAllWorkspaces(all_workspaces);
}

void NativeWindowAura::Move(const gfx::Rect& pos) {
  SetBounds(gfx::Rect(pos.origin(), GetSize()));
}

void NativeWindowAura::SetPosition(const std::string& position) {
  if (!window_ || widget_gone_)
    return;
  gfx::Size size = GetSize();
  if (position == "center") {
    window_->CenterWindow(
        gfx::Size(std::max(0, size.width()), std::max(0, size.height())));
  } else if (position == "mouse") {
    gfx::Point cursor = gfx::Screen::GetNativeScreen()->GetCursorScreenPoint();
    gfx::Rect bounds = window_->GetWindowBoundsInScreen();
    int x = cursor.x() - (size.width() >> 1);
    int y = cursor.y() - (size.height() >> 1);
    if (x > 0)
      bounds.set_x(x);
    if (y > 0)
      bounds.set_y(y);
    window_->SetBounds(bounds);
  }
}

gfx::Point NativeWindowAura::GetPosition() {
  if (!window_ || widget_gone_)
    return gfx::Point();
  return window_->GetWindowBoundsInScreen().origin();
}

void NativeWindowAura::SetTitle(const std::string& title) {
  title_ = title;
  if (window_ && !widget_gone_)
    window_->UpdateWindowTitle();
}

void NativeWindowAura::RequestAttention(int count) {
  FlashWindowForAttention(GetHWND(), count);
}

void NativeWindowAura::SetBadgeLabel(const std::string& badge) {
  SetWindowTaskbarBadge(GetHWND(), badge);
}

void NativeWindowAura::SetProgressBar(double progress) {
  SetWindowTaskbarProgress(GetHWND(), progress);
}

void NativeWindowAura::SetKiosk(bool kiosk) {
  SetFullscreen(kiosk);
}

bool NativeWindowAura::IsKiosk() {
  return IsFullscreen();
}

void NativeWindowAura::SetMenu(qvapi::Menu* menu) {
  if (!window_ || widget_gone_)
    return;
  qvapi::Menu* old_menu = menu_.get();
  if (old_menu && old_menu != menu) {
    // The old bar's keys go with it.
    old_menu->RemoveKeys();
    if (old_menu->window() == this)
      old_menu->SetWindow(nullptr);
  }
  window_->set_has_menu_bar(menu != nullptr);
  menu_ = menu ? menu->GetWeakPtr() : base::WeakPtr<qvapi::Menu>();
  if (!menu) {
    ::SetMenu(GetHWND(), nullptr);
    return;
  }
  menu->Rebuild();
  menu->SetWindow(this);
  ::SetMenu(GetHWND(), menu->GetNativeMenu());
  menu->UpdateKeys(this);
}

views::FocusManager* NativeWindowAura::GetFocusManager() {
  if (!window_ || widget_gone_)
    return nullptr;
  return window_->GetFocusManager();
}

void NativeWindowAura::UpdateMenuBarStates() {
  qvapi::Menu* menu = menu_.get();
  if (!menu || !window_ || widget_gone_)
    return;
  menu->native_menu()->UpdateStates();
  DrawMenuBar(GetHWND());
}

void NativeWindowAura::OnMenuDestroyed(qvapi::Menu* menu) {
  if (menu_.get() != menu)
    return;
  menu_.reset();
  if (!window_ || widget_gone_)
    return;
  window_->set_has_menu_bar(false);
  ::SetMenu(GetHWND(), nullptr);
}

void NativeWindowAura::SetInitialFocus(bool initial_focus) {
  initial_focus_ = initial_focus;
}

bool NativeWindowAura::InitialFocus() {
  return initial_focus_;
}

void NativeWindowAura::AddToolbar() {
  if (toolbar_)
    return;
  toolbar_ = new NativeWindowToolbar(shell_);
  toolbar_->set_background(views::Background::CreateStandardPanelBackground());
  AddChildViewAt(toolbar_, 0);
  Layout();
}

void NativeWindowAura::SetToolbarButtonEnabled(ToolbarButton button,
                                               bool enabled) {
  if (toolbar_)
    toolbar_->SetButtonEnabled(button, enabled);
}

void NativeWindowAura::SetToolbarUrlEntry(const std::string& url) {
  if (toolbar_)
    toolbar_->SetUrlEntry(url);
}

void NativeWindowAura::SetToolbarIsLoading(bool loading) {
  if (toolbar_)
    toolbar_->SetIsLoading(loading);
}

void NativeWindowAura::HandleKeyboardEvent(
    const content::NativeWebKeyboardEvent& event) {
  views::UnhandledKeyboardEventHandler::HandleKeyboardEvent(event,
                                                            GetFocusManager());
}

views::View* NativeWindowAura::GetInitiallyFocusedView() {
  return web_view_;
}

void NativeWindowAura::UpdateDraggableRegions(
    const std::vector<DraggableRegion>& regions) {
  // Only a frameless window has to tell drag areas from the page.
  if (has_frame_)
    return;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const DraggableRegion& item : regions) {
    const gfx::Rect& rect = item.bounds;
    // gfx::Rect keeps right() and bottom() from overflowing.
    HRGN part = CreateRectRgn(rect.x(), rect.y(), rect.right(), rect.bottom());
    CombineRgn(region, region, part, item.draggable ? RGN_OR : RGN_DIFF);
    DeleteObject(part);
  }
  if (draggable_region_)
    DeleteObject(draggable_region_);
  draggable_region_ = region;
  SetWebViewWindowRegion();
}

void NativeWindowAura::OnNativeFocusChange(gfx::NativeView focused_before,
                                           gfx::NativeView focused_now) {
  gfx::NativeView this_window = GetHostView();
  if (!this_window)
    return;
  // Moves inside the window's own view tree are not the window's focus.
  if (focused_now && focused_now != this_window &&
      (this_window->Contains(focused_now) ||
       focused_now->Contains(this_window))) {
    return;
  }
  if (focused_now == this_window)
    SendFocusEvent(true, true);
  else if (focused_before == this_window)
    SendFocusEvent(false, true);
}

std::u16string NativeWindowAura::GetWindowTitle() const {
  return base::UTF8ToUTF16(title_);
}

bool NativeWindowAura::ShouldShowWindowTitle() const {
  return has_frame_;
}

bool NativeWindowAura::CanResize() const {
  return resizable_;
}

bool NativeWindowAura::CanMaximize() const {
  return resizable_;
}

bool NativeWindowAura::CanMinimize() const {
  return true;
}

gfx::ImageSkia NativeWindowAura::GetWindowAppIcon() {
  if (app_icon_.IsEmpty())
    return gfx::ImageSkia();
  return ResizeIcon(app_icon_.AsImageSkia(), GetSystemMetrics(SM_CXICON));
}

gfx::ImageSkia NativeWindowAura::GetWindowIcon() {
  if (app_icon_.IsEmpty())
    return gfx::ImageSkia();
  return app_icon_.AsImageSkia();
}

views::NonClientFrameView* NativeWindowAura::CreateNonClientFrameView(
    views::Widget* widget) {
  if (has_frame_)
    return nullptr;  // The toolkit's native frame.
  return new NativeWindowFrameView(widget, this);
}

views::View* NativeWindowAura::GetContentsView() {
  return this;
}

bool NativeWindowAura::ShouldDescendIntoChildForEventHandling(
    gfx::NativeView child,
    const gfx::Point& location) {
  // A drag area is the caption: the page does not get the event.
  return !IsInDraggableRegion(location);
}

bool NativeWindowAura::CanClose() {
  content::Shell* shell = shell_.get();
  return shell ? shell->ShouldCloseWindow(false) : true;
}

void NativeWindowAura::DeleteDelegate() {
  widget_gone_ = true;
  // Destroying: the shell is already going and deletes this window itself.
  if (destroying_)
    return;
  content::Shell* shell = shell_.get();
  if (shell)
    delete shell;  // Deletes this window.
}

void NativeWindowAura::OnWidgetMove() {
  if (!window_ || widget_gone_)
    return;
  gfx::Point origin = window_->GetWindowBoundsInScreen().origin();
  base::ListValue args;
  args.AppendInteger(origin.x());
  args.AppendInteger(origin.y());
  SendEvent("move", args);
}

void NativeWindowAura::OnWindowSystemCommand(int command) {
  if (command == kSysCommandMinimize) {
    is_minimized_ = true;
    SendEvent("minimize");
  } else if (command == kSysCommandRestore) {
    if (is_minimized_) {
      is_minimized_ = false;
      SendEvent("restore");
    } else if (is_maximized_) {
      // A restore of a normal window changes nothing the page knows of.
      is_maximized_ = false;
      SendEvent("unmaximize");
    }
  }
}

void NativeWindowAura::OnWindowSizeNotification(int type) {
  if (type == kSizeMaximized && !is_maximized_) {
    is_maximized_ = true;
    SendEvent("maximize");
  } else if (type == kSizeRestored && is_maximized_) {
    is_maximized_ = false;
    SendEvent("unmaximize");
  }
}

void NativeWindowAura::OnWindowStateChanged() {
  if (!window_ || widget_gone_)
    return;
  const bool maximized = window_->IsMaximized();
  if (!maximized && is_maximized_) {
    is_maximized_ = false;
    SendEvent("unmaximize");
  } else if (maximized && !is_maximized_) {
    is_maximized_ = true;
    SendEvent("maximize");
  }
  const bool minimized = window_->IsMinimized();
  if (minimized && !is_minimized_) {
    is_minimized_ = true;
    SendEvent("minimize");
  } else if (!minimized && is_minimized_) {
    is_minimized_ = false;
    SendEvent("restore");
  }
}

void NativeWindowAura::OnWidgetDestroying(views::Widget* widget) {
  widget_gone_ = true;
}

void NativeWindowAura::OnWidgetActivationChanged(views::Widget* widget,
                                                 bool active) {
  SendFocusEvent(active, false);
}

void NativeWindowAura::OnWidgetBoundsChanged(views::Widget* widget,
                                             const gfx::Rect& new_bounds) {
  for (size_t i = 0; i < observers_.size(); ++i) {
    if (web_modal::ModalDialogHostObserver* observer = observers_[i])
      observer->OnPositionRequiresUpdate();
  }
  if (new_bounds.width() == last_width_ && new_bounds.height() == last_height_)
    return;
  last_width_ = new_bounds.width();
  last_height_ = new_bounds.height();
  base::ListValue args;
  args.AppendInteger(new_bounds.width());
  args.AppendInteger(new_bounds.height());
  SendEvent("resize", args);
}

gfx::Size NativeWindowAura::GetMinimumSize() const {
  return minimum_size_;
}

gfx::Size NativeWindowAura::GetMaximumSize() const {
  return maximum_size_;
}

void NativeWindowAura::Layout() {
  int top = 0;
  if (toolbar_) {
    toolbar_->SetBounds(0, 0, width(), kToolbarHeight);
    top = kToolbarHeight;
  }
  if (web_view_)
    web_view_->SetBounds(0, top, width(), std::max(0, height() - top));
  views::View::Layout();
}

void NativeWindowAura::ViewHierarchyChanged(
    const views::ViewHierarchyChangedDetails& details) {
  if (!details.is_add || details.child != this || web_view_)
    return;
  web_view_ = new ShellWebView();
  AddChildView(web_view_);
  web_view_->SetWebContents(web_contents());
}

void NativeWindowAura::SendEvent(const std::string& name) {
  SendEvent(name, base::ListValue());
}

void NativeWindowAura::SendEvent(const std::string& name,
                                 const base::ListValue& args) {
  if (content::Shell* shell = shell_.get())
    shell->SendEvent(name, args);
}

void NativeWindowAura::SendFocusEvent(bool focused, bool check_state) {
  if (focused) {
    if (!check_state || !focused_)
      SendEvent("focus");
    focused_ = true;
    blurred_ = false;
  } else {
    if (!check_state || !blurred_)
      SendEvent("blur");
    focused_ = false;
    blurred_ = true;
  }
}

HWND NativeWindowAura::GetHWND() const {
  if (!window_ || widget_gone_)
    return nullptr;
  return views::HWNDForWidget(window_);
}

void NativeWindowAura::SetWebViewWindowRegion() {
  if (!web_view_ || !web_view_->native_view())
    return;
  HRGN region = CreateRectRgn(0, 0, web_view_->width(), web_view_->height());
  SetWindowRgn(views::HWNDForNativeView(web_view_->native_view()), region,
               TRUE);
}

}  // namespace qv
