/*
 * Keeps a model of a desktop in one process-wide object: windows, focus, displays, cursor,
 * clipboard, menus, keys, tray icons, toasts, dialogs and devices. The first call to Get() creates
 * it and ties it to the calling thread. A typical change checks the thread, updates the stored
 * state, describes the change in a dictionary for Record(), and then calls the client or observers
 * concerned. Record() passes the event to the journal, the driver and the event observers, in that
 * order. State is stored before its event is told, so code that reacts to an event finds the new
 * state.
 */
#include "ui/desktop/desktop.h"

#include <stdlib.h>

#include <algorithm>

#include "base/logging.h"
#include "base/values.h"
#include "ui/desktop/desktop_event_names.h"
#include "ui/desktop/desktop_fields.h"
#include "ui/desktop/desktop_window_client.h"
#include "ui/desktop/driver.h"
#include "ui/desktop/journal.h"

namespace ui {

namespace de = desktop_events;

namespace {

Desktop* g_desktop = nullptr;
// Counts the desktops created in this process. The constructor increments it before use, so the
// first desktop has generation 1 and the one created after a reset has generation 2.
uint64_t g_generation = 0;

// Holds the poster outside the desktop, so one set before the desktop exists is found by the
// constructor and outlives ResetForTesting(). It is allocated once and not freed, which avoids
// destruction order problems at exit.
Desktop::TaskPoster& TestPoster() {
  static Desktop::TaskPoster* poster = new Desktop::TaskPoster();
  return *poster;
}

// Shared by the start, add, remove and change events, so that a display is described with the same
// keys in each of them.
std::unique_ptr<base::DictionaryValue> DisplayFields(
    const DesktopDisplay& display) {
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->Set("display", Int64ToValue(display.id));
  fields->Set("bounds", RectToValue(display.bounds));
  fields->Set("work_area", RectToValue(display.work_area));
  fields->SetDouble("scale", static_cast<double>(display.device_scale_factor));
  fields->SetInteger("rotation", display.rotation);
  return fields;
}

// Turns a menu label into the text a user sees, so that FindMenuCommand() can compare it with a
// plain label. A single '&' marks a mnemonic and is dropped, while a pair stands for one literal
// '&': "&File" gives "File" and "Save && Exit" gives "Save & Exit". A lone '&' at the end is
// dropped too.
std::string StripMnemonics(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      if (i + 1 < label.size() && label[i + 1] == '&') {
        out.push_back('&');
        // Skips the second '&' of the pair, which would otherwise be read as the start of another
        // mnemonic.
        ++i;
      }
      continue;
    }
    out.push_back(label[i]);
  }
  return out;
}

const char* MenuItemTypeName(DesktopMenuItem::Type type) {
  // There is no default case, so compilers that check switches over enums can warn when a new type
  // has no name here. The return after the switch covers values outside the enum.
  switch (type) {
    case DesktopMenuItem::Type::kCommand:
      return "command";
    case DesktopMenuItem::Type::kCheck:
      return "check";
    case DesktopMenuItem::Type::kRadio:
      return "radio";
    case DesktopMenuItem::Type::kSeparator:
      return "separator";
    case DesktopMenuItem::Type::kSubmenu:
      return "submenu";
  }
  return "command";
}

}  // namespace

// static
Desktop* Desktop::Get() {
  if (!g_desktop) {
    // The pointer must be set before the start event is recorded: code reacting to the event may
    // call Get() again, and would otherwise find no desktop and create a second one.
    g_desktop = new Desktop();
    // Announced once the desktop is reachable, so driver rules can act at
    // start.
    std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
    std::unique_ptr<base::ListValue> displays(new base::ListValue());
    for (const DesktopDisplay& display : g_desktop->displays_)
      displays->Append(DisplayFields(display));
    fields->Set("displays", std::move(displays));
    g_desktop->Record(de::kDesktopStart, std::move(fields));
  }
  // Checked on each call, not just the first, so fetching the desktop from another thread stops
  // the program here.
  g_desktop->CheckThread();
  return g_desktop;
}

// static
bool Desktop::HasInstance() {
  // Tells whether a desktop exists without creating one, which Get() would do.
  return g_desktop != nullptr;
}

// static
void Desktop::ResetForTesting() {
  // The pointer is cleared after the delete, so the destructor's callbacks still find the old
  // desktop through it. The next Get() builds a new one with a new generation.
  delete g_desktop;
  g_desktop = nullptr;
}

// static
void Desktop::SetTaskPosterForTesting(TaskPoster poster) {
  // Stored for desktops created later and also passed to a driver that is already running. An
  // empty poster brings back the driver's default one.
  TestPoster() = poster;
  if (g_desktop && g_desktop->driver_)
    g_desktop->driver_->set_task_poster(poster ? poster
                                               : Driver::DefaultTaskPoster());
}

// Sets up the starting state: one primary display with the cursor at its center, a microphone and
// a camera. The environment may name a journal and a driver file; a variable that is unset or
// empty leaves that part out, and Record() skips it.
Desktop::Desktop()
    : thread_id_(std::this_thread::get_id()), generation_(++g_generation) {
  // The primary display has to be first in the list. The next line reads it through front(), and
  // so do RemoveDisplay() and the lookups.
  displays_.push_back(DefaultPrimaryDisplay());
  cursor_ = displays_.front().bounds.CenterPoint();
  media_devices_.push_back({"default-microphone", "Microphone", false});
  media_devices_.push_back({"default-camera", "Camera", true});
  const char* journal_path = getenv("QV_JOURNAL");
  if (journal_path && *journal_path)
    journal_ = Journal::Open(journal_path);
  const char* driver_path = getenv("QV_DRIVER");
  if (driver_path && *driver_path) {
    // An empty function means that no test has set a poster, so the default is used.
    TaskPoster poster = TestPoster();
    driver_ = Driver::LoadFromFile(
        driver_path, this, poster ? poster : Driver::DefaultTaskPoster());
  }
}

Desktop::~Desktop() {
  // Set first, so that views destroyed along with their windows do not move the focus;
  // OnNativeViewDestroying() returns early when it sees this.
  destroying_ = true;
  // Clients hear that their windows are going; they must drop them.
  std::vector<int> ids;
  // The ids are copied and each is looked up again, because a client may destroy other windows
  // while it is being told. A window that has gone by then is skipped.
  for (const auto& entry : windows_)
    ids.push_back(entry.first);
  for (int id : ids) {
    auto it = windows_.find(id);
    if (it != windows_.end() && it->second->client())
      it->second->client()->OnDesktopWindowDestroyed();
  }
  // Windows go before the driver and the journal, so both still exist while the windows are torn
  // down.
  windows_.clear();
  driver_.reset();
  journal_.reset();
}

// static
void Desktop::OnNativeViewDestroying(DesktopNativeView* view) {
  Desktop* desktop = g_desktop;
  // Views can be destroyed when there is no desktop or while it is shutting down. Neither case has
  // a focus worth moving, and Get() is avoided because it would create a desktop.
  if (!desktop || desktop->destroying_ || !desktop->focused_view_)
    return;
  // Focus inside the dying view moves up to its parent, so focused_view_ is not left pointing at a
  // destroyed view. For a view without a parent this clears the focus.
  if (view->Contains(desktop->focused_view_))
    desktop->SetFocusedView(view->parent());
}

void Desktop::CheckThread() const {
  CHECK(std::this_thread::get_id() == thread_id_)
      << "The desktop is used on the thread that created it only";
}

// Tells one event to everyone who listens. The journal comes first, so the event is written down
// before the driver or an observer can react to it and cause further events. Null |fields| stand
// for an event without details and become an empty dictionary.
void Desktop::Record(const std::string& event,
                     std::unique_ptr<base::DictionaryValue> fields) {
  CheckThread();
  if (!fields)
    fields.reset(new base::DictionaryValue());
  if (journal_)
    journal_->Write(event, *fields);
  if (driver_)
    driver_->OnEvent(event, *fields);
  // Observers may remove themselves while being told.
  std::vector<EventObserver*> observers = event_observers_;
  for (EventObserver* observer : observers) {
    // The loop runs over a copy, so each observer is looked up in the live list before it is
    // called. One that an earlier observer removed is skipped; one added meanwhile hears only
    // later events.
    if (std::find(event_observers_.begin(), event_observers_.end(), observer) !=
        event_observers_.end()) {
      observer->OnDesktopEvent(event, *fields);
    }
  }
}

void Desktop::AddEventObserver(EventObserver* observer) {
  CheckThread();
  // Adding an observer twice has no effect, so it hears each event once and a single removal is
  // enough.
  if (std::find(event_observers_.begin(), event_observers_.end(), observer) ==
      event_observers_.end()) {
    event_observers_.push_back(observer);
  }
}

void Desktop::RemoveEventObserver(EventObserver* observer) {
  CheckThread();
  event_observers_.erase(
      std::remove(event_observers_.begin(), event_observers_.end(), observer),
      event_observers_.end());
}

// The desktop owns the window and returns a plain pointer, which is valid until DestroyWindow() or
// the end of the desktop. Ids count upwards and are not reused by this desktop.
DesktopWindow* Desktop::CreateWindow(const DesktopWindowParams& params,
                                     DesktopWindowClient* client) {
  CheckThread();
  int id = next_window_id_++;
  std::unique_ptr<DesktopWindow> window(
      new DesktopWindow(this, id, params, client));
  DesktopWindow* raw = window.get();
  // Stored before the event is recorded, so that code reacting to the event can find the window by
  // its id.
  windows_[id] = std::move(window);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("window", id);
  fields->SetString("type", params.type);
  fields->Set("bounds", RectToValue(raw->bounds()));
  fields->Set("client", RectToValue(raw->client_bounds()));
  fields->SetBoolean("frame", params.has_native_frame);
  fields->SetBoolean("transparent", params.transparent);
  fields->SetString("title", params.title);
  Record(de::kWindowCreate, std::move(fields));
  return raw;
}

// Takes a window out in steps: activation and focus leave it first, then its dialogs close, and
// only then is it removed and the event recorded. An unknown id is ignored.
void Desktop::DestroyWindow(int window_id) {
  CheckThread();
  auto it = windows_.find(window_id);
  if (it == windows_.end())
    return;
  // Done while the window is still in the table, so that its client hears of the deactivation;
  // SetActiveWindow() looks the old window up by id.
  if (active_window_ == window_id)
    SetActiveWindow(0);
  if (focused_view_ && focused_view_->window_id() == window_id)
    SetFocusedView(nullptr);
  // Dialogs owned by the window go with it, unanswered.
  std::vector<int> owned;
  // Ids are collected first because CloseDialog() erases from dialogs_, which must not happen
  // while this loop walks it.
  for (const auto& dialog : dialogs_) {
    if (dialog.second.window_id == window_id)
      owned.push_back(dialog.first);
  }
  for (int dialog_id : owned)
    CloseDialog(dialog_id);
  // Ownership moves to a local, so during the event the id no longer finds a window, yet the
  // object itself lives until this method returns.
  std::unique_ptr<DesktopWindow> window = std::move(it->second);
  windows_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("window", window_id);
  Record(de::kWindowDestroy, std::move(fields));
}

DesktopWindow* Desktop::GetWindow(int window_id) const {
  auto it = windows_.find(window_id);
  return it == windows_.end() ? nullptr : it->second.get();
}

DesktopWindow* Desktop::GetWindowForNativeView(
    const DesktopNativeView* view) const {
  // The pointer is tested before it is used, because a caller may hold a view that has already
  // been destroyed.
  if (!DesktopNativeView::IsLive(view))
    return nullptr;
  return GetWindow(view->window_id());
}

// Returns a separate list, so windows may be created or destroyed while a caller walks it. The
// pointers own nothing, and one to a destroyed window must not be used.
std::vector<DesktopWindow*> Desktop::GetWindows() const {
  std::vector<DesktopWindow*> windows;
  for (const auto& entry : windows_)
    windows.push_back(entry.second.get());
  return windows;
}

// Moves activation from one window to another; 0 stands for no window. Going from window 1 to
// window 2 records the deactivation of 1 and tells its client, then does the same for the
// activation of 2, and last moves the native focus into 2.
void Desktop::SetActiveWindow(int window_id) {
  if (window_id == active_window_)
    return;
  int old_id = active_window_;
  // Set before anyone is told, so that a client asking for the same window again returns at once
  // instead of looping.
  active_window_ = window_id;
  if (DesktopWindow* old_window = GetWindow(old_id)) {
    std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
    fields->SetInteger("window", old_id);
    Record(de::kWindowDeactivate, std::move(fields));
    if (old_window->client())
      old_window->client()->OnDesktopActivationChanged(false);
  }
  // The old window's client may have activated another window meanwhile.
  if (active_window_ != window_id)
    return;
  if (DesktopWindow* new_window = GetWindow(window_id)) {
    std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
    fields->SetInteger("window", window_id);
    Record(de::kWindowActivate, std::move(fields));
    if (new_window->client())
      new_window->client()->OnDesktopActivationChanged(true);
  }
  // Native focus follows activation to the window's root view unless focus
  // is already inside it.
  DesktopWindow* active = GetWindow(active_window_);
  // Reached when activation was cleared with 0 or the id matches no window; the focus then goes to
  // no view.
  if (!active) {
    SetFocusedView(nullptr);
  } else if (!focused_view_ || focused_view_->window_id() != active->id()) {
    SetFocusedView(active->native_view());
  }
}

// Moves the native focus and tells the listeners. Null clears the focus, a view that is no longer
// live is refused, and setting the current view again tells nobody.
void Desktop::SetFocusedView(DesktopNativeView* view) {
  CheckThread();
  if (view && !DesktopNativeView::IsLive(view))
    return;
  if (view == focused_view_)
    return;
  DesktopNativeView* before = focused_view_;
  focused_view_ = view;
  // Ids are copied and looked up one by one, so a listener may remove itself or others during the
  // loop; a removed one is not called.
  std::vector<int> ids;
  for (const auto& entry : focus_listeners_)
    ids.push_back(entry.first);
  for (int id : ids) {
    auto it = focus_listeners_.find(id);
    if (it != focus_listeners_.end()) {
      // The copy keeps the function alive while it runs, even if it removes its own entry from the
      // table.
      FocusListener listener = it->second;
      // The earlier view may be gone by now, perhaps through a previous listener, so its life is
      // checked for each call and null is passed in its place.
      listener(DesktopNativeView::IsLive(before) ? before : nullptr, view);
    }
  }
}

// The id returned is the only handle for RemoveFocusListener(), since function objects cannot be
// compared with each other.
int Desktop::AddFocusListener(FocusListener listener) {
  CheckThread();
  int id = next_focus_listener_id_++;
  focus_listeners_[id] = std::move(listener);
  return id;
}

void Desktop::RemoveFocusListener(int listener_id) {
  CheckThread();
  focus_listeners_.erase(listener_id);
}

// The pointer leads into the desktop's own list, so do not keep it across a call that adds or
// removes displays.
const DesktopDisplay* Desktop::GetDisplay(int64_t id) const {
  for (const DesktopDisplay& display : displays_) {
    if (display.id == id)
      return &display;
  }
  return nullptr;
}

// Returns the display that contains the point, or else the one with the smallest squared distance
// to it. On a tie the earlier display wins. The list always holds the primary display, so there is
// a result for every point.
const DesktopDisplay& Desktop::GetDisplayNearestPoint(
    const gfx::Point& point) const {
  const DesktopDisplay* best = &displays_.front();
  int64_t best_distance = -1;
  for (const DesktopDisplay& display : displays_) {
    if (display.bounds.Contains(point))
      return display;
    const gfx::Rect& r = display.bounds;
    // Each axis counts the pixels to the nearest column or row inside the display. The right and
    // bottom edges lie outside it, hence the + 1: with right() at 1920, x = 1920 is 1 away and x =
    // 1922 is 3 away. Inside the range the distance is 0.
    int64_t dx = point.x() < r.x()        ? r.x() - point.x()
                 : point.x() >= r.right() ? point.x() - r.right() + 1
                                          : 0;
    int64_t dy = point.y() < r.y()         ? r.y() - point.y()
                 : point.y() >= r.bottom() ? point.y() - r.bottom() + 1
                                           : 0;
    int64_t distance = dx * dx + dy * dy;
    // The squared distance is enough for comparing, so no root is taken. The starting value of -1
    // means that nothing has been measured yet.
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = &display;
    }
  }
  return *best;
}

// Picks the display that shares the largest area with |rect|; on equal areas the earlier one
// stays. A rectangle that overlaps none, or is empty, goes to the display nearest its center.
const DesktopDisplay& Desktop::GetDisplayMatching(const gfx::Rect& rect) const {
  const DesktopDisplay* best = nullptr;
  long long best_area = 0;
  for (const DesktopDisplay& display : displays_) {
    gfx::Rect overlap = gfx::IntersectRects(display.bounds, rect);
    long long area = overlap.size().GetArea();
    if (area > best_area) {
      best_area = area;
      best = &display;
    }
  }
  if (best)
    return *best;
  return GetDisplayNearestPoint(rect.CenterPoint());
}

// Adds a display and returns its id, or 0 if the bounds are empty or the id is taken. An id of 0
// asks for the next free one, and an empty work area becomes the full bounds.
int64_t Desktop::AddDisplay(DesktopDisplay display) {
  CheckThread();
  if (display.bounds.IsEmpty())
    return 0;
  if (display.id == 0)
    display.id = next_display_id_++;
  if (GetDisplay(display.id))
    return 0;
  // Keeps automatic ids above those given by callers: after a display with id 7, the next
  // automatic id is at least 8.
  next_display_id_ = std::max(next_display_id_, display.id + 1);
  if (display.work_area.IsEmpty())
    display.work_area = display.bounds;
  displays_.push_back(display);
  Record(de::kDisplayAdd, DisplayFields(display));
  std::vector<DisplayObserver*> observers = display_observers_;
  for (DisplayObserver* observer : observers)
    observer->OnDisplayAdded(display);
  return display.id;
}

// Removes a secondary display. The first one is the primary and is refused, which keeps the list
// from becoming empty; other methods rely on that when they call front().
bool Desktop::RemoveDisplay(int64_t id) {
  CheckThread();
  if (id == displays_.front().id)
    return false;
  auto it = std::find_if(displays_.begin(), displays_.end(),
                         [id](const DesktopDisplay& d) { return d.id == id; });
  if (it == displays_.end())
    return false;
  // Copied before the erase, because the event, the observers and the moving of windows all still
  // need its data.
  DesktopDisplay removed = *it;
  displays_.erase(it);
  Record(de::kDisplayRemove, DisplayFields(removed));
  std::vector<DisplayObserver*> observers = display_observers_;
  for (DisplayObserver* observer : observers)
    observer->OnDisplayRemoved(removed);
  // Runs after the erase, so the removed display no longer counts as a place where a window can
  // stay. Observers have already heard of the removal.
  MoveWindowsOffDisplay(removed);
  return true;
}

// Brings windows that were stranded by the removal back to the primary display. It judges by the
// restored bounds, and leaves alone a window that still touches a remaining display or never
// touched the removed one.
void Desktop::MoveWindowsOffDisplay(const DesktopDisplay& removed) {
  const gfx::Rect& work_area = displays_.front().work_area;
  for (DesktopWindow* window : GetWindows()) {
    gfx::Rect bounds = window->restored_bounds();
    bool on_a_display = false;
    for (const DesktopDisplay& display : displays_)
      on_a_display |= display.bounds.Intersects(bounds);
    if (on_a_display || !removed.bounds.Intersects(bounds))
      continue;
    // Shifts the window into the work area and shrinks it only if it is too large. With a work
    // area of 1920x1040 at the origin, an 800x600 window at (2000, 100) ends up at (1120, 100).
    bounds.AdjustToFit(work_area);
    window->SetBounds(bounds);
  }
}

// Replaces the stored data of the display with the same id. It returns false for an unknown id or
// empty bounds, and true without an event when nothing differs.
bool Desktop::UpdateDisplay(const DesktopDisplay& display) {
  CheckThread();
  for (DesktopDisplay& existing : displays_) {
    if (existing.id != display.id)
      continue;
    if (display.bounds.IsEmpty())
      return false;
    // Collects one bit for each kind of difference, so observers can tell what changed. This must
    // come before the assignment below, which overwrites the old values.
    uint32_t changed = 0;
    if (existing.bounds != display.bounds)
      changed |= kDisplayMetricBounds;
    if (existing.work_area != display.work_area)
      changed |= kDisplayMetricWorkArea;
    if (existing.device_scale_factor != display.device_scale_factor)
      changed |= kDisplayMetricDeviceScaleFactor;
    if (existing.rotation != display.rotation)
      changed |= kDisplayMetricRotation;
    existing = display;
    if (existing.work_area.IsEmpty())
      existing.work_area = existing.bounds;
    if (!changed)
      return true;
    std::unique_ptr<base::DictionaryValue> fields = DisplayFields(existing);
    fields->Set("changed", Int64ToValue(static_cast<int64_t>(changed)));
    Record(de::kDisplayChange, std::move(fields));
    DesktopDisplay copy = existing;
    std::vector<DisplayObserver*> observers = display_observers_;
    for (DisplayObserver* observer : observers)
      observer->OnDisplayMetricsChanged(copy, changed);
    return true;
  }
  return false;
}

void Desktop::AddDisplayObserver(DisplayObserver* observer) {
  CheckThread();
  if (std::find(display_observers_.begin(), display_observers_.end(),
                observer) == display_observers_.end()) {
    display_observers_.push_back(observer);
  }
}

void Desktop::RemoveDisplayObserver(DisplayObserver* observer) {
  CheckThread();
  display_observers_.erase(std::remove(display_observers_.begin(),
                                       display_observers_.end(), observer),
                           display_observers_.end());
}

// Moving to the point where the cursor already is records nothing. Tray clicks later report the
// position stored here.
void Desktop::SetCursorPosition(const gfx::Point& point) {
  CheckThread();
  if (point == cursor_)
    return;
  cursor_ = point;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("x", point.x());
  fields->SetInteger("y", point.y());
  Record(de::kCursorMove, std::move(fields));
}

// Replaces everything on the clipboard in one step. The text is also kept in clipboard_text_ and
// its flag, which must be updated together with clipboard_. The sequence number rises by one for
// each write, even if the data is the same as before.
void Desktop::WriteClipboard(const ClipboardData& data) {
  CheckThread();
  clipboard_ = data;
  clipboard_text_ = data.text;
  clipboard_has_text_ = data.has_text;
  ++clipboard_sequence_;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  auto formats = std::make_unique<base::ListValue>();
  if (data.has_text)
    formats->AppendString("text");
  if (data.has_html)
    formats->AppendString("html");
  if (data.has_rtf)
    formats->AppendString("rtf");
  // Custom formats appear in the event by name alone; of the contents, only the text is included.
  for (const auto& entry : data.custom)
    formats->AppendString(entry.first);
  fields->Set("formats", std::move(formats));
  if (data.has_text)
    fields->SetString("text", data.text);
  Record(de::kClipboardWrite, std::move(fields));
}

void Desktop::WriteClipboardText(const std::string& text) {
  CheckThread();
  // Starts from an empty set, so HTML, RTF and custom data from an earlier write do not remain
  // beside the new text.
  clipboard_ = ClipboardData();
  clipboard_.has_text = true;
  clipboard_.text = text;
  clipboard_text_ = text;
  clipboard_has_text_ = true;
  ++clipboard_sequence_;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetString("format", "text");
  fields->SetString("text", text);
  Record(de::kClipboardWrite, std::move(fields));
}

void Desktop::AddMediaDevice(const MediaDevice& device) {
  CheckThread();
  // A device with the same id is replaced: listeners hear a removal and then an addition, and the
  // list does not hold two entries for one id.
  RemoveMediaDevice(device.id);
  media_devices_.push_back(device);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetString("id", device.id);
  fields->SetString("name", device.name);
  fields->SetString("kind", device.video ? "video" : "audio");
  Record(de::kMediaDeviceAdd, std::move(fields));
}

bool Desktop::RemoveMediaDevice(const std::string& id) {
  CheckThread();
  for (auto it = media_devices_.begin(); it != media_devices_.end(); ++it) {
    if (it->id != id)
      continue;
    // The iterator is not valid after this, so the loop is left through the return below and is
    // not continued.
    media_devices_.erase(it);
    std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
    fields->SetString("id", id);
    Record(de::kMediaDeviceRemove, std::move(fields));
    return true;
  }
  return false;
}

void Desktop::SetGeoposition(const Geoposition& position) {
  CheckThread();
  geoposition_ = position;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetBoolean("valid", position.valid);
  fields->SetDouble("latitude", position.latitude);
  fields->SetDouble("longitude", position.longitude);
  fields->SetDouble("accuracy", position.accuracy);
  Record(de::kGeopositionChange, std::move(fields));
}

Desktop::Geoposition Desktop::RequestGeoposition(
    const std::string& server,
    const std::string& access_token) {
  CheckThread();
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetString("server", server);
  fields->SetString("access_token", access_token);
  // Recorded before the position is read, so a position set in reaction to this event is the one
  // returned.
  Record(de::kGeopositionRequest, std::move(fields));
  return geoposition_;
}

void Desktop::Say(const std::string& transcript, double confidence) {
  CheckThread();
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetString("transcript", transcript);
  fields->SetDouble("confidence", confidence);
  Record(de::kSpeech, std::move(fields));
}

// Counts as a change even if the clipboard was already empty: the sequence number rises and the
// event is recorded.
void Desktop::ClearClipboard() {
  CheckThread();
  clipboard_ = ClipboardData();
  clipboard_text_.clear();
  clipboard_has_text_ = false;
  ++clipboard_sequence_;
  Record(de::kClipboardClear, nullptr);
}

void Desktop::RecordShellRequest(const std::string& kind,
                                 const std::string& target) {
  CheckThread();
  // The request is kept in a list as well as recorded, so it can be looked up after the event has
  // passed.
  shell_requests_.push_back({kind, target});
  const char* event = de::kShellOpenExternal;
  if (kind == "open_item")
    event = de::kShellOpenItem;
  else if (kind == "show_item_in_folder")
    event = de::kShellShowItemInFolder;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetString(kind == "open_external" ? "url" : "path", target);
  Record(event, std::move(fields));
}

// The new menu starts empty; callers fill it through GetMenu(). Handles count upwards, so the
// handle of a destroyed menu is not given out again.
int Desktop::CreateMenu() {
  CheckThread();
  int handle = next_menu_handle_++;
  menus_[handle].handle = handle;
  return handle;
}

// Submenus are separate entries and are not destroyed with their parent. An item that still refers
// to a destroyed submenu is described with an empty item list.
bool Desktop::DestroyMenu(int handle) {
  CheckThread();
  return menus_.erase(handle) > 0;
}

// Returns the stored menu itself, so edits through the pointer take effect directly. It must not
// be used after the menu is destroyed.
DesktopMenu* Desktop::GetMenu(int handle) {
  auto it = menus_.find(handle);
  return it == menus_.end() ? nullptr : &it->second;
}

// Builds a nested list of the menu's items for the events. It is a snapshot, so later edits to the
// menu do not show in it, and an unknown handle gives an empty list.
std::unique_ptr<base::ListValue> Desktop::DescribeMenu(int handle) const {
  std::unique_ptr<base::ListValue> items(new base::ListValue());
  // Menus may (wrongly) contain themselves; stop at a bounded depth.
  std::function<void(int, base::ListValue*, int)> describe =
      [&](int h, base::ListValue* out, int depth) {
        auto it = menus_.find(h);
        // Depths 0 to 16 are described, which makes 17 levels; anything deeper comes out as an
        // empty list.
        if (it == menus_.end() || depth > 16)
          return;
        for (const DesktopMenuItem& item : it->second.items) {
          std::unique_ptr<base::DictionaryValue> entry(
              new base::DictionaryValue());
          entry->SetString("type", MenuItemTypeName(item.type));
          // Separators carry only their type, and "checked" appears only for check and radio
          // items.
          if (item.type != DesktopMenuItem::Type::kSeparator) {
            entry->SetInteger("command", item.command_id);
            entry->SetString("label", item.label);
            entry->SetBoolean("enabled", item.enabled);
            if (item.has_icon)
              entry->SetBoolean("icon", true);
            if (item.type == DesktopMenuItem::Type::kCheck ||
                item.type == DesktopMenuItem::Type::kRadio) {
              entry->SetBoolean("checked", item.checked);
            }
          }
          if (item.type == DesktopMenuItem::Type::kSubmenu) {
            std::unique_ptr<base::ListValue> sub(new base::ListValue());
            describe(item.submenu, sub.get(), depth + 1);
            entry->Set("items", std::move(sub));
          }
          out->Append(std::move(entry));
        }
      };
  describe(handle, items.get(), 0);
  return items;
}

// Finds the command behind a visible label, searching depth first in item order, so the first
// match wins. A submenu's own label is not matched, only the items inside it. The result 0 means
// not found.
int Desktop::FindMenuCommand(int handle, const std::string& label) const {
  std::function<int(int, int)> find = [&](int h, int depth) -> int {
    auto it = menus_.find(h);
    if (it == menus_.end() || depth > 16)
      return 0;
    for (const DesktopMenuItem& item : it->second.items) {
      if (item.type == DesktopMenuItem::Type::kSeparator)
        continue;
      if (item.type != DesktopMenuItem::Type::kSubmenu &&
          StripMnemonics(item.label) == label) {
        return item.command_id;
      }
      if (item.type == DesktopMenuItem::Type::kSubmenu) {
        if (int found = find(item.submenu, depth + 1))
          return found;
      }
    }
    return 0;
  };
  return find(handle, 0);
}

// Searches the menu and its submenus for a command. An id on a submenu item or a separator does
// not count, because neither can be picked as a command.
bool Desktop::MenuHasCommand(int handle, int command_id) const {
  std::function<bool(int, int)> has = [&](int h, int depth) -> bool {
    auto it = menus_.find(h);
    if (it == menus_.end() || depth > 16)
      return false;
    for (const DesktopMenuItem& item : it->second.items) {
      if (item.type == DesktopMenuItem::Type::kSubmenu) {
        if (has(item.submenu, depth + 1))
          return true;
      } else if (item.type != DesktopMenuItem::Type::kSeparator &&
                 item.command_id == command_id) {
        return true;
      }
    }
    return false;
  };
  return has(handle, 0);
}

void Desktop::ShowPopupMenu(int handle,
                            int window_id,
                            const gfx::Point& at,
                            PopupMenuClient* client) {
  CheckThread();
  // Only one popup is open at a time, and a set client is what marks it as open. The earlier one
  // is dismissed first, so its client hears of that before the new popup is stored.
  if (popup_.client)
    DismissPopupMenu();
  popup_.handle = handle;
  popup_.window_id = window_id;
  popup_.client = client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("menu", handle);
  fields->SetInteger("window", window_id);
  fields->SetInteger("x", at.x());
  fields->SetInteger("y", at.y());
  fields->Set("items", DescribeMenu(handle));
  Record(de::kMenuPopup, std::move(fields));
}

// Picks an item of the open popup by command or, when |command_id| is 0, by its visible label:
// "Copy" finds an item labelled "&Copy". It returns false, with the popup still open, if the item
// is not found.
bool Desktop::ChoosePopupMenuItem(int command_id, const std::string& label) {
  CheckThread();
  if (!popup_.client)
    return false;
  if (!command_id && !label.empty())
    command_id = FindMenuCommand(popup_.handle, label);
  // Only the menu's own items (or its submenus') can be picked.
  if (!command_id || !MenuHasCommand(popup_.handle, command_id))
    return false;
  // The popup is copied and closed before anyone is told, so the client may show another menu from
  // its callback without that one being cleared here.
  Popup popup = popup_;
  popup_ = Popup();
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("menu", popup.handle);
  fields->SetInteger("command", command_id);
  Record(de::kMenuPopupCommand, std::move(fields));
  popup.client->OnPopupMenuCommand(command_id);
  return true;
}

bool Desktop::DismissPopupMenu() {
  CheckThread();
  if (!popup_.client)
    return false;
  Popup popup = popup_;
  popup_ = Popup();
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("menu", popup.handle);
  Record(de::kMenuPopupDismiss, std::move(fields));
  popup.client->OnPopupMenuDismissed();
  return true;
}

// Closes the popup for the client that owns it, with no event and no callback. A popup that
// belongs to another client stays open.
void Desktop::ClosePopupMenu(PopupMenuClient* client) {
  CheckThread();
  if (popup_.client == client)
    popup_ = Popup();
}

void Desktop::SetKeyDown(int key_code, bool down) {
  CheckThread();
  // Both branches tell whether the set really changed, so pressing a key that is already down, or
  // releasing one that is up, records nothing.
  bool changed = down ? keys_down_.insert(key_code).second
                      : keys_down_.erase(key_code) > 0;
  if (!changed)
    return;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("key", key_code);
  fields->SetBoolean("down", down);
  Record(de::kKeyState, std::move(fields));
}

bool Desktop::IsKeyDown(int key_code) const {
  return keys_down_.count(key_code) > 0;
}

bool Desktop::RegisterHotKey(HotKeyClient* client,
                             int id,
                             int modifiers,
                             int key_code) {
  CheckThread();
  for (const HotKey& hot_key : hot_keys_) {
    // Refused when any client already holds this key combination, or when this client already uses
    // the id. That keeps PressHotKey() and UnregisterHotKey() down to one possible match each.
    if ((hot_key.modifiers == modifiers && hot_key.key_code == key_code) ||
        (hot_key.client == client && hot_key.id == id)) {
      return false;
    }
  }
  hot_keys_.push_back({client, id, modifiers, key_code});
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("id", id);
  fields->SetInteger("modifiers", modifiers);
  fields->SetInteger("key", key_code);
  Record(de::kHotkeyRegister, std::move(fields));
  return true;
}

bool Desktop::UnregisterHotKey(HotKeyClient* client, int id) {
  CheckThread();
  for (auto it = hot_keys_.begin(); it != hot_keys_.end(); ++it) {
    if (it->client == client && it->id == id) {
      std::unique_ptr<base::DictionaryValue> fields(
          new base::DictionaryValue());
      // The fields are filled before the erase, since the entry is gone afterwards.
      fields->SetInteger("id", id);
      fields->SetInteger("modifiers", it->modifiers);
      fields->SetInteger("key", it->key_code);
      hot_keys_.erase(it);
      Record(de::kHotkeyUnregister, std::move(fields));
      return true;
    }
  }
  return false;
}

bool Desktop::PressHotKey(int modifiers, int key_code) {
  CheckThread();
  for (const HotKey& hot_key : hot_keys_) {
    if (hot_key.modifiers == modifiers && hot_key.key_code == key_code) {
      // Works on a copy, because the event or the callback may unregister the hot key and so
      // change the list being walked. The method returns right after the callback for the same
      // reason.
      HotKey copy = hot_key;
      std::unique_ptr<base::DictionaryValue> fields(
          new base::DictionaryValue());
      fields->SetInteger("id", copy.id);
      fields->SetInteger("modifiers", modifiers);
      fields->SetInteger("key", key_code);
      Record(de::kHotkeyPress, std::move(fields));
      copy.client->OnHotKey(copy.id, modifiers, key_code);
      return true;
    }
  }
  return false;
}

int Desktop::AddTrayIcon(TrayIconClient* client, const std::string& tooltip) {
  CheckThread();
  int id = next_tray_icon_id_++;
  tray_icons_[id] = TrayIcon{client, tooltip};
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", id);
  fields->SetString("tooltip", tooltip);
  Record(de::kTrayAdd, std::move(fields));
  return id;
}

bool Desktop::UpdateTrayIcon(int icon_id,
                             const std::string& tooltip,
                             bool has_image) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end())
    return false;
  it->second.tooltip = tooltip;
  it->second.has_image = has_image;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetString("tooltip", tooltip);
  fields->SetBoolean("has_image", has_image);
  Record(de::kTrayUpdate, std::move(fields));
  return true;
}

bool Desktop::RemoveTrayIcon(int icon_id) {
  CheckThread();
  if (!tray_icons_.erase(icon_id))
    return false;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  Record(de::kTrayRemove, std::move(fields));
  return true;
}

bool Desktop::ShowBalloon(int icon_id,
                          const std::string& title,
                          const std::string& text,
                          bool has_image) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end())
    return false;
  it->second.has_balloon = true;
  // The client is taken out before the event is recorded, since a reaction to the event may remove
  // the icon and its entry.
  TrayIconClient* client = it->second.client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetString("title", title);
  fields->SetString("text", text);
  fields->SetBoolean("has_image", has_image);
  Record(de::kTrayBalloon, std::move(fields));
  if (client)
    client->OnBalloonEvent(kBalloonShown);
  return true;
}

// Ends a balloon that is showing, and tells the client whether it timed out or was hidden. It
// returns false without a balloon, so each one ends once.
bool Desktop::CloseBalloon(int icon_id, bool timed_out) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end() || !it->second.has_balloon)
    return false;
  it->second.has_balloon = false;
  TrayIconClient* client = it->second.client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetBoolean("timed_out", timed_out);
  Record(de::kTrayBalloonClose, std::move(fields));
  if (client)
    client->OnBalloonEvent(timed_out ? kBalloonTimedOut : kBalloonHidden);
  return true;
}

bool Desktop::ClickTrayIcon(int icon_id, bool right_button) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end())
    return false;
  TrayIconClient* client = it->second.client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetString("button", right_button ? "right" : "left");
  // The click happens where the cursor is, so set the cursor position beforehand if the place
  // matters.
  fields->SetInteger("x", cursor_.x());
  fields->SetInteger("y", cursor_.y());
  Record(de::kTrayClick, std::move(fields));
  if (client) {
    if (right_button)
      client->OnTrayIconRightClicked(cursor_);
    else
      client->OnTrayIconClicked(cursor_);
  }
  return true;
}

bool Desktop::ClickBalloon(int icon_id) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end() || !it->second.has_balloon)
    return false;
  // A click also ends the balloon, so a later CloseBalloon() returns false and the client gets no
  // hidden or timed-out event for it.
  it->second.has_balloon = false;
  TrayIconClient* client = it->second.client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  Record(de::kTrayBalloonClick, std::move(fields));
  if (client)
    client->OnBalloonClicked();
  return true;
}

// Attaches a menu to the icon; handle 0 takes it away, and the event then has no "items". Only the
// handle is stored, so later edits to the menu still count when an item is clicked.
bool Desktop::SetTrayIconMenu(int icon_id, int menu_handle) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  if (it == tray_icons_.end())
    return false;
  it->second.menu_handle = menu_handle;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetInteger("menu", menu_handle);
  if (menu_handle)
    fields->Set("items", DescribeMenu(menu_handle));
  Record(de::kTrayMenu, std::move(fields));
  return true;
}

// Returns 0 both for an unknown icon and for one without a menu.
int Desktop::GetTrayIconMenu(int icon_id) const {
  auto it = tray_icons_.find(icon_id);
  return it == tray_icons_.end() ? 0 : it->second.menu_handle;
}

bool Desktop::ClickTrayMenuItem(int icon_id, int command_id) {
  CheckThread();
  auto it = tray_icons_.find(icon_id);
  // The command must belong to the menu that is attached at this moment, or to one of its
  // submenus; otherwise nothing is recorded.
  if (it == tray_icons_.end() || !it->second.menu_handle ||
      !MenuHasCommand(it->second.menu_handle, command_id)) {
    return false;
  }
  TrayIconClient* client = it->second.client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("icon", icon_id);
  fields->SetInteger("command", command_id);
  Record(de::kTrayMenuCommand, std::move(fields));
  if (client)
    client->OnTrayMenuCommand(command_id);
  return true;
}

std::vector<int> Desktop::tray_icon_ids() const {
  std::vector<int> ids;
  for (const auto& entry : tray_icons_)
    ids.push_back(entry.first);
  return ids;
}

int Desktop::ShowToast(ToastClient* client,
                       const std::string& title,
                       const std::string& body,
                       const std::string& app_id,
                       const std::string& image,
                       bool silent) {
  CheckThread();
  int id = next_toast_id_++;
  // Stored before the event is recorded, so a reaction to the event can already click or dismiss
  // the toast by its id.
  toasts_[id] = client;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("toast", id);
  fields->SetString("title", title);
  fields->SetString("body", body);
  fields->SetString("app_id", app_id);
  fields->SetString("image", image);
  fields->SetBoolean("silent", silent);
  Record(de::kToastShow, std::move(fields));
  return id;
}

bool Desktop::ClickToast(int toast_id) {
  CheckThread();
  auto it = toasts_.find(toast_id);
  if (it == toasts_.end())
    return false;
  ToastClient* client = it->second;
  // A toast ends once. The entry is erased before the event and the callback, so any further
  // click, dismissal or failure for this id returns false.
  toasts_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("toast", toast_id);
  Record(de::kToastClick, std::move(fields));
  if (client)
    client->OnToastClicked(toast_id);
  return true;
}

bool Desktop::DismissToast(int toast_id) {
  CheckThread();
  auto it = toasts_.find(toast_id);
  if (it == toasts_.end())
    return false;
  ToastClient* client = it->second;
  toasts_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("toast", toast_id);
  Record(de::kToastDismiss, std::move(fields));
  if (client)
    client->OnToastDismissed(toast_id);
  return true;
}

// Takes a toast away without calling its client, unlike DismissToast(), which reports the
// dismissal.
bool Desktop::HideToast(int toast_id) {
  CheckThread();
  if (!toasts_.erase(toast_id))
    return false;
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("toast", toast_id);
  Record(de::kToastHide, std::move(fields));
  return true;
}

bool Desktop::FailToast(int toast_id, int32_t error) {
  CheckThread();
  auto it = toasts_.find(toast_id);
  if (it == toasts_.end())
    return false;
  ToastClient* client = it->second;
  toasts_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("toast", toast_id);
  // The code is recorded as an unsigned number, which may not fit the dictionary's int, hence the
  // double: -1 is written as 4294967295. The client still gets the signed value.
  fields->SetDouble("error", static_cast<uint32_t>(error));
  Record(de::kToastFail, std::move(fields));
  if (client)
    client->OnToastFailed(toast_id, error);
  return true;
}

int Desktop::OpenDialog(const std::string& kind,
                        int window_id,
                        std::unique_ptr<base::DictionaryValue> fields,
                        DialogCallback callback) {
  CheckThread();
  int id = next_dialog_id_++;
  // The callback is kept until AnswerDialog() or CloseDialog() runs it. It is stored before the
  // event is recorded, so the dialog can be answered in reaction to that event.
  dialogs_[id] = Dialog{kind, window_id, std::move(callback)};
  // The opener's fields, under the dialog's own.
  std::unique_ptr<base::DictionaryValue> record =
      fields ? std::move(fields) : std::make_unique<base::DictionaryValue>();
  // Set last, so these three keys replace any fields of the same name that the opener passed in.
  record->SetIntegerWithoutPathExpansion("dialog", id);
  record->SetStringWithoutPathExpansion("kind", kind);
  record->SetIntegerWithoutPathExpansion("window", window_id);
  Record(de::kDialogOpen, std::move(record));
  return id;
}

bool Desktop::AnswerDialog(int dialog_id, const base::Value& answer) {
  CheckThread();
  auto it = dialogs_.find(dialog_id);
  if (it == dialogs_.end())
    return false;
  // The dialog is moved out and erased before its callback runs. The callback may therefore open
  // or close other dialogs, and a second answer for this id returns false.
  Dialog dialog = std::move(it->second);
  dialogs_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("dialog", dialog_id);
  fields->SetString("kind", dialog.kind);
  // The dictionary owns its values, so it gets its own copy; the callback below receives the
  // caller's original.
  fields->Set("answer", answer.DeepCopy());
  Record(de::kDialogAnswer, std::move(fields));
  if (dialog.callback)
    dialog.callback(answer);
  return true;
}

// Ends a dialog without an answer. Its callback still runs, with a null value, so whoever waits
// for the result is not left hanging. An unknown id is ignored.
void Desktop::CloseDialog(int dialog_id) {
  CheckThread();
  auto it = dialogs_.find(dialog_id);
  if (it == dialogs_.end())
    return;
  Dialog dialog = std::move(it->second);
  dialogs_.erase(it);
  std::unique_ptr<base::DictionaryValue> fields(new base::DictionaryValue());
  fields->SetInteger("dialog", dialog_id);
  fields->SetString("kind", dialog.kind);
  Record(de::kDialogClose, std::move(fields));
  if (dialog.callback)
    dialog.callback(*base::Value::CreateNullValue());
}

// Returns a copy of the ids, so a caller may answer or close dialogs while walking the list.
std::vector<int> Desktop::open_dialog_ids() const {
  std::vector<int> ids;
  for (const auto& entry : dialogs_)
    ids.push_back(entry.first);
  return ids;
}

}  // namespace ui
