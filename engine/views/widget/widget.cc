#include "views/widget/widget.h"

#include <algorithm>
#include <map>

#include "base/strings/utf_string_conversions.h"
#include "ui/accelerators/accelerator.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/driver.h"
#include "ui/events/event.h"
#include "views/controls/button/button.h"
#include "views/controls/menu/native_menu_win.h"
#include "views/controls/textfield/textfield.h"
#include "views/focus/focus_manager.h"
#include "views/view.h"
#include "views/widget/widget_delegate.h"
#include "views/widget/widget_observer.h"
#include "views/win/hwnd_util.h"
#include "views/win/software_output_device_win.h"
#include "views/window/client_view.h"
#include "views/window/non_client_view.h"
#include "win/win_types.h"
#include "win/window_services.h"
#include "win/windows_version.h"

namespace views {

namespace {

// The first drawn view of type T under |view| (depth first) that |match|
// accepts.
template <typename T, typename Match>
T* FindDrawnView(View* view, const Match& match) {
  if (!view || !view->visible())
    return nullptr;
  if (T* candidate = dynamic_cast<T*>(view)) {
    if (match(candidate))
      return candidate;
  }
  for (int i = 0; i < view->child_count(); ++i) {
    if (T* found = FindDrawnView<T>(view->child_at(i), match))
      return found;
  }
  return nullptr;
}

// Size of a window created without bounds.
constexpr gfx::Size kDefaultWindowSize(400, 300);

std::map<const ui::DesktopNativeView*, Widget*>& Registry() {
  static auto* registry = new std::map<const ui::DesktopNativeView*, Widget*>();
  return *registry;
}

const char* TypeName(Widget::InitParams::Type type) {
  switch (type) {
    case Widget::InitParams::TYPE_WINDOW:
      return "window";
    case Widget::InitParams::TYPE_PANEL:
      return "panel";
    case Widget::InitParams::TYPE_WINDOW_FRAMELESS:
      return "frameless";
    case Widget::InitParams::TYPE_CONTROL:
      return "control";
    case Widget::InitParams::TYPE_POPUP:
      return "popup";
    case Widget::InitParams::TYPE_MENU:
      return "menu";
    case Widget::InitParams::TYPE_TOOLTIP:
      return "tooltip";
    case Widget::InitParams::TYPE_BUBBLE:
      return "bubble";
  }
  return "window";
}

bool IsWindowType(Widget::InitParams::Type type) {
  return type == Widget::InitParams::TYPE_WINDOW ||
         type == Widget::InitParams::TYPE_PANEL ||
         type == Widget::InitParams::TYPE_WINDOW_FRAMELESS;
}

bool CompositionInUse() {
  BOOL enabled = FALSE;
  return base::win::GetVersion() >= base::win::VERSION_VISTA &&
         SUCCEEDED(DwmIsCompositionEnabled(&enabled)) && enabled;
}

}  // namespace

// The delegate of a widget created without one.
class Widget::DefaultDelegate : public WidgetDelegate {
 public:
  explicit DefaultDelegate(Widget* widget) : widget_(widget) {}
  ~DefaultDelegate() override = default;

  Widget* GetWidget() override { return widget_; }
  const Widget* GetWidget() const override { return widget_; }

 private:
  Widget* widget_;
};

Widget::InitParams::InitParams() = default;

Widget::InitParams::InitParams(Type type) : type(type) {}

Widget::Widget() : self_(std::make_shared<Widget*>(this)) {}

Widget::~Widget() {
  *self_ = nullptr;
  if (window_ && !destroyed_) {
    // The owner deletes a widget whose window still exists: take the window
    // down first, without deleting this object again.
    deleting_ = true;
    CloseNow();
  }
  if (root_view_)
    root_view_->set_widget(nullptr);
  // Views going away must not reach the focus manager.
  root_view_.reset();
}

// static
Widget* Widget::GetWidgetForNativeWindow(gfx::NativeWindow native_window) {
  auto it = Registry().find(native_window);
  return it == Registry().end() ? nullptr : it->second;
}

// static
Widget* Widget::GetWidgetForNativeView(gfx::NativeView native_view) {
  if (!ui::DesktopNativeView::IsLive(native_view))
    return nullptr;
  return GetWidgetForNativeWindow(native_view->GetRoot());
}

void Widget::Init(const InitParams& params) {
  if (window_ || destroyed_)
    return;
  ownership_ = params.ownership;
  type_ = params.type;
  name_ = params.name;
  activatable_ = params.activatable;
  saved_show_state_ = params.show_state;
  translucent_ = params.opacity == InitParams::TRANSLUCENT_WINDOW;
  remove_standard_frame_ = params.remove_standard_frame ||
                           params.type == InitParams::TYPE_WINDOW_FRAMELESS ||
                           !IsWindowType(params.type);
  delegate_ = params.delegate;
  if (!delegate_) {
    owned_delegate_ = std::make_unique<DefaultDelegate>(this);
    delegate_ = owned_delegate_.get();
  }

  root_view_ = std::make_unique<View>();
  root_view_->set_widget(this);
  focus_manager_ = std::make_unique<FocusManager>(this);

  if (IsWindowType(params.type)) {
    non_client_view_ = new NonClientView();
    root_view_->AddChildView(non_client_view_);
    non_client_view_->set_client_view(delegate_->CreateClientView(this));
    NonClientFrameView* frame = delegate_->CreateNonClientFrameView(this);
    if (!frame) {
      frame = ShouldUseNativeFrame()
                  ? static_cast<NonClientFrameView*>(new NativeFrameView(this))
                  : new FramelessFrameView(this);
    }
    non_client_view_->SetFrameView(frame);
  } else if (View* contents = delegate_->GetContentsView()) {
    root_view_->AddChildView(contents);
  }

  ui::Desktop* desktop = ui::Desktop::Get();
  gfx::Rect bounds = params.bounds;
  if (bounds.IsEmpty()) {
    const gfx::Rect& work_area = desktop->primary_display().work_area;
    gfx::Size size =
        bounds.size().IsEmpty() ? kDefaultWindowSize : bounds.size();
    bounds = gfx::Rect(work_area.x() + (work_area.width() - size.width()) / 2,
                       work_area.y() + (work_area.height() - size.height()) / 2,
                       size.width(), size.height());
  }

  ui::DesktopWindowParams window_params;
  window_params.type = TypeName(params.type);
  window_params.bounds = bounds;
  window_params.has_native_frame = !remove_standard_frame_;
  window_params.transparent = translucent_;
  window_params.always_on_top = params.keep_on_top;
  window_params.visible_on_all_workspaces = params.visible_on_all_workspaces;
  window_params.show_in_taskbar =
      params.show_in_taskbar && IsWindowType(params.type);
  window_params.title = base::UTF16ToUTF8(delegate_->GetWindowTitle());
  window_ = desktop->CreateWindow(window_params, this);
  Registry()[window_->native_view()] = this;

  const uint32_t style = ComputeStyle();
  const uint32_t ex_style = ComputeExStyle();
  if (IsWindowType(params.type)) {
    handler_ = std::make_unique<HWNDMessageHandler>(
        this, remove_standard_frame_, params.parent != nullptr, style,
        ex_style);
  }
  window_->SetStyles(style, ex_style);
  if (handler_)
    handler_->OnCreate(HWNDForWidget(this));
  output_device_ =
      std::make_unique<SoftwareOutputDeviceWin>(HWNDForWidget(this));
  UpdateSizeLimits();
  LayoutRootView();
  if (!delegate_->GetWindowIcon().isNull())
    UpdateWindowIcon();

  std::vector<WidgetObserver*> observers = ObserversCopy();
  for (WidgetObserver* observer : observers)
    observer->OnWidgetCreated(this);
}

uint32_t Widget::ComputeStyle() const {
  const uint32_t style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (!IsWindowType(type_))
    return style | WS_POPUP;
  return HWNDMessageHandler::CreationStyle(
      style, ComputeExStyle(), remove_standard_frame_, delegate_->CanResize(),
      delegate_->CanMaximize(), delegate_->CanMinimize());
}

// static
void Widget::SetTransparencyAllowed(bool allowed) {
  views::SetTransparencyAllowed(allowed);
}

// static
void Widget::SetForceCpuDraw(bool force) {
  views::SetForceCpuDraw(force);
}

uint32_t Widget::ComputeExStyle() const {
  uint32_t ex_style = 0;
  if (window_ && window_->always_on_top())
    ex_style |= WS_EX_TOPMOST;
  if (translucent_ && CompositionInUse())
    ex_style |= WS_EX_COMPOSITED;
  return ex_style;
}

void Widget::AddObserver(WidgetObserver* observer) {
  if (observer && !HasObserver(observer))
    observers_.push_back(observer);
}

void Widget::RemoveObserver(WidgetObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer),
                   observers_.end());
}

bool Widget::HasObserver(const WidgetObserver* observer) const {
  return std::find(observers_.begin(), observers_.end(), observer) !=
         observers_.end();
}

std::vector<WidgetObserver*> Widget::ObserversCopy() const {
  return observers_;
}

bool Widget::StillObserving(WidgetObserver* observer) const {
  return HasObserver(observer);
}

void Widget::Show() {
  if (!window_ || closing_)
    return;
  ui::WindowShowState state = saved_show_state_;
  saved_show_state_ = ui::SHOW_STATE_NORMAL;
  using Command = ui::DesktopWindow::ShowCommand;
  switch (state) {
    case ui::SHOW_STATE_MAXIMIZED:
      window_->Show(Command::kMaximized, activatable_);
      break;
    case ui::SHOW_STATE_MINIMIZED:
      window_->Show(Command::kMinimized);
      break;
    case ui::SHOW_STATE_FULLSCREEN:
      window_->Show(Command::kFullscreen, activatable_);
      break;
    case ui::SHOW_STATE_INACTIVE:
      window_->Show(Command::kInactive);
      break;
    default:
      window_->Show(activatable_ ? Command::kNormal : Command::kInactive);
  }
  if (window_ && IsActive() && delegate_) {
    if (View* view = delegate_->GetInitiallyFocusedView())
      view->RequestFocus();
  }
}

void Widget::ShowInactive() {
  if (!window_ || closing_)
    return;
  ui::WindowShowState state = saved_show_state_;
  saved_show_state_ = ui::SHOW_STATE_NORMAL;
  using Command = ui::DesktopWindow::ShowCommand;
  // An initial maximized or full-screen state still applies; the window
  // just does not take activation.
  if (state == ui::SHOW_STATE_MAXIMIZED)
    window_->Show(Command::kMaximized, false);
  else if (state == ui::SHOW_STATE_FULLSCREEN)
    window_->Show(Command::kFullscreen, false);
  else
    window_->Show(Command::kInactive);
}

void Widget::ShowWithWindowState(ui::WindowShowState state) {
  if (!window_ || closing_)
    return;
  saved_show_state_ = state;
  if (state == ui::SHOW_STATE_INACTIVE)
    ShowInactive();
  else
    Show();
}

void Widget::Hide() {
  if (window_)
    window_->Hide();
}

bool Widget::IsVisible() const {
  return window_ && window_->visible();
}

void Widget::Close() {
  if (!window_ || closing_ || destroyed_)
    return;
  if (!delegate_->CanClose())
    return;
  if (!window_ || (non_client_view_ && !non_client_view_->CanClose()))
    return;
  closing_ = true;
  std::vector<WidgetObserver*> observers = ObserversCopy();
  for (WidgetObserver* observer : observers) {
    if (StillObserving(observer))
      observer->OnWidgetClosing(this);
  }
  if (window_)
    window_->Hide();
  std::weak_ptr<Widget*> weak = self_;
  bool posted = ui::PostToCurrentLoop(
      [weak]() {
        std::shared_ptr<Widget*> self = weak.lock();
        if (self && *self)
          (*self)->CloseNow();
      },
      0);
  if (!posted)
    CloseNow();
}

void Widget::CloseNow() {
  if (destroyed_ || !window_)
    return;
  destroyed_ = true;
  closing_ = true;
  std::shared_ptr<Widget*> self = self_;
  std::vector<WidgetObserver*> observers = ObserversCopy();
  for (WidgetObserver* observer : observers) {
    if (StillObserving(observer))
      observer->OnWidgetDestroying(this);
  }
  if (non_client_view_)
    non_client_view_->WindowClosing();
  delegate_->WindowClosing();

  if (handler_)
    handler_->OnWindowGone();
  if (window_) {
    ui::DesktopWindow* window = window_;
    Registry().erase(window->native_view());
    window_ = nullptr;
    window->set_client(nullptr);
    ui::Desktop::Get()->DestroyWindow(window->id());
  }

  observers = ObserversCopy();
  for (WidgetObserver* observer : observers) {
    if (StillObserving(observer))
      observer->OnWidgetDestroyed(this);
  }
  WidgetDelegate* delegate = delegate_;
  delegate_ = owned_delegate_.get();
  if (delegate != owned_delegate_.get())
    delegate->DeleteDelegate();
  // DeleteDelegate may have deleted this widget (an owner that deletes it).
  if (!*self)
    return;
  if (!delegate_) {
    owned_delegate_ = std::make_unique<DefaultDelegate>(this);
    delegate_ = owned_delegate_.get();
  }
  if (ownership_ == InitParams::NATIVE_WIDGET_OWNS_WIDGET && !deleting_)
    delete this;
}

void Widget::SetBounds(const gfx::Rect& bounds) {
  if (!window_)
    return;
  UpdateSizeLimits();
  window_->SetBounds(bounds);
}

void Widget::SetSize(const gfx::Size& size) {
  if (!window_)
    return;
  SetBounds(gfx::Rect(window_->restored_bounds().origin(), size));
}

void Widget::CenterWindow(const gfx::Size& size) {
  if (!window_)
    return;
  const gfx::Rect& work_area =
      ui::Desktop::Get()
          ->GetDisplayMatching(window_->restored_bounds())
          .work_area;
  SetBounds(gfx::Rect(work_area.x() + (work_area.width() - size.width()) / 2,
                      work_area.y() + (work_area.height() - size.height()) / 2,
                      size.width(), size.height()));
}

gfx::Rect Widget::GetWindowBoundsInScreen() const {
  return window_ ? window_->bounds() : gfx::Rect();
}

gfx::Rect Widget::GetClientAreaBoundsInScreen() const {
  return window_ ? window_->client_bounds() : gfx::Rect();
}

gfx::Rect Widget::GetRestoredBounds() const {
  return window_ ? window_->restored_bounds() : gfx::Rect();
}

void Widget::OnSizeConstraintsChanged() {
  if (!window_)
    return;
  UpdateSizeLimits();
  // Only the bits the size answers govern change; the rest of the style
  // (a frameless window's caption, say) stays as it is.
  if (handler_)
    handler_->SizeConstraintsChanged();
}

void Widget::UpdateSizeLimits() {
  gfx::Size min;
  gfx::Size max;
  if (non_client_view_) {
    min = non_client_view_->GetMinimumSize();
    max = non_client_view_->GetMaximumSize();
    if (non_client_view_->frame_view())
      non_client_view_->frame_view()->SizeConstraintsChanged();
  }
  window_->SetResizable(delegate_->CanResize(), delegate_->CanMaximize(),
                        delegate_->CanMinimize());
  window_->SetSizeLimits(min, max);
}

void Widget::Maximize() {
  if (window_)
    window_->Maximize();
}

void Widget::Minimize() {
  if (window_)
    window_->Minimize();
}

void Widget::Restore() {
  if (window_)
    window_->Restore();
}

void Widget::SetFullscreen(bool fullscreen) {
  if (!window_)
    return;
  if (handler_)
    handler_->set_fullscreen(fullscreen);
  window_->SetFullscreen(fullscreen);
}

bool Widget::IsMaximized() const {
  return window_ && window_->IsMaximized();
}

bool Widget::IsMinimized() const {
  return window_ && window_->IsMinimized();
}

bool Widget::IsFullscreen() const {
  return window_ && window_->IsFullscreen();
}

void Widget::Activate() {
  if (window_ && activatable_ && delegate_->CanActivate())
    window_->Activate();
}

void Widget::Deactivate() {
  if (window_)
    window_->Deactivate();
}

bool Widget::IsActive() const {
  return window_ && window_->IsActive();
}

void Widget::SetAlwaysOnTop(bool on_top) {
  if (!window_)
    return;
  window_->SetAlwaysOnTop(on_top);
  window_->SetStyles(window_->style(),
                     on_top ? (window_->ex_style() | WS_EX_TOPMOST)
                            : (window_->ex_style() & ~WS_EX_TOPMOST));
}

bool Widget::IsAlwaysOnTop() const {
  return window_ && window_->always_on_top();
}

void Widget::SetVisibleOnAllWorkspaces(bool always_visible) {
  if (window_)
    window_->SetVisibleOnAllWorkspaces(always_visible);
}

bool Widget::IsVisibleOnAllWorkspaces() const {
  return window_ && window_->visible_on_all_workspaces();
}

void Widget::SetShape(const std::vector<gfx::Rect>* shape) {
  if (!window_)
    return;
  if (handler_)
    handler_->SetRegion(shape);
  else if (shape)
    window_->SetRegion(*shape);
  else
    window_->SetRegion(std::nullopt);
}

void Widget::SetOpacity(unsigned char opacity) {
  translucent_ = opacity != 0xFF;
}

void Widget::UpdateWindowTitle() {
  if (!window_)
    return;
  window_->SetTitle(base::UTF16ToUTF8(delegate_->GetWindowTitle()));
  if (non_client_view_ && non_client_view_->frame_view())
    non_client_view_->frame_view()->UpdateWindowTitle();
}

void Widget::UpdateWindowIcon() {
  if (!window_)
    return;
  gfx::ImageSkia icon = delegate_->GetWindowIcon();
  window_->SetIcon(!icon.isNull(), icon.size());
  if (non_client_view_ && non_client_view_->frame_view())
    non_client_view_->frame_view()->UpdateWindowIcon();
}

void Widget::FrameTypeChanged() {
  ++frame_type_changed_count_;
  if (handler_)
    handler_->FrameTypeChanged();
  else
    HandleFrameChanged();
}

void Widget::PaintFrame(const gfx::Rect& damage) {
  if (!window_ || !window_->visible())
    return;
  if (!IsForceCpuDraw()) {
    HandlePaintAccelerated(damage);
    return;
  }
  if (!output_device_)
    return;
  // The window's image: the page's pixels reach it through the contents'
  // own painting; what the toolkit owns is the background, clear for a
  // transparent window.
  const gfx::Size size = window_->bounds().size();
  SkBitmap canvas;
  if (size.IsEmpty() || !canvas.allocN32Pixels(size.width(), size.height()))
    return;
  const bool clear = translucent_ || window_->transparent();
  canvas.eraseColor(clear ? 0x00000000 : 0xFFFFFFFF);
  output_device_->EndPaint(canvas, damage);
}

bool Widget::ShouldUseNativeFrame() const {
  if (remove_standard_frame_)
    return false;
  return frame_type_ != FRAME_TYPE_FORCE_CUSTOM;
}

gfx::NativeView Widget::GetNativeView() const {
  return window_ ? window_->native_view() : nullptr;
}

gfx::NativeWindow Widget::GetNativeWindow() const {
  return GetNativeView();
}

View* Widget::GetContentsView() const {
  if (ClientView* client = client_view())
    return client->contents_view();
  return delegate_ ? delegate_->GetContentsView() : nullptr;
}

ClientView* Widget::client_view() const {
  return non_client_view_ ? non_client_view_->client_view() : nullptr;
}

FocusManager* Widget::GetFocusManager() {
  return focus_manager_.get();
}

const FocusManager* Widget::GetFocusManager() const {
  return focus_manager_.get();
}

void Widget::LayoutRootView() {
  if (!root_view_ || !window_)
    return;
  gfx::Rect local(window_->bounds().size());
  root_view_->SetBoundsRect(local);
  if (non_client_view_)
    non_client_view_->SetBoundsRect(local);
  else if (root_view_->child_count())
    root_view_->child_at(0)->SetBoundsRect(local);
}

void Widget::OnDesktopSysCommand(int command) {
  delegate_->OnWindowSystemCommand(command);
}

void Widget::OnDesktopVisibilityChanged(bool visible) {
  std::shared_ptr<Widget*> self = self_;
  std::vector<WidgetObserver*> observers = ObserversCopy();
  for (WidgetObserver* observer : observers) {
    if (*self && StillObserving(observer))
      observer->OnWidgetVisibilityChanged(this, visible);
  }
  // The compositor's first frame of the shown window.
  if (*self && visible && window_)
    PaintFrame(gfx::Rect(window_->bounds().size()));
}

void Widget::OnDesktopBoundsChanged(const gfx::Rect& old_bounds,
                                    const gfx::Rect& new_bounds) {
  std::shared_ptr<Widget*> self = self_;
  if (old_bounds.origin() != new_bounds.origin()) {
    delegate_->OnWidgetMove();
    std::vector<WidgetObserver*> observers = ObserversCopy();
    for (WidgetObserver* observer : observers) {
      if (*self && StillObserving(observer))
        observer->OnWidgetBoundsChanged(this, new_bounds);
    }
  }
  if (!*self || !window_)
    return;
  // Full screen changes the client area even when the size stays.
  LayoutRootView();
  if (old_bounds.size() != new_bounds.size()) {
    if (handler_)
      handler_->ResetWindowRegion(false, true);
    std::vector<WidgetObserver*> observers = ObserversCopy();
    for (WidgetObserver* observer : observers) {
      if (*self && StillObserving(observer))
        observer->OnWidgetBoundsChanged(this, new_bounds);
    }
    if (*self && window_)
      PaintFrame(gfx::Rect(new_bounds.size()));
  }
}

void Widget::OnDesktopSizeNotification(int type) {
  delegate_->OnWindowSizeNotification(type);
}

void Widget::OnDesktopWindowStateChanged() {
  LayoutRootView();
  if (handler_)
    handler_->ResetWindowRegion(false, true);
  std::shared_ptr<Widget*> self = self_;
  delegate_->OnWindowStateChanged();
  if (*self && window_ && !window_->IsMinimized())
    PaintFrame(gfx::Rect(window_->bounds().size()));
}

void Widget::OnDesktopActivationChanged(bool active) {
  if (focus_manager_) {
    if (active)
      focus_manager_->RestoreFocusedView();
    else
      focus_manager_->StoreFocusedView();
  }
  std::vector<WidgetObserver*> observers = ObserversCopy();
  for (WidgetObserver* observer : observers) {
    if (StillObserving(observer))
      observer->OnWidgetActivationChanged(this, active);
  }
}

void Widget::OnDesktopCloseRequested() {
  Close();
}

void Widget::OnDesktopMenuCommand(int command_id) {
  if (!window_ || !window_->menu_handle())
    return;
  if (NativeMenuWin* menu = NativeMenuWin::FromHandle(window_->menu_handle()))
    menu->ActivateCommand(command_id);
}

View* Widget::KeyTarget() {
  View* focused = focus_manager_ ? focus_manager_->GetFocusedView() : nullptr;
  if (!focused && delegate_)
    focused = delegate_->GetInitiallyFocusedView();
  return focused && focused->GetWidget() == this ? focused : nullptr;
}

bool Widget::OnDesktopKeyPressed(int key_code, int flags) {
  if (!focus_manager_)
    return false;
  const auto code = static_cast<ui::KeyboardCode>(key_code);
  // A page sees the key first; what it leaves comes back as unhandled.
  View* target = KeyTarget();
  if (target && target->HandlesKeysBeforeAccelerators()) {
    target->OnKeyPressed(ui::KeyEvent(ui::ET_KEY_PRESSED, code, flags));
    target->OnKeyReleased(ui::KeyEvent(ui::ET_KEY_RELEASED, code, flags));
    return true;
  }
  if (focus_manager_->ProcessAccelerator(ui::Accelerator(code, flags)))
    return true;
  // What no accelerator took goes to the focused view.
  View* focused = focus_manager_->GetFocusedView();
  if (!focused)
    return false;
  ui::KeyEvent event(ui::ET_KEY_PRESSED, code, flags);
  return focused->OnKeyPressed(event);
}

bool Widget::OnDesktopKeyEvent(bool down, int key_code, int flags) {
  if (!focus_manager_)
    return false;
  const auto code = static_cast<ui::KeyboardCode>(key_code);
  View* target = KeyTarget();
  if (target && target->HandlesKeysBeforeAccelerators()) {
    return down ? target->OnKeyPressed(
                      ui::KeyEvent(ui::ET_KEY_PRESSED, code, flags))
                : target->OnKeyReleased(
                      ui::KeyEvent(ui::ET_KEY_RELEASED, code, flags));
  }
  if (!down) {
    View* focused = focus_manager_->GetFocusedView();
    return focused && focused->OnKeyReleased(
                          ui::KeyEvent(ui::ET_KEY_RELEASED, code, flags));
  }
  return OnDesktopKeyPressed(key_code, flags);
}

bool Widget::OnDesktopMouseEvent(const ui::MouseEvent& event) {
  if (!root_view_)
    return false;
  View* target = root_view_->GetEventHandlerForPoint(event.location());
  if (event.type() == ui::ET_MOUSE_PRESSED && focus_manager_) {
    // A press focuses the nearest focusable view under it.
    for (View* view = target; view; view = view->parent()) {
      if (view->IsFocusable()) {
        focus_manager_->SetFocusedView(view);
        break;
      }
    }
  }
  for (View* view = target; view; view = view->parent()) {
    // The point in |view|'s own coordinates.
    gfx::Point local = event.location();
    for (View* up = view; up && up != root_view_.get(); up = up->parent())
      local.Offset(-up->x(), -up->y());
    ui::MouseEvent copy = event;
    copy.set_location(local);
    if (view->OnMouseEvent(copy))
      return true;
  }
  return false;
}

bool Widget::OnDesktopClickButton(const std::string& name) {
  Button* button =
      FindDrawnView<Button>(root_view_.get(), [&name](Button* candidate) {
        return base::UTF16ToUTF8(candidate->tooltip_text()) == name;
      });
  if (!button)
    return false;
  button->Click();
  return true;
}

bool Widget::OnDesktopTypeText(const std::string& field,
                               const std::string& text) {
  Textfield* textfield = nullptr;
  View* target = KeyTarget();
  if (field.empty() && target && target->HandlesKeysBeforeAccelerators())
    return target->OnTextTyped(base::UTF8ToUTF16(text));
  if (field.empty()) {
    View* focused = focus_manager_ ? focus_manager_->GetFocusedView() : nullptr;
    textfield = dynamic_cast<Textfield*>(focused);
  } else {
    textfield = FindDrawnView<Textfield>(
        root_view_.get(), [&field](Textfield* candidate) {
          return candidate->accessible_name() == field;
        });
  }
  if (!textfield || !textfield->enabled())
    return false;
  textfield->RequestFocus();
  textfield->SelectAll();
  textfield->InsertText(base::UTF8ToUTF16(text));
  return true;
}

void Widget::OnDesktopWindowDestroyed() {
  // The desktop itself is going; the widget is left without a window.
  if (handler_)
    handler_->OnWindowGone();
  if (window_)
    Registry().erase(window_->native_view());
  window_ = nullptr;
}

void Widget::OnDesktopStyleChanging(int index, uint32_t new_value) {
  if (!handler_ || !window_)
    return;
  STYLESTRUCT change;
  change.styleOld = index == GWL_STYLE ? window_->style() : window_->ex_style();
  change.styleNew = new_value;
  handler_->OnStyleChanging(index, change);
}

bool Widget::OnDesktopNCCalcSize(bool wparam, gfx::Insets* insets) {
  return handler_ && handler_->OnNCCalcSize(wparam, insets);
}

void Widget::OnDesktopPaint(const gfx::Rect& invalid) {
  if (handler_)
    handler_->OnPaint(invalid);
  else
    PaintFrame(invalid);
}

bool Widget::IsWidgetWindow() const {
  return IsWindowType(type_);
}

bool Widget::IsUsingCustomFrame() const {
  return !ShouldUseNativeFrame();
}

bool Widget::GetClientAreaInsets(gfx::Insets* insets) const {
  return false;
}

std::vector<gfx::Rect> Widget::GetWindowMask(const gfx::Size& size) {
  return std::vector<gfx::Rect>();
}

bool Widget::CanResize() const {
  return delegate_ && delegate_->CanResize();
}

bool Widget::CanMaximize() const {
  return delegate_ && delegate_->CanMaximize();
}

bool Widget::CanMinimize() const {
  return delegate_ && delegate_->CanMinimize();
}

bool Widget::HandlePaintAccelerated(const gfx::Rect& invalid) {
  if (IsForceCpuDraw())
    return false;
  if (window_ && !invalid.IsEmpty())
    window_->RecordPaint("accelerated", invalid);
  return true;
}

void Widget::HandlePaint(const gfx::Rect& damage) {
  PaintFrame(damage);
}

void Widget::HandleFrameChanged() {
  LayoutRootView();
  if (non_client_view_)
    non_client_view_->ResetWindowControls();
}

}  // namespace views
