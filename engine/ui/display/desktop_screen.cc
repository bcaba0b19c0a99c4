/*
 * Answers queries about displays, the cursor and windows from the desktop model, converting its
 * display records on each call instead of caching them. Queries reach the model through desktop(),
 * which also registers this screen for display events while observers_ is not empty. Those events
 * come back through the OnDisplay methods, which convert the display once and pass it to each
 * observer. An installed instance takes precedence over the built-in screen in GetNativeScreen().
 */
#include "ui/display/desktop_screen.h"

#include <algorithm>

#include "ui/display/display_observer.h"

namespace gfx {

namespace {

Screen* g_screen_instance = nullptr;

}  // namespace

// static
Screen* Screen::GetNativeScreen() {
  if (g_screen_instance)
    return g_screen_instance;
  // Created at the first call that finds no installed screen, then kept for the life of the
  // process, so its destructor does not run at exit.
  static DesktopScreen* desktop_screen = new DesktopScreen();
  return desktop_screen;
}

// static
void Screen::SetScreenInstance(Screen* screen) {
  g_screen_instance = screen;
}

DesktopScreen::DesktopScreen() = default;

DesktopScreen::~DesktopScreen() {
  if (!observers_.empty() && ui::Desktop::HasInstance())
    ui::Desktop::Get()->RemoveDisplayObserver(this);
}

ui::Desktop* DesktopScreen::desktop() const {
  ui::Desktop* desktop = ui::Desktop::Get();
  // Registering on each access lets a replaced desktop pick up this screen at the next query. The
  // const_cast is needed because const getters come through here too.
  if (!observers_.empty()) {
    desktop->AddDisplayObserver(const_cast<DesktopScreen*>(this));
  }
  return desktop;
}

// static
Display DesktopScreen::ToDisplay(const ui::DesktopDisplay& source) {
  // The constructor first sets the work area to the bounds; the next line puts in the real one.
  // Touch support keeps its default.
  Display display(source.id, source.bounds);
  display.set_work_area(source.work_area);
  display.set_device_scale_factor(source.device_scale_factor);
  display.SetRotationAsDegree(source.rotation);
  display.set_internal(source.internal);
  return display;
}

Point DesktopScreen::GetCursorScreenPoint() {
  return desktop()->cursor_position();
}

NativeWindow DesktopScreen::GetWindowUnderCursor() {
  return GetWindowAtScreenPoint(GetCursorScreenPoint());
}

NativeWindow DesktopScreen::GetWindowAtScreenPoint(const Point& point) {
  // Z-order of the model: topmost windows above the others, the active
  // window above its peers, newer windows above older ones.
  ui::Desktop* d = desktop();
  ui::DesktopWindow* best = nullptr;
  // Being topmost outweighs being active: an inactive topmost window ranks 2, an active ordinary
  // one 1, and an active topmost one 3.
  auto rank = [d](ui::DesktopWindow* w) {
    return (w->always_on_top() ? 2 : 0) + (w == d->active_window() ? 1 : 0);
  };
  for (ui::DesktopWindow* window : d->GetWindows()) {
    if (!window->visible() || window->IsMinimized() ||
        !window->bounds().Contains(point)) {
      continue;
    }
    // Equal ranks go to the higher id, so of two inactive ordinary windows with ids 4 and 7,
    // window 7 wins whatever the list order.
    if (!best || rank(window) > rank(best) ||
        (rank(window) == rank(best) && window->id() > best->id())) {
      best = window;
    }
  }
  return best ? best->native_view() : nullptr;
}

int DesktopScreen::GetNumDisplays() const {
  return static_cast<int>(desktop()->displays().size());
}

std::vector<Display> DesktopScreen::GetAllDisplays() const {
  std::vector<Display> displays;
  for (const ui::DesktopDisplay& display : desktop()->displays())
    displays.push_back(ToDisplay(display));
  return displays;
}

Display DesktopScreen::GetPrimaryDisplay() const {
  return ToDisplay(desktop()->primary_display());
}

Display DesktopScreen::GetDisplayNearestWindow(NativeView view) const {
  ui::Desktop* d = desktop();
  ui::DesktopWindow* window = d->GetWindowForNativeView(view);
  if (!window)
    return ToDisplay(d->primary_display());
  return ToDisplay(d->GetDisplayMatching(window->bounds()));
}

Display DesktopScreen::GetDisplayNearestPoint(const Point& point) const {
  return ToDisplay(desktop()->GetDisplayNearestPoint(point));
}

Display DesktopScreen::GetDisplayMatching(const Rect& match_rect) const {
  return ToDisplay(desktop()->GetDisplayMatching(match_rect));
}

void DesktopScreen::AddObserver(gfx::DisplayObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) ==
      observers_.end()) {
    observers_.push_back(observer);
  }
  // Called for its side effect: observers_ is no longer empty, so this registers with the desktop.
  // It must follow the push_back.
  desktop();
}

void DesktopScreen::RemoveObserver(gfx::DisplayObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer),
                   observers_.end());
  if (observers_.empty())
    ui::Desktop::Get()->RemoveDisplayObserver(this);
}

void DesktopScreen::OnDisplayAdded(const ui::DesktopDisplay& display) {
  Display converted = ToDisplay(display);
  // Callbacks may add or remove observers, which would invalidate iterators into observers_.
  // Looping over a copy means such changes count from the next event.
  std::vector<gfx::DisplayObserver*> observers = observers_;
  for (gfx::DisplayObserver* observer : observers)
    observer->OnDisplayAdded(converted);
}

void DesktopScreen::OnDisplayRemoved(const ui::DesktopDisplay& display) {
  Display converted = ToDisplay(display);
  std::vector<gfx::DisplayObserver*> observers = observers_;
  for (gfx::DisplayObserver* observer : observers)
    observer->OnDisplayRemoved(converted);
}

void DesktopScreen::OnDisplayMetricsChanged(const ui::DesktopDisplay& display,
                                            uint32_t changed_metrics) {
  Display converted = ToDisplay(display);
  std::vector<gfx::DisplayObserver*> observers = observers_;
  for (gfx::DisplayObserver* observer : observers)
    observer->OnDisplayMetricsChanged(converted, changed_metrics);
}

}  // namespace gfx
