/*
 * Models a top-level window as a small state machine over its show state, visibility and two
 * rectangles: the current one and the one used while normal. Plain setters store a value and send
 * an event to the Desktop, many of them skipping a value that is already set. Changes of show
 * state funnel through TransitionTo(), and changes of the normal rectangle through SetBounds().
 * User actions apply their own checks, then join the same paths or hand the input to the client.
 * The calls defined here that change or drive the window begin with CheckThread(). Client
 * callbacks can close the window, so several steps look its id up again before going on.
 */
#include "ui/desktop/desktop_window.h"

#include <algorithm>

#include "base/time/time.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_event_names.h"
#include "ui/desktop/desktop_fields.h"
#include "ui/desktop/desktop_window_client.h"

namespace ui {

namespace de = desktop_events;

namespace {

// When the user's input happened: microseconds of the monotonic clock (the
// one of Node's process.hrtime), so that a page can tell how long the
// input took to reach it.
void SetInputTime(base::DictionaryValue* fields) {
  // Stored as a double because a 32-bit integer of microseconds would overflow after about 2147
  // seconds, while a double stays exact up to 2^53, roughly 285 years.
  fields->SetDouble(
      "time_us", static_cast<double>(base::TimeTicks::Now().ToInternalValue()));
}

}  // namespace

const char* DesktopShowStateName(DesktopShowState state) {
  switch (state) {
    case DesktopShowState::kNormal:
      return "normal";
    case DesktopShowState::kMaximized:
      return "maximized";
    case DesktopShowState::kMinimized:
      return "minimized";
    case DesktopShowState::kFullscreen:
      return "fullscreen";
  }
  // Reached only for a value outside the enumerators.
  return "normal";
}

// A new window starts hidden and in the normal state, with both rectangles equal to the requested
// bounds. No size limits exist yet, so the bounds are taken unclamped, and no event is recorded
// here. The desktop and client are held as plain pointers that the destructor does not delete; the
// client may be null, which is why it is tested before each call.
DesktopWindow::DesktopWindow(Desktop* desktop,
                             int id,
                             const DesktopWindowParams& params,
                             DesktopWindowClient* client)
    : desktop_(desktop),
      id_(id),
      type_(params.type),
      client_(client),
      native_view_("window " + std::to_string(id)),
      bounds_(params.bounds),
      normal_bounds_(params.bounds),
      has_native_frame_(params.has_native_frame),
      title_(params.title),
      always_on_top_(params.always_on_top),
      all_workspaces_(params.visible_on_all_workspaces),
      transparent_(params.transparent),
      in_taskbar_(params.show_in_taskbar) {
  native_view_.set_window_id(id);
}

DesktopWindow::~DesktopWindow() = default;

// Gives each event its starting payload, the window id, so that callers add just what is
// particular to their event.
std::unique_ptr<base::DictionaryValue> DesktopWindow::Fields() const {
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("window", id_);
  return fields;
}

void DesktopWindow::Record(
    const char* event,
    std::unique_ptr<base::DictionaryValue> fields) const {
  desktop_->Record(event, std::move(fields));
}

// The client is asked on each call and nothing is cached, so client_bounds() and the code that
// uses it can call into the client too. When the client returns true its insets win, even in full
// screen; when it returns false, whatever it wrote to them is ignored.
gfx::Insets DesktopWindow::frame_insets() const {
  // The window procedure answers WM_NCCALCSIZE first; what it leaves is
  // the system's frame.
  gfx::Insets insets;
  if (client_ && client_->OnDesktopNCCalcSize(true, &insets))
    return insets;
  if (!has_native_frame_ || IsFullscreen())
    return gfx::Insets();
  return kNativeFrameInsets;
}

// With the native frame, a window at (100, 100) of 800x600 has its client area at (108, 131) with
// size 784x561: 8 off each side, 31 off the top and 8 off the bottom.
gfx::Rect DesktopWindow::client_bounds() const {
  gfx::Rect client = bounds_;
  client.Inset(frame_insets());
  return client;
}

gfx::Rect DesktopWindow::restored_bounds() const {
  return normal_bounds_;
}

// The desktop holds a single active id, so activating another window makes this one inactive
// without any change to its own fields.
bool DesktopWindow::IsActive() const {
  return desktop_->active_window_ == id_;
}

// The minimum wins over a smaller maximum, and each dimension is handled alone. With min 400x300
// and max 200x0, a request for 1000x100 gives 400x300: the width limit of 200 is raised to 400,
// and the height has no upper limit but is raised to 300.
gfx::Size DesktopWindow::ClampSize(const gfx::Size& size) const {
  int width = std::max(size.width(), min_size_.width());
  int height = std::max(size.height(), min_size_.height());
  if (max_size_.width() > 0)
    width = std::min(width, std::max(max_size_.width(), min_size_.width()));
  if (max_size_.height() > 0) {
    height = std::min(height, std::max(max_size_.height(), min_size_.height()));
  }
  return gfx::Size(width, height);
}

gfx::Rect DesktopWindow::TargetBoundsFor(DesktopShowState state) const {
  // The display is chosen by the normal rectangle, not the current one, so moving the restored
  // bounds of a maximized window to another display also decides where a later full screen goes.
  const DesktopDisplay& display = desktop_->GetDisplayMatching(normal_bounds_);
  switch (state) {
    case DesktopShowState::kMaximized:
      return display.work_area;
    case DesktopShowState::kFullscreen:
      return display.bounds;
    case DesktopShowState::kMinimized:
      // A minimized window keeps its rectangle; only its state says it is
      // off screen.
      return bounds_;
    case DesktopShowState::kNormal:
      return normal_bounds_;
  }
  return bounds_;
}

// Expects bounds_ to hold the new rectangle already, since the events and the client size are read
// from it. A change of both origin and size records a move and then a resize, but reaches the
// client as one call; an unchanged rectangle produces nothing.
void DesktopWindow::NotifyBounds(const gfx::Rect& old_bounds) {
  if (old_bounds.origin() != bounds_.origin()) {
    std::unique_ptr<base::DictionaryValue> fields = Fields();
    fields->SetInteger("x", bounds_.x());
    fields->SetInteger("y", bounds_.y());
    Record(de::kWindowMove, std::move(fields));
  }
  if (old_bounds.size() != bounds_.size()) {
    std::unique_ptr<base::DictionaryValue> fields = Fields();
    fields->SetInteger("width", bounds_.width());
    fields->SetInteger("height", bounds_.height());
    fields->Set("client", SizeToValue(client_bounds().size()));
    Record(de::kWindowResize, std::move(fields));
  }
  if (client_ && old_bounds != bounds_)
    client_->OnDesktopBoundsChanged(old_bounds, bounds_);
}

void DesktopWindow::ApplyBounds(const gfx::Rect& bounds,
                                bool size_notification) {
  gfx::Rect old_bounds = bounds_;
  bounds_ = bounds;
  NotifyBounds(old_bounds);
  // A pure move sends no size notification. When one is sent it follows the bounds callback made
  // by NotifyBounds().
  if (size_notification && client_ && old_bounds.size() != bounds_.size())
    client_->OnDesktopSizeNotification(kSizeRestored);
}

// Shared path for program calls and user actions. A |sys_command| of 0 means the program asked,
// and the client gets no system command. |activate| matters only if the window ends up visible and
// not minimized.
void DesktopWindow::TransitionTo(DesktopShowState state,
                                 int sys_command,
                                 bool activate) {
  DesktopShowState old_state = state_;
  if (sys_command && client_)
    client_->OnDesktopSysCommand(sys_command);
  // The client may have closed the window in its system-command handler.
  if (!desktop_->GetWindow(id_))
    return;
  // Comes after the system command, so a user's restore of an already normal window still reaches
  // the client as a command but changes nothing. It also keeps a repeated minimize from
  // overwriting the remembered state with kMinimized, which would leave Restore() nowhere to go.
  if (state == old_state)
    return;

  if (state == DesktopShowState::kMinimized)
    state_before_minimize_ = old_state;
  if (state == DesktopShowState::kFullscreen)
    state_before_fullscreen_ = old_state == DesktopShowState::kMinimized
                                   ? state_before_minimize_
                                   : old_state;

  gfx::Rect old_bounds = bounds_;
  // Must be set before NotifyBounds() runs: frame_insets() looks at the state, and the client size
  // in the resize event would otherwise still subtract the frame on entering full screen.
  state_ = state;
  gfx::Rect new_bounds = TargetBoundsFor(state);
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetString("state", DesktopShowStateName(state));
  fields->SetString("previous", DesktopShowStateName(old_state));
  Record(de::kWindowState, std::move(fields));

  bool was_visible = visible_;
  // Minimizing a hidden window changes its state but leaves it hidden; the other states make it
  // visible.
  bool becomes_visible = state != DesktopShowState::kMinimized || visible_;
  // Skipped when Show() started the transition, because it has already set visible_ and recorded
  // the show event; the event is therefore not recorded twice.
  if (!was_visible && becomes_visible) {
    // Maximize() and full screen show a hidden window, as ShowWindow does.
    visible_ = true;
    std::unique_ptr<base::DictionaryValue> show = Fields();
    show->SetString("state", DesktopShowStateName(state_));
    show->SetBoolean("active", activate);
    Record(de::kWindowShow, std::move(show));
    if (client_)
      client_->OnDesktopVisibilityChanged(true);
  }

  bounds_ = new_bounds;
  NotifyBounds(old_bounds);
  if (client_) {
    // Full screen has no size type of its own here and is reported as restored. The notification
    // is sent even if the size did not change, as when minimizing, where the rectangle is kept and
    // no move or resize event appears.
    int type = kSizeRestored;
    if (state == DesktopShowState::kMaximized)
      type = kSizeMaximized;
    else if (state == DesktopShowState::kMinimized)
      type = kSizeMinimized;
    client_->OnDesktopSizeNotification(type);
  }
  if (!desktop_->GetWindow(id_))
    return;
  if (client_)
    client_->OnDesktopWindowStateChanged();
  if (!desktop_->GetWindow(id_))
    return;

  // A minimized window gives up activation, but only if it held it, so minimizing a background
  // window leaves the active one alone.
  if (state == DesktopShowState::kMinimized) {
    if (IsActive())
      desktop_->SetActiveWindow(0);
  } else if (activate && visible_) {
    desktop_->SetActiveWindow(id_);
  }
}

void DesktopWindow::Show(ShowCommand command, bool activate) {
  desktop_->CheckThread();
  // kNormal and kInactive keep the current state rather than forcing the normal one: a window
  // hidden while maximized comes back maximized, and a minimized one stays minimized and is not
  // activated.
  DesktopShowState target = state_;
  switch (command) {
    case ShowCommand::kNormal:
      break;
    case ShowCommand::kInactive:
      activate = false;
      break;
    case ShowCommand::kMaximized:
      target = DesktopShowState::kMaximized;
      break;
    case ShowCommand::kMinimized:
      target = DesktopShowState::kMinimized;
      activate = false;
      break;
    case ShowCommand::kFullscreen:
      target = DesktopShowState::kFullscreen;
      break;
  }
  if (!visible_) {
    visible_ = true;
    std::unique_ptr<base::DictionaryValue> fields = Fields();
    fields->SetString("state", DesktopShowStateName(target));
    // Computed from the target, not the current state, because the transition to it has not
    // happened yet when the event is recorded.
    fields->SetBoolean("active",
                       activate && target != DesktopShowState::kMinimized);
    Record(de::kWindowShow, std::move(fields));
    if (client_)
      client_->OnDesktopVisibilityChanged(true);
    if (!desktop_->GetWindow(id_))
      return;
    // Shown: the whole window needs painting.
    Invalidate(gfx::Rect(bounds_.size()));
    // The paint handler can close the window just as the visibility handler can, so the lookup is
    // repeated before the state is touched.
    if (!desktop_->GetWindow(id_))
      return;
  }
  if (target != state_) {
    TransitionTo(target, 0, activate);
    return;
  }
  if (activate && state_ != DesktopShowState::kMinimized)
    desktop_->SetActiveWindow(id_);
}

// The show state and both rectangles survive hiding, so a later Show() resumes from them. Hiding a
// hidden window records nothing.
void DesktopWindow::Hide() {
  desktop_->CheckThread();
  if (!visible_)
    return;
  visible_ = false;
  Record(de::kWindowHide, Fields());
  if (client_)
    client_->OnDesktopVisibilityChanged(false);
  if (desktop_->GetWindow(id_) && IsActive())
    desktop_->SetActiveWindow(0);
}

void DesktopWindow::SetBounds(const gfx::Rect& bounds) {
  desktop_->CheckThread();
  gfx::Rect clamped(bounds.origin(), ClampSize(bounds.size()));
  // Stored before the state test, so that a maximized window given new bounds records nothing now
  // but moves to them when it returns to normal.
  normal_bounds_ = clamped;
  if (state_ != DesktopShowState::kNormal)
    return;
  ApplyBounds(clamped, true);
}

void DesktopWindow::Maximize() {
  desktop_->CheckThread();
  TransitionTo(DesktopShowState::kMaximized, 0, true);
}

void DesktopWindow::Minimize() {
  desktop_->CheckThread();
  TransitionTo(DesktopShowState::kMinimized, 0, false);
}

// From normal this is a no-op that does not even activate the window, since TransitionTo() returns
// early. On a hidden window in another state it also shows the window.
void DesktopWindow::Restore() {
  desktop_->CheckThread();
  DesktopShowState target = DesktopShowState::kNormal;
  if (state_ == DesktopShowState::kMinimized)
    target = state_before_minimize_;
  else if (state_ == DesktopShowState::kFullscreen)
    target = state_before_fullscreen_;
  if (state_ == DesktopShowState::kMaximized)
    target = DesktopShowState::kNormal;
  TransitionTo(target, 0, true);
}

// Leaving full screen goes back to the remembered state, so maximized, full screen, off ends in
// maximized.
void DesktopWindow::SetFullscreen(bool fullscreen) {
  desktop_->CheckThread();
  if (fullscreen == IsFullscreen())
    return;
  if (fullscreen)
    TransitionTo(DesktopShowState::kFullscreen, 0, true);
  else
    TransitionTo(state_before_fullscreen_, 0, true);
}

// A hidden window is left alone; activation does not show it.
void DesktopWindow::Activate() {
  desktop_->CheckThread();
  if (!visible_)
    return;
  if (IsMinimized()) {
    // Activating a minimized window restores it, as SetForegroundWindow and
    // a taskbar click do.
    Restore();
    return;
  }
  desktop_->SetActiveWindow(id_);
}

void DesktopWindow::Deactivate() {
  desktop_->CheckThread();
  if (IsActive())
    desktop_->SetActiveWindow(0);
}

void DesktopWindow::SetSizeLimits(const gfx::Size& min, const gfx::Size& max) {
  desktop_->CheckThread();
  if (min == min_size_ && max == max_size_)
    return;
  // Both limits must be in place before ClampSize() below reads them. With normal bounds of
  // 300x200 and a new minimum of 400x300, the limits event comes first and SetBounds() then grows
  // the window to 400x300; in another state only the restored bounds grow.
  min_size_ = min;
  max_size_ = max;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->Set("min", SizeToValue(min));
  fields->Set("max", SizeToValue(max));
  Record(de::kWindowLimits, std::move(fields));
  // The OS keeps the window within its limits at once.
  gfx::Size clamped = ClampSize(normal_bounds_.size());
  if (clamped != normal_bounds_.size())
    SetBounds(gfx::Rect(normal_bounds_.origin(), clamped));
}

// These flags restrict user actions only: UserSetBounds(), UserMaximize() and UserMinimize() test
// them, while Maximize(), Minimize() and SetBounds() do not. No event is recorded.
void DesktopWindow::SetResizable(bool resizable,
                                 bool maximizable,
                                 bool minimizable) {
  desktop_->CheckThread();
  resizable_ = resizable;
  maximizable_ = maximizable;
  minimizable_ = minimizable;
}

void DesktopWindow::SetTitle(const std::string& title) {
  desktop_->CheckThread();
  if (title == title_)
    return;
  title_ = title;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetString("title", title);
  Record(de::kWindowTitle, std::move(fields));
}

void DesktopWindow::SetIcon(bool has_icon, const gfx::Size& size) {
  desktop_->CheckThread();
  has_icon_ = has_icon;
  // Without an icon the size is reset to empty, whatever the caller passed, so a stale size is
  // neither kept nor recorded.
  icon_size_ = has_icon ? size : gfx::Size();
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetBoolean("has_icon", has_icon);
  fields->SetInteger("width", icon_size_.width());
  fields->SetInteger("height", icon_size_.height());
  Record(de::kWindowIcon, std::move(fields));
}

void DesktopWindow::SetAlwaysOnTop(bool on_top) {
  desktop_->CheckThread();
  if (on_top == always_on_top_)
    return;
  always_on_top_ = on_top;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetBoolean("value", on_top);
  Record(de::kWindowTopmost, std::move(fields));
}

void DesktopWindow::SetVisibleOnAllWorkspaces(bool all) {
  desktop_->CheckThread();
  if (all == all_workspaces_)
    return;
  all_workspaces_ = all;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetBoolean("value", all);
  Record(de::kWindowAllWorkspaces, std::move(fields));
}

void DesktopWindow::SetStyles(uint32_t style, uint32_t ex_style) {
  desktop_->CheckThread();
  if (style == style_ && ex_style == ex_style_)
    return;
  style_ = style;
  ex_style_ = ex_style;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  // Widened to 64 bits so that a style with the top bit set, such as WS_POPUP (0x80000000), stays
  // positive at 2147483648.
  fields->Set("style", Int64ToValue(static_cast<int64_t>(style)));
  fields->Set("ex_style", Int64ToValue(static_cast<int64_t>(ex_style)));
  Record(de::kWindowStyle, std::move(fields));
}

// Repeated calls are counted and recorded even with the same flags. Reading client_bounds() is
// what makes the client recompute its non-client area here.
void DesktopWindow::FrameChanged(uint32_t flags) {
  desktop_->CheckThread();
  ++frame_change_count_;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("flags", static_cast<int>(flags));
  fields->Set("client", SizeToValue(client_bounds().size()));
  Record(de::kWindowFrameChange, std::move(fields));
}

void DesktopWindow::SetNCRenderingPolicy(int policy) {
  desktop_->CheckThread();
  if (policy == nc_rendering_policy_)
    return;
  nc_rendering_policy_ = policy;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("policy", policy);
  Record(de::kDwmNCRenderingPolicy, std::move(fields));
}

void DesktopWindow::RecordPaint(const char* path, const gfx::Rect& rect) {
  desktop_->CheckThread();
  // The std::string makes this a comparison of text rather than of pointers, so |path| must not be
  // null. Anything other than "dc" counts as accelerated, and paint_count() follows the same rule.
  if (std::string(path) == "dc")
    ++dc_paint_count_;
  else
    ++accelerated_paint_count_;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetString("path", path);
  fields->Set("rect", RectToValue(rect));
  Record(de::kWindowPaint, std::move(fields));
}

int DesktopWindow::paint_count(const std::string& path) const {
  return path == "dc" ? dc_paint_count_ : accelerated_paint_count_;
}

// The update's bounds are only recorded and kept for last_layered(); they do not move or resize
// the window. These pushes are counted apart from RecordPaint().
void DesktopWindow::PushLayered(const LayeredUpdate& update) {
  desktop_->CheckThread();
  ++layered_count_;
  last_layered_ = update;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->Set("bounds", RectToValue(update.bounds));
  fields->Set("color_key",
              Int64ToValue(static_cast<int64_t>(update.color_key)));
  fields->SetInteger("alpha", update.constant_alpha);
  fields->SetBoolean("per_pixel_alpha", update.per_pixel_alpha);
  fields->SetInteger("flags", static_cast<int>(update.flags));
  fields->SetInteger("transparent_pixels", update.transparent_pixels);
  Record(de::kWindowLayered, std::move(fields));
}

// Records no event itself. Hidden windows and empty rectangles are dropped, but a minimized window
// is still visible_ and does get the paint.
void DesktopWindow::Invalidate(const gfx::Rect& invalid) {
  desktop_->CheckThread();
  if (client_ && visible_ && !invalid.IsEmpty())
    client_->OnDesktopPaint(invalid);
}

void DesktopWindow::SetRegion(std::optional<std::vector<gfx::Rect>> region) {
  desktop_->CheckThread();
  region_ = std::move(region);
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  // Reads region_ because the parameter has been moved from. A removed region is written as null,
  // whereas a region with no rectangles is written as an empty list, so the two stay distinct.
  if (region_) {
    std::unique_ptr<base::ListValue> rects(new base::ListValue());
    for (const gfx::Rect& rect : *region_)
      rects->Append(RectToValue(rect));
    fields->Set("rects", std::move(rects));
  } else {
    fields->Set("rects", base::Value::CreateNullValue());
  }
  Record(de::kWindowRegion, std::move(fields));
}

void DesktopWindow::SetFrameExtended(bool extended) {
  desktop_->CheckThread();
  frame_extended_ = extended;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetBoolean("extended", extended);
  Record(de::kDwmExtendFrame, std::move(fields));
}

void DesktopWindow::SetMenu(int menu_handle) {
  desktop_->CheckThread();
  menu_handle_ = menu_handle;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("menu", menu_handle);
  if (menu_handle)
    fields->Set("items", desktop_->DescribeMenu(menu_handle));
  Record(de::kWindowMenu, std::move(fields));
}

void DesktopWindow::SetInTaskbar(bool in_taskbar) {
  desktop_->CheckThread();
  in_taskbar_ = in_taskbar;
  Record(in_taskbar ? de::kTaskbarAddTab : de::kTaskbarDeleteTab, Fields());
}

void DesktopWindow::SetOverlay(bool has_icon, const std::string& description) {
  desktop_->CheckThread();
  has_overlay_ = has_icon;
  // The description belongs to the icon and is cleared with it, in the field and in the event
  // alike.
  overlay_description_ = has_icon ? description : std::string();
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetBoolean("icon", has_icon);
  fields->SetString("description", overlay_description_);
  Record(de::kTaskbarOverlay, std::move(fields));
}

void DesktopWindow::SetProgressState(int state) {
  desktop_->CheckThread();
  progress_state_ = state;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("state", state);
  Record(de::kTaskbarProgressState, std::move(fields));
}

// Both numbers are kept as given, with no check that |completed| is within |total| or that |total|
// is nonzero. The progress state is separate and does not change here.
void DesktopWindow::SetProgressValue(uint64_t completed, uint64_t total) {
  desktop_->CheckThread();
  progress_completed_ = completed;
  progress_total_ = total;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->Set("completed", UInt64ToValue(completed));
  fields->Set("total", UInt64ToValue(total));
  Record(de::kTaskbarProgressValue, std::move(fields));
}

void DesktopWindow::Flash(uint32_t flags, uint32_t count, uint32_t timeout) {
  desktop_->CheckThread();
  flash_flags_ = flags;
  // Stopping clears the stored count, while the event keeps the caller's arguments: Flash(0, 5, 0)
  // leaves flash_count_ at 0 but records a count of 5. The timeout is only recorded.
  flash_count_ = flags ? count : 0;
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->Set("flags", Int64ToValue(static_cast<int64_t>(flags)));
  fields->Set("count", Int64ToValue(static_cast<int64_t>(count)));
  fields->Set("timeout", Int64ToValue(static_cast<int64_t>(timeout)));
  Record(de::kWindowFlash, std::move(fields));
}

// Only a request: the window is not destroyed here, and what happens next is up to the client.
void DesktopWindow::UserClose() {
  desktop_->CheckThread();
  Record(de::kWindowCloseRequest, Fields());
  if (client_)
    client_->OnDesktopCloseRequested();
}

void DesktopWindow::UserMinimize() {
  desktop_->CheckThread();
  if (!minimizable_ || !visible_)
    return;
  TransitionTo(DesktopShowState::kMinimized, kSysCommandMinimize, false);
}

void DesktopWindow::UserMaximize() {
  desktop_->CheckThread();
  if (!maximizable_ || !visible_)
    return;
  TransitionTo(DesktopShowState::kMaximized, kSysCommandMaximize, true);
}

// Picks its target as Restore() does, but ignores hidden windows and sends the client the restore
// command first.
void DesktopWindow::UserRestore() {
  desktop_->CheckThread();
  if (!visible_)
    return;
  DesktopShowState target = DesktopShowState::kNormal;
  if (state_ == DesktopShowState::kMinimized)
    target = state_before_minimize_;
  else if (state_ == DesktopShowState::kFullscreen)
    target = state_before_fullscreen_;
  TransitionTo(target, kSysCommandRestore, true);
}

void DesktopWindow::UserActivate() {
  desktop_->CheckThread();
  if (!visible_)
    return;
  if (IsMinimized()) {
    // Goes through UserRestore() rather than Restore() so that the client sees a system command,
    // as it would for a real taskbar click.
    UserRestore();
    return;
  }
  desktop_->SetActiveWindow(id_);
}

void DesktopWindow::UserSetBounds(const gfx::Rect& bounds) {
  desktop_->CheckThread();
  if (!visible_ || state_ != DesktopShowState::kNormal)
    return;
  // A window that is not resizable keeps its current size and only takes the new origin: dragging
  // a 300x200 window to (50, 60) with a size of 500x400 gives (50, 60) and 300x200. SetBounds()
  // then applies the size limits.
  gfx::Size size = resizable_ ? bounds.size() : bounds_.size();
  SetBounds(gfx::Rect(bounds.origin(), size));
}

void DesktopWindow::UserMenuCommand(int command_id) {
  desktop_->CheckThread();
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("command", command_id);
  Record(de::kWindowMenuCommand, std::move(fields));
  if (client_)
    client_->OnDesktopMenuCommand(command_id);
}

// The event is recorded before the client sees the key, so it precedes anything the handler causes
// to be recorded. The result says whether the client handled it, and is false without a client.
bool DesktopWindow::UserKeyPress(int key_code, int flags) {
  desktop_->CheckThread();
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("key", key_code);
  fields->SetInteger("flags", flags);
  SetInputTime(fields.get());
  Record(de::kWindowKey, std::move(fields));
  return client_ && client_->OnDesktopKeyPressed(key_code, flags);
}

bool DesktopWindow::UserKeyEvent(bool down, int key_code, int flags) {
  desktop_->CheckThread();
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetInteger("key", key_code);
  fields->SetInteger("flags", flags);
  SetInputTime(fields.get());
  Record(down ? de::kWindowKeyDown : de::kWindowKeyUp, std::move(fields));
  return client_ && client_->OnDesktopKeyEvent(down, key_code, flags);
}

bool DesktopWindow::UserMouse(MouseAction action,
                              const gfx::Point& point,
                              int button,
                              int click_count,
                              int flags,
                              int dx,
                              int dy) {
  desktop_->CheckThread();
  // Kept in a local so the client is asked for its insets once for this test. The far edges are
  // excluded: a client area 784 wide accepts x from 0 to 783.
  const gfx::Rect client = client_bounds();
  if (!visible_ || IsMinimized() || point.x() < 0 || point.y() < 0 ||
      point.x() >= client.width() || point.y() >= client.height()) {
    return false;
  }
  // Indexed by the value of MouseAction, so the names must stay in the order of its enumerators.
  static const char* const kActions[] = {"move", "press", "release", "wheel"};
  std::unique_ptr<base::DictionaryValue> fields = Fields();
  fields->SetString("action", kActions[static_cast<int>(action)]);
  fields->SetInteger("x", point.x());
  fields->SetInteger("y", point.y());
  fields->SetInteger("button", button);
  fields->SetInteger("click_count", click_count);
  SetInputTime(fields.get());
  Record(de::kWindowMouse, std::move(fields));
  // A press activates the window it lands in, as the OS does.
  if (action == MouseAction::kPress && !IsActive())
    UserActivate();
  static const int kButtonFlags[] = {
      EF_LEFT_MOUSE_BUTTON, EF_MIDDLE_MOUSE_BUTTON, EF_RIGHT_MOUSE_BUTTON};
  // The button whose state this event changes. Moves and wheel turns change none, and a number
  // outside 0 to 2 gives 0, which also keeps the array index in range.
  const int changed =
      button >= 0 && button <= 2 &&
              (action == MouseAction::kPress || action == MouseAction::kRelease)
          ? kButtonFlags[button]
          : 0;
  EventType type = ET_MOUSE_MOVED;
  if (action == MouseAction::kPress)
    type = ET_MOUSE_PRESSED;
  else if (action == MouseAction::kRelease)
    type = ET_MOUSE_RELEASED;
  else if (action == MouseAction::kWheel)
    type = ET_MOUSEWHEEL;
  // On a press the button's own flag is added to the caller's flags, so a left press with |flags|
  // 0 carries EF_LEFT_MOUSE_BUTTON both as held and as changed. For the other actions the caller's
  // flags pass through as given.
  MouseEvent event(type, point,
                   flags | (action == MouseAction::kPress ? changed : 0),
                   changed, click_count, dx, dy);
  return client_ && client_->OnDesktopMouseEvent(event);
}

// Records no event here, unlike the key and mouse calls; the name is resolved by the client, and
// without one the result is false. UserTypeText() works the same way.
bool DesktopWindow::UserClickButton(const std::string& name) {
  desktop_->CheckThread();
  return client_ && client_->OnDesktopClickButton(name);
}

bool DesktopWindow::UserTypeText(const std::string& field,
                                 const std::string& text) {
  desktop_->CheckThread();
  return client_ && client_->OnDesktopTypeText(field, text);
}

}  // namespace ui
