#include "views/focus/widget_focus_manager.h"

#include <algorithm>

#include "ui/desktop/desktop.h"

namespace views {

// static
WidgetFocusManager* WidgetFocusManager::GetInstance() {
  static WidgetFocusManager* instance = new WidgetFocusManager();
  return instance;
}

void WidgetFocusManager::EnsureAttached() {
  ui::Desktop* desktop = ui::Desktop::Get();
  if (attached_generation_ == desktop->generation())
    return;
  attached_generation_ = desktop->generation();
  desktop->AddFocusListener(
      [this](ui::DesktopNativeView* before, ui::DesktopNativeView* now) {
        Notify(before, now);
      });
}

void WidgetFocusManager::AddFocusChangeListener(
    WidgetFocusChangeListener* listener) {
  EnsureAttached();
  if (std::find(listeners_.begin(), listeners_.end(), listener) ==
      listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void WidgetFocusManager::RemoveFocusChangeListener(
    WidgetFocusChangeListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                   listeners_.end());
}

void WidgetFocusManager::OnNativeFocusChanged(gfx::NativeView focused_now) {
  EnsureAttached();
  ui::Desktop::Get()->SetFocusedView(focused_now);
}

void WidgetFocusManager::Notify(gfx::NativeView before, gfx::NativeView now) {
  std::vector<WidgetFocusChangeListener*> listeners = listeners_;
  for (WidgetFocusChangeListener* listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) !=
        listeners_.end()) {
      listener->OnNativeFocusChange(before, now);
    }
  }
}

}  // namespace views
